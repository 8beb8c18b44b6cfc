/*
 * Shows the player's own club in three tabs: chat, members and search. The builders at the end
 * fill the screen's public members, Start subscribes to the club's events, and ShowScreen selects
 * the tab kept in ClubDataSO::lastTabIndex. For the chat, UpdateChat works out the place of every
 * entry, then FillVisibleCells puts pooled cells on those near the view. Player actions go to
 * ClubDataSO and the chat is redrawn from its data. The help button runs through a small state
 * machine, recomputed on each chat update and counted down by a ticker while waiting.
 */
#include "social/ClubOverviewScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MainUIGroups.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/UserDataAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "social/ClubChatText.h"
#include "social/ClubChatTutorials.h"
#include "social/ClubDataSO.h"
#include "social/ClubEditScreen.h"
#include "social/ClubInfoScreen.h"
#include "social/ClubJoinCreateScreen.h"
#include "social/ClubPopups.h"
#include "social/ClubProfileScreen.h"
#include "social/ClubUi.h"
#include "social/EmojisSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr float kCellWidth = 960;
constexpr float kMargin = 30;
constexpr float kHeaderHeight = 340;
// The tabs end above the bottom menu; the writing bar (and the my-club buttons) sit at their foot, the
// chat above them.
constexpr float kWriteBarY = 15;
// Works out at 140: the bar's controls are 110 high from y 15, so they end at 125 and leave 15
// free below the chat.
constexpr float kBottomBar = kWriteBarY + 125;
// The my-club tab's scrolled content: the description and figures, the members' title, then the rows.
constexpr float kFactsTop = 10;
// The 80 holds the members' title, 70 high and placed right under the figures, and 10 of space
// before the first row.
constexpr float kMembersTop = kFactsTop + ClubFactsView::HEIGHT + 80;
constexpr float kMemberStep = 170;

ClubDataSO& Club() { return *DataManager::ClubData(); }

std::string Key(const std::string& p_key) { return LocalizationManager::GetKeyValue(p_key); }

// A key's text with {username} filled by a player's name, shown literally inside it.
std::string WithName(const std::string& p_key, const std::string& p_name) {
    return boardui::KeyValueWith(p_key, "{username}", LiteralText(p_name));
}

// Hours are not wrapped into days, and a negative time counts as zero: 90061 seconds gives
// 25:01:01 and -5 gives 00:00:00.
std::string Duration(int64_t p_seconds) {
    const int64_t s = std::max<int64_t>(0, p_seconds);
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

Text* RichLabel(GameObject* p_parent, const std::string& p_name, float p_size, G p_group) {
    Text* text = boardui::SkinText(p_parent, p_name, "", p_size, p_group);
    text->SetRichText(true);
    return text;
}

// Another member's profile: asked for, then its screen opens on the loader until the reply comes.
// Without a connection the no-internet pop-up shows instead.
void OpenPlayerProfile(int32_t p_userId) {
    // The user id is captured by value because the action may be run after this function has
    // returned. The request goes out before the screen is shown.
    const auto open = [p_userId] {
        ApiManager::UserData()->OtherPlayerProfile(p_userId);
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::OtherPlayerProfile);
    };
    // Without an InternetCheck instance there is nothing to ask, so the profile opens directly.
    if (!InternetCheck::Instance) return open();
    InternetCheck::Instance->InternetRequiredAction(E_CheckURI::Google, open, [] {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_NoInternet);
    });
}

// A chat line's name opens its author's profile (own lines have no button).
void BindAuthorProfile(Text* p_name, const ClubChatMessageData& p_entry) {
    Button* button = p_name->gameObject()->GetComponent<Button>();
    if (!button) return;
    // Cells are reused for other entries, so the listener of the previous author has to go first;
    // otherwise one tap would open both profiles.
    button->onClick.RemoveAllListeners();
    if (!p_entry.self) button->onClick.AddListener([userId = p_entry.userId] { OpenPlayerProfile(userId); });
}

}  // namespace

// Needs chatScrollRect to be set already, since its scroll event is subscribed here. The handlers
// for members and messages test that the screen is open and which tab is selected, and leave the
// rest to the redraw done by the next SelectTab.
void ClubOverviewScreen::Start() {
    // The answer to the request made by SelectTab(0): it takes the loader away and redraws the
    // heading and the chat from the new data.
    _chatsObtained = Club().OnClubChatsObtained.Subscribe([this] {
        if (loadingObject) loadingObject->SetActive(false);
        UpdateClubTopInfo();
        Display();
        tutorials->CheckChatTutorial();
    });
    // A member joining, leaving or removed changes the chat and the my-club tab; a message or a full help
    // request only the chat.
    for (platform::Event<>* event : {&Club().OnClubAPlayerJoinedTheClub, &Club().OnClubAPlayerLeftTheClub,
                                     &Club().OnClubAPlayerWasKicked}) {
        event->Subscribe(*this, [this] {
            // Selecting the tab again redraws the rows and also asks for a fresh club profile. The
            // chat below is only redrawn from the data at hand.
            if (IsScreenOpen() && Club().lastTabIndex == 1) return SelectTab(1);
            if (IsScreenOpen() && Club().lastTabIndex == 0) Display();
        });
    }
    for (platform::Event<>* event : {&Club().OnClubTextMessageReceived, &Club().OnClubMyHelpIsFull}) {
        event->Subscribe(*this, [this] {
            if (IsScreenOpen() && Club().lastTabIndex == 0) Display();
        });
    }
    // Runs on every scroll movement; it costs little because FillVisibleCells returns early while
    // the view stays inside the range already filled.
    _scrolled = chatScrollRect->onValueChanged.Subscribe([this](Vector2) { FillVisibleCells(false); });
    // UpdateClubInfo draws without asking for the profile again. Calling SelectTab(1) here instead
    // would send a new request for every reply.
    _profile = Club().OnClubProfileForMyClubScreen.Subscribe([this] { UpdateClubInfo(); });
    _edited = Club().OnClubEdited.Subscribe([this] { UpdateClubTopInfo(); });
    _cannotAccept = Club().OnCannotAcceptRequest.Subscribe(
        [] { platform::Log::Info("[ClubOverviewScreen] The club is full: no request can be accepted"); });
}

void ClubOverviewScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) {
        // Nothing that counts or waits may go on behind a closed screen: the countdown and the
        // club's help coroutine are stopped. UpdateRequestHelpButton starts the countdown again
        // when the chat is next drawn, if there is still time to wait.
        _ticker.Kill();
        Club().HelpRequestOrCollectCoroutine.Kill();
        OpenEmojiPanel(false);
        tutorials->Hide();
        return;
    }
    // The tabs end above the bottom menu, which stays over the overview.
    const MainUIGroups* mainUi = ScreensManager::Instance ? ScreensManager::Instance->MainUi() : nullptr;
    // The inset comes before SelectTab, because filling the chat reads the height of the scroll
    // view to decide which entries need a cell.
    for (GameObject* tab : {chatTab, myClubTab, searchTab})
        tab->rectTransform().SetOffsetMin({0, mainUi ? mainUi->BottomMenuHeight() : 0});
    UpdateClubTopInfo();
    SelectTab(Club().lastTabIndex);
    clubui::MarkClubInBottomMenu();  // before a pop-up can open over the overview
    if (Club().ShowClubPromotedToLeader()) Club().ShowPromotedToLeaderDialog();
}

void ClubOverviewScreen::SelectTab(int32_t p_tab) {
    // The index is kept in the club data, not in this screen, so the screen aliases can choose a
    // tab before it is shown, and it outlasts closing the screen.
    Club().lastTabIndex = p_tab;
    chatTab->SetActive(p_tab == 0);
    myClubTab->SetActive(p_tab == 1);
    searchTab->SetActive(p_tab == 2);
    for (size_t i = 0; i < tabFaces.size(); ++i)
        boardui::SkinOf(tabFaces[i])
            ->ChangeColor(static_cast<int32_t>(i) == p_tab ? G::tab_selected : G::tab_unselected);
    if (p_tab == 0) {
        if (loadingObject) loadingObject->SetActive(true);
        // Shows the chat already held while the loader is up, so the tab isn't blank during the
        // request.
        Display();
        tutorials->CheckChatTutorial();
        // The request waits for the length of one frame, after the first drawing. Its reply
        // arrives through OnClubChatsObtained, which hides the loader again.
        Scheduler::Current().CallDelayed(this, Time::deltaTime(), [] { Club().RequestClubChats(); });
    } else if (p_tab == 1) {
        UpdateClubTopInfo();
        ShowMembers();
        // The rows above come from the data at hand; the reply reaches UpdateClubInfo, which draws
        // them once more.
        Club().RequestClubProfile(Club().SelfClubId());
    } else {
        search.InitManager();
    }
}

// Draws from two sources: name, emblem and figures come from the club's data, the online count
// from the chat's. That is why both a chat reply and a profile reply end up here.
void ClubOverviewScreen::UpdateClubTopInfo() {
    const ClubData& club = Club().SelfClubData();
    clubNameText->SetText(LiteralText(club.name));
    emblem.Draw(club.clubColor, club.clubIcon);
    // A member has only the leave button, in the middle.
    editClubButtonObject->SetActive(Club().IsSelfClubLeader());
    // A leader's two buttons are 460 wide and centred at -250 and 250, which leaves 40 between
    // them.
    leaveClubButtonObject->rectTransform().SetAnchoredPosition(
        {Club().IsSelfClubLeader() ? 250.0f : 0.0f, kWriteBarY});
    const ClubChatData& chat = Club().ChatsData();
    membersOnlineText->SetText(
        boardui::KeyValueWith("club_members_online", "{num_of_members}",
                              fmt::format("{}/{}", chat.memberOnline, chat.memberCount)));
    facts.Draw(club);
}

void ClubOverviewScreen::UpdateClubInfo() {
    UpdateClubTopInfo();
    ShowMembers();
    if (Club().ShowClubPromotedToLeader()) Club().ShowPromotedToLeaderDialog();
}

// Redraws the chat tab without any request. Only a leader sees the pinned card, and it shows the
// first pending request; the others wait behind it until Display runs with a changed list.
void ClubOverviewScreen::Display() {
    const ClubChatData& chat = Club().ChatsData();
    const bool pinned = !chat.requestPendingData.empty() && Club().IsSelfClubLeader();
    pendingRequestCell->SetActive(pinned);
    if (pinned)
        pendingRequestName->SetText(WithName("club_wants_to_join", chat.requestPendingData.front().username));
    // Set before UpdateChat, since it changes the height of the view. The pinned card starts 20
    // above the bar and is 260 high, so an inset of kBottomBar + 300 leaves 20 between it and the
    // chat.
    chatScrollRect->rectTransform().SetOffsetMin({0, pinned ? kBottomBar + 300 : kBottomBar});
    UpdateChat(Club().normalizedScrollerPosition);
}

// Turns a message into rich text and finds its entry height, both kept under the raw text, so a
// repeated message or a redraw costs one lookup. The result is right only while ghostText has the
// size and width of a text cell's body: size 44 and kCellWidth - 60.
const ClubOverviewScreen::MeasuredText& ClubOverviewScreen::Measure(const std::string& p_text) {
    auto found = _measured.find(p_text);
    if (found != _measured.end()) return found->second;
    MeasuredText measured{DataManager::EmojisSO()->ReplaceEmoticonsBySprites(p_text), 0};
    ghostText->SetText(measured.rich);
    // The 110 covers the 20 between bubbles, the body's insets of 60 above and 20 below, and 10 to
    // spare. A text 200 high gives an entry of 310 and a bubble of 290, unless MIN_TEXT_HEIGHT is
    // larger.
    measured.height = std::max(MIN_TEXT_HEIGHT, ghostText->LayoutNow()->size.y + 110);
    return _measured.emplace(p_text, std::move(measured)).first->second;
}

// Hides the cells but keeps them in their pools. Clearing the use counts lets TakeCell hand them
// out again from the first one.
void ClubOverviewScreen::DisableAllMessages() {
    for (auto& [kind, cells] : _pools) {
        for (Cell& cell : cells) cell.root->SetActive(false);
    }
    _used.clear();
    _shownCells.clear();
    // An empty range, bottom above top, so that no view can count as already filled.
    _filledTop = 0, _filledBottom = -1;
}

// Hands out the next unused cell of a kind and builds one when the pool is used up: with three
// cells built and all three taken, the fourth call adds another. The reference points into the
// pool's vector, so use it before taking another cell of the same kind, which may move the
// vector's contents.
ClubOverviewScreen::Cell& ClubOverviewScreen::TakeCell(E_Cell p_kind) {
    std::vector<Cell>& pool = _pools[p_kind];
    size_t& used = _used[p_kind];
    if (used == pool.size()) pool.push_back(BuildCell(p_kind));
    Cell& cell = pool[used++];
    cell.root->SetActive(true);
    _shownCells.push_back(cell.root);
    return cell;
}

// Builds the parts that depend on the kind alone; whatever depends on the entry is set by the Fill
// methods at each reuse. System cells get no name and only Help cells get an action, so those
// pointers may be used only for the matching kinds.
ClubOverviewScreen::Cell ClubOverviewScreen::BuildCell(E_Cell p_kind) {
    Cell cell;
    const bool own = p_kind == E_Cell::Self;
    Image* face = boardui::SkinImage(containerParent->gameObject(), "Cell",
                                     p_kind == E_Cell::System ? G::background_primary
                                     : own                    ? G::tab_selected
                                                              : G::background_secondary,
                                     30);
    cell.root = face->gameObject();
    // Anchor and pivot at the top centre let the Fill methods place a cell at minus its entry's
    // offset, whatever its height.
    cell.root->rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    cell.root->rectTransform().SetPivot({0.5f, 1});
    if (p_kind != E_Cell::System) {
        // On the own (blue) bubble the name and the text are drawn in the buttons' label colour.
        cell.name = RichLabel(cell.root, "Name", 34, own ? G::dialog_background_primary : G::text_secondary);
        ui::SetRect(cell.name->gameObject(), {0, 1}, {1, 1}, {30, -60}, {-30, -10});
        cell.name->SetAlignment(own ? TextAlignH::Right : TextAlignH::Left, TextAlignV::Middle);
        if (!own) {
            // Another member's name opens that member's profile.
            cell.name->SetRaycastTarget(true);
            cell.name->gameObject()->AddComponent<Button>()->SetTargetGraphic(cell.name);
        }
    }
    cell.body = RichLabel(cell.root, "Body", p_kind == E_Cell::System ? 34 : 44,
                          own ? G::dialog_background_primary : G::text_primary);
    cell.body->SetWrap(true);
    // The body of a help cell keeps a wider margin on the right, for the action button.
    ui::SetRect(cell.body->gameObject(), {0, 0}, {1, 1}, {30, 20},
                {p_kind == E_Cell::Help ? -300.0f : -30.0f, -60});
    cell.body->SetAlignment(p_kind == E_Cell::System ? TextAlignH::Center : TextAlignH::Left,
                            p_kind == E_Cell::System ? TextAlignV::Middle : TextAlignV::Top);
    // Replaces the rectangle set above: a system line has no name over it, so its text may use the
    // full height.
    if (p_kind == E_Cell::System) ui::SetRect(cell.body->gameObject(), {0, 0}, {1, 1}, {10, 0}, {-10, 0});
    if (p_kind == E_Cell::Help) {
        cell.action = boardui::SkinButton(cell.root, "Action", "club_help", G::primary,
                                          G::dialog_background_primary, 40, 40);
        ui::Place(cell.action->gameObject(), {1, 0.5f}, {-150, -20}, {240, 110});
        cell.actionLabel = cell.action->gameObject()->GetComponentInChildren<Text>(true);  // built hidden too
    }
    return cell;
}

void ClubOverviewScreen::FillTextCell(Cell& p_cell, const ClubChatMessageData& p_entry,
                                      const MeasuredText& p_text, float p_top) {
    // The bubble is 20 lower than its entry, which makes the gap to the next one; the offsets
    // computed in UpdateChat stay untouched.
    p_cell.root->rectTransform().SetSizeDelta({kCellWidth, p_text.height - 20});
    p_cell.root->rectTransform().SetAnchoredPosition({0, -p_top});
    p_cell.name->SetText(LiteralText(p_entry.username));
    BindAuthorProfile(p_cell.name, p_entry);
    p_cell.body->SetText(p_text.rich);
}

void ClubOverviewScreen::FillSystemCell(Cell& p_cell, const ClubChatMessageData& p_entry, float p_top) {
    p_cell.root->rectTransform().SetSizeDelta({kCellWidth, _SYSTEM_MESSAGE_HEIGHT - 15});
    p_cell.root->rectTransform().SetAnchoredPosition({0, -p_top});
    std::string line;
    switch (p_entry.chatType) {
        case E_ClubChatType::join:
            line = WithName("club_joined", p_entry.username);
            break;
        case E_ClubChatType::leave:
            line = WithName("club_left", p_entry.username);
            break;
        case E_ClubChatType::kick:
            line = WithName("club_kicked", p_entry.username);
            break;
        // Reached by auto_kick, since FillVisibleCells sends only the four system types here. The
        // number of days is read from the entry's text data, and a line without {days} is left as
        // it is.
        default: {
            line = WithName("club_auto_kicked", p_entry.username);
            const std::string days =
                std::to_string(ClubChatText::AutoKickDays(p_entry.chatTextData.textData));
            if (const size_t at = line.find("{days}"); at != std::string::npos) line.replace(at, 6, days);
        }
    }
    p_cell.body->SetText(line);
}

// Sets everything an earlier entry may have left in the reused cell, including the button's
// visibility, label and listener.
void ClubOverviewScreen::FillHelpCell(Cell& p_cell, const ClubChatMessageData& p_entry, float p_top) {
    p_cell.root->rectTransform().SetSizeDelta({kCellWidth, _HELP_REQUEST_HEIGHT - 20});
    p_cell.root->rectTransform().SetAnchoredPosition({0, -p_top});
    p_cell.name->SetText(LiteralText(p_entry.username));
    BindAuthorProfile(p_cell.name, p_entry);
    // Capped, so that the line never shows more helps than a full request holds.
    const int32_t received = std::min(p_entry.chatTextData.received, ClubDataSO::FULL_HELP);
    p_cell.body->SetText(Key("club_ask_help") + "\n" +
                         boardui::KeyValueWith("club_help_received", "{received}", std::to_string(received)));
    const bool own = p_entry.self;
    const bool full = received >= ClubDataSO::FULL_HELP;
    p_cell.othersRequest = !own;
    // The player's own request has no button until it is full, and then it collects. A request of
    // another member has the help button.
    p_cell.action->gameObject()->SetActive(!own || full);
    p_cell.actionLabel->SetText(Key(own ? "club_collect" : "club_help"));
    p_cell.action->onClick.RemoveAllListeners();
    // The ids are copied because the listener runs later, when the entry referred to here may have
    // been moved or removed.
    const int32_t chatId = p_entry.id;
    const int32_t author = p_entry.userId;
    if (own) {
        p_cell.action->onClick.AddListener([this, chatId] {
            Club().CollectHelp(chatId);
            // Position 0 is the bottom of the list, so collecting jumps to the newest end of the
            // chat.
            UpdateChat(0);
        });
    } else {
        p_cell.action->onClick.AddListener([this, chatId, author] {
            DataManager::UserInventory()->ModifyCoinsValue(1, true);
            Club().GiveHelp(chatId, author);
            // The tutorial is closed before the redraw, since UpdateChat does nothing while
            // _helpPlayerTutorialIsActive is set.
            if (!Club().HelpPlayerTutorialShown) tutorials->CloseHelpPlayerTutorial();
            // Keeps the current scroll position, so a player who helps somewhere up the list stays
            // there.
            UpdateChat(chatScrollRect->verticalNormalizedPosition());
        });
    }
}

// Every entry is placed (a text's height measured once); cells are filled only for those near the view.
void ClubOverviewScreen::UpdateChat(float p_position) {
    // While this tutorial runs, the cells and their buttons stay exactly as they are.
    if (Club()._helpPlayerTutorialIsActive) return;
    const std::vector<ClubChatMessageData>& entries = Club().ChatsData().chatsMessagesData;
    _placed.clear();
    // Each entry starts where the previous one ends. Two entries of heights 100 and 200 get the
    // tops 30 and 130, and the content becomes 30 + 300 + 30 = 360 high.
    float offset = kMargin;
    // Zero means there is nothing to collect. If several own requests were full, the last one in
    // the list would be kept.
    _collectChatId = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ClubChatMessageData& entry = entries[i];
        float height = 0;
        switch (entry.chatType) {
            case E_ClubChatType::help:
                if (entry.self && entry.chatTextData.received >= ClubDataSO::FULL_HELP)
                    _collectChatId = entry.id;
                height = _HELP_REQUEST_HEIGHT;
                break;
            case E_ClubChatType::join:
            case E_ClubChatType::leave:
            case E_ClubChatType::kick:
            case E_ClubChatType::auto_kick:
                height = _SYSTEM_MESSAGE_HEIGHT;
                break;
            default:
                height = Measure(entry.chatTextData.textData).height;
        }
        _placed.push_back({i, offset, height});
        offset += height;
    }
    _contentHeight = offset + kMargin;
    // The content gets its new height before the scroll position is set, because a normalized
    // position is a share of that height.
    containerParent->SetSizeDelta({0, _contentHeight});
    containerParent->SetAnchoredPosition({0, 0});
    UpdateRequestHelpButton();
    chatScrollRect->SetVerticalNormalizedPosition(p_position);
    // Forced, because the entries may have changed while the view still lies inside the range
    // filled before.
    FillVisibleCells(true);
    if (!Club().IsMyHelpRequestFull()) Club().OnUpdateClubMarker.Raise(false);
}

// Keeps cells for the view and one view height above and below it. Scrolling refills them only
// when the view leaves that range; p_force refills them in any case. Each entry in _placed holds
// an index into the message list, so a change of the list has to be followed by UpdateChat before
// the next fill.
void ClubOverviewScreen::FillVisibleCells(bool p_force) {
    // Before its first layout the view counts as a phone screen high.
    const float view = std::max(chatScrollRect->rectTransform().rect().height, 1200.0f);
    const float scrollable = std::max(0.0f, _contentHeight - view);
    // Position 1 is the top and 0 the bottom. With a content of 5000 and a view of 1200, 3800 can
    // be scrolled, and position 0.5 puts the top of the view at 1900.
    const float viewTop =
        (1 - std::clamp(chatScrollRect->verticalNormalizedPosition(), 0.0f, 1.0f)) * scrollable;
    if (!p_force && viewTop >= _filledTop && viewTop + view <= _filledBottom) return;
    DisableAllMessages();
    // Comes after DisableAllMessages, which empties the range. For a view at 1900 with a height of
    // 1200 the range is 700 to 4300, so nothing is refilled until the view's top goes below 700 or
    // above 3100.
    _filledTop = std::max(0.0f, viewTop - view);
    _filledBottom = viewTop + 2 * view;
    const std::vector<ClubChatMessageData>& entries = Club().ChatsData().chatsMessagesData;
    for (const PlacedEntry& placed : _placed) {
        // Entries that reach into the range only partly are filled as well.
        if (placed.top + placed.height < _filledTop || placed.top > _filledBottom) continue;
        const ClubChatMessageData& entry = entries[placed.entry];
        switch (entry.chatType) {
            case E_ClubChatType::help:
                FillHelpCell(TakeCell(E_Cell::Help), entry, placed.top);
                break;
            case E_ClubChatType::join:
            case E_ClubChatType::leave:
            case E_ClubChatType::kick:
            case E_ClubChatType::auto_kick:
                FillSystemCell(TakeCell(E_Cell::System), entry, placed.top);
                break;
            default:
                // The text was measured in UpdateChat, so this normally finds the stored result.
                FillTextCell(TakeCell(entry.self ? E_Cell::Self : E_Cell::Other), entry,
                             Measure(entry.chatTextData.textData), placed.top);
        }
    }
}

float ClubOverviewScreen::ContentHeight() const { return _contentHeight; }

// Looks only at the cells in use; those after them in the pool are hidden leftovers whose
// othersRequest flag is out of date. Requests too far from the view have no cell and are therefore
// not included.
std::vector<Button*> ClubOverviewScreen::OthersHelpButtons() const {
    std::vector<Button*> buttons;
    auto pool = _pools.find(E_Cell::Help);
    auto used = _used.find(E_Cell::Help);
    if (pool == _pools.end() || used == _used.end()) return buttons;
    for (size_t i = 0; i < used->second; ++i) {
        const Cell& cell = pool->second[i];
        if (cell.othersRequest && cell.action->gameObject()->activeSelf()) buttons.push_back(cell.action);
    }
    return buttons;
}

void ClubOverviewScreen::EnableChatScrollRect(bool p_enable) {
    chatScrollRect->vertical = p_enable;
    // Stops a movement still under way, which would otherwise go on after scrolling is switched
    // off.
    if (!p_enable) chatScrollRect->StopMovement();
    UpdateRequestHelpButton();
}

// Chooses the state in a fixed order: a full own request to collect comes first, then missing help
// information, then the time left. Collecting therefore stays possible even while the next request
// has to wait.
void ClubOverviewScreen::UpdateRequestHelpButton() {
    // At most one countdown may run; a second one would make the clock go twice as fast.
    _ticker.Kill();
    if (_collectChatId != 0) {
        _helpState = E_HelpButtonState::Collect;
    } else if (!Club().ThereIsHelpRequestInfoAvailable()) {
        _helpState = E_HelpButtonState::Locked;
    } else {
        _helpRequestTimer = Club().HelpRequestAvailableTimeLeft();
        _helpState = _helpRequestTimer > 0 ? E_HelpButtonState::Waiting : E_HelpButtonState::Ready;
        // The screen is passed as a parameter, not captured: the coroutine keeps copies of its
        // parameters, while the captures would vanish with the temporary lambda after this
        // statement.
        if (_helpState == E_HelpButtonState::Waiting)
            _ticker.Start(this, [](ClubOverviewScreen* p_self) -> Routine {
                while (true) {
                    co_await Wait::Seconds(1);
                    p_self->Tick();
                }
            }(this));
    }
    // A tutorial that holds the chat blocks the button in every state, but the label still shows
    // the state.
    requestHelpButton->SetInteractable(!tutorials->HoldsChat() && (_helpState == E_HelpButtonState::Ready ||
                                                                   _helpState == E_HelpButtonState::Collect));
    switch (_helpState) {
        case E_HelpButtonState::Collect:
            return requestHelpLabel->SetText(Key("club_collect"));
        case E_HelpButtonState::Waiting:
            return requestHelpLabel->SetText(
                boardui::KeyValueWith("club_help_wait", "{time}", Duration(_helpRequestTimer)));
        case E_HelpButtonState::Ready:
            return requestHelpLabel->SetText(Key("club_ask_help"));
        default:
            return requestHelpLabel->SetText(Key("club_help_locked"));
    }
}

// Counts the local copy of the time down by one second. At zero the state is worked out again from
// the club's data, and is not simply taken to be ready.
void ClubOverviewScreen::Tick() {
    --_helpRequestTimer;
    if (_helpRequestTimer <= 0) return UpdateRequestHelpButton();
    requestHelpLabel->SetText(boardui::KeyValueWith("club_help_wait", "{time}", Duration(_helpRequestTimer)));
}

// Repeats the state test, so a call while waiting or locked does nothing. _collectChatId is the
// request found by the last UpdateChat.
void ClubOverviewScreen::RequestHelpbutton() {
    if (_helpState == E_HelpButtonState::Collect) {
        Club().CollectHelp(_collectChatId);
        return UpdateChat(0);
    }
    if (_helpState != E_HelpButtonState::Ready) return;
    tutorials->CloseRequestHelpTutorial();
    Club().RequestHelp();
    UpdateChat(0);
}

void ClubOverviewScreen::SendChatMessage(const std::string& p_typed) {
    const std::string message = ClubChatText::FormatMessage(p_typed, *DataManager::EmojisSO());
    // Text that is empty after formatting is not sent, and the input keeps what was typed.
    if (message.empty()) return;
    Club().SendMessage(message);
    chatInput->SetText("");
    UpdateChat(0);
}

void ClubOverviewScreen::SendSoloEmoji(int32_t p_emoji) {
    // Sent in text form like any typed message; Measure replaces it with a sprite when it is
    // drawn.
    SendChatMessage(DataManager::EmojisSO()->GetEmoticon(static_cast<E_Emoji>(p_emoji)));
    OpenEmojiPanel(false);
}

void ClubOverviewScreen::OpenEmojiPanel(bool p_open) {
    // Opening works on the chat tab alone, closing on any tab. ShowScreen relies on this when it
    // closes the panel.
    if (emojiPanel) emojiPanel->SetActive(p_open && Club().lastTabIndex == 0);
}

void ClubOverviewScreen::LeaveButton() { Club().LeaveClub(); }

// Rebuilds all rows from scratch, after having the club data bring its member list up to date.
// Both the tab's selection and a profile reply come here, so the old rows have to be destroyed or
// they would pile up.
void ClubOverviewScreen::ShowMembers() {
    Club().UpdateSelfClubMembersData();
    for (GameObject* row : _memberRows) Destroy(row);
    _memberRows.clear();
    const ClubData& club = Club().SelfClubData();
    membersTitle->SetText(
        boardui::KeyValueWith("club_members", "{count}", std::to_string(club.membersCount)));
    float y = kMembersTop;
    for (const ClubMemberData& member : club.membersList) {
        Image* row = clubui::MemberRow(membersContent, member, y);
        // The player's own row gets no button and so opens no profile.
        if (!member.isSelf) {
            row->SetRaycastTarget(true);
            auto* open = row->gameObject()->AddComponent<Button>();
            open->SetTargetGraphic(row);
            open->onClick.AddListener([userId = member.userId] { OpenPlayerProfile(userId); });
        }
        _memberRows.push_back(row->gameObject());
        y += kMemberStep;
    }
    // After the loop y lies one step past the last row. Two members give kMembersTop + 340, and 30
    // more for the margin.
    membersContent->rectTransform().SetSizeDelta({0, y + 30});
}

namespace {

// Adds the button's face to the end of tabFaces, and SelectTab compares positions there with
// p_tab. The buttons therefore have to be built in the order 0, 1, 2, or the wrong one would be
// highlighted.
Button* TabButton(GameObject* p_parent, ClubOverviewScreen* p_screen, const char* p_key, int32_t p_tab,
                  float p_x) {
    Button* tab =
        boardui::SkinButton(p_parent, p_key, p_key, G::tab_unselected, G::text_primary_dark, 30, 42);
    ui::Place(tab->gameObject(), {0.5f, 1}, {p_x, -220}, {320, 100});
    p_screen->tabFaces.push_back(tab->gameObject()->GetComponent<Image>());
    tab->onClick.AddListener([p_screen, p_tab] { p_screen->SelectTab(p_tab); });
    return tab;
}

void BuildChatTab(GameObject* p_tab, ClubOverviewScreen* p_screen) {
    // The chat starts below the request-help button, which sits over the list's top right.
    ScrollRect* scroll = clubui::VerticalList(p_tab, "Chat", kBottomBar, kHeaderHeight + 130, true);
    p_screen->chatScrollRect = scroll;
    p_screen->containerParent = scroll->content;

    // A text used only for measuring, kept active so that it can be laid out, and placed far below
    // the screen so that it is not seen. Its size and width have to follow the body of a text cell
    // in BuildCell.
    Text* ghost = RichLabel(p_tab, "GhostText", 44, G::text_primary);
    ghost->SetWrap(true);
    ui::Place(ghost->gameObject(), {0.5f, 0}, {0, -4000}, {kCellWidth - 60, 100});
    p_screen->ghostText = ghost;

    Text* loading = boardui::SkinText(p_tab, "Loading", "...", 60, G::text_secondary);
    ui::Place(loading->gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 100});
    p_screen->loadingObject = loading->gameObject();

    Image* pinned = boardui::SkinImage(p_tab, "PendingRequest", G::background_secondary, 30);
    ui::Place(pinned->gameObject(), {0.5f, 0}, {0, kBottomBar + 20}, {kCellWidth, 260});
    Text* pinnedName = RichLabel(pinned->gameObject(), "Name", 42, G::text_primary);
    ui::SetRect(pinnedName->gameObject(), {0, 0.5f}, {1, 1}, {30, 0}, {-30, -10});
    p_screen->pendingRequestCell = pinned->gameObject();
    p_screen->pendingRequestName = pinnedName;
    for (int i = 0; i < 2; ++i) {
        const bool accept = i == 0;
        Button* answer = boardui::SkinButton(pinned->gameObject(), accept ? "Accept" : "Reject",
                                             accept ? "club_accept" : "club_reject",
                                             accept ? G::primary : G::grayscale_light,
                                             accept ? G::dialog_background_primary : G::text_primary, 40, 40);
        // Accept sits on the right and reject on the left; at 380 wide and 220 from the middle
        // they stand 60 apart.
        ui::Place(answer->gameObject(), {0.5f, 0}, {accept ? 220.0f : -220.0f, 30}, {380, 100});
        answer->onClick.AddListener([p_screen, accept] {
            const ClubChatData& chat = DataManager::ClubData()->ChatsData();
            // The request is looked up at the tap, not when the button is built, and the list may
            // have become empty by then.
            if (chat.requestPendingData.empty()) return;
            const int32_t applicant = chat.requestPendingData.front().userId;
            if (!accept) {
                DataManager::ClubData()->DeclineJoinRequest(applicant);
            } else if (chat.memberCount >= ClubDataSO::MEMBER_LIMIT) {
                DataManager::ClubData()->CannotAcceptRequest();
            } else {
                DataManager::ClubData()->AcceptJoinRequest(applicant);
            }
            p_screen->Display();
        });
    }

    InputField* input = clubui::InputField(p_tab, "ChatInput", "club_write_message",
                                           static_cast<int>(ClubChatText::MAX_UNITS));
    ui::Place(input->gameObject(), {0, 0}, {160, kWriteBarY}, {700, 110});
    input->onEndEdit.AddListener([p_screen](const std::string& p_text, InputField::EndReason p_reason) {
        // Other ways of ending the edit, such as leaving the field, send nothing.
        if (p_reason == InputField::EndReason::Submit) p_screen->SendChatMessage(p_text);
    });
    p_screen->chatInput = input;
    Button* send =
        boardui::SkinButton(p_tab, "Send", "club_send", G::primary, G::dialog_background_primary, 40, 40);
    ui::Place(send->gameObject(), {1, 0}, {-30, kWriteBarY}, {170, 110});
    send->onClick.AddListener([p_screen] { p_screen->SendChatMessage(p_screen->chatInput->text()); });
    Button* emoji =
        boardui::SkinButton(p_tab, "EmojiButton", "", G::background_secondary, G::text_primary, 55, 40);
    ui::Place(emoji->gameObject(), {0, 0}, {30, kWriteBarY}, {110, 110});
    Text* face = boardui::SkinText(emoji->gameObject(), "Face", "\U0001F600", 56, G::text_primary);
    face->rectTransform().Stretch();
    emoji->onClick.AddListener([p_screen] { p_screen->OpenEmojiPanel(!p_screen->emojiPanel->activeSelf()); });
    Button* help = boardui::SkinButton(p_tab, "RequestHelp", "club_ask_help", G::primary,
                                       G::dialog_background_primary, 40, 36);
    ui::Place(help->gameObject(), {1, 1}, {-30, -kHeaderHeight - 20}, {340, 100});
    help->onClick.AddListener([p_screen] { p_screen->RequestHelpbutton(); });
    p_screen->requestHelpButton = help;
    p_screen->requestHelpLabel = help->gameObject()->GetComponentInChildren<Text>();
    p_screen->requestHelpLabel->SetAutoSize(true, 26, 36);  // the wait's clock fits in every language

    // The emoticon panel: the ten drawable emoji in their order.
    Image* panel = boardui::SkinImage(p_tab, "EmojiPanel", G::background_secondary, 40);
    // Two rows of five buttons, centred with equal margins inside the panel.
    constexpr float kEmojiWidth = 170, kEmojiHeight = 120, kEmojiGap = 25, kPanelWidth = 1000;
    // (1000 - 5 * 170 - 4 * 25) / 2 = 25, the same as the gap between two buttons.
    constexpr float kEmojiLeft = (kPanelWidth - 5 * kEmojiWidth - 4 * kEmojiGap) / 2;
    ui::Place(panel->gameObject(), {0.5f, 0}, {0, kBottomBar + 20},
              {kPanelWidth, 2 * kEmojiHeight + 3 * kEmojiGap});
    panel->SetRaycastTarget(true);
    // Values start at 1, so one is taken off to get the grid place. Value 7 falls in column 1, row
    // 1, at x 25 + 195 = 220 and y -25 - 145 = -170. The panel has the height of two rows, enough
    // for ten emoji.
    for (int32_t value = 1; value <= EmojisSO::EMOJI_COUNT; ++value) {
        Button* button = boardui::SkinButton(panel->gameObject(), "Emoji", "", G::background_primary,
                                             G::text_primary, 40, 40);
        const int32_t column = (value - 1) % 5, row = (value - 1) / 5;
        ui::Place(
            button->gameObject(), {0, 1},
            {kEmojiLeft + column * (kEmojiWidth + kEmojiGap), -kEmojiGap - row * (kEmojiHeight + kEmojiGap)},
            {kEmojiWidth, kEmojiHeight});
        Text* glyph = boardui::SkinText(button->gameObject(), "Glyph",
                                        EmojisSO::UnicodeEmoji(static_cast<E_Emoji>(value)).front(), 64,
                                        G::text_primary);
        glyph->rectTransform().Stretch();
        button->onClick.AddListener([p_screen, value] { p_screen->SendSoloEmoji(value); });
    }
    panel->gameObject()->SetActive(false);
    p_screen->emojiPanel = panel->gameObject();
}

void BuildMyClubTab(GameObject* p_tab, ClubOverviewScreen* p_screen) {
    // The description, the figures and the members scroll together, so a short landscape screen shows
    // all of them.
    ScrollRect* scroll = clubui::VerticalList(p_tab, "Members", kBottomBar, kHeaderHeight);
    GameObject* content = scroll->content->gameObject();
    // The figures and the member rows share this content, so ShowMembers may destroy only the rows
    // it has recorded, not every child.
    p_screen->facts = ClubFactsView::Build(content, kFactsTop, 40);
    Text* title = boardui::SkinText(content, "MembersTitle", "", 44, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -kFactsTop - ClubFactsView::HEIGHT}, {900, 70});
    p_screen->membersTitle = title;
    p_screen->membersContent = content;
    Button* leave =
        boardui::SkinButton(p_tab, "Leave", "club_leave", G::grayscale_light, G::text_primary, 40, 40);
    // A starting place only: UpdateClubTopInfo moves the button to the middle when the player is
    // not the leader.
    ui::Place(leave->gameObject(), {0.5f, 0}, {250, kWriteBarY}, {460, 110});
    leave->onClick.AddListener([p_screen] { p_screen->LeaveButton(); });
    Button* edit =
        boardui::SkinButton(p_tab, "Edit", "club_edit", G::primary, G::dialog_background_primary, 40, 40);
    ui::Place(edit->gameObject(), {0.5f, 0}, {-250, kWriteBarY}, {460, 110});
    edit->onClick.AddListener([] {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::ClubEdit);
    });
    p_screen->editClubButtonObject = edit->gameObject();
    p_screen->leaveClubButtonObject = leave->gameObject();
}

ScreenBase* BuildClubOverview(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "ClubOverview", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<ClubOverviewScreen>();
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::ClubOverview;

    Text* name = RichLabel(content, "ClubName", 60, G::text_primary);
    name->SetBold(true);
    ui::Place(name->gameObject(), {0.5f, 1}, {0, -80}, {760, 90});
    name->SetAutoSize(true, 30, 60);
    screen->clubNameText = name;
    screen->emblem = ClubEmblemView::Build(content, {0, 1}, {110, -125}, 150);
    ClubInfoButton(content, {1, 1}, {-40, -70});
    Text* online = boardui::SkinText(content, "MembersOnline", "", 36, G::text_secondary);
    ui::Place(online->gameObject(), {0.5f, 1}, {0, -168}, {760, 50});
    screen->membersOnlineText = online;
    TabButton(content, screen, "club_tab_chat", 0, -340);
    TabButton(content, screen, "club_tab_my_club", 1, 0);
    TabButton(content, screen, "club_tab_search", 2, 340);

    screen->chatTab = ui::CreateStretched(content, "ChatTab");
    BuildChatTab(screen->chatTab, screen);
    screen->myClubTab = ui::CreateStretched(content, "MyClubTab");
    BuildMyClubTab(screen->myClubTab, screen);
    screen->searchTab = ui::CreateStretched(content, "SearchTab");
    // This tab has no writing bar, so its list may reach further down than the chat.
    screen->search.Build(screen->searchTab, kWriteBarY, kHeaderHeight + 20);
    // Built last, since it receives the screen with its parts in place. It must be set before the
    // screen is shown, as ShowScreen and UpdateRequestHelpButton use it without a test.
    screen->tutorials = BuildClubChatTutorials(content, screen);
    return screen;
}

}  // namespace

void RegisterClubScreens() {
    ScreenCatalog::Register(E_ScreenName::ClubOverview, BuildClubOverview);
    // Both aliases lead to the one overview and differ only in the tab they write to lastTabIndex,
    // which ShowScreen reads.
    ScreenCatalog::RegisterAlias(E_ScreenName::ClubOverviewChat, E_ScreenName::ClubOverview,
                                 [](ScreenBase&) { DataManager::ClubData()->lastTabIndex = 0; });
    ScreenCatalog::RegisterAlias(E_ScreenName::ClubOverviewMyClub, E_ScreenName::ClubOverview,
                                 [](ScreenBase&) { DataManager::ClubData()->lastTabIndex = 1; });
    RegisterClubJoinCreateScreen();
    RegisterClubProfileScreen();
    RegisterClubEditScreen();
    RegisterClubInfoScreen();
    RegisterClubPopups();
}

}  // namespace gridlark

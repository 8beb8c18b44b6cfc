/*
 * Shows another club's profile and lets the player join it, ask to join or withdraw the request.
 * OpenClubProfile shows the screen and then requests the data; a loading cover stays up until the
 * store's profile event leads to UpdateClubInfo, which redraws everything. The screen keeps no
 * copy of the club: drawing, the join checks and the final join all read the requested profile
 * from the shared club store. Joinbutton either acts at once or opens an inner dialog that
 * explains a refusal or asks for confirmation.
 */
#include "social/ClubProfileScreen.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserInventorySO.h"
#include "social/ClubDataSO.h"
#include "social/ClubUi.h"
#include "social/E_ClubJoinType.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The facts block starts 100 below the top, under the name line, and 40 is left free between it
// and the first member row.
constexpr float kInfoHeight = 100 + ClubFactsView::HEIGHT + 40;
constexpr float kRowStep = 170;
// Space kept free below the list for the join button, which starts 20 above the bottom menu and is
// 120 high: 20 + 120 = 140, leaving a gap of 20.
constexpr float kFooter = clubui::BOTTOM_MENU_HEIGHT + 160;

// The pointer is dereferenced unchecked, so the club data has to exist before this screen starts
// or a profile is opened.
ClubDataSO& Club() { return *DataManager::ClubData(); }
std::string Key(const std::string& p_key) { return LocalizationManager::GetKeyValue(p_key); }

}  // namespace

// The subscriptions last beyond a single showing, so each handler first checks that the screen is
// open; otherwise a hidden profile would react to club events raised elsewhere.
void ClubProfileScreen::Start() {
    _profile = Club().OnClubProfileForProfileScreen.Subscribe([this] {
        if (IsScreenOpen()) UpdateClubInfo();
    });
    // For a club open to anyone nothing happens here. For the other join types the event means a
    // request went out, so the screens are closed and the confirmation is shown.
    _joined = Club().OnClubJoined.Subscribe([this] {
        if (!IsScreenOpen() || Club().ClubProfileRequestedData().joinType == E_ClubJoinType::anyone) return;
        // Waits one frame's time so that the screens are not closed from inside the event's own
        // dispatch. The callback looks the manager up again because it may be gone by then.
        Scheduler::Current().CallDelayed(this, Time::deltaTime(), [] {
            ScreensManager* screens = ScreensManager::Instance;
            if (!screens) return;
            screens->CloseAllScreens();
            if (ScreenCatalog::Find(E_ScreenName::Popup_ClubRequestJoinSent))
                screens->ShowScreen(E_ScreenName::Popup_ClubRequestJoinSent);
        });
    });
    // Asking for the profile again brings the profile event, and UpdateClubInfo then changes the
    // button's label back from cancel.
    _canceled = Club().OnClubRequestCanceled.Subscribe([this] {
        if (IsScreenOpen()) Club().RequestClubProfile(Club().ClubProfileRequestedData().clubId);
    });
}

// Opening always starts under the loading cover with the dialog hidden, so the previous club's
// data is not seen while the new answer is pending. Closing early ends the wait, which would
// otherwise run on for a hidden screen.
void ClubProfileScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return _answerWait.Release();
    loadingObject->SetActive(true);
    joinPopupObject->SetActive(false);
    _answerWait.Begin(this, ANSWER_TIME_OUT,
                      "[ClubProfile] The club's profile got no answer; input is released");
}

bool ClubProfileScreen::IsLoading() const { return loadingObject->activeSelf(); }

// Needs a profile in the store. It also closes an open join dialog, because that dialog's text was
// made from the earlier data.
void ClubProfileScreen::UpdateClubInfo() {
    const ClubData& club = Club().ClubProfileRequestedData();
    emblem.Draw(club.clubColor, club.clubIcon);
    clubNameText->SetText(LiteralText(club.name));
    facts.Draw(club);
    ShowMembers();
    loadingObject->SetActive(false);
    joinPopupObject->SetActive(false);
    // The check for a positive id keeps "no request", stored as 0 or less, from matching a profile
    // whose id is 0 as well.
    const bool pending =
        Club().LastClubRequestedToJoin() > 0 && Club().LastClubRequestedToJoin() == club.clubId;
    joinButtonText->SetText(Key(club.joinType == E_ClubJoinType::anyone ? "club_join"
                                : pending                               ? "cancel"
                                                                        : "club_request"));
    _answerWait.Release();
}

// Rebuilds all rows on every answer. With three members the rows start at membersTop, +170 and
// +340, and the content becomes membersTop + 510 + 30 high. The header lives in the same content,
// so its height is already counted in membersTop.
void ClubProfileScreen::ShowMembers() {
    for (GameObject* row : _memberRows) Destroy(row);
    _memberRows.clear();
    float y = membersTop;
    for (const ClubMemberData& member : Club().RequestedClubProfileClubMemberList()) {
        _memberRows.push_back(clubui::MemberRow(membersContent, member, y)->gameObject());
        y += kRowStep;
    }
    membersContent->rectTransform().SetSizeDelta({0, y + 30});
    // Position 1 is the top, so a newly loaded club starts at its header and not where the last
    // one was left.
    if (auto* scroll = membersContent->GetComponentInParent<ScrollRect>())
        scroll->SetVerticalNormalizedPosition(1);
}

// The order of the checks decides which message is seen. A pending request is withdrawn before any
// other test, then come the recent kick, the experience and the full club. Experience equal to the
// requirement passes: with 500 required, 499 is refused and 500 goes on. A player without a club
// joins directly; one who has a club must confirm first.
void ClubProfileScreen::Joinbutton() {
    const ClubData& club = Club().ClubProfileRequestedData();
    if (Club().LastClubRequestedToJoin() > 0 && Club().LastClubRequestedToJoin() == club.clubId)
        return Club().CancelRequest();
    if (club.kickedRecently) return ShowJoinPopup(Key("dialog_you_cannot_join_this_club_try_again"), false);
    if (DataManager::UserInventory()->Experience() < club.experienceRequired)
        return ShowJoinPopup(Key("dialog_not_enough_experience_to_join_club"), false);
    if (club.membersCount >= ClubDataSO::MEMBER_LIMIT)
        return ShowJoinPopup(Key("dialog_club_is_full"), false);
    if (Club().SelfClubId() <= 0) return JoinConfirm();
    // The dialog's text is rich, so the club's name goes in as literal text and cannot bring its
    // own markup.
    ShowJoinPopup(
        boardui::KeyValueWith("dialog_leave_current_club_and_join", "{club_name}", LiteralText(club.name)),
        true);
}

// Exactly one button group is on: OK alone for a refusal, cancel and confirm for a question.
void ClubProfileScreen::ShowJoinPopup(const std::string& p_text, bool p_confirm) {
    joinPopupText->SetText(p_text);
    joinPopupSingleButtonGroupObject->SetActive(!p_confirm);
    joinPopUpMultipleButtonsGroupObject->SetActive(p_confirm);
    joinPopupObject->SetActive(true);
}

void ClubProfileScreen::JoinConfirmButton() {
    ClosePopup();
    JoinConfirm();
}

void ClubProfileScreen::ClosePopup() { joinPopupObject->SetActive(false); }

// The id is read at this moment, so the join goes to whichever profile the store holds now.
void ClubProfileScreen::JoinConfirm() { Club().JoinClub(Club().ClubProfileRequestedData().clubId); }

namespace {

Text* InfoLine(GameObject* p_parent, const std::string& p_name, float p_top, float p_height, float p_size,
               G p_group, bool p_rich) {
    Text* text = boardui::SkinText(p_parent, p_name, "", p_size, p_group, p_rich && p_size > 50);
    text->SetRichText(p_rich);
    // Anchored to the top edge at full width. The name line, with top 20 and height 80, spans 20
    // to 100 and ends where the facts begin; the left 270 stays free for the emblem.
    ui::SetRect(text->gameObject(), {0, 1}, {1, 1}, {270, -p_top - p_height}, {-40, -p_top});
    text->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    return text;
}

// The key serves both as the object's name and as its label. Two buttons at -200 and 200, each 360
// wide, leave 40 between them.
Button* DialogButton(GameObject* p_parent, const char* p_key, G p_face, G p_label, float p_x) {
    Button* button = boardui::SkinButton(p_parent, p_key, p_key, p_face, p_label, 40, 42);
    ui::Place(button->gameObject(), {0.5f, 0}, {p_x, 40}, {360, 110});
    return button;
}

void BuildJoinPopup(GameObject* p_parent, ClubProfileScreen* p_screen) {
    Image* underlay = boardui::SkinImage(p_parent, "JoinPopup", G::underlay);
    underlay->rectTransform().Stretch();
    // Catches taps outside the card, so the join button and the list beneath cannot be used while
    // the dialog is open.
    underlay->SetRaycastTarget(true);
    p_screen->joinPopupObject = underlay->gameObject();
    Image* card = boardui::SkinImage(underlay->gameObject(), "Card", G::dialog_background_primary, 50);
    ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 480});
    Text* text = boardui::SkinText(card->gameObject(), "Message", "", 42, G::dialog_message_text);
    text->SetRichText(true);
    text->SetWrap(true);
    // The text stops 170 above the card's bottom edge, 20 clear of the buttons, which reach up to
    // 40 + 110 = 150.
    ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {50, 170}, {-50, -40});
    p_screen->joinPopupText = text;
    GameObject* single = ui::CreateStretched(card->gameObject(), "Single");
    DialogButton(single, "ok", G::primary, G::dialog_background_primary, 0)->onClick.AddListener([p_screen] {
        p_screen->ClosePopup();
    });
    p_screen->joinPopupSingleButtonGroupObject = single;
    GameObject* both = ui::CreateStretched(card->gameObject(), "Multiple");
    DialogButton(both, "cancel", G::grayscale_light, G::text_primary, -200)->onClick.AddListener([p_screen] {
        p_screen->ClosePopup();
    });
    DialogButton(both, "confirm", G::primary, G::dialog_background_primary, 200)
        ->onClick.AddListener([p_screen] { p_screen->JoinConfirmButton(); });
    p_screen->joinPopUpMultipleButtonsGroupObject = both;
    underlay->gameObject()->SetActive(false);
}

ScreenBase* BuildClubProfile(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = clubui::Page(p_parent, "ClubProfile", "club_profile_title");
    auto* screen = frame.Finish<ClubProfileScreen>(E_ScreenName::ClubProfile);

    // The club's header and its members scroll together, so a short landscape screen shows all of it.
    ScrollRect* scroll = clubui::VerticalList(frame.content, "Club", kFooter, clubui::HEADER_HEIGHT);
    GameObject* info = scroll->content->gameObject();
    // The member rows share the content with the header, which is why they need membersTop as an
    // offset.
    screen->membersContent = info;
    screen->emblem = ClubEmblemView::Build(info, {0, 1}, {140, -130}, 200);
    screen->clubNameText = InfoLine(info, "Name", 20, 80, 56, G::text_primary, true);
    screen->clubNameText->SetAutoSize(true, 30, 56);
    screen->facts = ClubFactsView::Build(info, 100, 270);
    screen->membersTop = kInfoHeight;

    Button* join = boardui::SkinButton(frame.content, "Join", "club_join", G::primary,
                                       G::dialog_background_primary, 40, 44);
    ui::Place(join->gameObject(), {0.5f, 0}, {0, clubui::BOTTOM_MENU_HEIGHT + 20}, {520, 120});
    join->onClick.AddListener([screen] { screen->Joinbutton(); });
    screen->joinButtonText = join->gameObject()->GetComponentInChildren<Text>();

    Image* loading = boardui::SkinImage(frame.content, "Loading", G::background_primary);
    ui::SetRect(loading->gameObject(), {0, 0}, {1, 1}, {0, clubui::BOTTOM_MENU_HEIGHT},
                {0, -clubui::HEADER_HEIGHT});
    // While the cover is up it takes the taps meant for the join button, so nobody can join on the
    // data of the club shown before.
    loading->SetRaycastTarget(true);
    Text* dots = boardui::SkinText(loading->gameObject(), "Dots", "...", 60, G::text_secondary);
    dots->rectTransform().Stretch();
    screen->loadingObject = loading->gameObject();
    // Built last so that the dialog lies above the other content, the loading cover included.
    BuildJoinPopup(frame.content, screen);
    return screen;
}

}  // namespace

void OpenClubProfile(int32_t p_clubId) {
    ScreensManager* screens = ScreensManager::Instance;
    if (!screens) return;
    // The screen is shown before the request is made: the profile handler ignores answers while
    // the screen is closed, and showing it afterwards would put the loading cover back over data
    // already drawn.
    const auto open = [screens, p_clubId] {
        screens->ShowScreen(E_ScreenName::ClubProfile);
        Club().RequestClubProfile(p_clubId);
    };
    // Without a connection checker the profile opens straight away; with one it opens only if the
    // check succeeds, and a failure shows the no-internet pop-up instead.
    if (!InternetCheck::Instance) return open();
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google, open, [screens] { screens->ShowScreen(E_ScreenName::Popup_NoInternet); });
}

void RegisterClubProfileScreen() { ScreenCatalog::Register(E_ScreenName::ClubProfile, BuildClubProfile); }

}  // namespace gridlark

// The chat half of the club store: the chat reply, pushed activity, messages and help requests.
#include <algorithm>

#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/ClubAPI.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubRecordsReader.h"

namespace gridlark {
namespace {

using platform::Json;
using R = ClubRecordsReader;

int32_t PlayerId() { return DataManager::UserData()->userId; }
std::string NowText() { return R::DateText(platform::Time::Now()); }

// Matches by author id rather than by the self flag, so the same test finds the player's own
// request and another member's.
bool IsHelpOf(const ClubChatMessageData& p_entry, int32_t p_userId) {
    return p_entry.chatType == E_ClubChatType::help && p_entry.userId == p_userId;
}

// Another member's help request that needs no more help from the player.
bool IsSpentHelp(const ClubChatMessageData& p_entry) {
    // For whole numbers the second test is the same as received >= FULL_HELP.
    return p_entry.chatTextData.alreadyHelped || p_entry.chatTextData.received > ClubDataSO::FULL_HELP - 1;
}

}  // namespace

// Builds an entry on the device before the server has numbered it. The id -1 stands for "no server
// id yet" and is shared by such entries, so two of them cannot be told apart by id.
ClubChatMessageData ClubDataSO::OwnEntry(E_ClubChatType p_type) const {
    const UserProfileSO& profile = *DataManager::UserProfile();
    ClubChatMessageData entry;
    entry.id = -1;
    entry.username = profile.username;
    entry.userId = PlayerId();
    entry.self = true;
    entry.avatar = profile.avatarId;
    entry.avatarBackground = profile.avatarBackgroundId;
    entry.chatType = p_type;
    entry.dateTimeAgoString = NowText();
    return entry;
}

// Hands CheckThen two outcomes: one asks the API for the chat, the other just raises the event, so
// listeners draw from _chatsData as it stands.
void ClubDataSO::RequestClubChats() {
    CheckThen([] { ClubAPI::GetClubChats(); }, [this] { OnClubChatsObtained.Raise(); });
}

// Builds the new chat aside and then replaces the old one whole, so entries added on the device
// with id -1 go away unless the reply carries them. A reply that is not an object gives empty
// lists, and these replace the old chat too.
void ClubDataSO::ProcessClubChatsData(const Json& p_Data) {
    ClubChatData chat;
    chat.memberCount = R::Integer(p_Data, "member_count");
    chat.memberOnline = R::Integer(p_Data, "online_count");
    chat.helpRequestWaitTime = R::Integer(p_Data, "help_request_wait");
    // Taken once, so the entries' ages and the cooldown date count from the same moment.
    const platform::DateTime now = platform::Time::Now();
    if (const Json* chats = p_Data.is_object() ? PresentNodeOf(p_Data, "chats", true) : nullptr) {
        for (const Json& object : *chats) {
            ClubChatMessageData entry = R::ChatEntry(object, now);
            if (entry.chatType == E_ClubChatType::none) continue;
            // Another member's spent request is dropped because the player can do nothing with it.
            // The player's own stays even when full, since IsMyHelpRequestFull and CollectHelp
            // must still find it.
            if (entry.chatType == E_ClubChatType::help && !entry.self && IsSpentHelp(entry)) continue;
            chat.chatsMessagesData.push_back(std::move(entry));
        }
    }
    if (const Json* pending = p_Data.is_object() ? PresentNodeOf(p_Data, "pending", true) : nullptr) {
        for (const Json& object : *pending) chat.requestPendingData.push_back(R::Pending(object));
    }
    // Turns a wait in seconds into a fixed date, so the countdown needs no ticking. A wait of 90
    // received at 12:00:00 is stored as 12:01:30, and HelpRequestAvailableTimeLeft gives 60 half a
    // minute later.
    chat.help_request_available_again_date = R::DateText(now.AddSeconds(chat.helpRequestWaitTime));
    _chatsData = std::move(chat);
    SaveData();
    // Raised after the new chat is in place and saved, so listeners that read the store see the
    // new entries.
    OnClubChatsObtained.Raise();
}

// Filters one pushed activity, lets ApplyActivity change the store, then asks for the club marker.
// An activity that passes the filters reaches the marker step even when ApplyActivity stores
// nothing.
void ClubDataSO::ProcessClubActivity(const Json& p_Data) {
    ClubChatMessageData entry = R::ChatEntry(p_Data, platform::Time::Now());
    if (entry.chatType == E_ClubChatType::none) return;
    const bool known = std::any_of(_chatsData.chatsMessagesData.begin(), _chatsData.chatsMessagesData.end(),
                                   [&](const ClubChatMessageData& e) { return e.id == entry.id; });
    // An id already in the list means the activity was handled before. A join is let through
    // regardless, so that the player's own acceptance still reaches OwnJoinAccepted.
    if (known && entry.chatType != E_ClubChatType::join) return;
    // The entry may arrive without its self flag, so the author id settles it before the tests
    // that depend on it.
    entry.self = entry.self || entry.userId == PlayerId();
    // RequestHelp has already put the player's request in the list; storing the pushed copy would
    // show it twice.
    if (entry.chatType == E_ClubChatType::help && entry.self) return;
    ApplyActivity(std::move(entry), p_Data);
    ShowClubMarkerUnlessOnChat();
}

// Stores the activity where its type calls for it and raises the matching event afterwards, so
// listeners find the list already updated.
void ClubDataSO::ApplyActivity(ClubChatMessageData p_entry, const Json& p_Data) {
    std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    const bool byPlayer = p_entry.userId == PlayerId();
    auto store = [&] {
        // Moves the entry out, so whatever a case needs from p_entry must be read before store()
        // runs, and store() can run once per call.
        list.push_back(std::move(p_entry));
        SaveData();
    };
    switch (p_entry.chatType) {
        case E_ClubChatType::text:
            // SendMessage added the player's own text when it was sent, so the pushed copy is
            // ignored.
            if (p_entry.self) return;
            store();
            return OnClubTextMessageReceived.Raise();
        case E_ClubChatType::help: {
            if (IsSpentHelp(p_entry)) return;
            const int32_t author = p_entry.userId;
            auto older = std::find_if(list.begin(), list.end(),
                                      [author](const ClubChatMessageData& e) { return IsHelpOf(e, author); });
            // A member's new request takes the place of the earlier one: if member 7 has entry 40
            // and sends entry 52, 40 is erased and 52 goes to the end of the list.
            if (older != list.end()) list.erase(older);
            store();
            return OnClubTextMessageReceived.Raise();
        }
        case E_ClubChatType::join:
            // OwnJoinAccepted adds the entry itself, after setting the club and role, so store()
            // is not used here.
            if (byPlayer) return OwnJoinAccepted(std::move(p_entry), p_Data);
            store();
            return OnClubAPlayerJoinedTheClub.Raise();
        case E_ClubChatType::leave:
            store();
            return OnClubAPlayerLeftTheClub.Raise();
        case E_ClubChatType::kick:
            // The player's own kick is not added as a chat line; the club state is dealt with
            // first and the event follows.
            if (byPlayer) {
                IWasKickedBehaviour();
                return OnClubIWasKicked.Raise();
            }
            store();
            return OnClubAPlayerWasKicked.Raise();
        case E_ClubChatType::help_is_full:
            FillMyHelpRequest(p_entry.userId);
            return OnClubMyHelpIsFull.Raise();
        case E_ClubChatType::auto_kick:
            store();
            return OnClubTextMessageReceived.Raise();
        default:
            return;  // club_is_full: only the marker
    }
}

// Only the player's own notice fills a request: another member's full request is that member's.
void ClubDataSO::FillMyHelpRequest(int32_t p_userId) {
    if (p_userId != PlayerId()) {
        platform::Log::Info("[ClubDataSO] A help-is-full notice for another member changes nothing here");
        return;
    }
    std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    auto own = std::find_if(list.begin(), list.end(),
                            [p_userId](const ClubChatMessageData& e) { return IsHelpOf(e, p_userId); });
    if (own != list.end()) {
        own->chatTextData.received = FULL_HELP;
    } else {
        // With no own request in the list, a full one is made up on the spot, so
        // IsMyHelpRequestFull still finds one.
        ClubChatMessageData entry = OwnEntry(E_ClubChatType::help);
        entry.chatTextData.received = FULL_HELP;
        list.push_back(std::move(entry));
    }
    SaveData();
}

// Turns an accepted join into local membership: club, role and cleared request first, then the
// chat line, then the save. Screens change last, so the chat screen opens on data that is already
// complete.
void ClubDataSO::OwnJoinAccepted(ClubChatMessageData p_entry, const Json& p_Data) {
    // Without club data in the activity the club already held is kept.
    if (std::optional<ClubData> club = R::ActivityClub(p_Data)) _selfClubData = std::move(*club);
    // When there is no "data" node the role is read from an empty object, which avoids indexing a
    // missing key.
    _selfRoleType = EnumExtensionMethods::FromDescription<E_ClubPlayerRoleType>(R::Text(
        p_Data.is_object() && p_Data.contains("data") ? p_Data["data"] : Json::object(), "club_role"));
    SetLocalPendingRequest(false);
    lastTabIndex = 0;
    _lastClubRequestedToJoinId = 0;
    _chatsData.chatsMessagesData.push_back(std::move(p_entry));
    SaveData();
    // True just for the club and profile screens listed below. On other screens, or with none
    // open, the player is left where they are.
    const bool onClubScreen = [] {
        const ScreensManager* screens = ScreensManager::Instance;
        if (screens == nullptr || screens->CurrentScreen() == nullptr || screens->AreAllScreensClosed())
            return false;
        switch (screens->CurrentScreen()->cachedScreenName) {
            case E_ScreenName::ClubJoinCreate:
            case E_ScreenName::ClubProfile:
            case E_ScreenName::Profile:
            case E_ScreenName::OtherPlayerProfile:
            case E_ScreenName::ClubInfo:
            case E_ScreenName::Popup_ClubRequestJoinSent:
            case E_ScreenName::Popup_ClubRequestCanceled:
                return true;
            default:
                return false;
        }
    }();
    if (onClubScreen && _clubCreateData.clubId != -1) {
        // Instance needs no null test here, because onClubScreen is false without a manager.
        ScreensManager::Instance->CloseAllScreens();
        platform::Scheduler::Current().CallDelayed(this, 0.1, [] {
            // Looked up again because the manager may be gone by the time the delayed call runs.
            if (ScreensManager* screens = ScreensManager::Instance)
                screens->ShowScreen(E_ScreenName::ClubOverviewChat);
        });
    }
}

void ClubDataSO::ShowClubMarkerUnlessOnChat() {
    const ScreensManager* screens = ScreensManager::Instance;
    const bool onOverview = screens != nullptr && screens->IsPlayerAtScreen(E_ScreenName::ClubOverview);
    // Tab 0 of the overview is the chat, where the player sees the news anyway. Without a screens
    // manager the player counts as not being there, so the marker is raised.
    if (!onOverview || lastTabIndex != 0) OnUpdateClubMarker.Raise(true);
}

// The message joins the list before the server answers, under id -1. When the server pushes it
// back, ApplyActivity drops it as the player's own.
void ClubDataSO::SendMessage(const std::string& p_message) {
    ClubChatMessageData entry = OwnEntry(E_ClubChatType::text);
    entry.chatTextData.textData = p_message;
    _chatsData.chatsMessagesData.push_back(std::move(entry));
    ClubAPI::ClubChat(p_message);
}

void ClubDataSO::RequestHelp() {
    std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    const int32_t player = PlayerId();
    auto own = std::find_if(list.begin(), list.end(),
                            [player](const ClubChatMessageData& e) { return IsHelpOf(e, player); });
    ClubChatMessageData entry;
    if (own != list.end()) {
        // Moved out before the erase, which destroys the element and invalidates the iterator.
        // Pushed back below, the request becomes the newest line, and the list keeps a single own
        // request.
        entry = std::move(*own);
        entry.id = -1;
        list.erase(own);
    } else {
        entry = OwnEntry(E_ClubChatType::help);
    }
    list.push_back(std::move(entry));
    // The cooldown starts here without waiting for a reply; the next chat reply overwrites it with
    // the server's wait.
    _chatsData.helpRequestWaitTime = HELP_REQUEST_WAIT;
    _chatsData.help_request_available_again_date =
        R::DateText(platform::Time::Now().AddSeconds(HELP_REQUEST_WAIT));
    ClubAPI::ClubHelpRequest();
    SaveData();
}

// Takes the request off the list at once, so a second tap finds nothing and sends nothing. The
// entry is found by chat id, while the server is told the user id.
void ClubDataSO::GiveHelp(int32_t p_ChatId, int32_t p_UserId) {
    std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    auto found = std::find_if(list.begin(), list.end(), [p_ChatId](const ClubChatMessageData& e) {
        return e.id == p_ChatId && e.chatType == E_ClubChatType::help && !e.self;
    });
    if (found == list.end()) return;
    list.erase(found);
    ClubAPI::ClubGiveHelp(p_UserId);
    SaveData();
}

void ClubDataSO::CollectHelp(int32_t p_ChatId) {
    std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    auto found = std::find_if(list.begin(), list.end(), [p_ChatId](const ClubChatMessageData& e) {
        return e.id == p_ChatId && e.chatType == E_ClubChatType::help && e.self;
    });
    // Leaving before the hint is granted means a request that is already collected cannot pay out
    // again.
    if (found == list.end()) return;
    OnUpdateClubMarker.Raise(false);
    DataManager::UserInventory()->ModifyHintsValue(1, true);
    list.erase(found);
    ClubAPI::ClubCollectHelp();
    SaveData();
}

// Removes the request and reports whether it was there. The callers contact the server on true
// alone, so a second tap on the same request sends no second answer.
bool ClubDataSO::TakePendingRequest(int32_t p_UserId) {
    if (!IsSelfClubLeader()) {
        platform::Log::Warning("[ClubDataSO] Only the club's leader can answer a join request");
        return false;
    }
    std::vector<ClubChatPendingData>& pending = _chatsData.requestPendingData;
    auto found = std::find_if(pending.begin(), pending.end(),
                              [p_UserId](const ClubChatPendingData& p) { return p.userId == p_UserId; });
    if (found == pending.end()) return false;
    pending.erase(found);
    SaveData();
    return true;
}

void ClubDataSO::AcceptJoinRequest(int32_t p_UserId) {
    // Tested before the request is taken, so that in a full club it stays pending. Someone who is
    // not the leader passes this line and is turned away, with a warning, by TakePendingRequest.
    if (IsSelfClubLeader() && _chatsData.memberCount >= MEMBER_LIMIT) return CannotAcceptRequest();
    if (TakePendingRequest(p_UserId)) ClubAPI::ClubAccept(p_UserId);
}

void ClubDataSO::DeclineJoinRequest(int32_t p_UserId) {
    if (TakePendingRequest(p_UserId)) ClubAPI::ClubReject(p_UserId);
}

void ClubDataSO::CannotAcceptRequest() { OnCannotAcceptRequest.Raise(); }

// Just tells the player; the entry that GiveHelp erased is not put back.
void ClubDataSO::ProcessGiveHelpError() {
    platform::Log::Info("[ClubDataSO] The help request is already full");
    if (ScreensManager* screens = ScreensManager::Instance)
        screens->ShowScreen(E_ScreenName::Popup_ClubHelpIsFull);
}

// Having no own request in the list counts as not full.
bool ClubDataSO::IsMyHelpRequestFull() const {
    const std::vector<ClubChatMessageData>& list = _chatsData.chatsMessagesData;
    auto own = std::find_if(list.begin(), list.end(), [](const ClubChatMessageData& e) {
        return e.self && e.chatType == E_ClubChatType::help;
    });
    return own != list.end() && own->chatTextData.received == FULL_HELP;
}

// False while the stored date is missing or cannot be read. It lets a caller tell an unknown
// cooldown from one that has run out, as HelpRequestAvailableTimeLeft returns 0 for the unknown
// one.
bool ClubDataSO::ThereIsHelpRequestInfoAvailable() const {
    return R::ParseDateText(_chatsData.help_request_available_again_date).has_value();
}

int64_t ClubDataSO::HelpRequestAvailableTimeLeft() const {
    const std::optional<platform::DateTime> again =
        R::ParseDateText(_chatsData.help_request_available_again_date);
    if (!again) return 0;
    // Fractions of a second are dropped, and the result goes negative once the date has passed: 5
    // seconds late gives -5, so callers should test for <= 0.
    return static_cast<int64_t>((*again - platform::Time::Now()).TotalSeconds());
}

}  // namespace gridlark

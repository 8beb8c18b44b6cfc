/*
 * Builds the club requests and passes on the replies to them. The request methods are static and
 * only pack their arguments under wire keys for SendAPIRequest; nothing waits for an answer.
 * Answers come back through the listeners that Start registers, most of them raised as OnClubReply
 * together with their end point. Start therefore has to run before replies can reach the club
 * store.
 */
#include "services/ClubAPI.h"

#include <fmt/format.h>

#include <string>

#include "platform/core/Log.h"

namespace gridlark {
namespace {

// Creating and editing share this form, so a key added here goes out with both. Numbers are sent
// as text, for example colour 3 as "3". The auto-leave value is a separate parameter because the
// two callers choose it differently.
WssContent FormContent(const ClubFormValues& p_club, const std::string& p_autoLeave) {
    WssContent content;
    content.emplace_back("club_name", p_club.name);
    content.emplace_back("club_description", p_club.description);
    content.emplace_back("club_color", std::to_string(p_club.clubColor));
    content.emplace_back("club_icon", std::to_string(p_club.clubIcon));
    content.emplace_back("experience_required", std::to_string(p_club.experienceRequired));
    content.emplace_back("join_type", p_club.joinType);
    content.emplace_back("auto_leave", p_autoLeave);
    return content;
}

// Content with a single key, for the requests that carry just an id, a name or a text.
WssContent One(const char* p_key, const std::string& p_value) {
    WssContent content;
    content.emplace_back(p_key, p_value);
    return content;
}

}  // namespace

void ClubAPI::Start() {
    // An end point missing from this list raises no OnClubReply. club_activity is here although no
    // method sends it, because the server pushes it.
    for (E_WssEndPoint endPoint :
         {E_WssEndPoint::club_create, E_WssEndPoint::club_profile, E_WssEndPoint::club_edit,
          E_WssEndPoint::club_leave, E_WssEndPoint::club_list, E_WssEndPoint::club_search,
          E_WssEndPoint::club_join, E_WssEndPoint::club_cancel, E_WssEndPoint::club_kick,
          E_WssEndPoint::club_activity, E_WssEndPoint::club_chats}) {
        // The end point is captured by value, as the loop variable is gone by the time a reply
        // arrives. The listener also holds this, so the module must outlive its registration.
        RegisterAPIListener(endPoint, [this, endPoint](const platform::Json& p_reply) {
            OnClubReply.Raise(endPoint, p_reply);
        });
    }
    // Replies to accepting and rejecting a member are only logged and do not reach OnClubReply.
    RegisterAPIListener(E_WssEndPoint::club_accept, [](const platform::Json& p_reply) {
        platform::Log::Info(fmt::format("[ClubAPI] club_accept response: {}", p_reply.dump()));
    });
    RegisterAPIListener(E_WssEndPoint::club_reject, [](const platform::Json& p_reply) {
        platform::Log::Info("[ClubAPI] club_reject response: " + p_reply.dump());
    });
}

int32_t ClubAPI::CreateClub(const ClubFormValues& p_ClubData) {
    // The form's own autoLeave is ignored here: a form holding 30 still sends "7".
    return SendAPIRequest(E_WssEndPoint::club_create, FormContent(p_ClubData, "7"));
}

int32_t ClubAPI::EditClub(const ClubFormValues& p_ClubData) {
    // Unlike founding, this sends the form's autoLeave, so the caller must fill it with the club's
    // current value to keep it unchanged.
    return SendAPIRequest(E_WssEndPoint::club_edit,
                          FormContent(p_ClubData, std::to_string(p_ClubData.autoLeave)));
}

void ClubAPI::GetClubProfile(int32_t p_ClubId) {
    SendAPIRequest(E_WssEndPoint::club_profile, One("club_id", std::to_string(p_ClubId)));
}

void ClubAPI::LeaveClub() { SendAPIRequest(E_WssEndPoint::club_leave); }
void ClubAPI::ClubsList() { SendAPIRequest(E_WssEndPoint::club_list); }

void ClubAPI::ClubsSearch(const std::string& p_ClubSearchString) {
    // The search text travels under the same key as a club's name in the form.
    SendAPIRequest(E_WssEndPoint::club_search, One("club_name", p_ClubSearchString));
}

int32_t ClubAPI::ClubJoin(int32_t p_ClubId) {
    return SendAPIRequest(E_WssEndPoint::club_join, One("club_id", std::to_string(p_ClubId)));
}

void ClubAPI::ClubCancelRequest() { SendAPIRequest(E_WssEndPoint::club_cancel); }

void ClubAPI::ClubKick(int32_t p_UserId) {
    SendAPIRequest(E_WssEndPoint::club_kick, One("user_id", std::to_string(p_UserId)));
}

void ClubAPI::GetClubChats() { SendAPIRequest(E_WssEndPoint::club_chats); }

void ClubAPI::ClubAccept(int32_t p_UserId) {
    SendAPIRequest(E_WssEndPoint::club_accept, One("user_id", std::to_string(p_UserId)));
}

void ClubAPI::ClubReject(int32_t p_UserId) {
    SendAPIRequest(E_WssEndPoint::club_reject, One("user_id", std::to_string(p_UserId)));
}

void ClubAPI::ClubChat(const std::string& p_Text) {
    SendAPIRequest(E_WssEndPoint::club_chat, One("text", p_Text));
}

void ClubAPI::ClubGiveHelp(int32_t p_UserId) {
    SendAPIRequest(E_WssEndPoint::club_help, One("user_id", std::to_string(p_UserId)));
}

void ClubAPI::ClubHelpRequest() { SendAPIRequest(E_WssEndPoint::club_help_request); }
void ClubAPI::ClubCollectHelp() { SendAPIRequest(E_WssEndPoint::club_help_collect); }

}  // namespace gridlark

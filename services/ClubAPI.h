#pragma once
// The request module of clubs, their chat and help requests. Every request goes through the offline
// queue; the replies the club store reads are raised, whole, with their end point.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

// The values a club is founded or edited with; the join type by its wire name.
struct ClubFormValues {
    std::string name;
    std::string description;
    int32_t clubColor = 0;
    int32_t clubIcon = 0;
    int32_t experienceRequired = 0;
    std::string joinType = "anyone";
    int32_t autoLeave = 7;
};

class ClubAPI : public ApiModule {
  public:
    // A club reply or pushed activity, for the club store (wired by the game's composition).
    platform::Event<E_WssEndPoint, const platform::Json&> OnClubReply;

    void Start() override;

    // Founding always asks for the 7-day auto-leave; an edit sends the club's own choice. Both, and a
    // join, give the request's id, which their reply names.
    static int32_t CreateClub(const ClubFormValues& p_ClubData);
    static int32_t EditClub(const ClubFormValues& p_ClubData);
    static void GetClubProfile(int32_t p_ClubId);
    static void LeaveClub();
    static void ClubsList();
    static void ClubsSearch(const std::string& p_ClubSearchString);
    static int32_t ClubJoin(int32_t p_ClubId);
    static void ClubCancelRequest();
    static void ClubKick(int32_t p_UserId);
    static void GetClubChats();
    static void ClubAccept(int32_t p_UserId);
    static void ClubReject(int32_t p_UserId);
    static void ClubChat(const std::string& p_Text);
    static void ClubGiveHelp(int32_t p_UserId);
    static void ClubHelpRequest();
    static void ClubCollectHelp();
};

}  // namespace gridlark

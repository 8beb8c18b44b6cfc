/*
 * Turns a screen's enumeration value into its text by searching a fixed table of pairs. The values
 * are sparse, with gaps such as 3 to 10 and 120 to 1000, so the number cannot serve as an index
 * and each row carries its own value.
 */
#include "foundation/E_ScreenName.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gridlark {

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// has nothing to free. Game, for example, has the value 11, matches the sixth row and gives
// "Game"; the number 4 matches no row and gives an empty view.
std::string_view ScreenNameText(E_ScreenName p_name) {
    // One row for each distinct value, 63 in all. The size is written by hand: a further row
    // without raising it does not compile, while too large a size fills the tail with pairs of
    // None and an empty text, which are not reached because the real None row stands first. An
    // enumeration value without a row still compiles and reads as empty. WinStreakRevive and
    // WinStreakContinue are both 98, so they share a row; a second one placed before it would
    // change the text for both.
    static constexpr std::array<std::pair<E_ScreenName, std::string_view>, 63> kNames{{
        {E_ScreenName::None, "None"},
        {E_ScreenName::FeatureInvite, "FeatureInvite"},
        {E_ScreenName::FeatureMoreGames, "FeatureMoreGames"},
        {E_ScreenName::FeatureFacebookLogin, "FeatureFacebookLogin"},
        {E_ScreenName::NewGame, "NewGame"},
        {E_ScreenName::Game, "Game"},
        {E_ScreenName::GameOver, "GameOver"},
        {E_ScreenName::GameResult, "GameResult"},
        {E_ScreenName::Profile, "Profile"},
        {E_ScreenName::TrophiesAwards, "TrophiesAwards"},
        {E_ScreenName::EditProfile, "EditProfile"},
        {E_ScreenName::Settings, "Settings"},
        {E_ScreenName::ChangeLanguage, "ChangeLanguage"},
        {E_ScreenName::Shop, "Shop"},
        {E_ScreenName::OtherPlayerProfile, "OtherPlayerProfile"},
        {E_ScreenName::AfterShop, "AfterShop"},
        {E_ScreenName::PrivacyOptions, "PrivacyOptions"},
        {E_ScreenName::RateApp, "RateApp"},
        {E_ScreenName::DailyGift, "DailyGift"},
        {E_ScreenName::HowToPlay, "HowToPlay"},
        {E_ScreenName::DailyChallenge, "DailyChallenge"},
        {E_ScreenName::MonthChallengeCompleted, "MonthChallengeCompleted"},
        {E_ScreenName::Tutorial, "Tutorial"},
        {E_ScreenName::LoadOverlay, "LoadOverlay"},
        {E_ScreenName::Leaderboards, "Leaderboards"},
        {E_ScreenName::ClubJoinCreate, "ClubJoinCreate"},
        {E_ScreenName::ClubInfo, "ClubInfo"},
        {E_ScreenName::ClubOverview, "ClubOverview"},
        {E_ScreenName::ClubProfile, "ClubProfile"},
        {E_ScreenName::ClubEdit, "ClubEdit"},
        {E_ScreenName::ClubOverviewMyClub, "ClubOverviewMyClub"},
        {E_ScreenName::ClubOverviewChat, "ClubOverviewChat"},
        {E_ScreenName::RaForBoosters, "RaForBoosters"},
        {E_ScreenName::RoadmapEvent, "RoadmapEvent"},
        {E_ScreenName::RoadmapAwards, "RoadmapAwards"},
        {E_ScreenName::RoadmapReward, "RoadmapReward"},
        {E_ScreenName::RoadmapMedal, "RoadmapMedal"},
        {E_ScreenName::WinStreakInfo, "WinStreakInfo"},
        {E_ScreenName::WinStreakEvent, "WinStreakEvent"},
        {E_ScreenName::WinStreakReward, "WinStreakReward"},
        {E_ScreenName::WinStreakContinue, "WinStreakContinue"},
        {E_ScreenName::NewGameWithProgress, "NewGameWithProgress"},
        {E_ScreenName::DailyStreakCounter, "DailyStreakCounter"},
        {E_ScreenName::DailyStreakCounterRecover, "DailyStreakCounterRecover"},
        {E_ScreenName::BackPauseGame, "BackPauseGame"},
        {E_ScreenName::SudokuStreakCounterLose, "SudokuStreakCounterLose"},
        {E_ScreenName::Popup_NoInternet, "Popup_NoInternet"},
        {E_ScreenName::Popup_RecoverAccount, "Popup_RecoverAccount"},
        {E_ScreenName::Popup_RateAppThankYou, "Popup_RateAppThankYou"},
        {E_ScreenName::Popup_InviteFriendsReward, "Popup_InviteFriendsReward"},
        {E_ScreenName::Popup_NoVideoAvailable, "Popup_NoVideoAvailable"},
        {E_ScreenName::Popup_InviteFriendsClaimReward, "Popup_InviteFriendsClaimReward"},
        {E_ScreenName::Popup_ExitGame, "Popup_ExitGame"},
        {E_ScreenName::Popup_GoogleRevoke, "Popup_GoogleRevoke"},
        {E_ScreenName::Popup_AppleRevoke, "Popup_AppleRevoke"},
        {E_ScreenName::Popup_ClubRequestJoinSent, "Popup_ClubRequestJoinSent"},
        {E_ScreenName::Popup_ClubRequestCanceled, "Popup_ClubRequestCanceled"},
        {E_ScreenName::Popup_ClubIWasKicked, "Popup_ClubIWasKicked"},
        {E_ScreenName::Popup_ClubPromotedToLeader, "Popup_ClubPromotedToLeader"},
        {E_ScreenName::Popup_ClubHelpIsFull, "Popup_ClubHelpIsFull"},
        {E_ScreenName::Popup_LightningMode, "Popup_LightningMode"},
        {E_ScreenName::Popup_PrivacyOptionsRestartGame, "Popup_PrivacyOptionsRestartGame"},
        {E_ScreenName::Popup_FirstTimePlay, "Popup_FirstTimePlay"},
    }};
    // The search compares numbers and stops at the first match, so the order of the rows matters
    // only where two hold the same value.
    const auto* found =
        std::find_if(kNames.begin(), kNames.end(), [p_name](auto& e) { return e.first == p_name; });
    // The end test must come before found is read, as the end position holds no pair.
    return found == kNames.end() ? std::string_view{} : found->second;
}

}  // namespace gridlark

/*
 * Subscribes handlers that carry a change in one store or manager to another store, a request
 * module or analytics. Handlers that need another store ask DataManager for it when they run,
 * which lets the wiring happen before the registry can serve its stores. Most links are events,
 * but the tutorial and the localization also get functions that return an answer, and assigning
 * one of those again replaces it. The experiments take the longest path: drawn groups are compared
 * with the reports waiting in the offline queue before new ones are sent.
 */
#include "app/StoreWiring.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameOutcomes.h"
#include "engine/AutomaticAutocompleteSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyRewardSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SoftCloseManager.h"
#include "foundation/StoreFiles.h"
#include "menus/DashboardSceneManager.h"
#include "platform/storage/Prefs.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AnalyticsManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RequestAutoId.h"
#include "services/SettingsAPI.h"
#include "services/TutorialSO.h"
#include "services/UserDataAPI.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

// The first three handlers are named functions that receive the event's arguments unchanged; the
// rest take none and act on a store. For lightning mode and magic notes only the switch to off is
// wired here.
void WireSettings(SettingsSO& p_settings) {
    p_settings.OnOptionChanged.AddListener(&SettingsAPI::ChangeSettingsOption);
    p_settings.OnPushTokenChanged.AddListener(&SettingsAPI::UpdatePushToken);
    p_settings.OnPushNotificationsEnabled.AddListener(&AnalyticsManager::EnablePushNotificationsForAndroid);
    p_settings.OnLightningModeTurnedOff.AddListener([] { DataManager::GameData()->TurnOffLightningMode(); });
    p_settings.OnMagicNoteTurnedOff.AddListener([] { DataManager::GameData()->TurnOffMagicNotes(); });
    p_settings.OnAutomaticAutocompleteSwitched.AddListener(
        [] { DataManager::AutomaticAutocomplete()->SwitchValue(); });
    p_settings.OnSudokuStreakCounterSwitched.AddListener(
        [] { DataManager::SudokuStreakCounter()->SwitchSettingsValue(); });
}

// The group that each experiment's last unanswered report in the queue names, by experiment number: a
// report waiting there reaches the server with the next replay and is not queued a second time.
std::map<std::string, std::string> WaitingReports() {
    std::map<std::string, std::string> groups;
    // Later entries overwrite earlier ones, so with test 7 queued as A and then as B, the map ends
    // with 7 as B.
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList) {
        // A processed request no longer counts as waiting, so it does not hold back a new report.
        if (request.isProcessed || request.requestEndPoint != E_WssEndPoint::ab_test) continue;
        const std::optional<platform::Json> sent = platform::ParseJson(request.requestMessage);
        // A message that does not parse, or is not an object, is passed over; its test then counts
        // as not waiting.
        if (!sent || !sent->is_object()) continue;
        const auto test = sent->find("test");
        const auto group = sent->find("group");
        // Each iterator is checked against the end before it is read, and both values must be
        // strings because get would throw on another type.
        if (test != sent->end() && test->is_string() && group != sent->end() && group->is_string())
            groups[test->get<std::string>()] = group->get<std::string>();
    }
    return groups;
}

// The number is cast to the experiment's own enum without a range check, so the caller has to pass
// a variant that the enum knows. Experiment types without a case here change nothing.
void ApplyVariant(E_ABType p_type, int32_t p_variant) {
    switch (p_type) {
        case E_ABType::AutomaticAutoComplete:
            DataManager::AutomaticAutocomplete()->ForceChangeAB(AB_AutomaticAutoComplete(p_variant));
            break;
        case E_ABType::SudokuStreakCounter:
            DataManager::SudokuStreakCounter()->Force_AB(AB_SudokuStreakCounter(p_variant));
            break;
        case E_ABType::ScoreSystem:
            DataManager::Settings()->Force_DisplayScore(AB_ScoreSystem(p_variant));
            break;
        default:
            break;
    }
}

void WireExperiments(ABTestSO& p_abTest) {
    p_abTest.OnVariantApplied.AddListener(&ApplyVariant);
    p_abTest.OnTestGroupsDrawn.AddListener([](const std::vector<std::pair<int32_t, std::string>>& p_groups) {
        // The variants' requests reach the queue's file in one write.
        OfflineRequestsQueueSO::SaveBatch batch(*DataManager::OfflineRequestsQueue());
        // The map is built once, before the loop, so reports added by the loop itself are not seen
        // in it.
        const std::map<std::string, std::string> waiting = WaitingReports();
        for (const auto& [test, group] : p_groups) {
            const auto queued = waiting.find(std::to_string(test));
            // With test 7 waiting as A, a draw of 7 as A is skipped. A draw of 7 as B is sent,
            // since the waiting report names another group, and so is a draw of test 8, which has
            // none waiting. The map's keys are text, hence the conversion of the number.
            if (queued == waiting.end() || queued->second != group) UserDataAPI::SetABTestValue(test, group);
        }
    });
    // Unlike a drawn group, a forced one is reported without looking at the queue.
    p_abTest.OnVariantForced.AddListener([](int32_t p_test, const std::string& p_group) {
        // For this experiment the data of both bonus stores is deleted before the new group is
        // reported, so neither carries values over from the earlier group.
        if (E_ABType(p_test) == E_ABType::BidFloorNextRequestIncreased) {
            DataManager::BidFloorRequestBonus_IS()->DeleteData();
            DataManager::BidFloorRequestBonus_RV()->DeleteData();
        }
        UserDataAPI::ForceABTestValue(p_test, p_group);
    });
}

void WireProgress(UserProgressSO& p_progress) {
    p_progress.OnHabitDifficultyWon.AddListener([](E_SudokuDifficulty p_difficulty) {
        DataManager::DailyChallengeHabitBased()->RegisterNewDifficulty(p_difficulty);
    });
}

void WireTutorial(TutorialSO& p_tutorial) {
    // The tutorial gets a function rather than a value, so each call asks the daily reward store
    // afresh.
    p_tutorial.dailyRewardReady = [] { return DataManager::DailyReward()->IsDailyRewardReady(); };
}

void WireAccount(UserDataSO& p_user) {
    p_user.OnFirstSession.AddListener([] { DataManager::DailyReward()->SetLastDailyRewardReceivedDate(); });
    p_user.OnDailyChallengesRecovered.AddListener([](const platform::Json& p_account) {
        DataManager::DailyChallenge()->RecoverDailyChallengesData(p_account);
    });
}

// The two erase handlers sit on opposite sides of the erase: the signed-in flag is cleared ahead
// of it, and the request ids are reset once it is done.
void WireAccountErase(DataManager& p_registry) {
    p_registry.OnBeforeAccountErase.AddListener([] { DataManager::UserData()->IsUserAuthed = false; });
    p_registry.OnAfterAccountErase.AddListener([] { RequestAutoId::Reset(); });
    // The save comes last so that it covers both the deleted sign-in data and the session number
    // set back to 1.
    p_registry.OnSignOutForABTestReset.AddListener([] {
        UserDataSO& user = *DataManager::UserData();
        user.DeleteAuthData();
        user.SetCurrentSession(1);
        user.SaveData();
    });
}

}  // namespace

void WireSoftClose(SoftCloseManager& p_softClose) {
    p_softClose.OnTimeAwayMeasured.AddListener([] { DataManager::UserData()->UpdateBetweenSessionsTimer(); });
    p_softClose.OnLeavingGameForDashboard.AddListener([] { DataManager::GameData()->FinishGameTimer(); });
    p_softClose.OnBackAtDashboard.AddListener([] {
        // The instance is null while no dashboard exists, and then nothing is started.
        if (DashboardSceneManager* dashboard = DashboardSceneManager::Instance) dashboard->StartSceneAction();
    });
}

void WireAppStart(GameManager& p_game) {
    p_game.OnAppStarted.AddListener([] { DataManager::UserData()->IncreaseGameSession(); });
}

void WireLocalization(LocalizationManager& p_localization) {
    // The host is read once, here, while the language code below is looked up at each call.
    p_localization.translationHost = AppSettings::TranslationHost();
    p_localization.savedLanguageCode = [] {
        // Until the registry exists there is no profile to ask, so the answer is an empty string.
        return DataManager::Instance ? DataManager::UserProfile()->GameLanguageIsoCode() : std::string();
    };
    p_localization.OnLanguageFileUpdated.AddListener(
        [] { DataManager::UserData()->SetLanguageFileUpdateDate(); });
}

// Each field of WiredStores is dereferenced unchecked and defaults to null, so the caller must
// fill in all of them. A field added to the struct needs its own call here to take effect.
void WireStores(const WiredStores& p_stores) {
    // The preferences' file is saved as the stores' files are: by their writer, off the main thread.
    platform::Prefs::SetFileAccess({StoreFiles::Read, StoreFiles::Write});
    WireSettings(*p_stores.settings);
    WireExperiments(*p_stores.abTest);
    WireProgress(*p_stores.progress);
    WireTutorial(*p_stores.tutorial);
    WireAccount(*p_stores.user);
    WireAccountErase(*p_stores.registry);
    WireGameOutcomes(*p_stores.game);
}

}  // namespace gridlark

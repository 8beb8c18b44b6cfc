#include "foundation/DataManager.h"

#include <exception>
#include <functional>
#include <system_error>

#include "engine/DifficultyProgressionSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/MotivationalMessagesSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "engine/UserInventorySO.h"
#include "engine/UserProgressSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyRewardSO.h"
#include "events/DailyStreakCounterSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AutomaticAutocompleteSO.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/IDataContainer.h"
#include "foundation/SettingsSO.h"
#include "menus/TutorialSO.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/RaForBoostersSO.h"
#include "services/RequestAutoId.h"
#include "services/ShopDataSO.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "social/ClubDataSO.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {
namespace {

using platform::Log;

// One step of the start: a store that fails to load keeps its defaults and the next one still loads.
void LoadStep(std::string_view p_name, const std::function<void()>& p_load) {
    Log::Infof("[DataManager] Loading {}", p_name);
    try {
        p_load();
    } catch (const std::exception& e) {
        Log::Errorf("[DataManager] {} could not be loaded ({}); it keeps its defaults", p_name, e.what());
    }
}

void MoveAside(const std::filesystem::path& p_path, std::string_view p_reason) {
    std::filesystem::path aside = p_path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(p_path, aside, ec);
    Log::Errorf(
        "[DataManager] {} could not be read ({}); the store keeps its values and the file moved to {}",
        p_path.filename().string(), p_reason, ec ? "nowhere: " + ec.message() : aside.filename().string());
}

}  // namespace

void DataManager::Awake() { Instance = this; }

void DataManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DataManager::Start() {
    EncryptType =
        _gameEnvironment == E_GameEnvironment::Production ? E_EncryptType::Encrypt : E_EncryptType::NoEncrypt;
    LoadStores();
}

void DataManager::LoadStores() {
    LoadStep("UserDataSO", [this] { _userDataSO->LoadData(); });
    LoadStep("UserProfileSO", [this] { _userProfileSO->LoadData(); });
    LoadStep("OfflineRequestsQueueSO", [this] { _offlineRequestsQueueSO->LoadData(); });
    LoadStep("ABTestSO", [this] { _abTestSO->LoadData(); });
    LoadStep("AdsDataSO", [this] { _adsDataSO->LoadData(); });
    LoadStep("UserInventorySO", [this] { _userInvetorySO->LoadData(); });
    LoadStep("UserProgressSO", [this] { _userProgressSO->LoadData(); });
    LoadStep("SettingsSO", [this] { _settingsSO->LoadData(); });
    LoadStep("SudokuSaveSystemSO", [this] { _saveSystem->LoadGroupData(); });
    LoadStep("DailyChallengeSO", [this] { _dailyChallengeSO->LoadData(); });
    LoadStep("DailyChallengeHabitBasedLevelsSO", [this] { _dailyChallengeHabitBasedSO->LoadData(); });
    LoadStep("DailyRewardSO", [this] { _dailyRewardSO->LoadData(); });
    LoadStep("TutorialSO", [this] { _tutorialSO->LoadData(); });
    LoadStep("ShopDataSO", [this] { _shopDataSO->LoadData(); });
    LoadStep("LeaderboardsDataSO", [this] { _leaderboardsDataSO->LoadData(); });
    LoadStep("ClubDataSO", [this] { _clubDataSO->LoadData(); });
    LoadStep("RaForBoostersSO", [this] { _raForBoostersSO->LoadData(); });
    LoadStep("RoadmapEventsSO", [this] { _roadmapEventsSO->LoadData(); });
    LoadStep("RoadmapLevelsSO", [this] { _roadmapLevelsSO->LoadData(); });
    LoadStep("WinStreakEventSO", [this] { _winStreakEventSO->LoadData(); });
    LoadStep("LevelFeedbackDataSO", [this] { _levelFeedbackDataSO->LoadData(); });
    LoadStep("DifficultyProgressionSO", [this] { _difficultyProgressionSO->LoadData(); });
    LoadStep("MotivationalMessagesSO", [this] { _motivationalMessages->LoadData(); });
    LoadStep("AutomaticAutocompleteSO", [this] { _automaticAutocompleteSO->LoadData(); });
    LoadStep("DailyStreakCounterSO", [this] { _dailyStreakCounterSO->LoadData(); });
    LoadStep("SudokuStreakCounterSO", [this] { _sudokuStreakCounterSO->LoadData(); });
    LoadStep("AdBidFloorRequestBonusSO (interstitials)", [this] { _bidFloorRequestBonus_IS->LoadData(); });
    LoadStep("AdBidFloorRequestBonusSO (rewarded)", [this] { _bidFloorRequestBonus_RV->LoadData(); });
    LoadStep("PrivacyOptionsDataSO", [this] { _privacyOptionsData->LoadLocalData(); });
}

// The rows both erase routines share, from the inventory to the privacy options, in their order.
void DataManager::DeleteGameStores() {
    _userInvetorySO->DeleteData();
    _userProgressSO->DeleteData();
    _dailyChallengeSO->DeleteData();
    _dailyChallengeHabitBasedSO->DeleteData();
    _dailyRewardSO->DeleteData();
    _settingsSO->DeleteData();
    _saveSystem->DeleteGroupData();
    _tutorialSO->DeleteData();
    _shopDataSO->DeleteData();
    _leaderboardsDataSO->DeleteData();
    _clubDataSO->DeleteData();
    _raForBoostersSO->DeleteData();
    _roadmapEventsSO->DeleteData();
    _roadmapLevelsSO->DeleteData();
    _winStreakEventSO->DeleteData();
    _levelFeedbackDataSO->DeleteData();
    _difficultyProgressionSO->DeleteData();
    _motivationalMessages->DeleteData();
    _automaticAutocompleteSO->DeleteData();
    _dailyStreakCounterSO->DeleteData();
    _sudokuStreakCounterSO->DeleteData();
    _bidFloorRequestBonus_IS->DeleteData();
    _bidFloorRequestBonus_RV->DeleteData();
    _privacyOptionsData->DeleteLocalData();
}

void DataManager::DeleteFilesForAccountRecover() {
    DataManager& r = *Instance;
    r._userDataSO->IsUserAuthed = false;
    r._userProfileSO->DeleteData();
    r._offlineRequestsQueueSO->DeleteData();
    r.DeleteGameStores();
    RequestAutoId::Reset();
}

void DataManager::DeleteFilesForABTestReset() {
    UserDataSO& user = *Instance->_userDataSO;
    user.DeleteAuthData();
    user.SetCurrentSession(1);
    user.SaveData();
    DeleteFilesForAccountRecover();
}

void DataManager::EraseAllLocalFiles() {
    DataManager& r = *Instance;
    DeleteFile(*r._userDataSO);
    r._userProfileSO->DeleteData();
    r._offlineRequestsQueueSO->DeleteData();
    DeleteFile(*r._abTestSO);
    r.DeleteGameStores();
    platform::Prefs::DeleteAll();
    platform::Prefs::Save();
    Log::Info("[DataManager] All local files were deleted");
}

std::filesystem::path DataManager::GetFilePath(std::string_view p_fileName) {
    const std::filesystem::path folder = platform::Paths::PersistentDataFolder() / "Data";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Errorf("[DataManager] Cannot create {}: {}", folder.string(), ec.message());
    return folder / (std::string(p_fileName) + ".zqgl");
}

std::filesystem::path DataManager::StoreFilePath(std::string_view p_fileName) {
    std::filesystem::path path = GetFilePath(p_fileName);
    if (EncryptType == E_EncryptType::NoEncrypt) path += ".dev";
    return path;
}

void DataManager::SaveToFile(const IDataContainer& p_store, bool) {
    // Kept between saves: a long store's text is written into memory it already has.
    thread_local std::string text;
    p_store.WriteJsonText(text);
    SaveJsonTextToFile(p_store, text);
}

void DataManager::SaveJsonTextToFile(const IDataContainer& p_store, std::string_view p_json) {
    const std::filesystem::path path = StoreFilePath(p_store.FileName());
    if (EncryptType == E_EncryptType::Encrypt) {
        // Kept between saves: a long store's text is not written into fresh memory each time.
        thread_local std::string encrypted;
        EncryptionUtility::EncryptStringInto(p_json, encrypted);
        platform::AtomicFile::Write(path, encrypted);
    } else {
        platform::AtomicFile::Write(path, p_json);
    }
}

bool DataManager::LoadFromFile(IDataContainer& p_store) { return LoadFromFile(p_store, p_store.FileName()); }

bool DataManager::LoadFromFile(IDataContainer& p_store, std::string_view p_fileName) {
    const std::filesystem::path path = StoreFilePath(p_fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::optional<std::string> text = platform::AtomicFile::Read(path);
    if (!text) {
        Log::Errorf("[DataManager] {} exists but cannot be read; the store keeps its values",
                    path.filename().string());
        return false;
    }
    // Kept for the run: its parser keeps the room of the largest file read, so a load touches no fresh
    // memory.
    thread_local platform::JsonDocument document;
    std::optional<platform::JsonDocValue> root;
    if (EncryptType == E_EncryptType::Encrypt) {
        try {
            root = EncryptionUtility::DecryptDocument(*text, document);
        } catch (const std::exception& e) {
            MoveAside(path, e.what());
            return false;
        }
    } else {
        root = document.Parse(*text);
    }
    if (!root || !root->IsObject()) {
        MoveAside(path, "not a JSON object");
        return false;
    }
    p_store.OverwriteFromDocument(*root);
    return true;
}

void DataManager::DeleteFile(const IDataContainer& p_store, bool) { DeleteFile(p_store.FileName()); }

void DataManager::DeleteFile(std::string_view p_fileName) {
    std::error_code ec;
    std::filesystem::remove(StoreFilePath(p_fileName), ec);
    if (ec) Log::Errorf("[DataManager] Cannot delete {}: {}", p_fileName, ec.message());
}

std::string DataManager::GetTextFromLoad(const IDataContainer& p_store) {
    return platform::AtomicFile::Read(StoreFilePath(p_store.FileName())).value_or("");
}

}  // namespace gridlark

// Every store file the registry reads, replaced by a hostile one: the start logs it, that store falls
// back, nothing crashes and no other store loses its data.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/ComboCounterSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/StoreTable.h"
#include "platform/core/DataAsset.h"
#include "platform/crypto/Crypto.h"
#include "services/AdsDataSO.h"
#include "services/PrivacyOptionsSaveSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "support/StoreFileNames.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::WriteText;

// Names without the file extension. Each one becomes a run of the parameterised test, and the
// first test below fails if this list and the files really written differ.
const std::vector<std::string> kStoreFiles(testing::kStoreFileNames.begin(), testing::kStoreFileNames.end());

// What a hostile file must lead to: moved aside as unreadable, read with wrong-type lines, or either.
enum class Outcome { Corrupt, WrongTypes, Survives };

// One way to spoil a file. The function gets the target store's good text and returns the whole
// new content, which it may build from that text or ignore.
struct Hostile {
    const char* kind;
    Outcome outcome;
    std::function<std::string(const std::string& p_good)> contents;  // from the good encrypted text
};

// Uses the default password, as the stores do, so the content gets past decryption and reaches the
// JSON reader.
std::string Encrypted(const std::string& p_json) { return EncryptionUtility::EncryptString(p_json); }

// The store's own keys, each holding a value of another type.
std::string WrongTypes(const std::string& p_good) {
    // Works on the decrypted JSON, so the result still decrypts and parses and only the values are
    // at fault. {"_coins":4321} becomes {"_coins":"seven"}, and a store saved as {} stays {}.
    const nlohmann::ordered_json good =
        nlohmann::ordered_json::parse(EncryptionUtility::DecryptString(p_good));
    nlohmann::ordered_json wrong = nlohmann::ordered_json::object();
    for (const auto& [key, value] : good.items()) {
        if (value.is_string()) {
            // The braces make a JSON array of two numbers.
            wrong[key] = {1, 2};
        } else if (value.is_number() || value.is_boolean()) {
            wrong[key] = "seven";
        } else {
            // Arrays, objects and nulls end up here and become a number.
            wrong[key] = 7;
        }
    }
    return Encrypted(wrong.dump());
}

const Hostile kHostile[] = {
    {"truncated", Outcome::Corrupt, [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"random bytes", Outcome::Corrupt,
     [](const std::string&) {
         // New bytes at each call, so a failure with this kind may not repeat with the same
         // content.
         const auto bytes = platform::Crypto::RandomBytes(300);
         return std::string(bytes.begin(), bytes.end());
     }},
    {"empty", Outcome::Corrupt, [](const std::string&) { return std::string(); }},
    {"huge", Outcome::Corrupt, [](const std::string&) { return std::string(20 * 1024 * 1024, 'A'); }},
    {"deeply nested JSON", Outcome::Corrupt,
     [](const std::string&) { return Encrypted(std::string(100000, '[') + std::string(100000, ']')); }},
    {"wrong types", Outcome::WrongTypes, WrongTypes},
    {"wrong key", Outcome::Corrupt,
     [](const std::string& g) {
         // The JSON inside is good and only the password differs, so the reader must notice that
         // decryption itself failed.
         return EncryptionUtility::EncryptString(EncryptionUtility::DecryptString(g), "another17charPass");
     }},
    {"bit flips", Outcome::Survives,
     [](const std::string& g) {
         std::string flipped = g;
         // Flips the lowest bit of bytes 5, 42, 79 and so on. Whether the text can still be read
         // depends on what was hit, hence the outcome that allows both.
         for (size_t i = 5; i < flipped.size(); i += 37) flipped[i] ^= 0x01;
         return flipped;
     }},
};

class HostileFilesTest : public testing::TempDataDir, public ::testing::WithParamInterface<std::string> {
  protected:
    // Builds the registry again from the files now in the store folder. A test may call it many
    // times, and files must be in place before the call.
    void Start() {
        BuildDataRegistry(E_GameEnvironment::Production);
        engine().Frame();
    }
    std::filesystem::path FileOf(const std::string& p_name) const {
        return StoreFolder() / (p_name + ".zqgl");
    }
    // Every store saved once, two of them with values of their own to check later.
    std::map<std::string, std::string> GoodFiles() {
        // Written before Start, so the registry loads these values and the saves below write them
        // back.
        WriteText(FileOf("UserInventorySO"), Encrypted(R"({"_coins":4321})"));
        WriteText(FileOf("SudokuStreakCounterSO"),
                  Encrypted(R"({"_streakAmount":4,"_isStreakCounterActive":true})"));
        Start();
        // Account recovery's erase list is used as a ready list of stores; entries without a file
        // are passed over.
        for (const StoreTable::Entry* entry :
             DataManager::Instance->Stores().EraseSteps(StoreTable::E_EraseGroup::AccountRecover))
            if (entry->file) DataManager::SaveToFile(*entry->file);
        DataManager::UserData()->SaveData();  // the stores account recovery keeps
        DataManager::ABTest()->SaveData();
        DataManager::AdsData()->SaveData();
        DataManager::SudokuSavedData()->SaveData();
        DataManager::SudokuSaveSystem()->ScoreSystem()->SaveScoreData();
        DataManager::SudokuSaveSystem()->ComboCounter()->SaveComboData();
        // Saved from an instance made here just to get its file written.
        platform::DataAsset::Create<PrivacyOptionsSaveSO>()->SaveData();
        std::map<std::string, std::string> files;
        for (const std::string& name : kStoreFiles) files[name] = ReadText(FileOf(name));
        return files;
    }
};

TEST_F(HostileFilesTest, TheTableNamesEveryStoreFileTheGameWrites) {
    GoodFiles();
    std::set<std::string> written;
    // Cuts at the first dot, so "UserInventorySO.zqgl" counts as "UserInventorySO". The sets must
    // be equal, so a new store file has to be added to the name table too.
    for (const std::string& file : StoreFiles()) written.insert(file.substr(0, file.find('.')));
    EXPECT_EQ(written, std::set<std::string>(kStoreFiles.begin(), kStoreFiles.end()));
}

TEST_P(HostileFilesTest, AHostileFileFallsBackAloneWithALogLine) {
    const std::string target = GetParam();
    const std::map<std::string, std::string> good = GoodFiles();
    for (const Hostile& hostile : kHostile) {
        SCOPED_TRACE(hostile.kind);
        // Also clears the .corrupt file of the round before, which would otherwise make movedAside
        // true for this one.
        std::filesystem::remove_all(StoreFolder());
        for (const auto& [name, text] : good) WriteText(FileOf(name), text);
        const std::string contents = hostile.contents(good.at(target));
        WriteText(FileOf(target), contents);
        // Made after the files are written and before the start, so it holds the lines of this
        // round alone.
        LogCapture log;
        Start();
        const std::string file = target + ".zqgl";
        const bool movedAside = std::filesystem::exists(StoreFolder() / (file + ".corrupt"));
        switch (hostile.outcome) {
            case Outcome::Corrupt:
                EXPECT_TRUE(movedAside);
                EXPECT_TRUE(log.Contains("[DataManager] " + file + " could not be read")) << log.Joined();
                break;
            case Outcome::WrongTypes:
                EXPECT_FALSE(movedAside);
                // A store whose good text is {} has no key to mistype, so no complaint can be
                // expected from it.
                EXPECT_TRUE(EncryptionUtility::DecryptString(good.at(target)) == "{}" ||
                            log.Contains("has the wrong type"))
                    << log.Joined();
                break;
            case Outcome::Survives:
                // Either result is fine, but a file moved aside must also be logged.
                EXPECT_TRUE(!movedAside || log.Contains("[DataManager] " + file + " could not be read"));
                break;
        }
        if (movedAside) {
            // The file set aside must hold the hostile content byte for byte.
            EXPECT_EQ(ReadText(StoreFolder() / (file + ".corrupt")), contents) << "nothing is lost";
        }
        // The others keep their data.
        if (target != "UserInventorySO") {
            // The target is left out because its own value has fallen back. 4321 was put there by
            // GoodFiles.
            EXPECT_EQ(DataManager::UserInventory()->Coins(), 4321);
        }
        if (target != "SudokuStreakCounterSO") {
            EXPECT_EQ(DataManager::SudokuStreakCounter()->StreakAmount(), 4);
        }
        // Covers the stores without a known value: none but the target may have been moved aside.
        for (const std::string& name : kStoreFiles) {
            EXPECT_TRUE(name == target || !std::filesystem::exists(StoreFolder() / (name + ".zqgl.corrupt")))
                << name;
        }
        // Checked for every kind, as each failure takes its own path to the log.
        EXPECT_FALSE(log.Contains(GRIDLARK_DATA_PASSWORD));
    }
}

// The store name becomes the test's name, so it may hold only letters, digits and underscores and
// must be unique.
INSTANTIATE_TEST_SUITE_P(EveryStore, HostileFilesTest, ::testing::ValuesIn(kStoreFiles),
                         [](const ::testing::TestParamInfo<std::string>& p_info) { return p_info.param; });

}  // namespace
}  // namespace gridlark

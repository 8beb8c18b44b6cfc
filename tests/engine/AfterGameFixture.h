#pragma once
// A temporary data folder with the data registry started and a small English table of the texts the
// after-game data show (the private copy of the table wins over the packaged one).
#include <string>

#include "app/DataRegistry.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "support/TempDataDir.h"

namespace gridlark::testing {

class AfterGameFixture : public TempDataDir {
  protected:
    AfterGameFixture() {
        WriteText(DataFolder() / "Languages" / "English.json", R"({
            "n_a": "N/A",
            "percentage_value": "{value}%",
            "top_tag_value": "TOP {value}%",
            "motivational_message_1": "Great!", "motivational_message_2": "Superb!",
            "motivational_message_3": "Brilliant!", "motivational_message_4": "Amazing!",
            "motivational_message_5": "Fantastic!", "motivational_message_6": "Wonderful!",
            "motivational_message_7": "Excellent!", "motivational_message_8": "Outstanding!",
            "motivational_message_9": "Impressive!", "motivational_message_10": "Terrific!"
        })");
        Restart();
        platform::GameObject::Create("Localization")->AddComponent<LocalizationManager>()->ForceEnglishLoad();
    }

    // A start of the game: new stores, a new registry that loads them in its first frame.
    void Restart() {
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
    }
    std::filesystem::path StoreFile(const std::string& p_type) const {
        return StoreFolder() / (p_type + ".zqgl.dev");
    }

    LogCapture log;  // made first: the start's lines stay off the console
};

}  // namespace gridlark::testing

#pragma once
// The settings page: the on/off switches of the player's options (three of them only for players outside
// the control group of their experiment), rows to how to play, the language, the contact page, the terms
// of service and the privacy options, and the app's version with the player's id at the bottom. Opened
// over a running game it pauses the game's timer and hides the banner until it closes. A row whose
// screen is not part of the game stays hidden.
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SettingsSwitchController;

class SettingsScreenController final : public ScreenBase {
  public:
    static constexpr float SWITCH_HEIGHT = 156;
    static constexpr float SEPARATOR_HEIGHT = 100;

    // Set in the scene.
    platform::ScrollRect* screenScrollRect = nullptr;
    platform::RectTransform* screenContentRectTransform = nullptr;
    platform::Text* versionLabel = nullptr;
    platform::Text* userIdLabel = nullptr;
    std::vector<SettingsSwitchController*> _switchControllerList;
    platform::GameObject* _automaticAutocompleteObject = nullptr;
    platform::GameObject* _sudokuStreakCounterSwitchObject = nullptr;
    platform::GameObject* _displayScoreSwitchObject = nullptr;
    platform::GameObject* _howToPlayRowObject = nullptr;
    platform::GameObject* _languageRowObject = nullptr;
    platform::GameObject* _privacyRowObject = nullptr;
    // The page's rows from the top, each with its height; hidden rows take no room.
    std::vector<std::pair<platform::GameObject*, float>> _rows;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    platform::Routine C_InitSwitchButtons();
    void UpdateDynamicTextsHandle();
    void HowToPlayButton();
    void ChangeLanguageButton();
    void AskForHelpButton();
    void TermsOfServiceButton();
    void Button_PrivacyOptions();
    void CloseCurrentScreen();

    // The page's rows stacked from the top; the content takes their height.
    void LayOutRows();

  private:
    bool OverGame() const;

    platform::RoutineHandle _switchesHandle;
};

// Registers the page under Settings.
void RegisterSettingsScreen();

}  // namespace gridlark

#pragma once
// The player's switches (skin, sounds, vibrations, timer, input modes, displays, highlighting, note
// removal, push messages) and the device's push token. Each switch saves at once, is reported to the
// server one option at a time, and is announced where views redraw; each player-data reload replaces
// the options with the server's copy.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/ABTestTypes.h"
#include "foundation/E_SkinType.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

// The options as the server names them (the member names are the wire keys).
enum class E_SettingsOption : int32_t {
    dark_mode,
    sound_fx,
    vibrations,
    show_time,
    show_scores,
    limit_mistakes,
    hide_candidates,
    highlight_cells,
    highlight_numbers,
    autoremove_notes,
    lightning_mode,
    magic_note,
    push_notifications
};
std::string_view SettingsOptionName(E_SettingsOption p_option);

class SettingsSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(SettingsSO)
    void Fields(auto& v) {
        v("_gameSkin", _gameSkin);
        v("_allowSFX", _allowSFX);
        v("_vibrations", _vibrations);
        v("_useTimer", _useTimer);
        v("_lightningMode", _lightningMode);
        v("_magicNote", _magicNote);
        v("_displayExperience", _displayExperience);
        v("_allowMistakeLimit", _allowMistakeLimit);
        v("_hideUsedNumbers", _hideUsedNumbers);
        v("_highlightAreas", _highlightAreas);
        v("_highlightIdenticalNumbers", _highlightIdenticalNumbers);
        v("_autoRemoveNotes", _autoRemoveNotes);
        v("_pushNotifications", _pushNotifications);
        v("_pushToken", _pushToken);
        v("_displayScore", _displayScore);
    }
    void ResetData() override;

    static inline platform::Event<> OnSkinChanged;
    static inline platform::Event<bool> OnUseTimerChanged;
    static inline platform::Event<bool> OnDisplayExperienceChanged;
    static inline platform::Event<bool> OnAllowMistakeLimitChanged;
    static inline platform::Event<bool> OnHideUsedNumbersChanged;
    static inline platform::Event<> OnSudokuStreakCounterChanged;
    static inline platform::Event<bool> OnDisplayScoreChanged;

    // What the switches ask of others, wired by the game's composition: the server's copy of an option,
    // the push token and the push service, the board's modes, and the switches that other stores keep.
    platform::Event<E_SettingsOption, bool> OnOptionChanged;
    platform::Event<const std::string&> OnPushTokenChanged;
    platform::Event<> OnPushNotificationsEnabled;
    platform::Event<> OnLightningModeTurnedOff;
    platform::Event<> OnMagicNoteTurnedOff;
    platform::Event<> OnAutomaticAutocompleteSwitched;
    platform::Event<> OnSudokuStreakCounterSwitched;

    // The stored skin value is kept as it came; anything but Dark reads as Bright.
    E_SkinType GameSkin() const {
        return _gameSkin == E_SkinType::Dark ? E_SkinType::Dark : E_SkinType::Bright;
    }
    bool AllowSFX() const { return _allowSFX; }
    bool Vibrations() const { return _vibrations; }
    bool UseTimer() const { return _useTimer; }
    bool LightningMode() const { return _lightningMode; }
    bool MagicNote() const { return _magicNote; }
    bool DisplayExperience() const { return _displayExperience; }
    bool AllowMistakeLimit() const { return _allowMistakeLimit; }
    bool HideUsedNumbers() const { return _hideUsedNumbers; }
    bool HighlightAreas() const { return _highlightAreas; }
    bool HighlightIdenticalNumbers() const { return _highlightIdenticalNumbers; }
    bool AutoRemoveNotes() const { return _autoRemoveNotes; }
    bool PushNotifications() const { return _pushNotifications; }
    const std::string& PushToken() const { return _pushToken; }
    bool DisplayScore() const { return _displayScore; }

    // Switches of the settings screen: flip, announce, report, follow-up, save.
    void SwitchSoundEffects();
    void SwitchVibrations();
    void SwitchUseTimer();
    void SwitchLightningMode();
    void SwitchMagicNote();
    void SwitchDisplayExperience();
    void SwitchMistakeLimit();
    void SwitchHideNumbers();
    void SwitchHighlightAreas();
    void SwitchHighlightIdenticalNumbers();
    void SwitchAutoRemove();
    void SwitchPushNotifications();
    void SwitchSkins();
    void Switch_DisplayScore();
    // Switches kept by other stores.
    void SwitchAutomaticAutocomplete();
    void Switch_SudokuStreakCounter();

    // The "settings" object of a player-data reload replaces the options; no event, no report.
    void UpdateSettingsFromServer(const platform::Json& p_reply);
    void UpdatePushToken(const std::string& p_token);
    // The score display follows the score-system experiment; saved.
    void Force_DisplayScore(AB_ScoreSystem p_variant);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Flips the field, raises the event with the new state (when given), reports the option.
    void Flip(bool& o_field, platform::Event<bool>* p_event, E_SettingsOption p_option);
    void Report(E_SettingsOption p_option, bool p_on);

    E_SkinType _gameSkin = E_SkinType::Bright;
    bool _allowSFX = true;
    bool _vibrations = true;
    bool _useTimer = true;
    bool _lightningMode = false;
    bool _magicNote = false;
    bool _displayExperience = true;
    bool _allowMistakeLimit = true;
    bool _hideUsedNumbers = true;
    bool _highlightAreas = true;
    bool _highlightIdenticalNumbers = true;
    bool _autoRemoveNotes = true;
    bool _pushNotifications = false;
    std::string _pushToken;
    bool _displayScore = false;
};

}  // namespace gridlark

/*
 * Changes, announces and saves the player's options. Most switches call Flip, which inverts a
 * field, raises the view event if there is one and reports the option; the switch then saves and
 * may raise a follow-up event. Data from the server takes the other direction: the reply
 * overwrites the fields and is saved without events, so it is not reported back. The skin is
 * stored as received and interpreted on reading.
 */
#include "foundation/SettingsSO.h"

#include <array>
#include <limits>
#include <utility>

#include "platform/core/Log.h"

namespace gridlark {
namespace {

// Indexed by the enum's value, so the order must match E_SettingsOption: sound_fx is 1 and finds
// the second name. An option added at the end of the enum without a name here makes at() throw
// std::out_of_range.
constexpr std::array<std::string_view, 13> kOptionNames{
    "dark_mode",      "sound_fx",        "vibrations",        "show_time",         "show_scores",
    "limit_mistakes", "hide_candidates", "highlight_cells",   "highlight_numbers", "autoremove_notes",
    "lightning_mode", "magic_note",      "push_notifications"};

}  // namespace

std::string_view SettingsOptionName(E_SettingsOption p_option) {
    return kOptionNames.at(static_cast<size_t>(p_option));
}

// OnEnable calls this as well, so these values must agree with the initialisers in the class.
// Nothing is saved or announced.
void SettingsSO::ResetData() {
    _gameSkin = E_SkinType::Bright;
    _allowSFX = true;
    _vibrations = true;
    _useTimer = true;
    _lightningMode = false;
    _magicNote = false;
    _displayExperience = true;
    _allowMistakeLimit = true;
    _hideUsedNumbers = true;
    _highlightAreas = true;
    _highlightIdenticalNumbers = true;
    _autoRemoveNotes = true;
    _pushNotifications = false;
    _pushToken.clear();
    _displayScore = false;
}

void SettingsSO::Report(E_SettingsOption p_option, bool p_on) { OnOptionChanged.Raise(p_option, p_on); }

void SettingsSO::Flip(bool& o_field, platform::Event<bool>* p_event, E_SettingsOption p_option) {
    // The field changes before the event, so a listener that reads the getter sees the new state.
    // Saving is left to the caller.
    o_field = !o_field;
    if (p_event) p_event->Raise(o_field);
    Report(p_option, o_field);
}

void SettingsSO::SwitchSoundEffects() {
    Flip(_allowSFX, nullptr, E_SettingsOption::sound_fx);
    SaveData();
}

void SettingsSO::SwitchVibrations() {
    Flip(_vibrations, nullptr, E_SettingsOption::vibrations);
    SaveData();
}

void SettingsSO::SwitchUseTimer() {
    Flip(_useTimer, &OnUseTimerChanged, E_SettingsOption::show_time);
    SaveData();
}

void SettingsSO::SwitchLightningMode() {
    Flip(_lightningMode, nullptr, E_SettingsOption::lightning_mode);
    // Raised only on the way from on to off; turning the mode on raises nothing here.
    if (!_lightningMode) OnLightningModeTurnedOff.Raise();
    SaveData();
}

void SettingsSO::SwitchMagicNote() {
    Flip(_magicNote, nullptr, E_SettingsOption::magic_note);
    if (!_magicNote) OnMagicNoteTurnedOff.Raise();
    SaveData();
}

void SettingsSO::SwitchDisplayExperience() {
    // The server's show_scores option stands for the experience display, not for _displayScore.
    Flip(_displayExperience, &OnDisplayExperienceChanged, E_SettingsOption::show_scores);
    SaveData();
}

void SettingsSO::SwitchMistakeLimit() {
    Flip(_allowMistakeLimit, &OnAllowMistakeLimitChanged, E_SettingsOption::limit_mistakes);
    SaveData();
}

void SettingsSO::SwitchHideNumbers() {
    Flip(_hideUsedNumbers, &OnHideUsedNumbersChanged, E_SettingsOption::hide_candidates);
    SaveData();
}

void SettingsSO::SwitchHighlightAreas() {
    Flip(_highlightAreas, nullptr, E_SettingsOption::highlight_cells);
    SaveData();
}

void SettingsSO::SwitchHighlightIdenticalNumbers() {
    Flip(_highlightIdenticalNumbers, nullptr, E_SettingsOption::highlight_numbers);
    SaveData();
}

void SettingsSO::SwitchAutoRemove() {
    Flip(_autoRemoveNotes, nullptr, E_SettingsOption::autoremove_notes);
    SaveData();
}

void SettingsSO::SwitchPushNotifications() {
    Flip(_pushNotifications, nullptr, E_SettingsOption::push_notifications);
    SaveData();
    // Raised after the save, and only when the switch goes on, so listeners find the new state
    // already stored.
    if (_pushNotifications) OnPushNotificationsEnabled.Raise();
}

void SettingsSO::SwitchSkins() {
    // Goes by GameSkin() and not the raw field: a stored value that is neither Dark nor Bright
    // reads as Bright, so the switch leads to Dark. The field is set before the event because
    // listeners recolour at once.
    _gameSkin = GameSkin() == E_SkinType::Dark ? E_SkinType::Bright : E_SkinType::Dark;
    OnSkinChanged.Raise();
    Report(E_SettingsOption::dark_mode, _gameSkin == E_SkinType::Dark);
    SaveData();
}

void SettingsSO::Switch_DisplayScore() {
    // No E_SettingsOption exists for this display, so it bypasses Flip and is not reported.
    _displayScore = !_displayScore;
    OnDisplayScoreChanged.Raise(_displayScore);
    SaveData();
}

void SettingsSO::SwitchAutomaticAutocomplete() { OnAutomaticAutocompleteSwitched.Raise(); }

void SettingsSO::Switch_SudokuStreakCounter() {
    // The first event asks the store that keeps the counter to switch it, and the second tells the
    // views. In the reverse order the views would redraw with the old value.
    OnSudokuStreakCounterSwitched.Raise();
    OnSudokuStreakCounterChanged.Raise();
}

void SettingsSO::UpdateSettingsFromServer(const platform::Json& p_reply) {
    const auto found = p_reply.is_object() ? p_reply.find("settings") : p_reply.end();
    // The object test comes first so that found is dereferenced only when it points to an entry.
    // On this path the fields stay untouched and nothing is saved.
    if (!p_reply.is_object() || found == p_reply.end() || !found->is_object()) {
        platform::Log::Warning("[SettingsSO] The reply carries no settings object; the settings stay");
        return;
    }
    const platform::Json* settings = &*found;
    const auto isOn = [&](E_SettingsOption p_option) {
        auto it = settings->find(std::string(SettingsOptionName(p_option)));
        // Only the integer 1 means on. A missing key, true or "1" all mean off, so a reply with
        // just {"sound_fx": 1} turns the sound on and every other option read through isOn off.
        return it != settings->end() && it->is_number_integer() && it->get<int64_t>() == 1;
    };
    // The skin takes only whole numbers; any other value leaves the skin as it was.
    if (auto it = settings->find("dark_mode"); it != settings->end()) {
        // The range is tested on the 64-bit value before narrowing; otherwise 4294967297 could
        // turn into 1.
        if (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
            it->get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            _gameSkin = static_cast<E_SkinType>(it->get<int32_t>());
        } else {
            platform::Log::Warningf("[SettingsSO] dark_mode {} is not a whole number; the skin stays",
                                    platform::DumpJson(*it));
        }
    }
    _allowSFX = isOn(E_SettingsOption::sound_fx);
    _vibrations = isOn(E_SettingsOption::vibrations);
    _useTimer = isOn(E_SettingsOption::show_time);
    _displayExperience = isOn(E_SettingsOption::show_scores);
    _allowMistakeLimit = isOn(E_SettingsOption::limit_mistakes);
    _hideUsedNumbers = isOn(E_SettingsOption::hide_candidates);
    _highlightAreas = isOn(E_SettingsOption::highlight_cells);
    _highlightIdenticalNumbers = isOn(E_SettingsOption::highlight_numbers);
    _autoRemoveNotes = isOn(E_SettingsOption::autoremove_notes);
    _lightningMode = isOn(E_SettingsOption::lightning_mode);
    _magicNote = isOn(E_SettingsOption::magic_note);
    _pushNotifications = isOn(E_SettingsOption::push_notifications);
    // The push token and the score display are not read from the reply and keep their values.
    SaveData();
}

void SettingsSO::UpdatePushToken(const std::string& p_token) {
    _pushToken = p_token;
    SaveData();
    // Raised on every call, even when the token is the same as before.
    OnPushTokenChanged.Raise(p_token);
}

void SettingsSO::Force_DisplayScore(AB_ScoreSystem p_variant) {
    // Sets the value instead of flipping it, so repeated calls agree; any variant but B_Active
    // turns the display off.
    _displayScore = p_variant == AB_ScoreSystem::B_Active;
    OnDisplayScoreChanged.Raise(_displayScore);
    SaveData();
}

}  // namespace gridlark

/*
 * Writes the caption of a continue-game button from the saved game and lines its icons up with the
 * text. UpdateButtonData picks a localized template by game type and timer setting, fills its
 * placeholders, then sets the text, the icons' visibility and the margins. PlaceIconsBesideText
 * runs last because it measures the text as rendered. The two icon objects may be null, while the
 * text must be set.
 */
#include "board/ContinueGameButtonElement.h"

#include "board/EventLevelNumber.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MonthNames.h"
#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace gridlark {
namespace {

// Fills the first occurrence of the key. A template without it comes back unchanged, so one chain
// of calls serves both the timed and the untimed template.
std::string Replace(std::string p_text, std::string_view p_key, std::string_view p_value) {
    if (const size_t at = p_text.find(p_key); at != std::string::npos)
        p_text.replace(at, p_key.size(), p_value);
    return p_text;
}

}  // namespace

void ContinueGameButtonElement::UpdateButtonData() {
    const SudokuSavedDataSO* saved = DataManager::SudokuSavedData();
    const bool timer = DataManager::Settings()->UseTimer();
    const std::string time = Notation::DigitalClock(saved->gameTime);
    std::string caption;
    switch (saved->sudokuType) {
        case E_SudokuType::daily_challenges: {
            const platform::DateTime date = saved->ChallengeDate();
            caption = LocalizationManager::GetKeyValue(timer ? "time_month_day_value" : "month_day_value");
            caption = Replace(caption, "{time}", time);
            caption = Replace(caption, "{month}", ShortMonthNameInDate(date.Month()));
            caption = Replace(caption, "{day}", std::to_string(date.Day()));
            break;
        }
        case E_SudokuType::roadmap_event:
        case E_SudokuType::win_streak_event: {
            caption = LocalizationManager::GetKeyValue(timer ? "time_level_value" : "level_number");
            caption = Replace(Replace(caption, "{time}", time), "{level_number}",
                              std::to_string(EventLevelNumber(saved->sudokuType)));
            break;
        }
        // Other game types are named by difficulty, and without the timer the localized name is
        // the whole caption, with no template around it.
        default: {
            const std::string difficulty =
                LocalizationManager::GetKeyValue(DifficultyName(saved->sudokuDifficulty));
            caption =
                timer ? Replace(Replace(LocalizationManager::GetKeyValue("time_difficulty"), "{time}", time),
                                "{difficulty}", difficulty)
                      : difficulty;
            break;
        }
    }
    _infoText->SetText(caption);
    if (_timerIconObject) _timerIconObject->SetActive(timer);
    if (_dailyChallengeIconObject)
        _dailyChallengeIconObject->SetActive(saved->sudokuType == E_SudokuType::daily_challenges);
    // An icon takes room only on the side where it is shown, so a hidden one leaves no margin.
    const float left = timer ? kIconRoom : 0.0f;
    const float right = saved->sudokuType == E_SudokuType::daily_challenges ? kIconRoom : 0.0f;
    _infoText->SetMargins(left, 0, right, 0);
    PlaceIconsBesideText(left, right);
}

void ContinueGameButtonElement::PlaceIconsBesideText(float p_left, float p_right) {
    // The caption is centred between its margins; each icon stands just outside its ends.
    const float half = _infoText->renderedSize().x / 2;
    // Unequal margins shift the middle of the text: with 60 on the left and 0 on the right it lies
    // 30 to the right.
    const float centre = _infoText->rectTransform().anchoredPosition().x + (p_left - p_right) / 2;
    const float y = _infoText->rectTransform().anchoredPosition().y;
    // For a caption 200 wide the offset is 100 + 30 = 130, the middle of the icon's 60 of room.
    const float offset = half + kIconRoom / 2;
    if (_timerIconObject) _timerIconObject->rectTransform().SetAnchoredPosition({centre - offset, y});
    if (_dailyChallengeIconObject)
        _dailyChallengeIconObject->rectTransform().SetAnchoredPosition({centre + offset, y});
}

}  // namespace gridlark

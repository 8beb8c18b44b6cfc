/*
 * Turns the won games of one difficulty into a level, its texts and a bar width. UpdateInfo does
 * the lookup at once and then starts C_Display, which writes the texts and fits their containers
 * over the following frames. The two share _progress, so it has to be set before the routine
 * starts.
 */
#include "board/DifficultyProgressInfoManager.h"

#include "engine/DifficultyProgressionSO.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "services/StatisticsData.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

// Swaps the first occurrence only, and returns the text unchanged when the placeholder is not in
// it.
std::string Replace(std::string p_text, std::string_view p_from, const std::string& p_to) {
    if (const size_t at = p_text.find(p_from); at != std::string::npos)
        p_text.replace(at, p_from.size(), p_to);
    return p_text;
}

}  // namespace

void DifficultyProgressInfoManager::UpdateInfo() {
    for (const auto& statistics : DataManager::UserProgress()->StatisticsDataList()) {
        // Without an entry for this difficulty the count keeps its earlier value, 0 at first.
        if (statistics && statistics->sudokuDifficulty == difficulty) {
            _difficultyGamesWon = statistics->gamesWon;
            break;
        }
    }
    _progress = DataManager::DifficultyProgressionDatabase()->GetProgress(_difficultyGamesWon);
    _displayHandle.Start(this, C_Display());
}

platform::Routine DifficultyProgressInfoManager::C_Display() {
    const bool last = DataManager::DifficultyProgression()->LastDifficultyPlayed() == difficulty;
    _difficultySkinModifier->ChangeColor(last ? E_SkinGroup::text_primary : E_SkinGroup::text_primary_dark);
    _tmpString = _progress.level == DataManager::DifficultyProgressionDatabase()->MaxLevel()
                     ? LocalizationManager::GetKeyValue("max_upper")
                     : Replace(LocalizationManager::GetKeyValue("difficulty_level"), "{value}",
                               std::to_string(_progress.level));
    _badgeLeveltext->SetText(_tmpString);
    _grayLeveltext->SetText(_tmpString);
    _badgeLevelObject->SetActive(last);
    _grayLevelObject->SetActive(!last);
    // The badge is fitted one frame after its text is set, the name one frame later still.
    co_await platform::Wait::Frames(1);
    _badgeLevelSizeFitter->ResizeTextContainer();
    co_await platform::Wait::Frames(1);
    _difficultySizeFitter->ResizeTextContainer();
    _progressionText->SetText(Replace(Replace(LocalizationManager::GetKeyValue("progress_values"), "{value1}",
                                              std::to_string(_progress.currentProgress)),
                                      "{value2}", std::to_string(_progress.maxProgress)));
    // A finished table has no next level: its bar stays full.
    const float share = _progress.maxProgress > 0 ? static_cast<float>(_progress.currentProgress) /
                                                        static_cast<float>(_progress.maxProgress)
                                                  : 1.0f;
    // At 3 of 5 the share is 0.6 and the bar 120 of its 200 wide; the height is kept. The casts to
    // float matter, as 3 / 5 in integers would give 0.
    _progressBarRT->SetSizeDelta({share * _PROGRESS_BAR_WIDTH, _progressBarRT->sizeDelta().y});
}

}  // namespace gridlark

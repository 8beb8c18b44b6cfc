#pragma once
// One difficulty of the new-game menu: its name, its level badge (coloured for the difficulty played
// last, grey otherwise) and a bar of the won games into its level, worked out from the statistics and
// the authored level table. The badge and the name are fitted to their texts ("MAX", a longer level
// word in another language).
#include <string>

#include "engine/DifficultyProgressionDatabaseSO.h"
#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class Text;
class TextContainerSizeFitter;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class DifficultyProgressInfoManager final : public platform::Component {
  public:
    static constexpr float _PROGRESS_BAR_WIDTH = 200;

    // Set in the scene.
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::easy;
    platform::TextContainerSizeFitter* _difficultySizeFitter = nullptr;
    platform::TextContainerSizeFitter* _badgeLevelSizeFitter = nullptr;
    SkinModifier* _difficultySkinModifier = nullptr;
    platform::Text* _badgeLeveltext = nullptr;
    platform::GameObject* _badgeLevelObject = nullptr;
    platform::Text* _grayLeveltext = nullptr;
    platform::GameObject* _grayLevelObject = nullptr;
    platform::Text* _progressionText = nullptr;
    platform::RectTransform* _progressBarRT = nullptr;

    // Works out the progress now and shows it over the next frames.
    void UpdateInfo();
    const DifficultyProgress& Progress() const { return _progress; }

  private:
    platform::Routine C_Display();

    int32_t _difficultyGamesWon = 0;
    DifficultyProgress _progress;
    std::string _tmpString;
    platform::RoutineHandle _displayHandle;
};

}  // namespace gridlark

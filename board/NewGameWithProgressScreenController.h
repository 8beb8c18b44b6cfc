#pragma once
// The new-game menu: a column that grows out of the new-game button that opened it, with one button per
// difficulty (each with its progress badge), a restart button while a saved game is in progress, the
// simple (6x6) difficulty where its experiment shows it, and a cancel mark, over a dimming underlay.
// The buttons' handlers are the new-game buttons'.
#include <vector>

#include "board/NewGameMenuScreen.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
}  // namespace gridlark::platform

namespace gridlark {

class DifficultyProgressInfoManager;

class NewGameWithProgressScreenController final : public NewGameMenuScreen {
  public:
    static constexpr float _INITIAL_HEIGHT = 160;
    static constexpr int32_t _MINIMUN_SLIDE_HEIGHT = 1000;

    // Set in the scene.
    platform::GameObject* _cancelButtonsGroup = nullptr;
    std::vector<DifficultyProgressInfoManager*> _difficultiesProgressInfoList;
    // The difficulty buttons without and with their progress: this menu shows the ones with it.
    std::vector<platform::GameObject*> buttonsNormalList;
    std::vector<platform::GameObject*> buttonsWithProgressList;
    platform::RectTransform* _normalDifficultiesGroupRT = nullptr;
    platform::GameObject* _simpleGroupButtonObject = nullptr;
    platform::GameObject* _restartGroupButtonsObject = nullptr;
    platform::RectTransform* _restartGroupButtonRT = nullptr;

    void Start() override;
    void ShowScreen(bool p_open) override;

    // The open height: more with a saved game in progress and with the simple difficulty shown.
    int32_t GetSlideMaxHeight(bool p_simpleShown);
    bool IsOpening() const { return _showHandle.IsRunning(); }
    // The opening's last step, which asks the experiment store whether the simple difficulty shows: the
    // rows that apply are placed (the simple one on top pushes the others down), the cancel mark and the
    // underlay show, and the column grows to its open height.
    void Unfold(bool p_simpleShown);

  private:
    void UpdateButtons(bool p_simpleShown);
    // Lays the menu's anchor over the opener's button, at the opener's size on the screen.
    void PlaceOverOpener();
    platform::Routine C_Show();
    platform::Routine C_UpdateProgress();

    int32_t _sliderHeight = _MINIMUN_SLIDE_HEIGHT;
    platform::RoutineHandle _showHandle;
    platform::RoutineHandle _progressHandle;
};

NewGameWithProgressScreenController* BuildNewGameWithProgressScreen(platform::GameObject* p_parent);

}  // namespace gridlark

#pragma once
// The win-streak tower: numbered levels from the foot to the top, shelves with gifts, the player's tag
// at the level reached, the time left and a button that plays the next level or continues the saved
// tower game. Each opening asks the server for the event and then plays what happened since the last
// visit: the intro on the first entry, a climb after a win, a fall after a loss.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform
class ContinueGameButtonElement;
class ParticlesManager;
class Pool;
class WinStreakLevelCellview;

class WinStreakEventScreenController final : public ScreenBase {
  public:
    static constexpr float _cellviewHeight = 285.0f;
    static constexpr float _topSpacing = 140.0f;
    static constexpr float kTopRoom = 710.0f;         // above the top level: the cap
    static constexpr float kBaseRoom = 150.0f;        // below the foot: the base
    static constexpr float kKeptBeyondView = 600.0f;  // storeys kept active above and below the view

    struct CheckpointAnchor {
        int32_t level;
        float position;  // anchored vertical position of the level's centre in the content
    };

    // Set in the scene.
    platform::Text* _timeLeftText = nullptr;
    platform::Text* _eventMessageText = nullptr;
    platform::GameObject* _groupButtonsObject = nullptr;
    platform::CanvasGroup* _groupButtonsCanvasGroup = nullptr;
    platform::RectTransform* _groupButtonsRectTransform = nullptr;
    platform::GameObject* _playButtonObject = nullptr;
    platform::Text* _playButtonText = nullptr;
    platform::GameObject* _continueButtonObject = nullptr;
    ContinueGameButtonElement* _continueButtonElement = nullptr;
    platform::ScrollRect* towerScrollRect = nullptr;
    platform::RectTransform* parentContainerRT = nullptr;
    platform::RectTransform* _progressTagRT = nullptr;
    platform::CanvasGroup* _towerCG = nullptr;
    Pool* topCellviewPool = nullptr;
    Pool* levelCellviewPool = nullptr;
    Pool* baseCellviewPool = nullptr;
    ParticlesManager* confettiParticles = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    // The tower anew from the store, then the pending behaviour (on every event reply and time-out).
    void UpdateScreenEvent();
    void PlayLevelbutton();
    void ButtonContinueGame();

    // For views and tests: the cells in place and the checkpoints, from the top down.
    const std::vector<CheckpointAnchor>& Checkpoints() const { return _CheckpointAnchorList; }
    WinStreakLevelCellview* CellOfLevel(int32_t p_level) const;
    float TowerGeneratedHeight() const { return _towerGeneratedHeight; }
    bool IsPlayingBehaviour() const { return _behaviourHandle.IsRunning(); }
    // The tower was drawn since the screen opened (the event's reply or its time-out came).
    bool HasDrawnTower() const { return _hasDrawnTower; }

  private:
    void InitScreenBehaviour();
    void CreateTowerUI();
    void ShowCellsInView();
    void UpdateButtonData(bool p_animate);
    void PutProgressTagInLevel(int32_t p_level);
    void UpdateTowerLevel(int32_t p_level, bool p_selected);
    float GetLevelScrollPosition(int32_t p_level) const;
    float GetLevelRTHook(int32_t p_level) const;
    float GetCheckpointAnchorPosition() const;
    void StartTimer();
    void ShowTimeLeft();
    void RewardClaimedhandler();
    void UpdateTimeLeftTimer(bool p_awayLong);
    void StartBehaviour(platform::Routine p_routine);
    platform::Routine C_TowerIntroAnimation();
    platform::Routine C_ClimbLevelAnimation();
    platform::Routine C_FallLevelAnimation();
    platform::Routine C_Countdown();
    static void ActionPlayLevelButton();
    static void ActionContinueSudoku();

    float _towerGeneratedHeight = 0;
    std::vector<CheckpointAnchor> _CheckpointAnchorList;
    std::vector<WinStreakLevelCellview*> _placedCells;
    int32_t _timeLeft = 0;
    platform::RoutineHandle _timerHandle;
    platform::RoutineHandle _behaviourHandle;
    bool _giftScreenPending = false;
    bool _hasDrawnTower = false;
    const std::string _animId = "WinStreakEventPlayButton";
    platform::Subscriptions _subscriptions;
};

WinStreakEventScreenController* BuildWinStreakEventScreen(platform::GameObject* p_parent);

}  // namespace gridlark

/*
 * Carries the game screen from wake to exit: it takes up the engine's events, fits and opens the
 * board, paints the squares' statuses and saves on the way out. Opening runs in a fixed order,
 * from banner room and scale through the entrance to InitBoard, and leaves the rest to a timed
 * start routine. InitBoard fills _squaresGrid, the board and box sizes and the cached difficulty,
 * which the handlers share. Events can arrive before the first board, so handlers that touch
 * squares either test for an empty grid or go through lookups and loops that do nothing on one.
 */
#include "board/GameScreenController.h"

#include <algorithm>

#include "board/EncouragingMessageController.h"
#include "board/LevelAnimator.h"
#include "board/MidgameInterstitialTrigger.h"
#include "board/PlayAreaScale.h"
#include "board/PostGameMessageController.h"
#include "board/PreGameMessageController.h"
#include "board/SudokuActionButtonsManager.h"
#include "board/SudokuBoardBottomManager.h"
#include "board/SudokuBoardInfoManager.h"
#include "board/SudokuBoardPerimeterManager.h"
#include "board/SudokuNumbersManager.h"
#include "board/SudokuSquareController.h"
#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/Ease.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
using S = E_SquareStatus;

SudokuGameSO* Game() { return DataManager::GameData(); }

void ChangeMode(E_UIGroupMode p_mode) {
    if (ScreensManager::Instance) ScreensManager::Instance->SetGroupMode(p_mode);
}

}  // namespace

void GameScreenController::Awake() {
    ScreenBase::Awake();
    ComputeBaseScale();
    SubscribeEngineEvents();
    // Back goes through the screen's own handler, because leaving a running game must also save it
    // and finish its timer.
    OnBackButtonClose = [this] { AndroidBackButtonHandle(); };
}

void GameScreenController::SubscribeEngineEvents() {
    using G = SudokuGameSO;
    SoftCloseManager::OnBeforeSoftClose.Subscribe(*this, [this] { SoftCloseAutoSaveHandle(); });
    G::OnSelectedSquare.Subscribe(*this, [this](Position p) { SelectedSquareHandle(p); });
    G::OnNumberUpdated.Subscribe(*this, [this] { ForEachSquare([](auto* c) { c->UpdateSquareValues(); }); });
    G::OnUsedHint.Subscribe(*this, [this](Position p) {
        if (SudokuSquareController* cell = SquareAt(p)) cell->UpdateSquareValues();
    });
    G::OnGamePause.Subscribe(*this, [this](bool p_pause) { PauseGameHandle(p_pause); });
    G::OnBoardCompleted.Subscribe(*this, [this] { BoardCompletedHandle(); });
    G::OnWrongNoteMade.Subscribe(*this, [this](Position p, int32_t n) { OnNoteMade(p, n); });
    SubscribeBoardEffects();
    // The play area is fitted to the screen when it opens; a window resized during play fits it again
    // once the canvas has taken the new size.
    platform::Screen::OnChanged.Subscribe(
        *this, [this] { platform::Scheduler::Current().CallDelayed(this, 0, [this] { RefitPlayArea(); }); });
}

void GameScreenController::ComputeBaseScale() {
    // Computed at wake (the screen opens, and scales, in the frame it is first activated, before it
    // starts) and again when the window changes shape.
    _baseScaleFactor = PlayAreaScale::BaseScale(gameObject(), TAB_RESCALE_FACTOR, MOBILE_RESCALE_FACTOR);
}

float GameScreenController::DesignScale() const {
    return PlayAreaScale::Width(gameObject(), _baseScaleFactor) / _gameplayDesignWidth;
}

// Goes column by column and does nothing on an empty grid. Pointers are passed on unchecked, so it
// relies on InitBoard having filled each slot.
void GameScreenController::ForEachSquare(const std::function<void(SudokuSquareController*)>& p_action) const {
    for (const auto& column : _squaresGrid)
        for (SudokuSquareController* cell : column) p_action(cell);
}

// The grid is indexed by x first, then y. Null stands for a position without a square: LineCells
// stops on it and SquareRing filters by it, so these tests define the board's edge for them.
// Negative values are turned away before the casts to size_t, where -1 would become a huge index.
SudokuSquareController* GameScreenController::SquareAt(Position p_position) const {
    if (p_position.x < 0 || p_position.y < 0 || p_position.x >= static_cast<int32_t>(_squaresGrid.size()))
        return nullptr;
    const auto& column = _squaresGrid[static_cast<size_t>(p_position.x)];
    return p_position.y < static_cast<int32_t>(column.size()) ? column[static_cast<size_t>(p_position.y)]
                                                              : nullptr;
}

void GameScreenController::ShowScreen(bool p_Open) {
    if (!p_Open) {
        // The screen stays active while the exit plays; the last fade deactivates it on
        // completion.
        PlayExit();
        DataManager::Ads()->ShowBanner(false);
        _miniPopupsTriggerSO->KillPopupTriggers();
        return;
    }
    // Back stays off until C_StartOfBoard has played the level in and turns it on again.
    SetCanBackButtonCloseScreen(false);
    // Must precede the scaling: it moves the screen's bottom edge, and FitPlayArea reads the
    // resulting height.
    KeepBannerRoom();
    ApplyGameplayScale();
    ChangeMode(E_UIGroupMode::Game);
    _boardPerimeter->InitPerimeter();
    _encouragingMessage->InitGroup();
    if (_postGameMessage) _postGameMessage->InitGroup();
    PlayEntrance();
    InitBoard();
    _startOfBoardHandle.Start(this, C_StartOfBoard(), platform::StartMode::Replace,
                              platform::OwnerBinding::UntilFreed);
    _miniPopupsTriggerSO->InitPopupTriggers();
    if (auto* midgame = GetComponent<MidgameInterstitialTrigger>()) midgame->InitTrigger();
}

void GameScreenController::ActivateScreen(bool p_State) {
    ScreenBase::ActivateScreen(p_State);
    if (!p_State) return;
    if (_lightningModeObject) _lightningModeObject->SetActive(DataManager::Settings()->LightningMode());
    if (actionButtonsManager) actionButtonsManager->CheckMagicNoteStatus();
    // Waits about two frames, some 0.033 s at 60 per second, then checks the current screen again,
    // so a game left in the meantime does not bring the banner up.
    platform::Scheduler::Current().CallDelayed(this, 2.0 * platform::Time::deltaTime(), [] {
        ScreensManager* screens = ScreensManager::Instance;
        if (screens && screens->IsPlayerAtScreen(E_ScreenName::Game)) DataManager::Ads()->ShowBanner(true);
    });
}

void GameScreenController::ApplyGameplayScale() {
    _keypadScaleFactor = 1;
    FitPlayArea(DesignScale());
    _alignerHandle.Start(this, C_EnableAlignerForFrames(1));
}

// Raises the bottom edge by 240 units on a tablet and 180 elsewhere, or puts it back to 0 once ads
// are removed.
void GameScreenController::KeepBannerRoom() {
    const bool adsRemoved = DataManager::ShopData()->_areAdsRemoved;
    _screenRectTransform->SetOffsetMin({0, adsRemoved ? 0.0f : (GameManager::IsTablet() ? 240.0f : 180.0f)});
}

void GameScreenController::RefitPlayArea() {
    if (!IsScreenOpen()) return;
    // A window turned from a phone's shape to a tablet's keeps a tablet's room for the banner.
    KeepBannerRoom();
    ComputeBaseScale();
    FitPlayArea(DesignScale());
}

void GameScreenController::FitPlayArea(float p_scale) {
    // The sections from the top: the info bar (not scaled), the board with the bar under it, the action
    // bar and the number pad, in design units from the board's top edge; all under the top bar. A screen
    // too short for them at the base scale scales them down; the height left over is shared between the
    // gaps above, between and below them, as a vertical layout does with its children.
    constexpr float kTopBar = 170, kInfoBar = 116, kLeastGap = 8;
    constexpr float kActionsTop = 1316, kNumbersTop = 1531, kStackHeight = 1701;
    constexpr int kGaps = 5;
    const float room = std::max(0.0f, _screenRectTransform->rect().height - kTopBar);
    // The largest scale that still leaves five gaps of 8. With a screen height of 2000 the room is
    // 1830, and this gives (1830 - 116 - 40) / 1701, about 0.984. A room under 156 makes it
    // negative, which the next line holds at 0.
    const float fits = (room - kInfoBar - kGaps * kLeastGap) / kStackHeight;
    const float scale = std::max(0.0f, std::min(p_scale, fits));
    // In the same example a p_scale of 0.9 makes the stack 1530.9 high and leaves 183.1, or 36.62
    // a gap; with a p_scale of 1 the fit wins and the gap is 8.
    const float gap = std::max(0.0f, room - kInfoBar - kStackHeight * scale) / kGaps;
    const float keypad = scale * _keypadScaleFactor;
    const float infoTop = kTopBar + gap;
    const float boardTop = infoTop + kInfoBar + gap;
    const auto place = [](platform::RectTransform* p_rect, float p_top, float p_scale) {
        // Tops are measured downwards while anchored y grows upwards, hence the minus sign.
        p_rect->SetAnchoredPosition({0, -p_top});
        p_rect->SetLocalScale({p_scale, p_scale});
    };
    place(_boardGroupRectTransform, boardTop, scale);
    place(_actionButtonsGroupRectTransform, boardTop + kActionsTop * scale + gap, keypad);
    // Two gaps: one between the board and the action bar, the other between the action bar and the
    // pad. The gaps themselves are not scaled.
    place(_numbersGroupRectTransform, boardTop + kNumbersTop * scale + 2 * gap, keypad);
    if (_infoBarRectTransform) _infoBarRectTransform->SetAnchoredPosition({0, -infoTop});
}

platform::Routine GameScreenController::C_EnableAlignerForFrames(int p_frames) {
    if (_gameplayVerticalAligner) _gameplayVerticalAligner->SetEnabled(true);
    co_await Wait::Frames(p_frames);
    if (_gameplayVerticalAligner) _gameplayVerticalAligner->SetEnabled(false);
}

void GameScreenController::PlayEntrance() {
    auto& tweens = platform::Tweens::Current();
    // Exit and entrance share this id, so reopening drops a fade-out still under way, which would
    // otherwise work against the new fade and end by deactivating the screen.
    tweens.Kill(SHOW_HIDE_TWEEN_ID);
    ActivateScreen(true);
    _canvasGroup->SetAlpha(0);
    platform::tween::Fade(_canvasGroup, 1, 0.2).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID);
    // The exit moves the board away and fades it out, so its alpha, scale and position are all set
    // again before the tweens start.
    boardCanvasGroup->SetAlpha(0);
    boardRectTransform->SetLocalScale({0.5f, 0.5f});
    boardRectTransform->SetAnchoredPosition({0, 0});
    platform::tween::Fade(boardCanvasGroup, 1, 0.3)
        .SetEase(Ease::OutQuad)
        .SetDelay(0.2)
        .SetId(SHOW_HIDE_TWEEN_ID);
    platform::tween::Scale(*boardRectTransform, 1, 0.3)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2)
        .SetId(SHOW_HIDE_TWEEN_ID);
    _alignerHandle.Start(this, C_EnableAlignerForFrames(2));
}

void GameScreenController::PlayExit() {
    auto& tweens = platform::Tweens::Current();
    tweens.Kill(SHOW_HIDE_TWEEN_ID);
    // The whole-canvas fade, at 0.4 s against the board's 0.2, ends last, so it is the one that
    // deactivates the screen. The handles are kept for HoldExit.
    _exitTweens = {
        platform::tween::MoveY(*boardRectTransform, -1000, 0.2)
            .SetEase(Ease::OutQuad)
            .SetId(SHOW_HIDE_TWEEN_ID),
        platform::tween::Fade(boardCanvasGroup, 0, 0.2).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID),
        platform::tween::Fade(_canvasGroup, 0, 0.4)
            .SetEase(Ease::OutQuad)
            .SetId(SHOW_HIDE_TWEEN_ID)
            .OnComplete([this] { ActivateScreen(false); })};
}

// Pausing the exit also puts off the deactivation at its end, so the screen stays active while
// held.
void GameScreenController::HoldExit(bool p_hold) {
    for (platform::TweenHandle& tween : _exitTweens) p_hold ? tween.Pause() : tween.Play();
}

void GameScreenController::InitBoard() {
    SudokuGameSO* game = Game();
    _commonBoardGroup->SetActive(false);
    _simpleBoardGroup->SetActive(false);
    _commonNumberGroup->SetActive(false);
    _simpleNumberGroup->SetActive(false);
    _sudokuDifficulty = game->GameDifficulty();
    const bool simple = _sudokuDifficulty == E_SudokuDifficulty::simple;
    (simple ? _simpleBoardGroup : _commonBoardGroup)->SetActive(true);
    _boardGridSize = simple ? Position{6, 6} : Position{9, 9};
    _boxGridSize = simple ? Position{3, 2} : Position{3, 3};
    const std::vector<SudokuSquareController*>& cells = simple ? _simpleSquares : _commonSquares;
    const auto n = static_cast<size_t>(_boardGridSize.x);
    // Replaces the pointers of the board before. Slots are null until the loop reaches them, so
    // nothing may walk the grid with ForEachSquare before the loop ends.
    _squaresGrid.assign(n, std::vector<SudokuSquareController*>(n, nullptr));
    _squaresListIndex = 0;
    for (int32_t y = 0; y < _boardGridSize.y; ++y) {
        for (int32_t x = 0; x < _boardGridSize.x; ++x) {
            // The list is laid out row by row, so the index equals y * width + x: {4, 2} on the
            // common board is entry 22. It must hold at least 81 squares, or 36 for the simple
            // board.
            SudokuSquareController* cell = cells[static_cast<size_t>(_squaresListIndex++)];
            _squaresGrid[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
            cell->InitSquareData({x, y});
        }
    }
    _commonNumberGroup->SetActive(!simple);
    _simpleNumberGroup->SetActive(simple);
    boardInfoManager->InitData();
    boardBottomManager->InitData();
    _commonNumbersManager->InitButtons();
    (simple ? _simpleNumbersManager : _commonNumbersManager)->UpdateNumberButtons();
    actionButtonsManager->InitActionButtons();
}

platform::Routine GameScreenController::C_StartOfBoard() {
    // Covers the board's entrance tweens: 0.2 s of delay and 0.3 s of motion.
    co_await Wait::Seconds(0.5);
    co_await _levelAnimator->C_Anim_LevelLoad(_squaresGrid, _boardGridSize);
    SudokuGameSO* game = Game();
    if (game->IsAnySquareSelected()) SelectedSquareHandle(game->SelectedSquarePos());
    if (IsScreenOpen()) DataManager::Tutorial()->CheckTutorialAvailable();
    co_await Wait::Seconds(0.5);
    SetCanBackButtonCloseScreen(true);
    const TutorialSO* tutorial = DataManager::Tutorial();
    // The start message is for a new board and gives way when the remove-ads or bomb introduction
    // can show; RemoveAdsIntroduced opens the same message without these tests.
    if (game->IsNewBoard() && !tutorial->CanShowRemoveAds() && !tutorial->CanShowBombIntroduction())
        _preGameMessage->InitStartMessage();
}

void GameScreenController::RemoveAdsIntroduced() { _preGameMessage->InitStartMessage(); }

void GameScreenController::GetSquareMiniPopupPosition(Position p_SquarePos, platform::Vector2,
                                                      platform::Vector2& o_MiniPopupPosition) const {
    const SudokuSquareController* cell = SquareAt(p_SquarePos);
    // With no square there the output keeps the caller's value, so the caller must have set it
    // beforehand.
    if (!cell) return;
    const platform::Vector2 at = cell->SquareTransform()->anchoredPosition();
    o_MiniPopupPosition = {at.x, at.y + MINI_POPUP_VERTICAL_OFFSET};
}

// Maps a coordinate to the first of its group of three: 4 gives 3, 8 gives 6. It serves both board
// sizes, since boxes are 3 wide on each. Values outside 0 to 8 give 0, just as the first box does,
// so range checks belong to the caller.
int32_t GameScreenController::GetBoxInitialPosX(int32_t p_value) const {
    if (p_value >= 0 && p_value <= 2) return 0;
    if (p_value >= 3 && p_value <= 5) return 3;
    if (p_value >= 6 && p_value <= 8) return 6;
    return 0;
}

int32_t GameScreenController::GetBoxInitialPosY(int32_t p_value) const {
    // Simple boxes are 2 high, so row 3 belongs to the box starting at 2 and row 5 to the one at
    // 4.
    if (_sudokuDifficulty == E_SudokuDifficulty::simple) {
        if (p_value >= 0 && p_value <= 1) return 0;
        if (p_value >= 2 && p_value <= 3) return 2;
        if (p_value >= 4 && p_value <= 5) return 4;
        return 0;
    }
    return GetBoxInitialPosX(p_value);
}

void GameScreenController::SelectedSquareHandle(Position p_SquarePosition) {
    if (_squaresGrid.empty()) return;
    const int32_t n = _boardGridSize.x;
    // Statuses are painted in layers: clear, then the related area, equal numbers, conflicts in
    // the box, and last the selected square. Changing the order changes which status a square ends
    // with.
    ForEachSquare([](SudokuSquareController* c) { c->ChangeSquareStatus(S::NotSelected); });
    const int32_t sx = p_SquarePosition.x, sy = p_SquarePosition.y;
    // A position off the board therefore clears the highlights and selects nothing.
    if (sx < 0 || sy < 0 || sx >= n || sy >= _boardGridSize.y) return;
    SudokuGameSO* game = Game();
    SettingsSO* settings = DataManager::Settings();
    _initialBoxXPos = GetBoxInitialPosX(sx);
    _initialBoxYPos = GetBoxInitialPosY(sy);
    if (settings->HighlightAreas()) {
        for (int32_t x = 0; x < n; ++x) SquareAt({x, sy})->ChangeSquareStatus(S::GridNeighborsRelated);
        for (int32_t y = 0; y < _boardGridSize.y; ++y)
            SquareAt({sx, y})->ChangeSquareStatus(S::GridNeighborsRelated);
        for (int32_t y = _initialBoxYPos; y < _initialBoxYPos + _boxGridSize.y; ++y)
            for (int32_t x = _initialBoxXPos; x < _initialBoxXPos + _boxGridSize.x; ++x)
                SquareAt({x, y})->ChangeSquareStatus(S::GridNeighborsRelated);
    }
    if (settings->HighlightIdenticalNumbers()) {
        // 0 is treated as an empty square: note highlights are still cleared, but nothing is
        // matched, or the empty squares would light up together.
        const int32_t value = game->SquareByPos(sx, sy)->inputNumber;
        for (int32_t y = 0; y < _boardGridSize.y; ++y) {
            for (int32_t x = 0; x < n; ++x) {
                SudokuSquareController* cell = SquareAt({x, y});
                cell->ResetSelectedNoteNumbers();
                if (value == 0) continue;
                const SudokuSquareData* data = game->SquareByPos(x, y);
                // With a 7 selected at {4, 4}, a 7 at {4, 0} shares the column and is marked as a
                // conflict, while one at {0, 1} is a plain duplicate. One at {3, 5} starts as
                // plain and is raised to a conflict by the box pass below.
                if (data->inputNumber == value)
                    cell->ChangeSquareStatus(y == sy || x == sx ? S::WrongNumberDuplicates
                                                                : S::NumberDuplicates);
                if (data->ExistNote(value)) cell->HighlightSelectedNoteNumber(value);
            }
        }
        if (value != 0) {
            for (int32_t y = _initialBoxYPos; y < _initialBoxYPos + _boxGridSize.y; ++y)
                for (int32_t x = _initialBoxXPos; x < _initialBoxXPos + _boxGridSize.x; ++x)
                    if (game->SquareByPos(x, y)->inputNumber == value)
                        SquareAt({x, y})->ChangeSquareStatus(S::WrongNumberDuplicates);
        }
    }
    // The passes above can paint the selected square too, so its own status has to come last.
    SquareAt({sx, sy})->ChangeSquareStatus(S::Selected);
}

// Animates the squares that already hold the noted number and so rule the note out. For a 5 noted
// at {4, 4} it looks along row 4 and column 4, then through the box from {3, 3} to {5, 5}.
void GameScreenController::OnNoteMade(Position p_NoteCell, int32_t p_NoteNumber) {
    if (_squaresGrid.empty()) return;
    SudokuGameSO* game = Game();
    for (int32_t y = 0; y < _boardGridSize.y; ++y)
        for (int32_t x = 0; x < _boardGridSize.x; ++x)
            if ((y == p_NoteCell.y || x == p_NoteCell.x) &&
                game->SquareByPos(x, y)->inputNumber == p_NoteNumber)
                SquareAt({x, y})->Anim_WrongNoteNumber();
    _initialBoxXPos = GetBoxInitialPosX(p_NoteCell.x);
    _initialBoxYPos = GetBoxInitialPosY(p_NoteCell.y);
    for (int32_t y = _initialBoxYPos; y < _initialBoxYPos + _boxGridSize.y; ++y)
        for (int32_t x = _initialBoxXPos; x < _initialBoxXPos + _boxGridSize.x; ++x)
            if (const SudokuSquareData* data = game->SquareByPos(x, y);
                data && data->inputNumber == p_NoteNumber)
                SquareAt({x, y})->Anim_WrongNoteNumber();
}

void GameScreenController::ResetBoardSquareStatus() {
    ForEachSquare([](SudokuSquareController* c) { c->ChangeSquareStatus(S::Reset); });
}

// Collects the outline of a square with sides of 2 * p_radius + 1, clipped to the grid. Rows come
// first, then columns, and corners belong to both: radius 1 round {0, 0} gives {0, 1}, {1, 1}, {1,
// 0}, {1, 1}. A ring wholly beyond the edges gives an empty list.
std::vector<GameScreenController::Position> GameScreenController::SquareRing(Position p_center,
                                                                             int32_t p_radius) const {
    std::vector<Position> ring;
    const auto add = [&](int32_t x, int32_t y) {
        if (SquareAt({x, y})) ring.push_back({x, y});
    };
    for (int32_t y : {p_center.y + p_radius, p_center.y - p_radius})
        for (int32_t x = p_center.x - p_radius; x <= p_center.x + p_radius; ++x) add(x, y);
    for (int32_t x : {p_center.x + p_radius, p_center.x - p_radius})
        for (int32_t y = p_center.y - p_radius; y <= p_center.y + p_radius; ++y) add(x, y);
    return ring;
}

void GameScreenController::PauseGameHandle(bool p_pause) {
    for (platform::CanvasGroup* group : boardCanvasGroupList) {
        group->SetInteractable(!p_pause);
        group->SetBlocksRaycasts(!p_pause);
    }
    if (_squaresGrid.empty()) return;
    ForEachSquare([p_pause](SudokuSquareController* c) {
        c->ActivateSquareGroup(!p_pause);
        c->ChangeSquareStatus(S::NotSelected);
    });
    SudokuGameSO* game = Game();
    // The loop above cleared the highlights, so resuming has to paint the current selection again.
    if (!p_pause && game->IsAnySquareSelected()) SelectedSquareHandle(game->SelectedSquarePos());
}

void GameScreenController::SoftCloseAutoSaveHandle() {
    ScreensManager* screens = ScreensManager::Instance;
    const ScreenBase* gameOver = screens ? screens->GetScreen(E_ScreenName::GameOver) : nullptr;
    const bool gameOverOpen = gameOver && gameOver->IsScreenOpen();
    // Nothing is saved when the screen is closed, the game-over screen is open or the board is
    // solved. Without a ScreensManager the game-over screen counts as closed.
    if (!IsScreenOpen() || gameOverOpen || Game()->IsBoardSolved()) return;
    Game()->SaveCurrentGame();
    Game()->PauseGameTimer();
}

void GameScreenController::AndroidBackButtonHandle() {
    // A solved board is already recorded: leaving it is the end-of-game screens' business.
    if (Game()->IsBoardSolved()) return;
    if (ScreensManager::Instance) ScreensManager::Instance->CloseAllScreens();
    Game()->SaveCurrentGame();
    Game()->FinishGameTimer();
    // Replaces the Game mode that ShowScreen set on opening.
    ChangeMode(E_UIGroupMode::Dashboard);
}

}  // namespace gridlark

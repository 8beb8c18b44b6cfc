/*
 * Plays a scripted lesson in which three numbers complete a box, a row and a column. ShowScreen
 * starts the entrance, resets the cells and prompts and enters the first step; after that each tap
 * on a prompt's button calls MoveToNextStep, which swaps prompts, recolours the pad and writes the
 * next numbers. The step counter is the lesson's only progress, and no input is judged. The last
 * number starts a closing animation and the final card, from which one more tap leaves by the same
 * way as skipping.
 */
#include "board/HowToPlayScreenController.h"

#include <algorithm>

#include "board/FirstTimePlayPopupController.h"
#include "board/HowToPlayFloatingElementController.h"
#include "board/HowToPlaySquareController.h"
#include "board/PlayAreaScale.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;
using G = E_SkinGroup;

namespace {

// As a number it leaves a cell as it is; as the main entry of C_Flash it matches no index, so no
// cell is treated as the main one.
constexpr int kUnchanged = -1;
constexpr double kFlashStep = 0.03;

void ChangeMode(E_UIGroupMode p_mode) {
    if (ScreensManager::Instance) ScreensManager::Instance->SetGroupMode(p_mode);
}

// Integer division drops to the first cell of the box: 7 / 3 * 3 = 6. A value outside 0 to 8 gives
// 0.
int BoxOrigin(int p_value) { return p_value >= 0 && p_value <= 8 ? p_value / 3 * 3 : 0; }

}  // namespace

void HowToPlayScreenController::Start() {
    // The lesson's play area takes the width of its own base scale, as the game's does, and is scaled
    // down further where the screen is short.
    const float width = PlayAreaScale::Width(
        gameObject(), PlayAreaScale::BaseScale(gameObject(), TAB_RESCALE_FACTOR, MOBILE_RESCALE_FACTOR));
    // The design width is the board's 1000, not the lesson's 1080, so the board itself fills the
    // width and the margins fall outside it.
    constexpr float kDesignWidth = 1000, kHeaderHeight = 300, kBottomMargin = 40;
    const float room = std::max(0.0f, rectTransform().rect().height - kHeaderHeight - kBottomMargin);
    // The smaller scale wins. On a screen 1070 high the room is 1070 - 340 = 730, and 730 / 1460
    // limits the scale to 0.5 however wide the screen is.
    const float scale = std::min(width / kDesignWidth, room / _lessonDesignHeight);
    _boardGroupRectTransform->SetLocalScale({scale, scale});
}

// Set-up hides exactly the prompts listed here, so a new one must be added and the array's size
// raised, or it would not be reset when the lesson starts again.
std::array<HowToPlayFloatingElementController*, 12> HowToPlayScreenController::Prompts() const {
    return {tapThisCellFloatingElement,    tap1stNumberNumberFloatingElement, fillSecondNumberFloatingElement,
            tapThisCell2ndFloatingElement, tap2ndNumberFloatingElement,       fillThirdNumberFloatingElement,
            tapThisCell3rdFloatingElement, tap3rdNumberFloatingElement,       inputNumbersFloatingElement,
            finalMessageFloatingElement,   tapToProceedButtonFloatingElement, skipButtonFloatingElement};
}

void HowToPlayScreenController::ShowScreen(bool p_open) {
    if (!p_open) {
        PlayHide();
        return;
    }
    // Whoever has seen the lesson needs no offer of it.
    FirstTimePlayPopupController::MarkAnswered();
    // The back key stays off until C_AllowBackKey turns it on, one frame and half a second into
    // the entrance.
    SetCanBackButtonCloseScreen(false);
    PlayShow();
    SetUpLesson();
    ChangeMode(E_UIGroupMode::Game);
}

void HowToPlayScreenController::PlayShow() {
    // Stops an exit that is still playing, because its last fade would end by deactivating the
    // screen just opened.
    platform::Tweens::Current().Kill(SHOW_HIDE_TWEEN_ID);
    ActivateScreen(true);
    _canvasGroup->SetAlpha(0);
    platform::tween::Fade(_canvasGroup, 1, 0.2).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID);
    boardCanvasGroup->SetAlpha(0);
    boardRectTransform->SetLocalScale({0.5f, 0.5f});
    // The exit leaves the board moved to y = -1000, so its place has to be restored as well as its
    // scale and alpha.
    boardRectTransform->SetAnchoredPosition({0, 0});
    platform::tween::Fade(boardCanvasGroup, 1, 0.3)
        .SetDelay(0.2)
        .SetEase(Ease::OutQuad)
        .SetId(SHOW_HIDE_TWEEN_ID);
    platform::tween::Scale(*boardRectTransform, 1, 0.3)
        .SetDelay(0.2)
        .SetEase(Ease::OutBack)
        .SetId(SHOW_HIDE_TWEEN_ID);
    _backKeyHandle.Start(this, C_AllowBackKey());
}

platform::Routine HowToPlayScreenController::C_AllowBackKey() {
    co_await Wait::Frames(1);
    co_await Wait::Seconds(0.5);
    SetCanBackButtonCloseScreen(true);
}

void HowToPlayScreenController::PlayHide() {
    platform::Tweens::Current().Kill(SHOW_HIDE_TWEEN_ID);
    // Without this the closing routine could still bring up the final card while the screen fades
    // out.
    _completionHandle.Kill();
    platform::tween::MoveY(*boardRectTransform, -1000, 0.2).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID);
    platform::tween::Fade(boardCanvasGroup, 0, 0.2).SetEase(Ease::OutQuad).SetId(SHOW_HIDE_TWEEN_ID);
    // The screen's own fade is the longest of the three, so deactivating at its end cuts off
    // neither of the board's tweens.
    platform::tween::Fade(_canvasGroup, 0, 0.4)
        .SetEase(Ease::OutQuad)
        .SetId(SHOW_HIDE_TWEEN_ID)
        .OnComplete([this] { ActivateScreen(false); });
}

void HowToPlayScreenController::SetUpLesson() {
    // MoveToNextStep counts up before it chooses, so -1 makes the call at the end enter step 0.
    _currentStep = -1;
    for (size_t i = 0; i < plainSquareControllersList.size() && i < 81; ++i) {
        // The grid is indexed by row and then column: entry 40 goes to [4][4]. The limit of 81
        // keeps a longer list inside it.
        _squaresGrid[i / 9][i % 9] = plainSquareControllersList[i];
        plainSquareControllersList[i]->InitSquare();
    }
    for (HowToPlayFloatingElementController* prompt : Prompts()) prompt->InitFloatingElement();
    MoveToNextStep();
}

void HowToPlayScreenController::MoveToNextStep() {
    // The board's entrance takes 0.2 of delay and 0.3 of tween, so prompts held back for 0.5 start
    // to appear as it comes to rest.
    constexpr float kDelay = 0.5f;
    constexpr int _ = kUnchanged;
    switch (++_currentStep) {
        case 0:
            for (HowToPlayFloatingElementController* prompt :
                 {tapThisCellFloatingElement, inputNumbersFloatingElement, skipButtonFloatingElement})
                prompt->Show(true, kDelay);
            for (SkinModifier* number : inputNumbersSkinModifierList) number->ChangeColor(G::primary);
            SetNumbers(squareList, {6, 5, 2, 9, 0, 3, 1, 7, 8});
            // Entries 3 to 5 of the row are the box's middle cells, set just before; a 0 here
            // would overwrite their 9 and 3.
            SetNumbers(rowList, {0, 0, 0, _, _, _, 0, 0, 0});
            SetNumbers(columnList, {0, 0, 0, 0, 0, 0, 0, 0, 0});
            break;
        case 1:
            tapThisCellFloatingElement->Show(false);
            tap1stNumberNumberFloatingElement->Show(true);
            HighlightPad(3);
            SelectSquare(4, 4);
            break;
        case 2:
            tap1stNumberNumberFloatingElement->Show(false);
            fillSecondNumberFloatingElement->Show(true, kDelay);
            tapThisCell2ndFloatingElement->Show(true, kDelay);
            GrayPad();
            SetNumbers(squareList, {_, _, _, _, 4, _, _, _, _});
            // Row 4 now reads 1 5 8 9 4 3 7 _ 6, which leaves entry 7, the cell (7, 4), as the
            // place for the 2.
            SetNumbers(rowList, {1, 5, 8, _, _, _, 7, _, 6});
            platform::Scheduler::Current().Start(this, C_Flash(squareList, 4));
            break;
        case 3:
            tap2ndNumberFloatingElement->Show(true, kDelay);
            tapThisCell2ndFloatingElement->Show(false);
            fillSecondNumberFloatingElement->Show(false);
            HighlightPad(1);
            SelectSquare(7, 4);
            break;
        case 4:
            tap2ndNumberFloatingElement->Show(false);
            fillThirdNumberFloatingElement->Show(true, kDelay);
            tapThisCell3rdFloatingElement->Show(true, kDelay);
            GrayPad();
            // Entry 4 is the 2 that completes the row, and entry 6 is left for the 3, the only
            // digit the column still lacks.
            SetNumbers(columnList, {5, 8, 1, 9, 2, 4, _, 6, 7});
            platform::Scheduler::Current().Start(this, C_Flash(rowList, 7));
            break;
        case 5:
            tapThisCell3rdFloatingElement->Show(false);
            tap3rdNumberFloatingElement->Show(true, kDelay);
            fillThirdNumberFloatingElement->Show(false);
            HighlightPad(2);
            SelectSquare(7, 6);
            break;
        case 6:
            for (HowToPlayFloatingElementController* prompt :
                 {tap3rdNumberFloatingElement, inputNumbersFloatingElement, skipButtonFloatingElement})
                prompt->Show(false);
            for (HowToPlaySquareController* square : plainSquareControllersList) square->InitSquare();
            SetNumbers(columnList, {_, _, _, _, _, _, 3, _, _});
            _completionHandle.Start(this, C_Completion());
            break;
        default:
            // The tap to proceed arrives here, as step 7.
            SkipButton();
            break;
    }
}

void HowToPlayScreenController::SkipButton() {
    ScreensManager* screens = ScreensManager::Instance;
    // The screen must close first, since the choice of mode below looks at what is still open.
    screens->CloseCurrentScreen();
    // Back over a game (the lesson opens from its pause dialog) the game's bars come back.
    if (screens->AreAllScreensClosed()) {
        ChangeMode(E_UIGroupMode::Dashboard);
    } else {
        ChangeMode(screens->IsScreenAtQueue(E_ScreenName::Game) ? E_UIGroupMode::Game : E_UIGroupMode::Other);
    }
}

void HowToPlayScreenController::GrayPad() {
    for (SkinModifier* number : inputNumbersSkinModifierList) number->ChangeColor(G::grayscale);
}

void HowToPlayScreenController::HighlightPad(int p_entry) {
    GrayPad();
    // p_entry counts from 0 and must lie in 0 to 8; entry 3 is the digit 4.
    inputNumbersSkinModifierList[static_cast<size_t>(p_entry)]->ChangeColor(G::primary);
}

void HowToPlayScreenController::SelectSquare(int p_x, int p_y) {
    for (HowToPlaySquareController* square : plainSquareControllersList) square->InitSquare();
    _initialBoxXPos = BoxOrigin(p_x);
    _initialBoxYPos = BoxOrigin(p_y);
    // Row, column and box overlap, and all of them include the chosen cell, so it is marked as the
    // main one only after the loop; set earlier, it would be turned back into an ordinary
    // highlight. For (7, 4) the box starts at (6, 3).
    for (int i = 0; i < 9; ++i) {
        SquareAt(i, p_y)->SetSelectedSquare(false);
        SquareAt(p_x, i)->SetSelectedSquare(false);
        SquareAt(_initialBoxXPos + i % 3, _initialBoxYPos + i / 3)->SetSelectedSquare(false);
    }
    SquareAt(p_x, p_y)->SetSelectedSquare(true);
}

void HowToPlayScreenController::SetNumbers(std::vector<HowToPlaySquareController*>& p_list,
                                           const std::vector<int>& p_numbers) {
    // Stops at the end of the shorter list, so a short list of numbers leaves the remaining cells
    // as they are.
    for (size_t i = 0; i < p_list.size() && i < p_numbers.size(); ++i)
        if (p_numbers[i] != kUnchanged) p_list[i]->SetNumber(p_numbers[i]);
}

// The list is taken by value because the routine runs on across waits, after the caller's step has
// returned.
platform::Routine HowToPlayScreenController::C_Flash(std::vector<HowToPlaySquareController*> p_list,
                                                     int p_mainEntry) {
    for (size_t i = 0; i < p_list.size(); ++i) {
        p_list[i]->AnimateSquare(static_cast<int>(i) == p_mainEntry);
        co_await Wait::Seconds(kFlashStep);
    }
}

platform::Routine HowToPlayScreenController::C_Completion() {
    for (std::vector<HowToPlaySquareController*>* list : {&columnList, &squareList, &rowList}) {
        // Each sweep runs as a routine of its own, so the 0.5 counts from its start. Nine cells at
        // 0.03 apart start within 0.24, before the next sweep begins, and the final card follows
        // after three rounds, at 1.5.
        platform::Scheduler::Current().Start(this, C_Flash(*list, kUnchanged));
        co_await Wait::Seconds(0.5);
    }
    finalMessageFloatingElement->Show(true);
    tapToProceedButtonFloatingElement->Show(true);
}

}  // namespace gridlark

/*
 * Lays out and opens the menu whose place does not depend on the button that opened it. Each
 * opening asks afresh whether a saved game is in progress, and that one answer sets the button's
 * offset, the column's open height, the menu's centring and the restart row.
 */
#include "board/NewGameScreenController.h"

#include <algorithm>

#include "board/NewGameButtonsManager.h"
#include "board/NewGameMenuBuilder.h"
#include "foundation/BoardUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void NewGameScreenController::Start() {
    SetColumnHeight(INITIAL_HEIGHT);
    PlaceNewGameButton(SavedGameInProgress());
}

// The column grows from under the button, so it moves with it.
void NewGameScreenController::PlaceNewGameButton(bool p_saved) {
    const float y = p_saved ? -120.0f : 0.0f;
    _newGameButtonRectTransform->SetAnchoredPosition({0, y});
    _buttonsGroupRectTransform->SetAnchoredPosition({0, y + newgamemenu::kColumnBelowButton});
}

// The open column in the middle of the screen, scaled down where the screen is too short for it.
void NewGameScreenController::PlaceMenu(bool p_saved, float p_openHeight) {
    // The open column may take up to 90% of the menu's height. With 1000 available and a column of
    // 1200, room is 900 and the scale 0.75; a taller screen never enlarges the menu beyond 1.
    const float room = _newGameMenuCanvasGroup->rectTransform().rect().height * 0.9f;
    const float scale = std::min(1.0f, room / p_openHeight);
    // The column's foot, measured from the anchor's middle before scaling. With an anchor 180 high
    // and a saved game it is -90 - 120 - 20 = -230, so a column of 1200 has its middle at 370, and
    // the anchor moves down by 370 times the scale.
    const float columnBottom = -_menuAnchorRectTransform->sizeDelta().y / 2 + (p_saved ? -120.0f : 0.0f) +
                               newgamemenu::kColumnBelowButton;
    _menuAnchorRectTransform->SetLocalScale({scale, scale});
    _menuAnchorRectTransform->SetAnchoredPosition({0, -scale * (p_openHeight / 2 + columnBottom)});
}

void NewGameScreenController::ShowScreen(bool p_open) {
    if (!p_open) {
        PlayHide(INITIAL_HEIGHT);
        return;
    }
    // A hide still running would otherwise go on folding the column and deactivate the screen
    // after it was reopened.
    platform::Tweens::Current().Kill(SHOW_HIDE_TWEEN_ID);
    ActivateScreen(true);
    _newGameMenuCanvasGroup->SetBlocksRaycasts(true);
    _underlayCanvasGroup->SetAlpha(0);
    const bool saved = SavedGameInProgress();
    // The extra 200 makes room for the restart row, which is shown under the same condition.
    const float height = saved ? 1200.0f : 1000.0f;
    PlaceNewGameButton(saved);
    PlaceMenu(saved, height);
    Unroll(INITIAL_HEIGHT, height);
    _restartButtonObject->SetActive(saved);
}

NewGameScreenController* BuildNewGameScreen(platform::GameObject* p_parent) {
    using namespace platform;
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "PlainNewGameMenu", content);
    auto* screen = root->AddComponent<NewGameScreenController>();
    screen->cachedScreenName = E_ScreenName::NewGame;
    const newgamemenu::Frame frame = newgamemenu::BuildFrame(screen, root, content, screen->INITIAL_HEIGHT);
    screen->_restartButtonObject = frame.restart;
    NewGameButtonsManager* buttons = screen->_newGameButtons;
    float y = 0;
    for (const newgamemenu::Difficulty& choice : newgamemenu::Difficulties()) {
        // The handler is copied into the closure, so the button does not depend on the loop's
        // reference.
        newgamemenu::BuildPlainButton(frame.difficulties, choice.key, choice.key, y,
                                      [buttons, h = choice.handler] { (buttons->*h)(); });
        y -= newgamemenu::kRowPitch;
    }
    return screen;
}

}  // namespace gridlark

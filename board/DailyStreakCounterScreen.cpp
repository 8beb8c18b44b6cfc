/*
 * Shows the streak on a full screen with its week, one message and a button to start or resume a
 * game. Each opening fits the column to the free height, reads the streak data afresh and switches
 * groups of ready-made objects on or off; nothing is built at that point. The builder puts
 * alternatives in the same place, so ShowScreen has to leave one of them active. Resuming is
 * passed on to the NewGameButtonsManager on the same root object.
 */
#include "board/DailyStreakCounterScreen.h"

#include <algorithm>

#include "board/DailyStreakCounterDayElement.h"
#include "board/NewGameButtonsManager.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void DailyStreakCounterScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // Closing changes none of the contents; the next opening sets them again.
    if (!p_Open) return;
    FitToScreen();
    const bool today = _streakData->IsTodayStreakComplete();
    _streakValueText->SetText(Notation::SpacedNumber(_streakData->StreakAmount()));
    _flameColor->SetActive(today);
    _flameGray->SetActive(!today);
    // The three messages are hidden first, so the branches below need only switch on the one that
    // applies, whatever the last opening showed.
    _progressGroup->SetActive(false);
    _emptyStreakGroup->SetActive(false);
    _completedWeekGroup->SetActive(false);
    if (_streakData->IsUserCheating()) {
        _newGameButtonObject->SetActive(false);
        _continueGameButtonObject->SetActive(false);
        _streakValueText->SetText("X");
        _completedWeekGroup->SetActive(true);
        // Returns before UpdateProgress and the choice of button, so the week row keeps its
        // earlier state and both game buttons stay hidden.
        return;
    }
    // The order sets the priority: a completed week's message wins even if the streak also counts
    // as empty, and the progress text is left for the remaining cases.
    if (_streakData->MustShowCompletedWeekMessage()) {
        _completedWeekGroup->SetActive(true);
    } else if (_streakData->IsStreakEmpty()) {
        _emptyStreakGroup->SetActive(true);
    } else {
        _progressGroup->SetActive(true);
    }
    UpdateProgress();
    const bool saved = DataManager::SudokuSavedData()->IsSavedGameInProgress();
    // The two buttons exclude each other: a saved game in progress offers to continue it,
    // otherwise a new one is offered.
    _continueGameButtonObject->SetActive(saved);
    _newGameButtonObject->SetActive(!saved);
}

void DailyStreakCounterScreen::FitToScreen() {
    const MainUIGroups* mainUi = ScreensManager::Instance->MainUi();
    // Without the main menu groups its height counts as 0, and the column gets that room too.
    const float menuHeight = mainUi ? mainUi->BottomMenuHeight() : 0;
    const float room = screenObject->rectTransform().rect().height - menuHeight - TOP_ROW_HEIGHT;
    // Shrinks the column when room is short but does not enlarge it: room for three quarters of
    // the design height gives 0.75, and twice the height still gives 1. A room of zero or less
    // also gives 1, which avoids a zero or negative scale.
    const float scale = room > 0 ? std::min(1.0f, room / DESIGN_HEIGHT) : 1.0f;
    _columnRectTransform->SetLocalScale({scale, scale});
    // Moves the column to the middle of the space between the top row and the menu. With a menu of
    // 200 and a top row of 160 it would go up by 20.
    _columnRectTransform->SetAnchoredPosition({0, (menuHeight - TOP_ROW_HEIGHT) / 2});
}

// _completedDaysAmount is the full number of marked days here, whereas the result group's field of
// the same name holds one less.
void DailyStreakCounterScreen::UpdateProgress() {
    const auto& week = _streakData->DaysOfWeekList();
    _completedDaysAmount = 0;
    for (size_t i = 0; i < _daysList.size(); ++i) {
        if (i < week.size()) {
            _daysList[i]->UpdateData(week[i]);
            _completedDaysAmount += week[i].isDayComplete ? 1 : 0;
        }
        // Outside the test above, so that an element without an entry is hidden and one that has
        // an entry again is shown.
        _daysList[i]->gameObject()->SetActive(i < week.size());
    }
    // The bar joins the marked days, so it is one segment shorter than their number: 4 days give 3
    // segments, and 0 or 1 day gives none.
    const float width = static_cast<float>(std::max(0, _completedDaysAmount - 1)) * PROGRESS_BAR_SEGMENT_SIZE;
    _progressBarRectTransform->SetSizeDelta({width, _progressBarRectTransform->sizeDelta().y});
}

void DailyStreakCounterScreen::Button_NewGame() {
    // The position type and the button's rectangle are stored before the next screen is shown, so
    // they are in place when it opens.
    DataManager::NewGameSO()->SetNewGamePositionType(E_NewGamePositionType::dashboard,
                                                     _newGameButtonRectTransform);
    ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
}

void DailyStreakCounterScreen::Button_ContinueGame() { _newGameButtonsManager->ButtonContinueGame(); }

namespace {

DailyStreakCounterScreen* BuildDailyStreakCounterScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Lives until the function returns, so the fields below are filled in before it ends.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "DailyStreakCounter", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<DailyStreakCounterScreen>();
    // The component sits on the root, while the content object below it is what the screen treats
    // as its visible part.
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::DailyStreakCounter;
    screen->_streakData = DataManager::DailyStreakCounter();
    screen->_newGameButtonsManager = root->AddComponent<NewGameButtonsManager>();

    GameObject* column = ui::CreateObject(content, "Column");
    ui::Place(column, {0.5f, 0.5f}, {0, 0}, {1080, DailyStreakCounterScreen::DESIGN_HEIGHT});
    screen->_columnRectTransform = &column->rectTransform();
    // Created under the content and not under the column, so FitToScreen neither scales nor moves
    // it.
    MultiTargetButton* close =
        boardui::MultiButton(content, "Close", "", G::background_secondary, G::text_primary, 60, 40);
    ui::Place(close->gameObject(), {0, 1}, {40, -30}, {120, 120});
    boardui::Icon(close->gameObject(), "Glyph", "arrow_back", 70, G::text_primary);
    close->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    Text* title = boardui::KeyText(column, "Title", "daily_streak_title", 64, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, 0}, {900, 100});

    GameObject* flames = ui::CreateObject(column, "Flame");
    ui::Place(flames, {0.5f, 1}, {0, -140}, {360, 360});
    // Both flames fill the same spot. ShowScreen shows the coloured one once today counts for the
    // streak and the gray one until then.
    Image* gray = boardui::Icon(flames, "Gray", "local_fire_department", 360, G::grayscale);
    Image* color = boardui::Icon(flames, "Color", "local_fire_department", 360, G::error);
    screen->_flameGray = gray->gameObject();
    screen->_flameColor = color->gameObject();
    screen->_streakValueText = boardui::SkinText(column, "StreakValue", "", 120, G::text_primary, true);
    ui::Place(screen->_streakValueText->gameObject(), {0.5f, 1}, {0, -520}, {900, 150});
    screen->_streakValueText->SetAutoSize(true, 60, 120);
    Text* caption = boardui::KeyText(column, "Caption", "daily_streak_days", 44, G::dialog_message_text);
    ui::Place(caption->gameObject(), {0.5f, 1}, {0, -660}, {900, 70});

    const DailyStreakWeekViews week = BuildDailyStreakWeek(column, "Week");
    // Passing the row's own size keeps the width that BuildDailyStreakWeek gave it.
    ui::Place(week.group, {0.5f, 1}, {0, -760}, week.group->rectTransform().sizeDelta());
    screen->_progressBarRectTransform = week.bar;
    screen->_daysList = week.days;

    // The messages share one position under the week, so showing two at once would print one over
    // the other.
    const auto message = [&](const char* p_name, const char* p_key) {
        Text* text = boardui::KeyText(column, p_name, p_key, 42, G::dialog_message_text);
        ui::Place(text->gameObject(), {0.5f, 1}, {0, -970}, {900, 140});
        text->SetWrap(true);
        return text->gameObject();
    };
    screen->_progressGroup = message("Progress", "daily_streak_progress");
    screen->_emptyStreakGroup = message("Empty", "daily_streak_empty");
    screen->_completedWeekGroup = message("CompletedWeek", "daily_streak_week_completed");

    Button* newGame =
        boardui::SkinButton(column, "NewGame", "new_game", G::primary, G::dialog_background_primary, 60, 56);
    ui::Place(newGame->gameObject(), {0.5f, 0}, {0, 60}, {760, 170});
    newGame->onClick.AddListener([screen] { screen->Button_NewGame(); });
    screen->_newGameButtonObject = newGame->gameObject();
    screen->_newGameButtonRectTransform = &newGame->rectTransform();
    Button* resume = boardui::SkinButton(column, "ContinueGame", "continue_game", G::primary,
                                         G::dialog_background_primary, 60, 56);
    // Has the same place as the new-game button, which ShowScreen hides whenever this one is
    // shown.
    ui::Place(resume->gameObject(), {0.5f, 0}, {0, 60}, {760, 170});
    resume->onClick.AddListener([screen] { screen->Button_ContinueGame(); });
    screen->_continueGameButtonObject = resume->gameObject();
    return screen;
}

}  // namespace

// Stores a builder and creates nothing yet: the screen's objects are made when the catalog calls
// it with a parent. It has to run before the screen is first asked for by name.
void RegisterDailyStreakCounterScreen() {
    ScreenCatalog::Register(E_ScreenName::DailyStreakCounter, [](platform::GameObject* p_parent) {
        return BuildDailyStreakCounterScreen(p_parent);
    });
}

}  // namespace gridlark

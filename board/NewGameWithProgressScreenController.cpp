/*
 * Opens a new-game menu on top of the button that asked for it and fills its rows with the
 * player's progress. ShowScreen() starts a routine that spreads the opening over frames: activate,
 * place over the opener, then choose the rows and unroll the column. A second routine refreshes
 * the progress badges alongside it. The builder at the end creates every row that can appear, and
 * UpdateButtons() decides at each opening which are active and where they sit.
 */
#include "board/NewGameWithProgressScreenController.h"

#include <fmt/format.h>

#include "board/DifficultyProgressInfoManager.h"
#include "board/NewGameButtonsManager.h"
#include "board/NewGameMenuBuilder.h"
#include "engine/NewGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;

namespace {

bool SimpleShown() { return DataManager::ABTest()->SimpleSudoku() == AB_SimpleSudoku::B_ShowSimpleSudoku; }

}  // namespace

void NewGameWithProgressScreenController::Start() { SetColumnHeight(_INITIAL_HEIGHT); }

// Each optional row adds 200 to the minimum: with both a saved game and the simple button, the
// column opens 400 higher than with neither. The conditions must match those in UpdateButtons(),
// or the column's height would not fit its rows.
int32_t NewGameWithProgressScreenController::GetSlideMaxHeight(bool p_simpleShown) {
    _sliderHeight = _MINIMUN_SLIDE_HEIGHT + (SavedGameInProgress() ? 200 : 0) + (p_simpleShown ? 200 : 0);
    return _sliderHeight;
}

void NewGameWithProgressScreenController::ShowScreen(bool p_open) {
    if (p_open) {
        _showHandle.Start(this, C_Show());
    } else {
        // The opening may still be waiting for a frame. Unless it is stopped first, it would go on
        // to unroll the column while the hide is folding it.
        _showHandle.Kill();
        PlayHide(_INITIAL_HEIGHT);
    }
}

void NewGameWithProgressScreenController::UpdateButtons(bool p_simpleShown) {
    for (platform::GameObject* button : buttonsWithProgressList) button->SetActive(true);
    for (platform::GameObject* button : buttonsNormalList) button->SetActive(false);
    _restartGroupButtonsObject->SetActive(SavedGameInProgress());
    _simpleGroupButtonObject->SetActive(p_simpleShown);
    // With the simple button shown, everything below it moves down by 200. The simple button ends
    // at -44 - 170 = -214, and the group, 722 high around -605, starts at -244, so 30 lies between
    // them.
    _normalDifficultiesGroupRT->SetAnchoredPosition({0, p_simpleShown ? -605.0f : -405.0f});
    // Moves by the same 200 as the group above, so the gap between the two stays the same in both
    // layouts.
    _restartGroupButtonRT->SetAnchoredPosition({0, p_simpleShown ? -1092.0f : -892.0f});
}

void NewGameWithProgressScreenController::PlaceOverOpener() {
    platform::RectTransform& menu = _newGameMenuCanvasGroup->rectTransform();
    platform::RectTransform* opener = DataManager::NewGameSO()->ButtonSpawnPosition();
    // Without an opener the menu is still usable: it stands 500 above the bottom edge at its
    // natural scale, and the anchor's size is left as it was.
    if (!opener) {
        platform::Log::Warning(
            "[NewGameMenu] No button to grow from: the menu opens at the bottom of the screen");
        const platform::Rect area = menu.rect();
        _menuAnchorRectTransform->SetAnchoredPosition({0, area.yMin() + 500});
        _menuAnchorRectTransform->SetLocalScale({1, 1});
        return;
    }
    const auto corners = opener->GetWorldCorners();
    // Corners 0 and 2 are opposite ones, lower left and upper right. Converting them to the menu's
    // space takes in any scaling between the opener and this menu.
    const platform::Vector2 lowLeft = menu.InverseTransformPoint(corners[0]);
    const platform::Vector2 upRight = menu.InverseTransformPoint(corners[2]);
    const float width = opener->rect().width;
    // The width as seen in the menu divided by the opener's own width. An opener 400 wide that
    // spans 300 here gives 0.75; a zero width falls back to 1 instead of dividing by zero.
    const float scale = width > 0 ? (upRight.x - lowLeft.x) / width : 1.0f;
    _menuAnchorRectTransform->SetAnchoredPosition({(lowLeft.x + upRight.x) / 2, (lowLeft.y + upRight.y) / 2});
    _menuAnchorRectTransform->SetLocalScale({scale, scale});
    // The size is the opener's own, unscaled one, because the scale set above already shrinks or
    // enlarges it. The menu's new-game button stretches over the anchor and so covers the opener.
    _menuAnchorRectTransform->SetSizeDelta({width, opener->rect().height});
}

// Runs over three frames: the first activates the screen with a clear underlay, the second puts
// the menu over its opener, and the third unrolls the column. Killing the handle at either wait
// leaves the remaining steps undone.
platform::Routine NewGameWithProgressScreenController::C_Show() {
    // Stops a hide that is still running, so that its end cannot deactivate the screen just being
    // opened.
    platform::Tweens::Current().Kill(SHOW_HIDE_TWEEN_ID);
    ActivateScreen(true);
    _newGameMenuCanvasGroup->SetBlocksRaycasts(true);
    _underlayCanvasGroup->SetAlpha(0);
    _cancelButtonsGroup->SetActive(false);
    // Hidden until PlaceOverOpener() has run, so the button is not seen for a frame at the place
    // of an earlier opening.
    _newGameButtonRectTransform->gameObject()->SetActive(false);
    // Runs under its own handle, so the badges are refreshed a frame later without holding up the
    // steps below.
    _progressHandle.Start(this, C_UpdateProgress());
    co_await Wait::Frames(1);
    PlaceOverOpener();
    _newGameButtonRectTransform->gameObject()->SetActive(true);
    co_await Wait::Frames(1);
    Unfold(SimpleShown());
}

// The rows are arranged before the column starts to grow, so none of them jumps while it is being
// uncovered. The same flag goes to the layout and to the height, which keeps the two in step.
void NewGameWithProgressScreenController::Unfold(bool p_simpleShown) {
    UpdateButtons(p_simpleShown);
    _cancelButtonsGroup->SetActive(true);
    Unroll(_INITIAL_HEIGHT, static_cast<float>(GetSlideMaxHeight(p_simpleShown)));
}

platform::Routine NewGameWithProgressScreenController::C_UpdateProgress() {
    co_await Wait::Frames(1);
    for (DifficultyProgressInfoManager* badge : _difficultiesProgressInfoList) badge->UpdateInfo();
}

namespace {

using namespace platform;
using G = E_SkinGroup;

// A pill with the level text: coloured for the difficulty played last, grey for the others; both fill
// the badge's frame.
GameObject* LevelBadge(GameObject* p_frame, const char* p_name, G p_face, G p_text, Text*& o_label) {
    // Both pills stretch over one frame, so they cover the same place and take any change in its
    // width together.
    Image* pill = boardui::SkinImage(p_frame, p_name, p_face, 32);
    pill->rectTransform().Stretch();
    o_label = boardui::SkinText(pill->gameObject(), "Label", "", 34, p_text, true);
    o_label->rectTransform().Stretch();
    return pill->gameObject();
}

// A fitter of a text's frame in its width; the height stays as built.
TextContainerSizeFitter* WidthFitter(RectTransform* p_frame, Text* p_label, float p_margin) {
    // The horizontal margins add space on both sides of the text. Vertical fitting is off, so the
    // height given by the builder stays.
    auto* fitter = p_frame->gameObject()->AddComponent<TextContainerSizeFitter>();
    fitter->_textContainerRectTransform = p_frame;
    fitter->_textLabel = p_label;
    fitter->_margins = {p_margin, 0, p_margin, 0};
    fitter->_fitVertically = false;
    return fitter;
}

// Builds one row and hands its changing parts to the DifficultyProgressInfoManager on the same
// object, which gets them through its fields. The texts for progress and level start empty, to be
// filled later.
DifficultyProgressInfoManager* BuildDifficultyButton(GameObject* p_group, const char* p_key,
                                                     E_SudokuDifficulty p_difficulty, float p_y,
                                                     std::function<void()> p_action) {
    Button* button =
        boardui::SkinButton(p_group, p_key, "", G::background_secondary, G::text_primary, 44, 48);
    ui::Place(button->gameObject(), {0.5f, 1}, {0, p_y}, {newgamemenu::kButtonWidth, 170});
    button->onClick.AddListener(std::move(p_action));
    GameObject* root = button->gameObject();
    auto* info = root->AddComponent<DifficultyProgressInfoManager>();
    info->difficulty = p_difficulty;
    Text* name = boardui::KeyText(root, "Name", p_key, 50, G::text_primary_dark, true);
    ui::Place(name->gameObject(), {0, 0.5f}, {50, 24}, {480, 70});
    name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    info->_difficultySkinModifier = boardui::SkinOf(name);
    info->_difficultySizeFitter = WidthFitter(&name->rectTransform(), name, 0);
    Image* track = boardui::SkinImage(root, "Track", G::grayscale_light, 9);
    ui::Place(track->gameObject(), {0, 0.5f}, {50, -36},
              {DifficultyProgressInfoManager::_PROGRESS_BAR_WIDTH, 18});
    Image* bar = boardui::SkinImage(track->gameObject(), "Bar", G::primary, 9);
    // The bar starts with no width, since both its anchors lie on the track's left edge, while its
    // height follows the track's.
    ui::SetRect(bar->gameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
    bar->rectTransform().SetPivot({0, 0.5f});  // the bar fills from the track's left end
    info->_progressBarRT = &bar->rectTransform();
    info->_progressionText = boardui::SkinText(root, "Progress", "", 32, G::grayscale_dark, false);
    ui::Place(info->_progressionText->gameObject(), {0, 0.5f}, {270, -36}, {200, 44});
    info->_progressionText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    // Pivoted at the button's right edge: the badge grows to the left.
    GameObject* level = ui::CreateObject(root, "Level");
    ui::Place(level, {1, 0.5f}, {-40, 0}, {170, 64});
    info->_badgeLevelObject =
        LevelBadge(level, "Badge", G::primary, G::dialog_background_primary, info->_badgeLeveltext);
    info->_grayLevelObject =
        LevelBadge(level, "GrayBadge", G::grayscale_light, G::grayscale_dark, info->_grayLeveltext);
    // The frame's width follows the coloured pill's label, with 28 on each side. The grey pill has
    // no fitter of its own and takes its width from this frame.
    info->_badgeLevelSizeFitter = WidthFitter(&level->rectTransform(), info->_badgeLeveltext, 28);
    return info;
}

}  // namespace

NewGameWithProgressScreenController* BuildNewGameWithProgressScreen(GameObject* p_parent) {
    // Lives until the function returns, so it spans both the adding of the components and the
    // setting of their fields.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "NewGameMenu", content);
    auto* screen = root->AddComponent<NewGameWithProgressScreenController>();
    screen->cachedScreenName = E_ScreenName::NewGameWithProgress;
    const newgamemenu::Frame frame =
        newgamemenu::BuildFrame(screen, root, content, NewGameWithProgressScreenController::_INITIAL_HEIGHT);
    NewGameButtonsManager* buttons = screen->_newGameButtons;
    screen->_normalDifficultiesGroupRT = &frame.difficulties->rectTransform();
    screen->_restartGroupButtonsObject = frame.restart;
    screen->_restartGroupButtonRT = &frame.restart->rectTransform();
    screen->_cancelButtonsGroup = frame.cancel;

    // Each difficulty twice, plain and with its progress, as the plain menu has them; this one shows the
    // buttons with progress (the opening's layout step hides the plain ones).
    float y = 0;
    for (const newgamemenu::Difficulty& choice : newgamemenu::Difficulties()) {
        // Both versions of a row get a copy of this closure, so they start the same game whichever
        // of them is active.
        const auto start = [buttons, h = choice.handler] { (buttons->*h)(); };
        // The formatted name is a temporary that lasts only until the end of this statement, so
        // the pointer passed here must not be kept beyond it.
        GameObject* plain = newgamemenu::BuildPlainButton(
            frame.difficulties, fmt::format("{}_plain", choice.key).c_str(), choice.key, y, start);
        plain->SetActive(false);
        screen->buttonsNormalList.push_back(plain);
        // Placed at the same y as the plain button, so only one of the two may be active at a
        // time. The lists filled below are what UpdateButtons() uses to switch them.
        DifficultyProgressInfoManager* info =
            BuildDifficultyButton(frame.difficulties, choice.key, choice.difficulty, y, start);
        screen->_difficultiesProgressInfoList.push_back(info);
        screen->buttonsWithProgressList.push_back(info->gameObject());
        y -= newgamemenu::kRowPitch;
    }

    // Above the four difficulties, in the room they make for it (the top of the first one's place).
    Button* simple =
        boardui::SkinButton(frame.column, "simple", "", G::background_secondary, G::text_primary, 44, 48);
    ui::Place(simple->gameObject(), {0.5f, 1}, {0, -44}, {newgamemenu::kButtonWidth, 170});
    Text* simpleName =
        boardui::KeyText(simple->gameObject(), "Name", "simple", 50, G::text_primary_dark, true);
    ui::SetRect(simpleName->gameObject(), {0, 0}, {1, 1}, {50, 0}, {-140, 0});
    simpleName->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    Image* grid = boardui::Icon(simple->gameObject(), "Icon", "grid_on", 64, G::grayscale_dark);
    ui::Place(grid->gameObject(), {1, 0.5f}, {-80, 0}, {64, 64});
    simple->onClick.AddListener([buttons] { buttons->ButtonSimple(); });
    screen->_simpleGroupButtonObject = simple->gameObject();
    // Starts hidden; UpdateButtons() shows it at an opening if the test group calls for it, and
    // moves the other rows down to make room.
    simple->gameObject()->SetActive(false);
    return screen;
}

}  // namespace gridlark

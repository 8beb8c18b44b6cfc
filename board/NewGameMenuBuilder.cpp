/*
 * Assembles the object tree that both new-game menus stand on and wires its buttons to one
 * NewGameButtonsManager, which is added to the menu's root. BuildFrame() fills the screen's shared
 * fields as it goes and returns the parts that the calling builder still has to fill or keep. The
 * difficulties group comes back empty; the caller walks Difficulties() and adds a row for each
 * entry. Positions are fixed numbers measured from the column's top, so a change to one row's size
 * or place has to be carried through the others.
 */
#include "board/NewGameMenuBuilder.h"

#include "board/NewGameButtonsManager.h"
#include "foundation/BoardUi.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/MultiTargetButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

namespace newgamemenu {

using namespace platform;
using G = E_SkinGroup;

// The list is built on the first call and lives until the program ends, so references to it and
// its entries stay valid. Its order is the order of the rows on screen.
const std::vector<Difficulty>& Difficulties() {
    static const std::vector<Difficulty> list = {
        {"easy", E_SudokuDifficulty::easy, &NewGameButtonsManager::ButtonEasy},
        {"medium", E_SudokuDifficulty::medium, &NewGameButtonsManager::ButtonMedium},
        {"hard", E_SudokuDifficulty::hard, &NewGameButtonsManager::ButtonHard},
        {"expert", E_SudokuDifficulty::expert, &NewGameButtonsManager::ButtonExpert}};
    return list;
}

// The skin button gets an empty caption, and the name is added as a separate text looked up by key
// and stretched over the whole button.
GameObject* BuildPlainButton(GameObject* p_group, const char* p_name, const char* p_key, float p_y,
                             std::function<void()> p_action) {
    Button* button =
        boardui::SkinButton(p_group, p_name, "", G::background_secondary, G::text_primary, 44, 48);
    ui::Place(button->gameObject(), {0.5f, 1}, {0, p_y}, {kButtonWidth, 170});
    button->onClick.AddListener(std::move(p_action));
    Text* name = boardui::KeyText(button->gameObject(), "Name", p_key, 50, G::text_primary_dark, true);
    name->rectTransform().Stretch();
    return button->gameObject();
}

namespace {

// The underlay cancels on a tap; it neither shrinks nor tints when pressed.
MultiTargetButtonConfigs* UnderlayButton(Image* p_underlay, std::function<void()> p_cancel) {
    GameObject* object = p_underlay->gameObject();
    auto* configs = object->AddComponent<MultiTargetButtonConfigs>();
    // The effect is set before the configs are handed to the button. The configs are also
    // returned, because PlayHide() later uses them to disable the underlay.
    configs->pressEffect = MultiTargetButtonConfigs::E_ButtonEffects::None;
    auto* button = object->AddComponent<MultiTargetButton>();
    button->targetConfigs = configs;
    button->onClick.AddListener(std::move(p_cancel));
    return configs;
}

}  // namespace

Frame BuildFrame(NewGameMenuScreen* p_screen, GameObject* p_root, GameObject* p_content, float p_collapsed) {
    Frame frame;
    frame.root = p_root;
    auto* buttons = p_root->AddComponent<NewGameButtonsManager>();
    p_screen->_newGameButtons = buttons;
    p_screen->screenObject = p_content;
    p_screen->screenType = E_ScreenType::Overlay;
    // One closure serves both the underlay and the menu's new-game button: while the menu is open,
    // pressing either closes the current screen. It holds the manager's pointer, which belongs to
    // the same root as the buttons.
    const auto cancel = [buttons] { buttons->ButtonCancel(); };

    Image* underlay = boardui::SkinImage(p_content, "Underlay", G::underlay);
    underlay->rectTransform().Stretch();
    underlay->SetRaycastTarget(true);
    p_screen->_underlayCanvasGroup = underlay->gameObject()->AddComponent<CanvasGroup>();
    p_screen->_underlayButtonConfigs = UnderlayButton(underlay, cancel);

    GameObject* menu = ui::CreateStretched(p_content, "Menu");
    p_screen->_newGameMenuCanvasGroup = menu->AddComponent<CanvasGroup>();
    frame.anchor = ui::CreateObject(menu, "Anchor");
    ui::Place(frame.anchor, {0.5f, 0.5f}, {0, 0}, {kButtonWidth, 180});
    p_screen->_menuAnchorRectTransform = &frame.anchor->rectTransform();

    // The column grows upwards from under the menu's own new-game button; its rows hang from its top.
    Image* column = boardui::SkinImage(frame.anchor, "Column", G::dialog_background_primary, 60);
    // Attached by its bottom edge, the column keeps its foot in place while its height changes, so
    // only the top edge moves.
    ui::Place(column->gameObject(), {0.5f, 0}, {0, kColumnBelowButton}, {kButtonWidth + 80, p_collapsed});
    column->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.35f), {0, -10}, 60);
    column->SetRaycastTarget(true);
    // The rows keep their full size while the column is collapsed; the mask cuts off whatever lies
    // outside the column until it has grown.
    column->gameObject()->AddComponent<RectMask>();
    p_screen->_buttonsGroupRectTransform = &column->rectTransform();
    frame.column = column->gameObject();

    frame.difficulties = ui::CreateObject(frame.column, "Difficulties");
    // The height holds four rows: three pitches of 184 plus one button of 170 make 722. With the
    // pivot in the middle, y -405 puts the group's top at -405 + 361 = -44 and its bottom at -766.
    ui::Place(frame.difficulties, {0.5f, 1}, {0, -405}, {kButtonWidth, 722});
    frame.difficulties->rectTransform().SetPivot({0.5f, 0.5f});

    Button* restart =
        boardui::SkinButton(frame.column, "Restart", "", G::background_secondary, G::text_primary, 44, 48);
    // With the pivot in the middle, the row reaches from -817 to -967, which leaves 51 below the
    // difficulties group.
    ui::Place(restart->gameObject(), {0.5f, 1}, {0, -892}, {kButtonWidth, 150});
    restart->rectTransform().SetPivot({0.5f, 0.5f});
    Image* again = boardui::Icon(restart->gameObject(), "Icon", "restart_alt", 64, G::primary);
    ui::Place(again->gameObject(), {0, 0.5f}, {50, 0}, {64, 64});
    Text* restartLabel =
        boardui::KeyText(restart->gameObject(), "Label", "restart_game", 48, G::text_primary, true);
    // The label begins 140 from the left edge to clear the icon, which starts at 50 and is 64
    // wide.
    ui::SetRect(restartLabel->gameObject(), {0, 0}, {1, 1}, {140, 0}, {-40, 0});
    restartLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    restart->onClick.AddListener([buttons] { buttons->ButtonRestart(); });
    frame.restart = restart->gameObject();

    Button* newGame = boardui::SkinButton(frame.anchor, "NewGameButton", "new_game", G::primary,
                                          G::dialog_background_primary, 60, 56);
    // The button fills the anchor, so moving, scaling or resizing the anchor carries the button
    // along.
    newGame->rectTransform().Stretch();
    newGame->onClick.AddListener(cancel);
    p_screen->_newGameButtonRectTransform = &newGame->rectTransform();
    Image* close = boardui::Icon(newGame->gameObject(), "Cancel", "close", 64, G::dialog_background_primary);
    ui::Place(close->gameObject(), {1, 0.5f}, {-60, 0}, {64, 64});
    frame.cancel = close->gameObject();
    return frame;
}

}  // namespace newgamemenu

}  // namespace gridlark

/*
 * Builds the whole play screen as a tree of objects and wires it up: each helper creates one
 * part's images, texts and buttons, adds the component that runs that part and fills its fields.
 * BuildGameScreen calls the helpers from top to bottom and stores what they return in one
 * GameScreenController. Apart from the boosters badge, button listeners pass taps to those
 * components, captured as plain pointers into the same tree. Alternatives, such as two grids or
 * several badges on one corner, are built side by side, and the choice is left to the component
 * that receives them. Creation order matters, because later siblings are drawn over earlier ones.
 */
#include "board/GameScreenBuilder.h"

#include <fmt/format.h>

#include "board/AutoCompleteButtonHelper.h"
#include "board/BoardEffectsBuilder.h"
#include "board/BoardInfoMistakesManager.h"
#include "board/BoardInfoScore.h"
#include "board/BoardInfoSudokuStreak.h"
#include "board/GameScreenController.h"
#include "board/LevelAnimator.h"
#include "board/LightningModeSwitch.h"
#include "board/MidgameInterstitialTrigger.h"
#include "board/PostGameMessageController.h"
#include "board/PreGameMessageController.h"
#include "board/SudokuActionButtonsManager.h"
#include "board/SudokuBoardBottomManager.h"
#include "board/SudokuBoardInfoManager.h"
#include "board/SudokuBoardPerimeterManager.h"
#include "board/SudokuNumberButtonsLayout.h"
#include "board/SudokuNumberConfirmation.h"
#include "board/SudokuNumberController.h"
#include "board/SudokuNumbersManager.h"
#include "board/SudokuSquareController.h"
#include "board/SudokuSquareNoteController.h"
#include "board/SudokuSquareQuorrelAnim.h"
#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/E_ItemType.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiFactory.h"
#include "services/ButtonStatusAd.h"
#include "services/RaForBoostersSO.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using namespace platform;
using boardui::Icon;
using boardui::KeyText;
using boardui::SkinCircle;
using boardui::SkinImage;
using boardui::SkinText;
using G = E_SkinGroup;

// The play area is laid out at this width and scaled to the screen.
constexpr float kDesign = 1220;
// The padding lies between the card's edge and the outer cells. The box gap replaces the cell gap
// where two boxes meet and is not added to it, so crossing a box border costs 12 units, not 16.
constexpr float kBoardPadding = 14, kCellGap = 4, kBoxGap = 12;
// The bar under the board (completion button and lightning switch).
constexpr float kBottomBarHeight = 90;

// Gives a plain colour value, read from the skin at the moment of the call, with the group's own
// alpha replaced by p_alpha.
Color ShadowOf(G p_group, float p_alpha) { return boardui::SkinColor(p_group).WithAlpha(p_alpha); }

// ---- Cells ----

SudokuSquareController* BuildCell(GameObject* p_board, Vector2 p_position, float p_size) {
    // The corner radius is a share of the cell's size, so cells of both grids look alike: about 14
    // units on a 127-unit cell and about 21 on a 194-unit one.
    Image* background = SkinImage(p_board, "Cell", G::board_primary, p_size * 0.11f);
    background->SetRaycastTarget(true);
    ui::Place(background->gameObject(), {0, 1}, p_position, {p_size, p_size});
    // p_position names the cell's top left corner, but with the pivot in the middle the position
    // has to name the middle. So it moves half a cell to the right and half a cell down, down
    // being negative. The first cell of the 9x9 grid goes from (14, -14) to about (77.6, -77.6).
    background->rectTransform().SetPivot({0.5f, 0.5f});
    background->rectTransform().SetAnchoredPosition({p_position.x + p_size / 2, p_position.y - p_size / 2});
    GameObject* cellObject = background->gameObject();
    auto* cell = cellObject->AddComponent<SudokuSquareController>();
    cell->_backgroundSkinModifier = boardui::SkinOf(background);
    cell->_squareRectTransform = &background->rectTransform();

    // What the cell shows hangs under this one child, separate from the background, so the
    // controller can act on the content through _squareObject while the background and its touch
    // area stay in place.
    GameObject* content = ui::CreateStretched(cellObject, "Content");
    cell->_squareObject = content;

    // The shape-morph highlight sits under the number.
    GameObject* pivot = ui::CreateStretched(content, "Quorrel");
    // The component sits on the cell itself while its shapes sit under the pivot, whose canvas
    // group covers the five of them together but leaves the notes and the number alone.
    auto* quorrel = cellObject->AddComponent<SudokuSquareQuorrelAnim>();
    quorrel->_pivotRectTransform = &pivot->rectTransform();
    quorrel->_canvasGroup = pivot->AddComponent<CanvasGroup>();
    const auto shape = [&](const char* p_name, float p_radius, bool p_circle) {
        Image* image = SkinImage(pivot, p_name, G::primary, p_radius);
        if (p_circle) image->SetCircle();
        image->rectTransform().Stretch();
        return image->gameObject();
    };
    // Five outlines of the same full-cell size, from circle to sharp box. The rounded radii are
    // given for a cell of 127 units, about the 9x9 cell size, and scale with the cell: on a
    // 194-unit cell 36 becomes about 55, 24 about 37 and 12 about 18.
    quorrel->_circleObject = shape("Circle", 0, true);
    quorrel->_boxRoundedObject_36 = shape("Box36", 36 * p_size / 127, false);
    quorrel->_boxRoundedObject_24 = shape("Box24", 24 * p_size / 127, false);
    quorrel->_boxRoundedObject_12 = shape("Box12", 12 * p_size / 127, false);
    quorrel->_boxObject = shape("Box", 0, false);

    GameObject* notes = ui::CreateStretched(content, "Notes");
    // A margin of 4 units on each side is taken off before the rest is split into three columns
    // and three rows, which gives about 39.7 units per note on a 127-unit cell and 62 on a
    // 194-unit one.
    const float noteCell = (p_size - 8) / 3;
    // Nine notes are made for the cells of the 6x6 grid too, so the note list has no empty entries
    // whichever grid the cell belongs to.
    for (int digit = 1; digit <= 9; ++digit) {
        Text* label = SkinText(notes, fmt::format("Note_{}", digit), std::to_string(digit), p_size * 0.27f,
                               G::board_text_note);
        // The digit is turned into a zero-based index that serves both as list position and as
        // place in the 3x3 layout: remainder for the column, whole division for the row. Digit 6
        // has index 5, so column 2 and row 1, the right end of the middle row.
        const int i = digit - 1;
        ui::Place(label->gameObject(), {0, 1},
                  {4 + noteCell * (i % 3) + noteCell / 2, -4 - noteCell * (i / 3) - noteCell / 2},
                  {noteCell, noteCell});
        // The position passed above already names the note's middle, so unlike the cell's
        // background it needs no correction after the pivot moves there.
        label->rectTransform().SetPivot({0.5f, 0.5f});
        auto* note = label->gameObject()->AddComponent<SudokuSquareNoteController>();
        note->_valueLabel = label;
        note->_canvasGroup = label->gameObject()->AddComponent<CanvasGroup>();
        note->_skinModifier = boardui::SkinOf(label);
        // Notes start invisible through their alpha rather than by being switched off, so the
        // label keeps its digit and only the alpha has to change to show it.
        note->_canvasGroup->SetAlpha(0);
        cell->_noteNumbersList[static_cast<size_t>(i)] = note;
    }

    // Created after the highlight and the notes, so the number is drawn over both. It starts as an
    // empty text.
    Text* value = SkinText(content, "Number", "", p_size * 0.6f, G::board_text, false);
    value->rectTransform().Stretch();
    cell->_valueLabel = value;
    cell->_valueRectTransform = &value->rectTransform();
    cell->_valueCanvasGroup = value->gameObject()->AddComponent<CanvasGroup>();
    cell->_valueSkinModifier = boardui::SkinOf(value);
    // The highlight and the cell controller hold the same skin modifier of the number, so both can
    // change its colour, and whichever sets it last wins.
    quorrel->_textSkin = cell->_valueSkinModifier;
    cell->_quorrelAnim = quorrel;
    return cell;
}

// The board's three border looks, under both grids: the border's own colour, a darker one, and a darker
// one that reaches further out.
SudokuBoardPerimeterManager* BuildBorderLooks(GameObject* p_board) {
    // Must run before the grids are built, since a border made later would be drawn over the
    // cells. No look is hidden here; which of them shows is up to the perimeter component.
    auto* perimeter = p_board->AddComponent<SudokuBoardPerimeterManager>();
    const auto look = [&](const char* p_name, G p_group, float p_outset) {
        // The corner radius grows by the same amount as the outline, which keeps the wider
        // border's corners concentric with the normal one: 40 units at outset 0 and 50 at outset
        // 10.
        Image* image = SkinImage(p_board, p_name, p_group, 40 + p_outset);
        ui::SetRect(image->gameObject(), {0, 0}, {1, 1}, {-p_outset, -p_outset}, {p_outset, p_outset});
        image->SetShadow(ShadowOf(G::board_border_primary_darker, 0.35f), {0, -10}, 40);
        return image->gameObject();
    };
    perimeter->_controlObject = look("BorderControl", G::board_border_primary, 0);
    perimeter->_darkerObject = look("BorderDarker", G::board_border_primary_darker, 0);
    perimeter->_bolderObject = look("BorderBolder", G::board_border_primary_darker, 10);
    return perimeter;
}

// The board card and its cells in row order (row 0 at the top, column 0 at the left).
GameObject* BuildBoardGrid(GameObject* p_parent, const char* p_name, Vector2Int p_size, Vector2Int p_box,
                           std::vector<SudokuSquareController*>& o_cells) {
    Image* card = ui::CreateImage(p_parent, p_name, Color::Clear());
    card->rectTransform().Stretch();
    // Counts the wide gaps across the board, one fewer than the boxes in a row: 9 / 3 - 1 = 2 and
    // 6 / 3 - 1 = 1. The grid's width has to be a whole multiple of the box's width for this to
    // hold.
    const int boxGapsX = p_size.x / p_box.x - 1;
    // The cell size is what remains of the width after padding and gaps, shared among the columns.
    // For 9x9 that is (1220 - 28 - 2 * 12 - 6 * 4) / 9, about 127.1; for 6x6 it is (1220 - 28 - 12
    // - 4 * 4) / 6 = 194. The height is not considered, so cells are square.
    const float cell =
        (kDesign - 2 * kBoardPadding - boxGapsX * kBoxGap - (p_size.x - 1 - boxGapsX) * kCellGap) /
        static_cast<float>(p_size.x);
    // Cells are appended to o_cells row by row, so in a list that was empty before the call a
    // cell's index is y * p_size.x + x: row 2, column 4 of the 9x9 grid is entry 22. Swapping the
    // loops would break that order.
    for (int y = 0; y < p_size.y; ++y) {
        for (int x = 0; x < p_size.x; ++x) {
            // Each step adds a cell and a narrow gap, and each box border already crossed adds the
            // 8 units by which the wide gap exceeds the narrow one. x / p_box.x is a whole
            // division on purpose: column 5 of the 9x9 grid has crossed one border. The last
            // column starts at about 1078.9 and ends at 1206, which leaves the 14 units of padding
            // on the right.
            const float left = kBoardPadding + x * (cell + kCellGap) + (x / p_box.x) * (kBoxGap - kCellGap);
            const float top = kBoardPadding + y * (cell + kCellGap) + (y / p_box.y) * (kBoxGap - kCellGap);
            // The row offset is negated because positions are measured from the card's top left
            // corner with y growing upwards.
            o_cells.push_back(BuildCell(card->gameObject(), {left, -top}, cell));
        }
    }
    return card->gameObject();
}

// ---- Number pads ----

// The held button's number, large on a bubble just above the button and as wide as it (so it never
// covers a neighbour); it takes no touches.
GameObject* BuildNumberPreview(GameObject* p_button, int p_number) {
    Image* bubble = SkinImage(p_button, "Preview", G::primary, 30);
    // Anchored to both ends of the button's top edge, so the width follows the button. The offsets
    // put the bubble's lower edge 16 units above the button and make it 180 units high.
    ui::SetRect(bubble->gameObject(), {0, 1}, {1, 1}, {0, 16}, {0, 196});
    bubble->SetShadow(ShadowOf(G::board_border_primary_darker, 0.35f), {0, -8}, 30);
    Text* value = SkinText(bubble->gameObject(), "Value", std::to_string(p_number), 120,
                           G::dialog_background_primary, true);
    value->rectTransform().Stretch();
    return bubble->gameObject();
}

// p_x is the middle of the button, measured from the pad's left edge. What the player normally
// sees goes under Main; the checkmark and the held-number preview are siblings of Main, so fading
// Main's canvas group does not fade them.
SudokuNumberController* BuildNumberButton(GameObject* p_pad, int p_number, float p_width, float p_x) {
    GameObject* root = ui::CreateObject(p_pad, fmt::format("Number_{}", p_number));
    ui::Place(root, {0, 0.5f}, {p_x, 0}, {p_width, 170});
    // The pivot moves to the middle after the first placement, so the position is set again to
    // make p_x name the button's middle.
    root->rectTransform().SetPivot({0.5f, 0.5f});
    root->rectTransform().SetAnchoredPosition({p_x, 0});
    auto* number = root->AddComponent<SudokuNumberController>();
    number->_number = p_number;
    GameObject* main = ui::CreateStretched(root, "Main");
    number->_mainGroup = main;
    number->_mainCanvasGroup = main->AddComponent<CanvasGroup>();
    Image* face = SkinImage(main, "Face", G::dialog_background_primary, 30);
    face->rectTransform().Stretch();
    face->SetRaycastTarget(true);
    // The shadow belongs to the face image, so this field points to the image itself. The two
    // colours below differ only in alpha, 0.22 and 0.5, and are worked out once here; the face
    // starts with the lighter one.
    number->_buttonShadow = face;
    number->_normalShadowColor = ShadowOf(G::board_border_primary_darker, 0.22f);
    number->_darkerShadowColor = ShadowOf(G::board_border_primary_darker, 0.5f);
    face->SetShadow(number->_normalShadowColor, {0, -6}, 24);
    // A clear image that adds nothing to the picture; its rectangle covers the whole button and is
    // what the controller receives as the button's area.
    Image* zone = ui::CreateImage(main, "TouchZone", Color::Clear());
    zone->rectTransform().Stretch();
    number->_buttonRectTransform = &zone->rectTransform();
    Text* label = SkinText(main, "Value", std::to_string(p_number), 92, G::board_action_number, true);
    // The number's rectangle leaves out the lowest 30 units, which puts its middle 15 units above
    // the button's and makes room for the counter, a strip from 10 to 50 units above the bottom
    // edge.
    ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {0, 30}, {0, 0});
    number->_numberLabelList.push_back(label);
    number->_numberRectTransform = &label->rectTransform();
    number->_numberSkinModifier = boardui::SkinOf(label);
    Text* counter = SkinText(main, "Counter", "", 30, G::grayscale, false);
    ui::SetRect(counter->gameObject(), {0, 0}, {1, 0}, {0, 10}, {0, 50});
    number->_counterLabelList.push_back(counter);
    number->_counterLabelSkinModifier = boardui::SkinOf(counter);
    GameObject* check = ui::CreateStretched(root, "Checkmark");
    Image* checkIcon = Icon(check, "Icon", "check_circle", 72, G::grayscale);
    checkIcon->rectTransform().SetAnchoredPosition({0, 0});
    number->_checkmarkGroup = check;
    number->_checkmarkImage = checkIcon;
    // These three hold skin groups rather than finished colours, unlike the shadow colours above,
    // so the checkmark's colour is looked up through the skin when it is applied.
    number->_checkmarkDarkGreyColor = G::grayscale_dark;
    number->_checkmarkLightGreyColor = G::grayscale;
    number->_checkmarkBlueColor = G::primary;
    auto* button = root->AddComponent<Button>();
    button->SetTargetGraphic(face);
    // The captured controller sits on the same object as the button, so the pointer stays valid as
    // long as the button can be tapped.
    button->onClick.AddListener([number] { number->ButtonTouchedNumber(); });
    root->AddComponent<SudokuNumberConfirmation>()->numberConfirmationObject =
        BuildNumberPreview(root, p_number);
    return number;
}

// Creates the pad for the digits 1 to p_count, with its own manager, and returns the pad while the
// manager comes back through o_manager. The manager's list is in digit order, so digit n is at
// index n - 1.
GameObject* BuildNumberPad(GameObject* p_parent, const char* p_name, int p_count,
                           SudokuNumbersManager*& o_manager) {
    GameObject* pad = ui::CreateStretched(p_parent, p_name);
    auto* manager = pad->AddComponent<SudokuNumbersManager>();
    auto* layout = pad->AddComponent<SudokuNumberButtonsLayout>();
    // Only the nine-digit pad's manager receives the layout; for the six-digit pad the field is
    // null, and code that reads it has to allow for that. The layout component and its button list
    // are filled in both cases.
    manager->_numberButtonsLayout = p_count == 9 ? layout : nullptr;
    // The six-digit pad has fixed measures that fill the design width exactly: 6 * 190 + 5 * 16 =
    // 1220. A change to one of these numbers needs a matching change to the other.
    const float width = p_count == 9 ? SudokuNumberButtonsLayout::CORE_BUTTON_WIDTH : 190;
    const float spacing = p_count == 9 ? SudokuNumberButtonsLayout::CORE_SPACING : 16;
    for (int n = 1; n <= p_count; ++n) {
        // The first button's middle lies half a width from the left edge and each further one a
        // width and a gap on. In the six-digit pad digit 1 is at 95 and digit 6 at 95 + 5 * 206 =
        // 1125, so its right edge meets 1220.
        SudokuNumberController* button =
            BuildNumberButton(pad, n, width, width / 2 + (width + spacing) * static_cast<float>(n - 1));
        manager->_numberButtonsList.push_back(button);
        layout->_buttonsList.push_back(&button->rectTransform());
    }
    o_manager = manager;
    return pad;
}

// ---- Action bar ----

struct ActionButton {
    // The root carries the Button component, so listeners are added there, and switching it off
    // removes the whole button with its caption. The circle is only the round face, to which
    // badges and marks are attached.
    GameObject* root;
    GameObject* circle;
};

// Creates one button of the bar without a listener; BuildActionBar binds the action afterwards.
// Captions are added to the manager's list in the order of the calls, so reordering the calls
// reorders that list.
ActionButton BuildActionButton(GameObject* p_bar, const char* p_name, const char* p_glyph, const char* p_key,
                               SudokuActionButtonsManager* p_manager) {
    Image* hit = ui::CreateImage(p_bar, p_name, Color::Clear());
    // Only the size is given here, not a position along the bar.
    hit->rectTransform().SetSizeDelta({176, 190});
    auto* button = hit->gameObject()->AddComponent<Button>();
    Image* circle = SkinCircle(hit->gameObject(), "Circle", G::background_secondary);
    ui::Place(circle->gameObject(), {0.5f, 1}, {0, -8}, {124, 124});
    // The button sits on the clear rectangle but its target graphic is the circle, since a change
    // of look on a clear image could not be seen.
    button->SetTargetGraphic(circle);
    Icon(circle->gameObject(), "Icon", p_glyph, 66, G::board_action_button);
    Text* caption = KeyText(hit->gameObject(), "Caption", p_key, 32, G::board_action_button, true);
    ui::Place(caption->gameObject(), {0.5f, 0}, {0, 22}, {176, 44});
    p_manager->_buttonsTextTransformList.push_back(&caption->rectTransform());
    return {hit->gameObject(), circle->gameObject()};
}

// Hands back two things: the badge object, for showing or hiding it, and through o_label the text
// for the amount, which stays empty until someone writes to it. The count, coin and ad badges
// share the circle's top right corner, so two shown at once would overlap.
GameObject* CountBadge(GameObject* p_circle, Text*& o_label) {
    Image* badge = SkinCircle(p_circle, "Amount", G::primary);
    ui::Place(badge->gameObject(), {1, 1}, {-4, -4}, {52, 52});
    o_label = SkinText(badge->gameObject(), "Value", "", 30, G::dialog_background_primary, true);
    o_label->rectTransform().Stretch();
    return badge->gameObject();
}

// The price is written once when the screen is built; the label is not handed out, so the caller
// can only show or hide the pill as a whole.
GameObject* CoinBadge(GameObject* p_circle, int p_price) {
    Image* pill = SkinImage(p_circle, "Coins", G::dialog_background_primary, 22);
    pill->SetShadow(ShadowOf(G::board_border_primary_darker, 0.3f), {0, -3}, 10);
    ui::Place(pill->gameObject(), {1, 1}, {12, 0}, {100, 44});
    // The coin at the pill's left end and the price beside it, clear of each other.
    Image* coin = Icon(pill->gameObject(), "Coin", "monetization_on", 32, G::text_shop_offer);
    // The coin takes the units from 8 to 40 of the pill's 100, and the price the units from 42 to
    // 94, so a price wider than 52 units would no longer fit between them.
    ui::Place(coin->gameObject(), {0, 0.5f}, {8, 0}, {32, 32});
    Text* price = SkinText(pill->gameObject(), "Price", std::to_string(p_price), 26, G::text_primary, true);
    ui::SetRect(price->gameObject(), {0, 0}, {1, 1}, {42, 0}, {-6, 0});
    return pill->gameObject();
}

// Takes the same corner and size as the count badge, so one can stand in for the other without
// moving anything.
GameObject* AdBadge(GameObject* p_circle) {
    Image* badge = SkinCircle(p_circle, "Ad", G::success);
    ui::Place(badge->gameObject(), {1, 1}, {-4, -4}, {52, 52});
    Icon(badge->gameObject(), "Play", "play_arrow", 38, G::dialog_background_primary);
    return badge->gameObject();
}

// The way to the boosters offer: a "+" at the button's other corner, where the game has the offer.
void BoostersOfferBadge(GameObject* p_circle, E_ItemType p_booster) {
    // Without a catalogue entry for the offer's screen no badge is made at all, so there is no
    // button that would lead nowhere.
    if (!ScreenCatalog::Find(E_ScreenName::RaForBoosters)) return;
    Image* badge = SkinCircle(p_circle, "MoreBoosters", G::text_shop_offer);
    ui::Place(badge->gameObject(), {0, 1}, {4, -4}, {52, 52});
    Icon(badge->gameObject(), "Plus", "add", 40, G::dialog_background_primary);
    // The badge lies on top of the booster's own button and has to catch the tap itself, so that
    // tapping the plus opens the offer instead of using the booster.
    badge->SetRaycastTarget(true);
    auto* button = badge->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(badge);
    // The listener keeps only the booster's type and asks DataManager for the offer at the moment
    // of the tap.
    button->onClick.AddListener(
        [p_booster] { DataManager::RaForBoosters()->OpenBoosterScreen(static_cast<int32_t>(p_booster)); });
}

// A pill with a fixed word for a button's on or off state. Both states are separate objects in the
// same spot, so exactly one of the pair should be active at a time.
GameObject* Mark(GameObject* p_circle, const char* p_name, const char* p_text, G p_face) {
    Image* pill = SkinImage(p_circle, p_name, p_face, 20);
    ui::Place(pill->gameObject(), {1, 1}, {14, 0}, {78, 40});
    Text* label = SkinText(pill->gameObject(), "Label", p_text, 24, G::dialog_background_primary, true);
    label->rectTransform().Stretch();
    return pill->gameObject();
}

// Builds the seven action buttons and hands the manager every badge and mark it has to switch. No
// badge is hidden here, so the manager has to set their states before the bar looks right.
SudokuActionButtonsManager* BuildActionBar(GameObject* p_group, GameScreenController* p_screen) {
    GameObject* bar = ui::CreateStretched(p_group, "ActionBar");
    auto* manager = bar->AddComponent<SudokuActionButtonsManager>();
    manager->_gameScreen = p_screen;
    // Expects a root returned by BuildActionButton: the Button component is looked up and used
    // without a check, so another object would crash here.
    const auto bind = [](GameObject* p_root, std::function<void()> p_action) {
        p_root->GetComponent<Button>()->onClick.AddListener(std::move(p_action));
    };

    ActionButton undo = BuildActionButton(bar, "Undo", "undo", "undo", manager);
    bind(undo.root, [manager] { manager->UndoButton(); });
    ActionButton erase = BuildActionButton(bar, "Erase", "backspace", "erase", manager);
    bind(erase.root, [manager] { manager->EraseButton(); });
    ActionButton notes = BuildActionButton(bar, "Notes", "edit", "notes", manager);
    bind(notes.root, [manager] { manager->NotesButton(); });
    manager->notesOnObject = Mark(notes.circle, "On", "ON", G::primary);
    manager->notesOffObject = Mark(notes.circle, "Off", "OFF", G::grayscale);

    ActionButton magic = BuildActionButton(bar, "MagicNotes", "auto_fix_high", "magic_notes", manager);
    bind(magic.root, [manager] { manager->ButtonMagicNotes(); });
    // The manager receives this button's root as well, so it can remove the whole button. The same
    // goes for the two bomb buttons, but not for undo, erase, notes and hint.
    manager->_magicNotesGroupObject = magic.root;
    manager->_magicNotesAmountObject = CountBadge(magic.circle, manager->_magicNotesAmountLabel);
    manager->_magicNotesCoinsObject = CoinBadge(magic.circle, UserInventorySO::MAGIC_NOTE_COIN_COST);
    manager->_magicNotesAdsObject = AdBadge(magic.circle);
    manager->_magicNotesOnObject = Mark(magic.circle, "On", "ON", G::primary);
    manager->_magicNotesOffObject = Mark(magic.circle, "Off", "OFF", G::grayscale);

    ActionButton hint = BuildActionButton(bar, "Hint", "lightbulb", "hint", manager);
    bind(hint.root, [manager] { manager->HintsButton(); });
    manager->hintsAmountObject = CountBadge(hint.circle, manager->hintsAmountLabel);
    manager->hintsCoinsObject = CoinBadge(hint.circle, UserInventorySO::HINTS_COIN_COST);
    manager->hintsAdsObject = AdBadge(hint.circle);
    BoostersOfferBadge(hint.circle, E_ItemType::hint);

    ActionButton bomb = BuildActionButton(bar, "Bomb", "flare", "bomb", manager);
    bind(bomb.root, [manager] { manager->BombButton(); });
    manager->bombsGroupObject = bomb.root;
    manager->bombsAmountObject = CountBadge(bomb.circle, manager->bombsAmountLabel);
    manager->bombsCoinsObject = CoinBadge(bomb.circle, UserInventorySO::BOMBS_COIN_COST);
    manager->bombsAdsObject = AdBadge(bomb.circle);
    BoostersOfferBadge(bomb.circle, E_ItemType::bomb);

    // This button gets no count, price or ad badge; the manager can only show or hide it as a
    // whole.
    ActionButton mega = BuildActionButton(bar, "MegaBomb", "whatshot", "mega_bomb", manager);
    bind(mega.root, [manager] { manager->MegaBombButton(); });
    manager->megaBombObject = mega.root;

    // A child of the group, not of the bar, and made after the bar, so it is drawn over the
    // buttons. As a raycast target it also keeps taps from reaching them while it shows.
    Image* loader = SkinImage(p_group, "AdLoader", G::underlay, 40);
    loader->SetRaycastTarget(true);
    loader->rectTransform().Stretch();
    Icon(loader->gameObject(), "Wait", "hourglass_top", 90, G::dialog_background_primary);
    manager->_loaderAdGroup = loader->gameObject();
    // The wait covers the bar until a video can be shown again, or gives up with the no-video pop-up.
    manager->_adStatus = manager->gameObject()->AddComponent<ButtonStatusAd>();
    // The status component sits on the bar and only points to the loader, so switching the loader
    // off does not switch off the component that controls it.
    manager->_adStatus->_loaderGroup = manager->_loaderAdGroup;
    manager->_adStatus->_keepChecking = false;

    return manager;
}

// ---- Info bar ----

GameObject* InfoBox(GameObject* p_bar, const char* p_name, float p_x) {
    // Every box is 280 units wide with p_x as its middle, measured from the middle of the bar:
    // -360 gives a box from -500 to -220, inside a bar that reaches from -520 to 520.
    GameObject* box = ui::CreateObject(p_bar, p_name);
    ui::Place(box, {0.5f, 0.5f}, {p_x, 0}, {280, 90});
    return box;
}

// Builds the bar under p_parent, but the big play button under p_boardGroup. The board has to be
// in that group already, or it would be drawn over the play button.
SudokuBoardInfoManager* BuildInfoBar(GameObject* p_parent, GameObject* p_boardGroup) {
    GameObject* bar = ui::CreateObject(p_parent, "InfoBar");
    ui::Place(bar, {0.5f, 1}, {0, -210}, {1040, 80});
    auto* info = bar->AddComponent<SudokuBoardInfoManager>();

    GameObject* difficulty = InfoBox(bar, "Difficulty", -360);
    info->_difficultyGroup = difficulty;
    info->_difficultyLabel = SkinText(difficulty, "Label", "", 42, G::text_primary, true);
    info->_difficultyLabel->rectTransform().Stretch();
    info->_difficultyLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);

    GameObject* experience = InfoBox(bar, "Experience", -150);
    info->_experienceGroup = experience;
    info->_experienceGroupRect = &experience->rectTransform();
    Image* star = Icon(experience, "Star", "star", 44, G::text_shop_offer);
    ui::Place(star->gameObject(), {0.5f, 0.5f}, {-50, 0}, {44, 44});
    info->_experienceText = SkinText(experience, "Value", "0", 38, G::text_primary, true);
    ui::Place(info->_experienceText->gameObject(), {0.5f, 0.5f}, {30, 0}, {120, 60});
    info->_experienceText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    Image* tooltip = SkinImage(experience, "BonusTooltip", G::success, 24);
    ui::Place(tooltip->gameObject(), {0.5f, 0.5f}, {0, -70}, {240, 50});
    info->_bonusExperienceTooltip = &tooltip->rectTransform();
    info->_bonusExperienceLabel =
        SkinText(tooltip->gameObject(), "Value", "", 28, G::dialog_background_primary, true);
    info->_bonusExperienceLabel->rectTransform().Stretch();

    GameObject* mistakes = InfoBox(bar, "Mistakes", 150);
    info->_mistakesGroup = mistakes;
    info->_mistakesGroupRect = &mistakes->rectTransform();
    auto* looks = mistakes->AddComponent<BoardInfoMistakesManager>();
    info->_mistakesManager = looks;
    // The game data is dereferenced further down to get the score system, so DataManager must be
    // able to supply it before the screen is built.
    SudokuGameSO* game = DataManager::GameData();
    // The mistakes box holds three complete looks: a text, a heart with a counter, and three
    // hearts. Each has its own group and component reading the same game data, so the manager can
    // show one group without touching the others.
    GameObject* control = ui::CreateStretched(mistakes, "Control");
    looks->_controlGroup = control;
    looks->_mistakesControl = control->AddComponent<BoardInfoMistakesControl>();
    looks->_mistakesControl->_gameData = game;
    looks->_mistakesControl->_mistakesLabel =
        SkinText(control, "Label", "", 38, G::text_primary_light, false);
    looks->_mistakesControl->_mistakesLabel->rectTransform().Stretch();
    GameObject* counter = ui::CreateStretched(mistakes, "HeartsCounter");
    looks->_heartsCounterGroup = counter;
    looks->_mistakesHeartsCounter = counter->AddComponent<BoardInfoMistakesHeartsCounter>();
    GameObject* counterPivot = ui::CreateObject(counter, "Pivot");
    ui::Place(counterPivot, {0.5f, 0.5f}, {0, 0}, {120, 80});
    looks->_mistakesHeartsCounter->_groupPivot = &counterPivot->rectTransform();
    looks->_mistakesHeartsCounter->_gameData = game;
    Icon(counterPivot, "Heart", "favorite", 60, G::error);
    // Made after the heart in the same pivot, so the text is drawn on top of it.
    looks->_mistakesHeartsCounter->_mistakesLabel =
        SkinText(counterPivot, "Label", "", 28, G::dialog_background_primary, true);
    looks->_mistakesHeartsCounter->_mistakesLabel->rectTransform().Stretch();
    GameObject* three = ui::CreateStretched(mistakes, "ThreeHearts");
    looks->_threeHeartsGroup = three;
    looks->_mistakesThreeHearts = three->AddComponent<BoardInfoMistakesThreeHearts>();
    GameObject* threePivot = ui::CreateObject(three, "Pivot");
    ui::Place(threePivot, {0.5f, 0.5f}, {0, 0}, {180, 60});
    looks->_mistakesThreeHearts->_groupPivot = &threePivot->rectTransform();
    looks->_mistakesThreeHearts->_gameData = game;
    for (int i = 0; i < 3; ++i) {
        Image* heart = Icon(threePivot, fmt::format("Heart_{}", i), "favorite", 50, G::error);
        // The hearts' middles lie at -55, 0 and 55, which leaves 5 units between hearts of 50.
        // List index 0 is the leftmost.
        heart->rectTransform().SetAnchoredPosition({-55.0f + 55.0f * static_cast<float>(i), 0});
        looks->_mistakesThreeHearts->_heartsList[static_cast<size_t>(i)] = heart->gameObject();
    }

    GameObject* timer = InfoBox(bar, "Timer", 360);
    info->_timerGroup = timer;
    GameObject* timerText = ui::CreateObject(timer, "Text");
    // The text spans -110 to 50 and the round button 64 to 136, both measured from the box's
    // middle, so a wider text would run into the button.
    ui::Place(timerText, {0.5f, 0.5f}, {-30, 0}, {160, 60});
    info->_timerTextGroup = timerText;
    info->_timerText = SkinText(timerText, "Value", "00:00", 40, G::text_primary, true);
    info->_timerText->rectTransform().Stretch();
    info->_timerText->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    info->_timerTextRect = &info->_timerText->rectTransform();
    Image* playPause = SkinCircle(timer, "PlayPause", G::background_secondary);
    playPause->SetRaycastTarget(true);
    ui::Place(playPause->gameObject(), {0.5f, 0.5f}, {100, 0}, {72, 72});
    info->_playPauseGroup = playPause->gameObject();
    // Play and pause icons lie on the same spot in the circle, so only one of them should be
    // active; the info manager holds both to swap them.
    info->_timerPlayIcon =
        Icon(playPause->gameObject(), "Play", "play_arrow", 46, G::board_action_button)->gameObject();
    info->_timerPauseIcon =
        Icon(playPause->gameObject(), "Pause", "pause", 46, G::board_action_button)->gameObject();
    auto* playPauseButton = playPause->gameObject()->AddComponent<Button>();
    playPauseButton->SetTargetGraphic(playPause);
    playPauseButton->onClick.AddListener([info] { info->PlayPauseButton(); });

    GameObject* score = InfoBox(bar, "Score", -360);
    // The box starts out in the bar's main row like the others; position and size are then
    // overwritten to make it a thin line under the difficulty. The streak box gets the same
    // treatment under the timer.
    score->rectTransform().SetAnchoredPosition({-360, -56});
    score->rectTransform().SetSizeDelta({280, 40});
    auto* scoreBox = score->AddComponent<BoardInfoScore>();
    scoreBox->_groupObject = score;
    scoreBox->_scoreSystem = game->ScoreSystem();
    scoreBox->_scoreValueText = SkinText(score, "Value", "", 30, G::text_primary_light, false);
    scoreBox->_scoreValueText->rectTransform().Stretch();
    scoreBox->_scoreValueText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    info->_scoreManager = scoreBox;
    GameObject* streak = InfoBox(bar, "Streak", 360);
    streak->rectTransform().SetAnchoredPosition({360, -56});
    streak->rectTransform().SetSizeDelta({280, 40});
    auto* streakBox = streak->AddComponent<BoardInfoSudokuStreak>();
    streakBox->_groupObject = streak;
    streakBox->_sudokuStreak = DataManager::SudokuStreakCounter();
    streakBox->_streakValueText = SkinText(streak, "Value", "", 30, G::text_primary_light, false);
    streakBox->_streakValueText->rectTransform().Stretch();
    streakBox->_streakValueText->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    info->_sudokuStreakManager = streakBox;

    // The big play button over the hidden board while paused: beside the board, not inside it, as the
    // pause switches off the touches of the board's canvas group.
    GameObject* play = ui::CreateStretched(p_boardGroup, "BoardPlay");
    info->_boardPlayButton = play;
    info->_boardPlayCanvasGroup = play->AddComponent<CanvasGroup>();
    Image* playCircle = SkinCircle(play, "Circle", G::primary);
    playCircle->SetRaycastTarget(true);
    ui::Place(playCircle->gameObject(), {0.5f, 0.5f}, {0, 0}, {260, 260});
    playCircle->SetShadow(ShadowOf(G::primary, 0.4f), {0, -10}, 40);
    Icon(playCircle->gameObject(), "Icon", "play_arrow", 180, G::dialog_background_primary);
    auto* playButton = playCircle->gameObject()->AddComponent<Button>();
    playButton->SetTargetGraphic(playCircle);
    // Calls the same method as the small button in the bar, so that method alone decides between
    // pausing and resuming.
    playButton->onClick.AddListener([info] { info->PlayPauseButton(); });
    // Starts hidden, as it would otherwise cover the board from the first moment.
    play->SetActive(false);
    return info;
}

// The message after a solved board, over the board's lower half.
PostGameMessageController* BuildPostGameMessage(GameObject* p_board) {
    // The message is a child of the board, so whatever is done to the board's scale or canvas
    // group applies to it too.
    GameObject* group = ui::CreateObject(p_board, "PostGameMessage");
    ui::Place(group, {0.5f, 0.5f}, {0, -120}, {900, 200});
    auto* message = group->AddComponent<PostGameMessageController>();
    message->_groupObject = group;
    message->_messageCanvasGroup = group->AddComponent<CanvasGroup>();
    // The card is only to be read: with this off, taps go through it to whatever lies beneath.
    message->_messageCanvasGroup->SetBlocksRaycasts(false);
    Image* card = SkinImage(group, "Card", G::dialog_background_primary, 48);
    card->rectTransform().Stretch();
    card->SetShadow(ShadowOf(G::board_border_primary_darker, 0.4f), {0, -12}, 48);
    message->_messageText = SkinText(group, "Text", "", 50, G::text_primary, true);
    message->_messageText->SetWrap(true);
    ui::SetRect(message->_messageText->gameObject(), {0, 0}, {1, 1}, {40, 20}, {-40, -20});
    // The component sits on the very object that is switched off here, so it has to switch its own
    // object on to show the message.
    group->SetActive(false);
    return message;
}

// The clear outer image takes the tap for icon and track together, so the target is larger than
// the visible switch, while the track serves as the button's graphic.
LightningModeSwitch* BuildLightningSwitch(GameObject* p_bar) {
    Image* hit = ui::CreateImage(p_bar, "LightningSwitch", Color::Clear());
    hit->SetRaycastTarget(true);
    ui::Place(hit->gameObject(), {1, 0.5f}, {-20, 0}, {200, 80});
    auto* lightning = hit->gameObject()->AddComponent<LightningModeSwitch>();
    Image* icon = Icon(hit->gameObject(), "Icon", "bolt", 56, G::grayscale);
    ui::Place(icon->gameObject(), {0, 0.5f}, {10, 0}, {56, 56});
    lightning->_iconSkin = boardui::SkinOf(icon);
    Image* track = SkinImage(hit->gameObject(), "Track", G::grayscale, 30);
    ui::Place(track->gameObject(), {1, 0.5f}, {-10, 0}, {98, 60});
    lightning->_backgroundSkin = boardui::SkinOf(track);
    GameObject* slider = ui::CreateObject(track->gameObject(), "Slider");
    // The slider is 60 units wide in a track of 98, so it can travel 38 units from this left
    // position. The knob of 50 sits inside it with 5 units around it and moves along with it.
    ui::Place(slider, {0, 0.5f}, {0, 0}, {60, 60});
    lightning->_switchSlider = &slider->rectTransform();
    Image* knob = SkinCircle(slider, "Knob", G::secondary);
    ui::Place(knob->gameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    knob->SetShadow(ShadowOf(G::board_border_primary_darker, 0.3f), {0, -2}, 8);
    lightning->_sliderSkin = boardui::SkinOf(knob);
    auto* button = hit->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(track);
    button->onClick.AddListener([lightning] { lightning->ButtonLightningModeSwitch(); });
    return lightning;
}

// Under the board: the completion button, hidden behind the board's edge until it slides out, and the
// lightning switch.
SudokuBoardBottomManager* BuildBottomBar(GameObject* p_boardGroup, GameScreenController* p_screen) {
    GameObject* bar = ui::CreateObject(p_boardGroup, "BottomBar");
    // The bar hangs below the board group: its top edge is the group's bottom edge and it reaches
    // 90 units down from there.
    ui::SetRect(bar, {0, 0}, {1, 0}, {0, -kBottomBarHeight}, {0, 0});
    bar->SetSiblingIndex(0);  // drawn under the board
    auto* manager = bar->AddComponent<SudokuBoardBottomManager>();
    GameObject* window = ui::CreateStretched(bar, "AutoCompleteWindow");
    // The mask cuts off whatever of the button lies outside the window. Without it the resting
    // button would show above the bar.
    window->AddComponent<RectMask>();
    Button* complete =
        boardui::SkinButton(window, "AutoComplete", "", G::primary, G::dialog_background_primary, 36, 36);
    // Resting above the window's top edge (hidden), it slides down into the window.
    ui::Place(complete->gameObject(), {0.5f, 1}, {0, 0},
              {420, SudokuBoardBottomManager::AUTO_COMPLETE_BUTTON_HEIGHT - 6});
    // With the pivot at the button's bottom edge, position 0 puts that edge on the window's top
    // edge, so the whole button lies outside the window. With the pivot at the top it would lie
    // inside and be visible from the start.
    complete->rectTransform().SetPivot({0.5f, 0});
    Image* icon = Icon(complete->gameObject(), "Icon", "auto_awesome", 44, G::dialog_background_primary);
    ui::Place(icon->gameObject(), {0, 0.5f}, {40, 0}, {44, 44});
    Text* label =
        KeyText(complete->gameObject(), "Label", "auto_complete", 36, G::dialog_background_primary, true);
    label->rectTransform().Stretch();
    manager->_autoCompleteRectTransform = &complete->rectTransform();
    manager->_autoCompleteCanvasGroup = complete->gameObject()->AddComponent<CanvasGroup>();
    complete->onClick.AddListener([manager] { manager->ButtonAutoComplete(); });
    // The button's width follows its label (past the icon), and is fitted again each time the game
    // screen opens: the language may have changed while it was closed.
    auto* fitter = complete->gameObject()->AddComponent<TextContainerSizeFitter>();
    fitter->_textContainerRectTransform = &complete->rectTransform();
    fitter->_textLabel = label;
    // The left margin has to clear the icon, which ends at 40 + 44 = 84, so the label keeps 12
    // units from it. The right margin equals the icon's distance from the left edge.
    fitter->_margins = {.left = 96, .right = 40};
    // The height stays as set above, tied to the manager's button height constant; only the width
    // follows the text.
    fitter->_fitVertically = false;
    manager->_autoCompleteSizeFitter = fitter;
    complete->gameObject()->AddComponent<AutoCompleteButtonHelper>()->OnEnableObject.AddListener(
        [fitter] { fitter->ResizeTextContainer(); });
    manager->_lightningModeSwitch = BuildLightningSwitch(bar);
    // The screen gets its own pointer to the switch's object, besides the one the bottom manager
    // holds, so both can act on it.
    p_screen->_lightningModeObject = manager->_lightningModeSwitch->gameObject();
    return manager;
}

// The pre-game message over the board, and the underlay that takes the tap which skips it.
PreGameMessageController* BuildPreGameMessage(GameObject* p_area, GameObject* p_boardGroup) {
    // The component sits on this root, which stays active; only the box and the underlay are
    // switched off and on.
    GameObject* root = ui::CreateObject(p_boardGroup, "PreGameMessage");
    ui::Place(root, {0.5f, 0.5f}, {0, 0}, {1000, 240});
    auto* message = root->AddComponent<PreGameMessageController>();
    Image* box = SkinImage(root, "Box", G::dialog_background_primary, 48);
    box->rectTransform().Stretch();
    box->SetShadow(ShadowOf(G::board_border_primary_darker, 0.4f), {0, -12}, 48);
    box->SetRaycastTarget(true);
    message->_messageBoxObject = box->gameObject();
    message->_messageBoxRectTransform = &box->rectTransform();
    message->_messageBoxCanvasGroup = box->gameObject()->AddComponent<CanvasGroup>();
    Text* text = SkinText(box->gameObject(), "Message", "", 46, G::text_primary, false);
    ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {50, 20}, {-50, -20});
    text->SetWrap(true);
    message->_messageText = text;
    // The underlay goes under the whole play area instead of the message's root, so a tap far from
    // the message counts too.
    Image* underlay = ui::CreateImage(p_area, "PreGameUnderlay", Color::Clear());
    underlay->rectTransform().Stretch();
    underlay->SetRaycastTarget(true);
    message->_underlayObject = underlay->gameObject();
    // Box and underlay get the same listener, so it does not matter which of them receives the
    // tap: tapping the message skips it just as tapping beside it does.
    for (GameObject* target : {underlay->gameObject(), box->gameObject()})
        target->AddComponent<Button>()->onClick.AddListener(
            [message] { message->Button_CompleteAnimation(); });
    underlay->gameObject()->SetActive(false);
    box->gameObject()->SetActive(false);
    return message;
}

// Makes a group of the full design width, centred at the parent's top; p_top is negative to go
// down. No scaling happens here: the caller hands the group's rectangle to the screen controller.
GameObject* ScaledGroup(GameObject* p_parent, const char* p_name, float p_top, float p_height) {
    GameObject* group = ui::CreateObject(p_parent, p_name);
    ui::Place(group, {0.5f, 1}, {0, p_top}, {kDesign, p_height});
    return group;
}

}  // namespace

GameScreenController* BuildGameScreen(GameObject* p_parent) {
    // Every component wakes once the whole screen is built and its fields are set.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    // ScreenRoot returns the root and sets content through its last argument. The controller goes
    // on the root and everything visible under content, so hiding content does not switch off the
    // controller.
    GameObject* root = boardui::ScreenRoot(p_parent, "GameScreen", content);
    Image* background = SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);  // the dashboard beneath takes no taps during a game
    GameObject* area = ui::CreateStretched(content, "SafeArea");

    auto* screen = root->AddComponent<GameScreenController>();
    screen->screenObject = content;
    // An overlay, so the main UI keeps its game mode (top bar with back button) during play.
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::Game;
    screen->_screenRectTransform = &area->rectTransform();
    screen->_levelAnimator = root->AddComponent<LevelAnimator>();
    root->AddComponent<MidgameInterstitialTrigger>()->_sudokuGame = DataManager::GameData();
    // Tells the controller the width the groups were laid out at, which it needs to work out their
    // scale. Taking it from the same constant keeps the two from drifting apart.
    screen->_gameplayDesignWidth = kDesign;

    GameObject* boardGroup = ScaledGroup(area, "BoardGroup", -310, kDesign);
    screen->_boardGroupRectTransform = &boardGroup->rectTransform();
    GameObject* board = ui::CreateStretched(boardGroup, "Board");
    board->rectTransform().SetPivot({0.5f, 0.5f});
    screen->boardRectTransform = &board->rectTransform();
    screen->boardCanvasGroup = board->AddComponent<CanvasGroup>();
    // This list collects three canvas groups: board, action buttons and number pads, in that
    // order. The info bar, the bottom bar and the big play button are not under any of them, so
    // switching off touches through the list leaves the play button working.
    screen->boardCanvasGroupList.push_back(screen->boardCanvasGroup);
    screen->_boardPerimeter = BuildBorderLooks(board);
    // Both grids are always built, with 81 and 36 cells, and lie in the same place; the screen
    // keeps a group and a cell list for each. The small grid's boxes are three cells wide and two
    // high.
    screen->_commonBoardGroup = BuildBoardGrid(board, "Board9", {9, 9}, {3, 3}, screen->_commonSquares);
    screen->_simpleBoardGroup = BuildBoardGrid(board, "Board6", {6, 6}, {3, 2}, screen->_simpleSquares);
    // Comes after both grids, so the screen it receives already has its cell lists filled and the
    // effects are drawn above the cells.
    BuildBoardEffects(board, screen);

    screen->boardInfoManager = BuildInfoBar(area, boardGroup);
    screen->_infoBarRectTransform = &screen->boardInfoManager->rectTransform();
    screen->_postGameMessage = BuildPostGameMessage(board);
    screen->boardBottomManager = BuildBottomBar(boardGroup, screen);

    GameObject* actions = ScaledGroup(area, "ActionButtons", -1335, 190);
    screen->_actionButtonsGroupRectTransform = &actions->rectTransform();
    screen->actionButtonsManager = BuildActionBar(actions, screen);
    auto* actionGroup = actions->AddComponent<CanvasGroup>();
    screen->boardCanvasGroupList.push_back(actionGroup);

    GameObject* numbers = ScaledGroup(area, "Numbers", -1515, 170);
    screen->_numbersGroupRectTransform = &numbers->rectTransform();
    screen->boardCanvasGroupList.push_back(numbers->AddComponent<CanvasGroup>());
    // Each pad has its own manager, so the screen has to address the one that matches the grid in
    // use. Both pads share the canvas group added just above.
    screen->_commonNumberGroup = BuildNumberPad(numbers, "Pad9", 9, screen->_commonNumbersManager);
    screen->_simpleNumberGroup = BuildNumberPad(numbers, "Pad6", 6, screen->_simpleNumbersManager);
    // Last, so that its underlay lies over the whole play area.
    screen->_preGameMessage = BuildPreGameMessage(area, boardGroup);
    return screen;
}

}  // namespace gridlark

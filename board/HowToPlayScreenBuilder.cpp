/*
 * Lays out the practice board, the number pad and the prompts from one set of design measures, and
 * hands the controller pointers to the objects it drives. The cells are created row by row, and
 * the box, row and column the lesson plays on are picked out of that order. A prompt is a ring,
 * bubble, card or button given a fading controller; a tap on a ring leads to the controller's next
 * step. The cells and pad entries under the rings must agree with the positions written as plain
 * numbers in the controller's steps.
 */
#include "board/HowToPlayScreenBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/HowToPlayFloatingElementController.h"
#include "board/HowToPlayScreenController.h"
#include "board/HowToPlaySquareController.h"
#include "foundation/BoardUi.h"
#include "foundation/GameSkinsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The lesson's design: a message band, the board, the pad and its caption, from the top.
constexpr float kWidth = 1080, kBoard = 1000, kBoardTop = 120, kPadTop = 1210, kPadHeight = 150;
// 1210 + 150 + 100 = 1460. The controller fits this height into the screen, so a taller design is
// drawn smaller on a short screen.
constexpr float kHeight = kPadTop + kPadHeight + 100;
constexpr float kPadding = 12, kCellGap = 4, kBoxGap = 10;
// Nine cells share what the two paddings, the two box gaps and the six gaps inside boxes leave:
// (1000 - 24 - 20 - 24) / 9, about 103.6.
constexpr float kCell = (kBoard - 2 * kPadding - 2 * kBoxGap - 6 * kCellGap) / 9;
// Nine buttons take 936 of the board's 1000, so each of the eight gaps is 8 and the pad is exactly
// as wide as the board.
constexpr float kPadButton = 104, kPadSpacing = (kBoard - 9 * kPadButton) / 8;

// Centres in the lesson's coordinates (origin top-left, y down as negative).
Vector2 CellCentre(int p_x, int p_y) {
    // The integer division i / 3 counts the box borders passed, and each one widens an ordinary
    // gap from 4 to 10. For i = 4 this gives 12 + 430.2 + 6 + 51.8 = 500, the middle of the board,
    // so cell (4, 4) has its centre at (540, -620).
    const auto along = [](int i) {
        return kPadding + i * (kCell + kCellGap) + (i / 3) * (kBoxGap - kCellGap) + kCell / 2;
    };
    return {(kWidth - kBoard) / 2 + along(p_x), -(kBoardTop + along(p_y))};
}
// The entry counts from 0, so entry 3 is the digit 4; its centre is at x = 40 + 3 * 112 + 52 = 428
// and y = -1285.
Vector2 PadCentre(int p_entry) {
    return {(kWidth - kBoard) / 2 + p_entry * (kPadButton + kPadSpacing) + kPadButton / 2,
            -(kPadTop + kPadHeight / 2)};
}

// The controller looks for its button, canvas group and image on its own object in Awake, so
// callers add the button and image before they call this. A message's root has neither and only
// fades.
HowToPlayFloatingElementController* Element(GameObject* p_object) {
    p_object->AddComponent<CanvasGroup>();
    return p_object->AddComponent<HowToPlayFloatingElementController>();
}

// A bubble of text; kept inside the lesson's width.
Image* Bubble(GameObject* p_parent, const char* p_key, Vector2 p_centre, Vector2 p_size,
              Vector2 p_ownerCentre) {
    Image* bubble = boardui::SkinImage(p_parent, "Bubble", G::primary, p_size.y / 2);
    // The clamp works on the bubble's x in the lesson, then the owner's x is taken off again to
    // give an offset. Over pad entry 0, centred at 92, a bubble 380 wide would be moved to 200, an
    // offset of 108. The width must stay at or below 1060, or the clamp's lower bound would pass
    // its upper one.
    const float x = std::clamp(p_ownerCentre.x + p_centre.x, p_size.x / 2 + 10, kWidth - p_size.x / 2 - 10);
    ui::Place(bubble->gameObject(), {0.5f, 0.5f}, {x - p_ownerCentre.x, p_centre.y}, p_size);
    bubble->SetShadow(boardui::SkinColor(G::primary).WithAlpha(0.35f), {0, -6}, 20);
    Text* text =
        boardui::KeyText(bubble->gameObject(), "Text", p_key, 38, G::dialog_background_primary, true);
    // The text stretches with the bubble, inset by 24 at the sides and 6 at top and bottom, and
    // wraps within that.
    ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {24, 6}, {-24, -6});
    text->SetWrap(true);
    return bubble;
}

// The height fits the space between board and pad: over a pad ring of 170 the bubble's centre lies
// 85 + 40 = 125 above -1285, so it spans 1120 to 1200 from the top, between the board's end at
// 1120 and the pad's start at 1210.
constexpr Vector2 kPromptBubble{380, 80};
// Where a prompt's bubble sits from its ring's centre: just above the ring, or just left of it.
Vector2 AboveRing(float p_ringSize) { return {0, p_ringSize / 2 + kPromptBubble.y / 2}; }
// The extra 10 keeps the bubble off the ring. For a cell ring of about 133.6 the offset is 66.8 +
// 190 + 10, about 267 to the left.
Vector2 LeftOfRing(float p_ringSize) { return {-(p_ringSize / 2 + kPromptBubble.x / 2 + 10), 0}; }

// A ring over what to tap, with its bubble where it hides none of the numbers the step is about; the
// ring takes the tap.
HowToPlayFloatingElementController* TapPrompt(GameObject* p_lesson, const char* p_name, const char* p_key,
                                              Vector2 p_centre, float p_size, Vector2 p_bubble,
                                              HowToPlayScreenController* p_screen) {
    Image* ring = boardui::SkinImage(p_lesson, p_name, G::primary);
    ring->SetRing(10);
    ui::Place(ring->gameObject(), {0, 1}, {0, 0}, {p_size, p_size});
    // The pivot goes to the middle before the position is set, so that p_centre means the ring's
    // centre, the same point the bubble's clamp is given.
    ring->rectTransform().SetPivot({0.5f, 0.5f});
    ring->rectTransform().SetAnchoredPosition(p_centre);
    Bubble(ring->gameObject(), p_key, p_bubble, kPromptBubble, p_centre);
    auto* button = ring->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(ring);
    // Cell rings and pad rings run the same call; what a tap does depends only on the step the
    // controller has reached. The digit is not checked, since the step itself writes it.
    button->onClick.AddListener([p_screen] { p_screen->MoveToNextStep(); });
    return Element(ring->gameObject());
}

// A message bubble that takes no tap.
HowToPlayFloatingElementController* MessagePrompt(GameObject* p_lesson, const char* p_name, const char* p_key,
                                                  float p_top, Vector2 p_size) {
    GameObject* root = ui::CreateObject(p_lesson, p_name);
    ui::Place(root, {0.5f, 1}, {0, -p_top}, p_size);
    // The root stands at the middle of the lesson, hence kWidth / 2. Only the x of the owner's
    // centre is read, so the 0 for y has no effect.
    Bubble(root, p_key, {0, 0}, p_size, {kWidth / 2, 0});
    return Element(root);
}

void BuildBoard(GameObject* p_board, HowToPlayScreenController* p_screen) {
    Image* card = boardui::SkinImage(p_board, "Card", G::board_border_primary, 36);
    ui::Place(card->gameObject(), {0.5f, 1}, {0, -kBoardTop}, {kBoard, kBoard});
    card->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.35f), {0, -10}, 40);
    // Rows are the outer loop, so cell (x, y) has index 9 * y + x. The lookup below and the
    // controller's grid both rely on this order.
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            Image* cell = boardui::SkinImage(p_board, fmt::format("Cell_{}_{}", x, y), G::board_primary, 12);
            ui::Place(cell->gameObject(), {0, 1}, {0, 0}, {kCell, kCell});
            cell->rectTransform().SetPivot({0.5f, 0.5f});
            cell->rectTransform().SetAnchoredPosition(CellCentre(x, y));
            auto* square = cell->gameObject()->AddComponent<HowToPlaySquareController>();
            square->backgroundSkinModifier = boardui::SkinOf(cell);
            square->valueLabel =
                boardui::SkinText(cell->gameObject(), "Number", "", kCell * 0.6f, G::board_text);
            square->valueLabel->rectTransform().Stretch();
            p_screen->plainSquareControllersList.push_back(square);
        }
    }
    const auto cell = [p_screen](int x, int y) {
        return p_screen->plainSquareControllersList[static_cast<size_t>(9 * y + x)];
    };
    // The three lists hold the centre box, row 4 and column 7, and they share cells: box entries 3
    // to 5 are row entries 3 to 5, and row entry 7 is column entry 4, the cell (7, 4). A number
    // written through one list therefore shows in the other.
    for (int i = 0; i < 9; ++i) {
        p_screen->squareList.push_back(cell(3 + i % 3, 3 + i / 3));
        p_screen->rowList.push_back(cell(i, 4));
        p_screen->columnList.push_back(cell(7, i));
    }
}

void BuildPad(GameObject* p_lesson, HowToPlayScreenController* p_screen) {
    for (int i = 0; i < 9; ++i) {
        // The faces have no button of their own; the ring placed over one takes the tap.
        Image* face =
            boardui::SkinImage(p_lesson, fmt::format("Number_{}", i + 1), G::dialog_background_primary, 26);
        ui::Place(face->gameObject(), {0, 1}, {0, 0}, {kPadButton, kPadHeight});
        face->rectTransform().SetPivot({0.5f, 0.5f});
        face->rectTransform().SetAnchoredPosition(PadCentre(i));
        face->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.22f), {0, -6}, 20);
        Text* digit =
            boardui::SkinText(face->gameObject(), "Value", std::to_string(i + 1), 80, G::primary, true);
        digit->rectTransform().Stretch();
        // The modifier is the digit's, not the face's, so graying or highlighting the pad
        // recolours the digits alone. It is stored by index, so the list must already have room
        // for nine entries.
        p_screen->inputNumbersSkinModifierList[static_cast<size_t>(i)] = boardui::SkinOf(digit);
    }
}

}  // namespace

HowToPlayScreenController* BuildHowToPlayScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "HowToPlay", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<HowToPlayScreenController>();
    screen->screenObject = content;
    // An overlay, so the game mode it sets holds: the bottom menu would lie over its number pad.
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::HowToPlay;
    // The controller's Start divides by this height, so it has to be set before Start runs.
    screen->_lessonDesignHeight = kHeight;

    Text* title = boardui::KeyText(content, "Title", "how_to_play", 64, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -70}, {700, 90});
    Text* rule = boardui::KeyText(content, "Rule", "how_to_play_rule", 38, G::text_primary_light);
    ui::Place(rule->gameObject(), {0.5f, 1}, {0, -170}, {960, 110});
    rule->SetWrap(true);
    Button* skip =
        boardui::SkinButton(content, "Skip", "skip", G::background_secondary, G::text_primary, 36, 38);
    ui::Place(skip->gameObject(), {1, 1}, {-30, -70}, {200, 80});
    skip->onClick.AddListener([screen] { screen->SkipButton(); });
    // Skip is one of the prompts as well: hidden at set-up, shown with the first step and hidden
    // again once the last number is in. It hangs on the content, not on the lesson, so the
    // lesson's scale leaves it alone.
    screen->skipButtonFloatingElement = Element(skip->gameObject());

    // The offset of 300 is the header height that the controller's Start takes off the screen's
    // height; the two must change together.
    GameObject* lesson = ui::CreateObject(content, "Lesson");
    ui::Place(lesson, {0.5f, 1}, {0, -300}, {kWidth, kHeight});
    screen->_boardGroupRectTransform = &lesson->rectTransform();
    // The board object covers the whole lesson, so cells and pad can be placed in the lesson's
    // coordinates while both fade and move as one group. The prompts are created later on the
    // lesson itself, which draws them over the board and keeps them out of its entrance tween.
    GameObject* board = ui::CreateStretched(lesson, "Board");
    screen->boardRectTransform = &board->rectTransform();
    screen->boardCanvasGroup = board->AddComponent<CanvasGroup>();
    BuildBoard(board, screen);
    BuildPad(board, screen);

    // The cell ring stands 15 clear of its cell on each side, and the pad ring 10 above and below
    // its face. The bubble offset that follows is the distance from row 4 to row 2, about 221
    // upward.
    const float cellRing = kCell + 30, padRing = kPadHeight + 20;
    // The bubbles of the two cells in row 4 go over row 2, clear of the box's digits; the third cell's
    // goes beside it, off the column it completes.
    const Vector2 overRowTwo{0, CellCentre(4, 2).y - CellCentre(4, 4).y};
    screen->tapThisCellFloatingElement = TapPrompt(lesson, "TapThisCell", "how_to_play_tap_cell",
                                                   CellCentre(4, 4), cellRing, overRowTwo, screen);
    // Entry 3 is the digit 4, the one the centre box lacks. The later rings ask for entry 1, the 2
    // missing from row 4, and entry 2, the 3 missing from column 7.
    screen->tap1stNumberNumberFloatingElement = TapPrompt(lesson, "TapFirstNumber", "how_to_play_tap_number",
                                                          PadCentre(3), padRing, AboveRing(padRing), screen);
    screen->tapThisCell2ndFloatingElement = TapPrompt(lesson, "TapThisCellSecond", "how_to_play_tap_cell",
                                                      CellCentre(7, 4), cellRing, overRowTwo, screen);
    screen->tap2ndNumberFloatingElement = TapPrompt(lesson, "TapSecondNumber", "how_to_play_tap_number",
                                                    PadCentre(1), padRing, AboveRing(padRing), screen);
    screen->tapThisCell3rdFloatingElement =
        TapPrompt(lesson, "TapThisCellThird", "how_to_play_tap_cell", CellCentre(7, 6), cellRing,
                  LeftOfRing(cellRing), screen);
    screen->tap3rdNumberFloatingElement = TapPrompt(lesson, "TapThirdNumber", "how_to_play_tap_number",
                                                    PadCentre(2), padRing, AboveRing(padRing), screen);
    // The messages stand in the band above the board.
    constexpr Vector2 kMessage{860, 90};
    // 120 - 90 - 15 = 15, which leaves 15 between message and board. Both messages use this place,
    // so the controller hides the first one step before it shows the second.
    constexpr float kMessageTop = kBoardTop - kMessage.y - 15;
    screen->fillSecondNumberFloatingElement =
        MessagePrompt(lesson, "FillRow", "how_to_play_fill_row", kMessageTop, kMessage);
    screen->fillThirdNumberFloatingElement =
        MessagePrompt(lesson, "FillColumn", "how_to_play_fill_column", kMessageTop, kMessage);
    screen->inputNumbersFloatingElement = MessagePrompt(lesson, "InputNumbers", "how_to_play_input_numbers",
                                                        kPadTop + kPadHeight + 50, {700, 80});

    // The final card holds the tap to proceed in its lower part: the two are prompts of their own that
    // show together.
    constexpr float kFinalTop = kBoardTop + 250, kFinalHeight = 520;
    // Created after the rings and messages, so the card is drawn over them; the proceed button
    // comes later still and lies on top of the card.
    Image* final = boardui::SkinImage(lesson, "FinalMessage", G::dialog_background_primary, 48);
    ui::Place(final->gameObject(), {0.5f, 1}, {0, -kFinalTop}, {860, kFinalHeight});
    final->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.4f), {0, -12}, 48);
    Text* well =
        boardui::KeyText(final->gameObject(), "Title", "how_to_play_well_done", 60, G::text_primary, true);
    ui::Place(well->gameObject(), {0.5f, 1}, {0, -40}, {780, 90});
    Text* message = boardui::KeyText(final->gameObject(), "Message", "how_to_play_final_message", 40,
                                     G::dialog_message_text);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -140}, {780, 180});
    message->SetWrap(true);
    screen->finalMessageFloatingElement = Element(final->gameObject());
    constexpr Vector2 kProceed{560, 130};
    Button* proceed = boardui::SkinButton(lesson, "TapToProceed", "how_to_play_proceed", G::primary,
                                          G::dialog_background_primary, 50, 48);
    // The card ends at 370 + 520 = 890, so a button 130 high that leaves 45 beneath it starts at
    // 715.
    ui::Place(proceed->gameObject(), {0.5f, 1}, {0, -(kFinalTop + kFinalHeight - 45 - kProceed.y)}, kProceed);
    // By now the steps have run out, so this tap takes the controller to its default case, which
    // closes the screen.
    proceed->onClick.AddListener([screen] { screen->MoveToNextStep(); });
    screen->tapToProceedButtonFloatingElement = Element(proceed->gameObject());
    return screen;
}

}  // namespace gridlark

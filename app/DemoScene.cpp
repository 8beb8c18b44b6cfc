/*
 * Builds a sample screen for the UI platform under one root canvas: labels, a Sudoku board with
 * one selected cell, a number pad, a recycled list and a pop-up. Free functions each add one part
 * below the parent they are given, and the finished objects live on in the canvas tree. Small
 * components carry the behaviour: one feeds the list and refills its rows, another runs the
 * pop-up's tweens. The emoji must be registered before the labels use them, and the Finish button
 * must exist before the pop-up that it opens. The number buttons get no click handlers, so the
 * board stays as built.
 */
#include "app/DemoScene.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TweenHandle.h"
#include "platform/render/EmojiSprites.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using namespace platform;

// The demo's palette: calm greys and one accent.
const Color kBackground = Color::Rgba8(243, 245, 250);
// Also the text colour on accent surfaces, such as the selected cell's number and the Continue
// button.
const Color kCard = Color::Rgba8(255, 255, 255);
const Color kCell = Color::Rgba8(236, 240, 248);
const Color kCellRelated = Color::Rgba8(224, 231, 250);
// In hex this is 4F6BED, the colour written out in the RichLabel markup, so the two must change
// together.
const Color kAccent = Color::Rgba8(79, 107, 237);
const Color kAccentSoft = Color::Rgba8(196, 207, 252);
const Color kInk = Color::Rgba8(31, 41, 55);
const Color kMuted = Color::Rgba8(138, 148, 166);
// The last value is the opacity: 26 of 255, about a tenth.
const Color kShadow = Color::Rgba8(40, 52, 110, 26);

// A finished puzzle row by row; 0 marks a cell left empty in the demo.
constexpr std::array<const char*, 9> kBoard = {"530070000", "600195000", "098000060",
                                               "800060003", "400803001", "700020006",
                                               "060000280", "000419005", "000080079"};
// Counted from zero, so this is the centre cell, which kBoard leaves empty. It lies in box 4, a
// number BuildBoard writes out, so moving the selection means changing that test too.
constexpr int kSelectedRow = 4, kSelectedColumn = 4;

// The card's own image takes no taps; only the controls put on it do.
GameObject* Card(GameObject* parent, const std::string& name, float radius = 36) {
    Image* card = ui::CreateImage(parent, name, kCard);
    card->SetRoundedBox(radius);
    card->SetRaycastTarget(false);
    card->SetShadow(kShadow, {0, -10}, 44);
    return card->gameObject();
}

// Creates nine texts in every cell, filled or not. A digit that is not shown becomes an empty text
// rather than being left out, so the others keep their places in the 3 by 3 grid.
void BuildNotes(GameObject* cell, int row, int column) {
    auto* notes = ui::CreateStretched(cell, "Notes");
    auto* grid = notes->AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    // Three columns of 32 make 96, which fits the 102-unit cell.
    grid->SetCellSize({32, 32});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    for (int digit = 1; digit <= 9; ++digit) {
        // Notes on some empty cells only, so the board reads like a game in progress.
        const bool shown = kBoard[row][column] == '0' && (row * 7 + column * 3 + digit) % 4 == 0;
        // The remainder picks every fourth digit of an empty cell: row 0, column 2 gives 6 +
        // digit, so 2 and 6 are shown.
        Text* note = ui::CreateText(notes, fmt::format("Note_{}", digit), shown ? std::to_string(digit) : "",
                                    26, kMuted);
        note->SetWrap(false);
    }
}

void BuildBoard(GameObject* parent) {
    GameObject* card = Card(parent, "BoardCard", 40);
    // Offsets are negative going down from the top anchor. Read as top edges, 236 + 1020 = 1256
    // leaves 34 units before the number pad at 1290.
    ui::Place(card, {0.5f, 1}, {0, -236}, {1020, 1020});
    auto* board = ui::CreateStretched(card, "Board");
    auto* boxes = board->AddComponent<GridLayoutGroup>();
    boxes->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    // Three boxes of 320 and two gaps of 14 take 988 of the card's 1020 units.
    boxes->SetCellSize({320, 320});
    boxes->SetSpacing({14, 14});
    boxes->SetChildAlignment(TextAnchor::MiddleCenter);
    for (int box = 0; box < 9; ++box) {
        auto* boxObject = ui::CreateObject(board, fmt::format("Box_{}", box));
        auto* cells = boxObject->AddComponent<GridLayoutGroup>();
        cells->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
        // Three cells of 102 and two gaps of 7 make exactly the box size of 320, so these numbers
        // change together.
        cells->SetCellSize({102, 102});
        cells->SetSpacing({7, 7});
        for (int i = 0; i < 9; ++i) {
            // Turns box and place within the box into board coordinates: box 5, place 7 gives row
            // 3 + 2 = 5 and column 6 + 1 = 7.
            const int row = (box / 3) * 3 + i / 3, column = (box % 3) * 3 + i % 3;
            const bool selected = row == kSelectedRow && column == kSelectedColumn;
            const bool related = row == kSelectedRow || column == kSelectedColumn || box == 4;
            // The selected cell also counts as related, so it has to be tested first.
            Image* cell = ui::CreateImage(boxObject, fmt::format("Cell_{}_{}", row, column),
                                          selected  ? kAccent
                                          : related ? kCellRelated
                                                    : kCell);
            cell->SetRoundedBox(18);
            const char digit = kBoard[row][column];
            Text* number =
                ui::CreateText(cell->gameObject(), "Number", digit == '0' ? "" : std::string(1, digit), 58,
                               selected ? kCard : kInk);
            number->SetBold(true);
            // Number and notes cover the same cell, but never both show: the number is blank
            // exactly where kBoard has '0', and notes appear only there.
            number->rectTransform().Stretch();
            BuildNotes(cell->gameObject(), row, column);
        }
    }
}

void BuildNumberPad(GameObject* parent) {
    auto* pad = ui::CreateObject(parent, "NumberPad");
    ui::Place(pad, {0.5f, 1}, {0, -1290}, {1020, 132});
    auto* row = pad->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(12);
    // Eight gaps of 12 leave 924 units for nine buttons to share, about 102.7 each.
    row->SetChildForceExpand(true, true);
    for (int digit = 1; digit <= 9; ++digit) {
        Button* button =
            ui::CreateButton(pad, fmt::format("Number_{}", digit), std::to_string(digit), kCard, kAccent, 28);
        if (Text* label = button->gameObject()->GetComponentInChildren<Text>()) label->SetFontSize(64);
        button->GetComponent<Image>()->SetShadow(kShadow, {0, -6}, 28);
    }
}

void BuildLabels(GameObject* parent) {
    Text* title = ui::CreateText(parent, "Title", "<b>Gridlark</b>", 64, kInk);
    ui::Place(title->gameObject(), {0, 1}, {48, -60}, {600, 90});
    title->SetAlignment(TextAlignH::Left, TextAlignV::Middle);

    // A plain image with no button on it, so a tap does nothing.
    Image* pause = ui::CreateImage(parent, "PauseIcon", kAccent);
    pause->SetSprite(SpriteRegistry::Shared().Icon("pause"));
    ui::Place(pause->gameObject(), {1, 1}, {-48, -66}, {80, 80});

    // The sprite tag needs the emoji registered beforehand. Inside noparse the bold tags appear as
    // plain characters, which shows that markup can be switched off.
    Text* rich = ui::CreateText(parent, "RichLabel",
                                "Daily streak <sprite name=\"fire\"> <color=#4F6BED><b>12</b></color> days  "
                                "<noparse><b>not bold</b></noparse>",
                                38, kMuted);
    ui::Place(rich->gameObject(), {0, 1}, {48, -160}, {984, 60});
    rich->SetAlignment(TextAlignH::Left, TextAlignV::Middle);

    GameObject* card = Card(parent, "LanguagesCard", 28);
    ui::Place(card, {0.5f, 1}, {0, -1446}, {1020, 96});
    auto* row = card->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({24, 24, 8, 8});
    row->SetChildForceExpand(true, true);
    // Devanagari vowel signs combine with their consonants, so this line tests shaping as well as
    // glyph coverage; the Japanese line needs yet another set of glyphs.
    ui::CreateText(card, "Hindi", "नमस्ते, सुडोकू खेलें", 40, kInk);
    ui::CreateText(card, "Japanese", "数独を楽しもう", 40, kInk);
}

// The pointers are set once, when the row is built. SetData runs again each time the row is
// reused, so it must overwrite everything that depends on the index, or the row would show its
// former puzzle.
class DemoRow final : public CellView {
  public:
    Text* label = nullptr;
    Image* dot = nullptr;
    void SetData(int index) {
        // Index 5 reads "Puzzle 6" with 5 % 3 + 1 = 3 stars.
        label->SetText(fmt::format("Puzzle {}  ·  {} stars", index + 1, index % 3 + 1));
        dot->SetColor(index % 2 == 0 ? kAccent : kAccentSoft);
    }
};

class DemoList final : public Component, public IRecyclingListDelegate {
  public:
    RecyclingList* list = nullptr;
    // BuildList sets the list and its delegate only after adding this component, so loading waits
    // for Start.
    void Start() override { list->ReloadData(0); }
    int GetNumberOfCells(RecyclingList&) override { return 1000; }
    // With the spacing of 10 a row takes 106 units, so the 286-unit viewport shows fewer than
    // three whole rows at a time.
    float GetCellViewSize(RecyclingList&, int) override { return 96; }
    CellView* GetCellView(RecyclingList& l, int dataIndex, int) override {
        // The lambda only builds the row; its contents come from SetData below, for new and reused
        // rows alike. The cast holds because rows under the "row" key are built only here, as
        // DemoRow.
        auto* row = static_cast<DemoRow*>(l.DequeueCell("row", [](GameObject* content) {
            Image* background = ui::CreateImage(content, "Row", kCard);
            background->SetRoundedBox(20);
            auto* view = background->gameObject()->AddComponent<DemoRow>();
            view->dot = ui::CreateImage(background->gameObject(), "Dot", kAccent);
            view->dot->SetCircle();
            ui::Place(view->dot->gameObject(), {0, 0.5f}, {28, 0}, {28, 28});
            view->label = ui::CreateText(background->gameObject(), "Label", "", 38, kInk);
            view->label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
            // The dot ends at 28 + 28 = 56, so a left inset of 84 leaves a gap of 28 before the
            // text.
            ui::SetRect(view->label->gameObject(), {0, 0}, {1, 1}, {84, 0}, {-24, 0});
            return view;
        }));
        row->SetData(dataIndex);
        return row;
    }
};

void BuildList(GameObject* parent) {
    Image* frame = ui::CreateImage(parent, "ListFrame", kCellRelated);
    frame->SetRoundedBox(32);
    // Both vertical anchors are at the bottom, so the frame is 350 - 40 = 310 units high on any
    // screen, while its width follows the parent.
    ui::SetRect(frame->gameObject(), {0, 0}, {1, 0}, {30, 40}, {-30, 350});
    auto* viewport = ui::CreateStretched(frame->gameObject(), "List");
    ui::SetRect(viewport, {0, 0}, {1, 1}, {12, 12}, {-12, -12});
    viewport->AddComponent<Image>()->SetColor(Color::Clear());  // catches drags between rows
    auto* list = viewport->AddComponent<RecyclingList>();
    list->spacing = 10;
    auto* source = viewport->AddComponent<DemoList>();
    source->list = list;
    list->delegate = source;
}

// Opens with a fade and a small overshooting zoom of its card, closes with a quicker fade and shrink.
class DemoPopup final : public Component {
  public:
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;

    void Open() {
        // A closing fade still running would otherwise reach its end and hide the pop-up that has
        // just opened.
        Kill();
        gameObject()->SetActive(true);
        // Undoes what Close switched off; without it a reopened pop-up would take no taps.
        group->SetBlocksRaycasts(true);
        group->SetAlpha(0);
        card->SetLocalScale({0.9f, 0.9f});
        _fade = tween::Fade(group, 1, 0.2).SetEase(Ease::OutQuad);
        _zoom = tween::Scale(*card, 1, 0.25).SetEase(Ease::OutBack);
    }
    void Close() {
        Kill();
        group->SetBlocksRaycasts(false);  // a tap during the fade reaches what lies beneath
        // The object is switched off only when the fade ends, as doing it at once would hide the
        // fade.
        _fade = tween::Fade(group, 0, 0.15).SetEase(Ease::InQuad).OnComplete([this] {
            gameObject()->SetActive(false);
        });
        _zoom = tween::Scale(*card, 0.92f, 0.15).SetEase(Ease::InQuad);
    }

  private:
    // On the first Open neither handle has been given a tween, so this relies on Kill doing
    // nothing for an empty handle.
    void Kill() {
        _fade.Kill();
        _zoom.Kill();
    }
    TweenHandle _fade, _zoom;
};

void BuildPopup(GameObject* parent, Button* opener) {
    auto* popup = ui::CreateStretched(parent, "Popup");
    auto* canvas = popup->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    // With its own sorting the pop-up is drawn by this order rather than by its place among the
    // root's children.
    canvas->SetSortingOrder(800);
    // The pop-up is a canvas of its own, so it carries its own raycaster for its buttons to
    // receive taps.
    popup->AddComponent<GraphicRaycaster>();
    auto* group = popup->AddComponent<CanvasGroup>();
    // Created before the card so that it lies behind it. It belongs to the faded group but not to
    // the zoomed card, so it keeps covering the screen while the card grows.
    ui::CreateImage(popup, "Dim", Color::Rgba8(17, 24, 39, 110))->rectTransform().Stretch();
    GameObject* card = Card(popup, "Card", 44);
    ui::Place(card, {0.5f, 0.5f}, {0, 0}, {840, 560});
    Text* heading = ui::CreateText(card, "Heading", "<b>Well played!</b>", 60, kInk);
    ui::Place(heading->gameObject(), {0.5f, 1}, {0, -60}, {760, 90});
    Text* body =
        ui::CreateText(card, "Body", "You finished the puzzle in 4:32 without a mistake.", 40, kMuted);
    ui::Place(body->gameObject(), {0.5f, 1}, {0, -170}, {720, 140});
    Button* close = ui::CreateButton(card, "Close", "Continue", kAccent, kCard, 40);
    ui::Place(close->gameObject(), {0.5f, 0}, {0, 56}, {520, 120});
    // The opener lives outside the pop-up: its click ends with the pop-up; the close button's with itself.
    auto* controller = popup->AddComponent<DemoPopup>();
    controller->group = group;
    controller->card = &card->rectTransform();
    opener->onClick.Subscribe(*controller, [controller] { controller->Open(); });
    close->onClick.AddListener([controller] { controller->Close(); });
    // Hidden only once everything is wired; Open switches it on again.
    popup->SetActive(false);
}

}  // namespace

void BuildDemoScene() {
    // Without a running UI system only the background colour is skipped.
    if (UiSystem* ui = UiSystem::Current()) ui->clearColor = kBackground;
    RegisterEmojiSprites(TextEngine::Shared());
    Canvas* canvas = ui::CreateRootCanvas("DemoCanvas");
    GameObject* root = canvas->gameObject();
    BuildLabels(root);
    BuildBoard(root);
    BuildNumberPad(root);
    Button* show = ui::CreateButton(root, "ShowPopup", "Finish", kAccent, kCard, 30);
    // The pause icon reaches 48 + 80 = 128 units in from the right edge, so 150 leaves 22 between
    // the two.
    ui::Place(show->gameObject(), {1, 1}, {-150, -62}, {190, 88});
    show->gameObject()->GetComponentInChildren<Text>()->SetFontSize(40);
    BuildList(root);
    BuildPopup(root, show);
}

}  // namespace gridlark

// The developer panel's objects: a round button in the middle of the dashboard's top bar (between the
// profile and features on the left and the coins on the right, free at every window shape), and the
// panel over everything, a card whose sections scroll where the window is short.
#include <functional>
#include <string>

#include "foundation/BoardUi.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "menus/RoadmapDevToolsScroller.h"
#include "menus/SettingsDevToolsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/GoogleManager.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Above the screens and the bars, below the flying icons and notices.
constexpr int kPanelSortingOrder = 880;
constexpr float kCardMargin = 24;
constexpr float kHeaderHeight = 130;
// For the panel's control rows only; the roadmap grid has its own, taller kRowHeight in
// RoadmapDevToolsScroller.
constexpr float kRowHeight = 110;
// Leaves 9 units above and below a control centred in a row of 110.
constexpr float kControlHeight = 92;
constexpr float kLineHeight = 56;
// Three rows of the roadmap grid in view.
constexpr float kRoadmapGridHeight = 3 * RoadmapDevToolsScroller::kRowHeight;

// Places the panel's rows one under the other in the scrolled content.
class Rows {
  public:
    explicit Rows(GameObject* p_content) : _content(p_content) {}

    // Adds a full-width row below the previous one. Rows are placed in call order and never moved
    // afterwards, so inserting one means adding the call at the right spot.
    GameObject* Row(const std::string& p_name, float p_height) {
        GameObject* row = ui::CreateObject(_content, p_name);
        // _y counts downwards while the layout's y axis points up, hence the minus signs. After a
        // first heading _y is 76, so a row of 110 spans -186 to -76 and leaves _y at 186.
        ui::SetRect(row, {0, 1}, {1, 1}, {0, -_y - p_height}, {0, -_y});
        _y += p_height;
        return row;
    }
    Text* Heading(const std::string& p_name, const std::string& p_text) {
        // Extra space that sets a section apart from the one before; the first heading gets it
        // too.
        _y += 20;
        return Line(p_name, p_text, 40, G::text_primary, true);
    }
    // The row height is fixed and does not follow the text: a long line shrinks from p_size down
    // to 18.
    Text* Line(const std::string& p_name, const std::string& p_text, float p_size = 32,
               E_SkinGroup p_group = G::grayscale_dark, bool p_bold = false) {
        Text* text = boardui::SkinText(Row(p_name, kLineHeight), "Text", p_text, p_size, p_group, p_bold);
        text->rectTransform().Stretch();
        text->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        text->SetAutoSize(true, 18, p_size);
        return text;
    }
    // The 30 is padding below the last row. Read it only once every row has been added.
    float Height() const { return _y + 30; }

  private:
    GameObject* _content;
    float _y = 0;
};

// p_x is the left edge within the row. Nothing checks for overlap, so callers space the controls
// by hand: an input of 220 at 0 is followed by a button at 240, a gap of 20.
Button* DevButton(GameObject* p_row, const std::string& p_name, const std::string& p_label, float p_x,
                  float p_width, std::function<void()> p_onClick) {
    Button* button = boardui::SkinButton(p_row, p_name, "", G::primary, G::dialog_background_primary, 30, 0);
    ui::Place(button->gameObject(), {0, 0.5f}, {p_x, 0}, {p_width, kControlHeight});
    // The label is made here, and the button itself gets an empty caption, so that long text can
    // shrink from 34 to 18 inside a margin of 12 on either side.
    Text* label =
        boardui::SkinText(button->gameObject(), "Label", p_label, 34, G::dialog_background_primary, true);
    ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {12, 0}, {-12, 0});
    label->SetAutoSize(true, 18, 34);
    button->onClick.AddListener(std::move(p_onClick));
    return button;
}

// Builds the field from a background that takes the taps and two labels on the same rectangle, one
// for the typed text and one for the hint.
InputField* DevInput(GameObject* p_row, const std::string& p_name, const std::string& p_placeholder,
                     float p_x, float p_width) {
    Image* face = boardui::SkinImage(p_row, p_name, G::input_background, 24);
    face->SetRaycastTarget(true);
    ui::Place(face->gameObject(), {0, 0.5f}, {p_x, 0}, {p_width, kControlHeight});
    auto* field = face->gameObject()->AddComponent<InputField>();
    field->SetTargetGraphic(face);
    // Applies to every input of the panel, whatever it is for.
    field->characterLimit = 12;
    const auto text = [face](const std::string& p_textName, const std::string& p_value, E_SkinGroup p_group) {
        Text* label = boardui::SkinText(face->gameObject(), p_textName, p_value, 38, p_group);
        ui::SetRect(label->gameObject(), {0, 0}, {1, 1}, {20, 0}, {-20, 0});
        label->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        return label;
    };
    // The typed text starts empty. Values such as "10" or "12h" are passed as placeholders, so
    // they are hints on screen and not preset input.
    field->textComponent = text("Text", "", G::input_text);
    field->placeholder = text("Placeholder", p_placeholder, G::input_placeholder);
    return field;
}

// The button holds a plain pointer to the manager but hangs under a different parent, so the
// manager has to live as long as the button can be tapped.
void BuildOpenButton(GameObject* p_parent, SettingsDevToolsManager* p_manager) {
    Image* face = boardui::SkinCircle(p_parent, "DevToolsButton", G::dialog_background_primary);
    face->SetRaycastTarget(true);
    face->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.25f), {0, -5}, 20);
    // Under the top bar, between the two sidebars and above the emblem: in the bar's row it would sit
    // behind the balance once the balance widens for its shop button.
    ui::Place(face->gameObject(), {0.5f, 1}, {0, -190}, {110, 110});
    boardui::Icon(face->gameObject(), "Icon", "build", 60, G::text_primary);
    auto* button = face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([p_manager] { p_manager->ButtonOpenDevTools(true); });
    p_manager->_devToolsButton = face->gameObject();
}

// The scrolled part of the card: every section, one under the other.
void BuildSections(GameObject* p_content, SettingsDevToolsManager* p_manager) {
    // A short name for the lambdas below. They copy the pointer, so they stay valid after this
    // function returns.
    SettingsDevToolsManager* m = p_manager;
    Rows rows(p_content);
    rows.Heading("WinsHeading", "Fake wins");
    GameObject* wins = rows.Row("Wins", kRowHeight);
    m->_gamesCompleteInput = DevInput(wins, "GamesInput", "10", 0, 220);
    DevButton(wins, "RecordWins", "Record easy wins", 240, 420, [m] { m->ButtonCompleteConsecutiveGames(); });
    // Message and state lines start empty and are handed to the manager through its fields; their
    // row is reserved from the start, so later text does not shift the layout.
    m->_gamesCompleteMessage = rows.Line("WinsMessage", "");

    rows.Heading("ClockHeading", "Clock (moves the game's wall time)");
    m->_clockOffsetText = rows.Line("ClockState", "");
    GameObject* clock = rows.Row("Clock", kRowHeight);
    m->_clockOffsetInput = DevInput(clock, "SpanInput", "12h", 0, 220);
    DevButton(clock, "MoveClock", "Move clock", 240, 320, [m] { m->ButtonMoveClock(); });
    DevButton(clock, "ResetClock", "Reset", 580, 200, [m] { m->ButtonResetClock(); });

    rows.Heading("WinStreakHeading", "Win-streak event");
    // Ten units taller than a text line: of the 66, the pill's insets of 4 above and below leave
    // 58.
    GameObject* status = rows.Row("WinStreakStatus", kLineHeight + 10);
    Image* pill = boardui::SkinImage(status, "Pill", G::grayscale_dark, 28);
    ui::SetRect(pill->gameObject(), {0, 0}, {1, 1}, {0, 4}, {-200, -4});
    // Despite the field's name this is the text of the status pill; the caption of the
    // ToggleWinStreak button below is fixed.
    m->_toggleButtonText =
        boardui::SkinText(pill->gameObject(), "Text", "", 32, G::dialog_background_primary);
    ui::SetRect(m->_toggleButtonText->gameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
    m->_toggleButtonText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    GameObject* winStreak = rows.Row("WinStreak", kRowHeight);
    DevButton(winStreak, "ToggleWinStreak", "Switch always active", 0, 480,
              [m] { m->ButtonToggleWinStreakEventStatus(); });
    DevButton(winStreak, "NextGift", "Next gift", 500, 300, [m] { m->ButtonGetNextGift(); });
    m->_winStreakMessage = rows.Line("WinStreakMessage", "");

    rows.Heading("OtherHeading", "Data and ads");
    GameObject* other = rows.Row("Other", kRowHeight);
    DevButton(other, "RestartForNewAB", "Wipe data and restart", 0, 480,
              [m] { m->ButtonRestartGameForNewAB(); });
    DevButton(other, "AdsDebugger", "Ads debugger", 500, 380, [m] { m->ButtonAdsMediationDebbuger(); });

    rows.Heading("ScreensHeading", "Screens");
    DevButton(rows.Row("Screens", kRowHeight), "PlainNewGameMenu", "Plain new-game menu", 0, 480,
              [m] { m->ButtonOpenPlainNewGameMenu(); });

    // The sign-in stand-ins' answers come from the settings; these start the flows by hand.
    rows.Heading("AccountsHeading", "Accounts");
    // These buttons call the services directly, without the manager, and look them up at the
    // moment of the tap, not while the panel is being built.
    GameObject* accounts = rows.Row("Accounts", kRowHeight);
    DevButton(accounts, "GoogleSignIn", "Google sign-in", 0, 300,
              [] { ApiManager::AccountConnect()->Google()->SignIn({}); });
    DevButton(accounts, "GoogleUnlink", "Unlink", 320, 200,
              [] { ApiManager::AccountConnect()->Google()->Revoke(); });
    DevButton(accounts, "PrivacyOptions", "Privacy", 540, 240,
              [] { ScreensManager::Instance->ShowScreen(E_ScreenName::PrivacyOptions); });

    rows.Heading("ABHeading", "Experiments");
    GameObject* force = rows.Row("ForceAB", kRowHeight);
    m->_abTestInput = DevInput(force, "TestInput", "90", 0, 180);
    m->_abGroupInput = DevInput(force, "GroupInput", "B", 200, 140);
    DevButton(force, "ChangeAB", "Force variant", 360, 360, [m] { m->ButtonChangeAB(); });
    m->_abChangeMessage = rows.Line("ABMessage", "");
    for (int i = 0; i < SettingsDevToolsManager::kABLabelCount; ++i) {
        // Pushed in order, so entry i of the list is the line named AB_i. The manager ends up with
        // kABLabelCount lines, all empty at first.
        m->_abValuesList.push_back(rows.Line("AB_" + std::to_string(i), "", 30, G::text_primary));
    }
    rows.Heading("RoadmapHeading", "Roadmap event");
    DevButton(rows.Row("Roadmap", kRowHeight), "NextPrize", "Win up to the next prize", 0, 520,
              [m] { m->ButtonRoadmapNextPrize(); });
    m->_roadmapMessage = rows.Line("RoadmapMessage", "");
    // The grid stretches to fill its row, so the row's 720 units decide how much of the path is in
    // view; further rows scroll inside the grid.
    m->_roadmapGrid = BuildRoadmapDevToolsGrid(rows.Row("RoadmapPath", kRoadmapGridHeight));
    RectTransform& content = p_content->rectTransform();
    // Has to come last, as the height is known only after the final row. The zero width adds
    // nothing to the anchors, which already span the viewport.
    content.SetSizeDelta({0, rows.Height()});
}

// Layers the underlay, the card and the scrolled sections, and records the panel in the manager.
// Whether the panel is visible is not set here.
void BuildPanel(GameObject* p_parent, SettingsDevToolsManager* p_manager) {
    GameObject* panel = ui::CreateStretched(p_parent, "Panel");
    p_manager->_devToolsScreen = panel;
    Image* underlay = boardui::SkinImage(panel, "Underlay", G::underlay);
    underlay->rectTransform().Stretch();
    // The underlay takes taps beside the card. It has no listener, so such a tap does not close
    // the panel.
    underlay->SetRaycastTarget(true);
    Image* card = boardui::SkinImage(panel, "Card", G::dialog_background_primary, 40);
    ui::SetRect(card->gameObject(), {0, 0}, {1, 1}, {kCardMargin, kCardMargin}, {-kCardMargin, -kCardMargin});
    card->SetRaycastTarget(true);
    Text* title =
        boardui::SkinText(card->gameObject(), "Title", "Developer tools", 56, G::text_primary, true);
    // Stops 160 short of the right edge to keep clear of the close button, which takes 100 plus
    // its margin of 30.
    ui::SetRect(title->gameObject(), {0, 1}, {1, 1}, {40, -kHeaderHeight}, {-160, 0});
    title->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    Image* closeFace = boardui::SkinCircle(card->gameObject(), "Close", G::grayscale_light);
    closeFace->SetRaycastTarget(true);
    // With 15 above it, the button of 100 sits centred in the header's 130.
    ui::Place(closeFace->gameObject(), {1, 1}, {-30, -15}, {100, 100});
    boardui::Icon(closeFace->gameObject(), "Icon", "close", 60, G::text_primary);
    auto* close = closeFace->gameObject()->AddComponent<Button>();
    close->SetTargetGraphic(closeFace);
    close->onClick.AddListener([p_manager] { p_manager->ButtonOpenDevTools(false); });

    Image* viewport = ui::CreateImage(card->gameObject(), "Scroll", Color::Clear());
    viewport->SetRaycastTarget(true);
    // The top inset is the header's height, so title and close button stay put while the sections
    // scroll beneath them.
    ui::SetRect(viewport->gameObject(), {0, 0}, {1, 1}, {40, 20}, {-40, -kHeaderHeight});
    // Cuts off the rows that reach past the viewport; the content is far taller than the card's
    // visible part.
    viewport->gameObject()->AddComponent<RectMask>();
    GameObject* content = ui::CreateObject(viewport->gameObject(), "Content");
    RectTransform& contentRect = content->rectTransform();
    contentRect.SetAnchors({0, 1}, {1, 1});
    // Anchored and pivoted at the top, the content grows downwards when BuildSections sets its
    // height, so the first section is the one in view.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = &contentRect;
    scroll->horizontal = false;
    // Keeps the content from being dragged past its ends.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    BuildSections(content, p_manager);
}

}  // namespace

// The manager is created before the button and the panel, because both builders store objects in
// its fields and capture it in their listeners.
SettingsDevToolsManager* BuildDevTools(GameObject* p_buttonParent, GameObject* p_panelParent) {
    GameObject* layer = BuildTopLayer(p_panelParent, "DevTools", kPanelSortingOrder);
    // The panel's controls take taps, so its layer gets a raycaster. The open button lies outside
    // this layer, under p_buttonParent.
    layer->AddComponent<GraphicRaycaster>();
    auto* manager = layer->AddComponent<SettingsDevToolsManager>();
    BuildOpenButton(p_buttonParent, manager);
    BuildPanel(layer, manager);
    return manager;
}

}  // namespace gridlark

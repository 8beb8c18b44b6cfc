// The calendar screen's objects: title, month trophy, month row, weekday row, the grid of 42 day cells
// (six weeks, Monday first), the play button with its continue/restart menu, and the flying star.
#include <array>
#include <string>

#include "events/CalendarDayController.h"
#include "events/DailyChallengeScreenController.h"
#include "foundation/BoardUi.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Cell side and gap in the units of the 1080-wide column. Seven cells and six gaps make 952 + 48 =
// 1000, which leaves 40 on either side; a larger cell soon overflows the column.
constexpr float kCell = 136;
constexpr float kSpacing = 8;
// Six weeks of seven days are needed at worst: a 31-day month that starts on a Sunday has six
// empty cells before it and ends in cell 37, past the 35 cells of five weeks.
constexpr int kCells = 42;

// Builds one cell and hands its parts to the controller through the public pointers. The cell gets
// no date here; p_index just names the object.
CalendarDayController* BuildDayCell(GameObject* p_grid, int p_index) {
    GameObject* cellObject = ui::CreateObject(p_grid, "Day" + std::to_string(p_index));
    auto* cell = cellObject->AddComponent<CalendarDayController>();
    cell->dayRectTransform = &cellObject->rectTransform();
    // The image is fully transparent and stretched over the cell, so a press counts anywhere in
    // the square and not just on the number or the star.
    Image* hit = ui::CreateImage(cellObject, "Hit", {0, 0, 0, 0});
    hit->rectTransform().Stretch();
    hit->SetRaycastTarget(true);
    cell->dayButton = cellObject->AddComponent<Button>();
    cell->dayButton->onClick.AddListener([cell] { cell->SelectDay(); });

    Image* selected = boardui::SkinCircle(cellObject, "Selected", G::daily_challenge_day_selected);
    ui::Place(selected->gameObject(), {0.5f, 0.5f}, {0, 6}, {108, 108});
    selected->SetRing(8);  // a ring, so the day number inside stays readable
    cell->selectedObject = selected->gameObject();
    Image* selectedCompleted =
        boardui::SkinCircle(cellObject, "SelectedCompleted", G::daily_challenge_progress_selected);
    ui::Place(selectedCompleted->gameObject(), {0.5f, 0.5f}, {0, 6}, {108, 108});
    selectedCompleted->SetRing(8);
    cell->selectedCompletedObject = selectedCompleted->gameObject();

    Image* star = boardui::Icon(cellObject, "Star", "star", 124, G::primary);
    ui::Place(star->gameObject(), {0.5f, 0.5f}, {0, 0}, {124, 124});
    cell->completedStarObject = star->gameObject();

    cell->dayLabel = boardui::SkinText(cellObject, "Label", "", 44, G::text_primary_dark, true);
    ui::Place(cell->dayLabel->gameObject(), {0.5f, 0.5f}, {0, 6}, {kCell, 60});
    cell->daySkinModifier = boardui::SkinOf(cell->dayLabel);

    Image* bar = boardui::SkinImage(cellObject, "Progress", G::daily_challenge_progress_bar, 6);
    ui::Place(bar->gameObject(), {0.5f, 0}, {0, 2}, {90, 10});
    cell->progressBarGroup = bar->gameObject();
    // The fill is a child of the bar, so switching progressBarGroup off hides both.
    Image* fill = boardui::SkinImage(bar->gameObject(), "Fill", G::daily_challenge_progress_fill, 6);
    fill->rectTransform().Stretch();
    cell->progressBarFillImage = fill;
    // A new cell has no date yet, so its marks, star and bar start hidden and it shows just an
    // empty label.
    for (GameObject* o : {cell->selectedObject, cell->selectedCompletedObject, cell->completedStarObject,
                          cell->progressBarGroup})
        o->SetActive(false);
    return cell;
}

// Makes a month arrow without a listener, which the caller adds. The button hangs from the
// column's top edge: at -440 with height 110 its middle is at -495, level with the month label at
// -455 with height 80.
Button* ArrowButton(GameObject* p_parent, const std::string& p_name, const std::string& p_glyph, float p_x) {
    Button* button =
        boardui::SkinButton(p_parent, p_name, "", G::background_secondary, G::text_primary, 50, 40);
    ui::Place(button->gameObject(), {0.5f, 1}, {p_x, -440}, {110, 110});
    Image* icon = boardui::Icon(button->gameObject(), "Icon", p_glyph, 80, G::text_primary);
    ui::Place(icon->gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    return button;
}

}  // namespace

// Builds the whole screen under p_parent and returns its controller, with the pointers and
// listeners set here.
DailyChallengeScreenController* BuildDailyChallengeScreen(GameObject* p_parent) {
    // The batch is a scoped local, so it lasts until the function returns, after the last of the
    // screen's fields has been set. Narrowing its scope would end it on a half-wired screen.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    // ScreenRoot fills in content, which is null until then. The controller goes on root, while
    // the visible parts are built under content, which becomes screenObject.
    GameObject* root = boardui::ScreenRoot(p_parent, "DailyChallenge", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    // As a raycast target the background catches presses that miss the buttons, so they do not
    // reach what lies behind the screen.
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<DailyChallengeScreenController>();
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::DailyChallenge;

    GameObject* column = ui::CreateObject(content, "Column");
    // Column parts are placed by an anchor and an offset from it: {0.5f, 1} is the middle of the
    // top edge, where negative y goes down, and {0.5f, 0} the middle of the bottom edge, where
    // positive y goes up.
    ui::Place(column, {0.5f, 0.5f}, {0, 0}, {1080, DailyChallengeScreenController::DESIGN_HEIGHT});
    screen->columnRectTransform = &column->rectTransform();

    Text* title = boardui::KeyText(column, "Title", "daily_challenge", 60, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -20}, {900, 90});

    Image* trophy = ui::CreateImage(column, "MonthTrophy", {1, 1, 1, 1});
    ui::Place(trophy->gameObject(), {0.5f, 1}, {0, -120}, {240, 240});
    screen->monthTrophyImage = trophy;
    screen->monthTrophyRectTransform = &trophy->rectTransform();
    Button* awards =
        boardui::SkinButton(column, "Awards", "", G::background_secondary, G::text_primary, 50, 40);
    ui::Place(awards->gameObject(), {0.5f, 1}, {360, -180}, {110, 110});
    ui::Place(boardui::Icon(awards->gameObject(), "Icon", "military_tech", 76, G::text_primary)->gameObject(),
              {0.5f, 0.5f}, {0, 0}, {76, 76});
    // This listener and those below hold the bare screen pointer, so the buttons must not outlive
    // the controller.
    awards->onClick.AddListener([screen] { screen->MonthAwardButton(); });
    screen->awardsButtonObject = awards->gameObject();

    screen->decreaseMonthButton = ArrowButton(column, "DecreaseMonth", "chevron_left", -420);
    screen->decreaseMonthButton->onClick.AddListener([screen] { screen->DecreaseMonthButton(); });
    screen->increaseMonthButton = ArrowButton(column, "IncreaseMonth", "chevron_right", 420);
    screen->increaseMonthButton->onClick.AddListener([screen] { screen->IncreaseMonthButton(); });
    screen->monthAndYearLabel = boardui::SkinText(column, "MonthAndYear", "", 52, G::text_primary, true);
    ui::Place(screen->monthAndYearLabel->gameObject(), {0.5f, 1}, {0, -455}, {640, 80});

    const float gridWidth = 7 * kCell + 6 * kSpacing;
    // Monday first; keyed, so a change of language renames them.
    static constexpr std::array<const char*, 7> kWeekdays{
        "monday_short", "tuesday_short",  "wednesday_short", "thursday_short",
        "friday_short", "saturday_short", "sunday_short"};
    for (int d = 0; d < 7; ++d) {
        Text* name = boardui::KeyText(column, "Weekday" + std::to_string(d),
                                      kWeekdays[static_cast<size_t>(d)], 34, G::text_primary_light);
        // Centres each name over its grid column, one step being 136 + 8 = 144. Monday (d = 0)
        // lands at -500 + 68 = -432, Thursday at 0 and Sunday at 432.
        ui::Place(name->gameObject(), {0.5f, 1}, {-gridWidth / 2 + kCell / 2 + d * (kCell + kSpacing), -570},
                  {kCell, 50});
    }
    GameObject* grid = ui::CreateObject(column, "Grid");
    ui::Place(grid, {0.5f, 1}, {0, -630}, {gridWidth, 6 * kCell + 5 * kSpacing});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({kCell, kCell});
    layout->SetSpacing({kSpacing, kSpacing});
    // Must stay at seven to match the weekday row above.
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 7);
    screen->_calendarGridLayout = layout;
    // The cells join the list in the order they are created in the grid, so list index and place
    // agree: index 9 is in the second week under Wednesday.
    for (int i = 0; i < kCells; ++i) screen->calendarDaysList.push_back(BuildDayCell(grid, i));

    GameObject* menu = ui::CreateObject(column, "PlayMenu");
    // The play button below reaches from 30 up to 170, so the menu at 190 clears it by 20. Both
    // can be shown at once.
    ui::Place(menu, {0.5f, 0}, {0, 190}, {900, 120});
    Button* continueButton =
        boardui::SkinButton(menu, "Continue", "continue", G::secondary, G::dialog_background_primary, 50, 44);
    // At 430 wide and 225 off centre, the two buttons cover -440 to -10 and 10 to 440, leaving a
    // gap of 20 inside the menu's 900.
    ui::Place(continueButton->gameObject(), {0.5f, 0.5f}, {-225, 0}, {430, 120});
    continueButton->onClick.AddListener([screen] { screen->ContinueButton(); });
    Button* restart =
        boardui::SkinButton(menu, "Restart", "restart", G::background_secondary, G::text_primary, 50, 44);
    ui::Place(restart->gameObject(), {0.5f, 0.5f}, {225, 0}, {430, 120});
    restart->onClick.AddListener([screen] { screen->RestartButton(); });
    screen->playMenuObject = menu;

    Button* play = boardui::SkinButton(column, "Play", "", G::primary, G::dialog_background_primary, 60, 52);
    ui::Place(play->gameObject(), {0.5f, 0}, {0, 30}, {700, 140});
    // The button's own text is left empty, and this keyed label takes its place so that the
    // controller has a pointer to it.
    screen->playButtonLabel =
        boardui::KeyText(play->gameObject(), "Label", "play", 52, G::dialog_background_primary, true);
    screen->playButtonLabel->rectTransform().Stretch();
    play->onClick.AddListener([screen] { screen->PlayButton(); });

    GameObject* flying = ui::CreateObject(column, "CompletedStar");
    ui::Place(flying, {0.5f, 0.5f}, {0, -336}, {260, 260});
    screen->completedStartObject = flying;
    screen->completedStarRectTransform = &flying->rectTransform();
    // The spark is 300 wide against the star's 260, so it reaches 20 past the star on each side.
    // Both are children of the flying object and move with it.
    Image* spark = boardui::Icon(flying, "Spark", "flare", 300, G::secondary);
    ui::Place(spark->gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    screen->sparkObject = spark->gameObject();
    screen->sparkRectTransform = &spark->rectTransform();
    Image* bigStar = boardui::Icon(flying, "Star", "star", 260, G::primary);
    ui::Place(bigStar->gameObject(), {0.5f, 0.5f}, {0, 0}, {260, 260});
    // Hidden from the start; switching this one object on or off covers the star and the spark
    // together.
    flying->SetActive(false);
    return screen;
}

}  // namespace gridlark

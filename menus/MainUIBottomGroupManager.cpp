/*
 * Runs the bottom menu: which items show, which one is highlighted, which markers are lit and what
 * a press opens. Visibility combines the tutorial step with a lookup in the screen catalog, and is
 * worked out again at Start and whenever the tutorial progresses. The four items that own screens
 * share one path, which highlights the item, clears the open screens and shows the new one; the
 * Main item only returns to the dashboard. Markers are kept apart from visibility, so a marker can
 * be switched on while its item is still hidden.
 */
#include "menus/MainUIBottomGroupManager.h"

#include <fmt/format.h>

#include <string_view>

#include "events/DailyChallengeSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/LayoutGroup.h"
#include "services/TutorialSO.h"
#include "social/ClubDataSO.h"

namespace gridlark {
namespace {

// One item and one screen it needs; an item with several screens takes several rows. The name
// serves only the log text.
struct ItemScreen {
    E_MainMenu item;
    std::string_view name;
    E_ScreenName screen;
};
// The screen each item opens; the club item needs both of its screens.
constexpr ItemScreen kItemScreens[] = {
    {E_MainMenu::Club, "Club", E_ScreenName::ClubJoinCreate},
    {E_MainMenu::Club, "Club", E_ScreenName::ClubOverview},
    {E_MainMenu::DailyChallenge, "DailyChallenge", E_ScreenName::DailyChallenge},
    {E_MainMenu::Ranking, "Ranking", E_ScreenName::Leaderboards},
    {E_MainMenu::Statistics, "Statistics", E_ScreenName::Profile},
};

// Stops at the first screen the catalog lacks. An item without a row in the table, such as Main,
// has nothing to miss and passes.
bool HasScreens(E_MainMenu p_item) {
    for (const ItemScreen& entry : kItemScreens) {
        if (entry.item != p_item || ScreenCatalog::Find(entry.screen)) continue;
        // Visibility is recomputed on each tutorial progression, so a plain warning would repeat
        // for the same absent screen.
        platform::Log::WarningOnce(
            fmt::format("[MainUI] The {} item stays hidden: the game has no {} screen yet", entry.name,
                        ScreenNameText(entry.screen)));
        return false;
    }
    return true;
}

// Read afresh at each call and possibly null, which is why the callers test it first.
ScreensManager* Screens() { return ScreensManager::Instance; }

}  // namespace

void MainUIBottomGroupManager::Awake() {
    Instance = this;
    // Unlocking depends on the tutorial step, so the items are looked at again whenever it moves.
    TutorialSO::OnTutorialProgression.Subscribe(*this, [this] { UpdateButtonsVisibility(); });
    DataManager::ClubData()->OnUpdateClubMarker.Subscribe(
        *this, [this](bool p_state) { UpdateClubMarker(p_state); });
}

void MainUIBottomGroupManager::Start() {
    // The dashboard the menu opens on is Main's.
    SelectMenuItem(E_MainMenu::Main);
    UpdateButtonsVisibility();
    UpdateMenuMarkers();
    // The subscription reports only changes, so a request that was already full before the menu
    // started is picked up here.
    if (DataManager::ClubData()->IsMyHelpRequestFull()) UpdateClubMarker(true);
}

void MainUIBottomGroupManager::OnDestroy() {
    // If a newer menu has already taken over Instance, destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

// Only recolours and remembers the choice; opening the screen is left to the button handlers.
void MainUIBottomGroupManager::SelectMenuItem(E_MainMenu p_mainMenu) {
    _selected = p_mainMenu;
    // Slot 0 belongs to None and has no item, here and in UpdateButtonsVisibility.
    for (size_t i = 1; i < items.size(); ++i) {
        const E_SkinGroup group =
            static_cast<size_t>(p_mainMenu) == i ? E_SkinGroup::primary : E_SkinGroup::grayscale;
        if (items[i].icon) items[i].icon->ChangeColor(group);
        if (items[i].label) items[i].label->ChangeColor(group);
    }
}

void MainUIBottomGroupManager::ActivateGroup(bool p_state) { _groupObject->SetActive(p_state); }

// Reflects the day at the moment of the call, so it has to be called again once the challenge is
// completed or the date changes.
void MainUIBottomGroupManager::UpdateMenuMarkers() {
    _isDayChallengeCompleted =
        DataManager::DailyChallenge()->IsDayCompleted(platform::Time::Now(), _challengeStatus);
    if (platform::GameObject* marker = ItemOf(E_MainMenu::DailyChallenge).notifyObject)
        marker->SetActive(!_isDayChallengeCompleted);
}

void MainUIBottomGroupManager::UpdateClubMarker(bool p_State) {
    if (platform::GameObject* marker = ItemOf(E_MainMenu::Club).notifyObject) marker->SetActive(p_State);
}

// The comparisons are strict: at step 4 Ranking is open (4 > 3) while Club still waits for step 5
// (4 > 4 fails).
bool MainUIBottomGroupManager::IsUnlocked(E_MainMenu p_item) {
    const int32_t step = DataManager::Tutorial()->currentTutorialStep;
    switch (p_item) {
        case E_MainMenu::DailyChallenge:
            return step > 0;
        case E_MainMenu::Ranking:
            return step > 3;
        case E_MainMenu::Club:
            return step > 4;
        case E_MainMenu::Main:
        case E_MainMenu::Statistics:
            return true;
        default:
            return false;
    }
}

bool MainUIBottomGroupManager::IsAvailable(E_MainMenu p_item) {
    // The unlock test comes first, so a locked item never reaches the catalog lookup and logs no
    // warning about its screen.
    return IsUnlocked(p_item) && HasScreens(p_item);
}

void MainUIBottomGroupManager::UpdateButtonsVisibility() {
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].group) items[i].group->SetActive(IsAvailable(static_cast<E_MainMenu>(i)));
    }
    // Replacing the running routine restarts its two frames; an older one left running could
    // switch the layout off before the newest change was laid out.
    _layoutHandle.Start(this, C_LayOutItemsOnce(), platform::StartMode::Replace);
}

// Laid out once for the new set of items, then left alone. Two frames, so that a change made between
// frames still meets a layout pass before the group goes off again.
platform::Routine MainUIBottomGroupManager::C_LayOutItemsOnce() {
    horizontalLayoutGroup->SetEnabled(true);
    co_await platform::Wait::Frames(2);
    horizontalLayoutGroup->SetEnabled(false);
}

// Main has no screen of its own, so this skips OpenFromMenu: it switches the groups to the
// dashboard and clears whatever lies over it.
void MainUIBottomGroupManager::MainButton() {
    if (MainUIGroupsManager::Instance)
        MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Dashboard);
    if (Screens()) Screens()->CloseAllScreens();
}

void MainUIBottomGroupManager::ClubButton() {
    TutorialSO* tutorial = DataManager::Tutorial();
    // Pressing the item while the tutorial is pointing at clubs counts as having seen that
    // introduction.
    if (tutorial->tutorialStepToShow == E_TutorialStep::clubsIntro) tutorial->ClubsIntroduced();
    // A club id of 0 stands for no club, which leads to the join-or-create screen instead of the
    // overview.
    const bool hasClub = DataManager::ClubData()->SelfClubId() != 0;
    // Reset before the overview opens, so that it starts from position 0 and not from where the
    // last visit left it.
    if (hasClub) DataManager::ClubData()->normalizedScrollerPosition = 0;
    OpenFromMenu(E_MainMenu::Club, hasClub ? E_ScreenName::ClubOverview : E_ScreenName::ClubJoinCreate);
}

void MainUIBottomGroupManager::DailyChallengeButton() {
    // The calendar prepares itself for today when it opens.
    OpenFromMenu(E_MainMenu::DailyChallenge, E_ScreenName::DailyChallenge);
}

void MainUIBottomGroupManager::RankingButton() {
    OpenFromMenu(E_MainMenu::Ranking, E_ScreenName::Leaderboards);
}

void MainUIBottomGroupManager::StatisticsButton() {
    OpenFromMenu(E_MainMenu::Statistics, E_ScreenName::Profile);
}

void MainUIBottomGroupManager::OpenFromMenu(E_MainMenu p_item, E_ScreenName p_screen) {
    // The highlight changes even when there is no screens manager to open anything.
    SelectMenuItem(p_item);
    if (!Screens()) return;
    // Closing has to come first, or it would take the newly shown screen down as well.
    Screens()->CloseAllScreens();
    Screens()->ShowScreen(p_screen);
}

}  // namespace gridlark

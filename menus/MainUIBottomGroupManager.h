#pragma once
// The bottom menu: five items (Main, Club, DailyChallenge, Ranking, Statistics) unlocked by the
// tutorial's step counter, the selected item drawn in the primary colour and the others grey, the
// notification markers, and what each item opens. An item whose screen is not part of the game yet
// stays hidden.
#include <array>
#include <cstdint>

#include "events/E_DailyChallengeStatus.h"
#include "foundation/E_ScreenName.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
class HorizontalLayoutGroup;
}  // namespace platform
class SkinModifier;

class MainUIBottomGroupManager final : public platform::Component {
  public:
    struct Item {
        platform::GameObject* group = nullptr;
        SkinModifier* icon = nullptr;
        SkinModifier* label = nullptr;
        platform::GameObject* notifyObject = nullptr;
        platform::Button* button = nullptr;
    };

    static inline MainUIBottomGroupManager* Instance = nullptr;

    // Set in the scene.
    platform::GameObject* _groupObject = nullptr;
    platform::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;
    // By E_MainMenu (None has no item).
    std::array<Item, 6> items;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SelectMenuItem(E_MainMenu p_mainMenu);
    E_MainMenu SelectedMenuItem() const { return _selected; }
    void ActivateGroup(bool p_state);
    void UpdateMenuMarkers();
    void UpdateClubMarker(bool p_State);
    void UpdateButtonsVisibility();
    // The tutorial has unlocked the item (Main and Statistics always are).
    static bool IsUnlocked(E_MainMenu p_item);
    // Unlocked, and its screen is part of the game.
    static bool IsAvailable(E_MainMenu p_item);

    void MainButton();
    void ClubButton();
    void DailyChallengeButton();
    void RankingButton();
    void StatisticsButton();

    Item& ItemOf(E_MainMenu p_item) { return items[static_cast<size_t>(p_item)]; }

  private:
    // Closes every screen and opens the item's screen.
    void OpenFromMenu(E_MainMenu p_item, E_ScreenName p_screen);
    platform::Routine C_LayOutItemsOnce();

    platform::RoutineHandle _layoutHandle;

    bool _isDayChallengeCompleted = false;
    E_DailyChallengeStatus _challengeStatus = E_DailyChallengeStatus::NotCreated;
    E_MainMenu _selected = E_MainMenu::Main;
};

}  // namespace gridlark

/*
 * Shows the streak number and today's state on a dashboard button and picks the screen a tap leads
 * to. The builder creates the button and connects it to the shared streak data; UpdateData then
 * copies that data into the text and the flames. It keeps no copy of its own, so the display is
 * only as fresh as the last UpdateData call.
 */
#include "menus/DailyStreakCounterSidebar.h"

#include "events/DailyStreakCounterSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

void DailyStreakCounterSidebar::UpdateData() {
    _streakValueText->SetText(Notation::SpacedNumber(_streakData->StreakAmount()));
    // Read once and used for both flames, so exactly one of them is active afterwards.
    const bool today = _streakData->IsTodayStreakComplete();
    _flameColor->SetActive(today);
    _flameGray->SetActive(!today);
}

void DailyStreakCounterSidebar::Button_DailyStreakSidebar() {
    const E_ScreenName target = _streakData->IsStreakLost() ? E_ScreenName::DailyStreakCounterRecover
                                                            : E_ScreenName::DailyStreakCounter;
    // A target that is not registered in the catalog makes the tap do nothing.
    if (ScreenCatalog::Find(target)) ScreensManager::Instance->ShowScreen(target);
}

DailyStreakCounterSidebar* BuildDailyStreakCounterSidebar(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    MultiTargetButton* button = boardui::MultiButton(p_parent, "DailyStreakButton", "",
                                                     G::dialog_background_primary, G::text_primary, 40, 30);
    button->GetComponent<Image>()->SetShadow(
        boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -4}, 20);
    auto* sidebar = button->gameObject()->AddComponent<DailyStreakCounterSidebar>();
    sidebar->_streakData = DataManager::DailyStreakCounter();
    Image* gray = boardui::Icon(button->gameObject(), "FlameGray", "local_fire_department", 56, G::grayscale);
    ui::Place(gray->gameObject(), {0, 0.5f}, {40, 0}, {56, 56});
    Image* color = boardui::Icon(button->gameObject(), "FlameColor", "local_fire_department", 56, G::error);
    // Both flames lie on the same spot and are left active here, so UpdateData has to run to
    // choose one.
    ui::Place(color->gameObject(), {0, 0.5f}, {40, 0}, {56, 56});
    sidebar->_flameGray = gray->gameObject();
    sidebar->_flameColor = color->gameObject();
    sidebar->_streakValueText =
        boardui::SkinText(button->gameObject(), "Value", "0", 40, G::text_primary, true);
    ui::SetRect(sidebar->_streakValueText->gameObject(), {0, 0}, {1, 1}, {96, 0}, {-20, 0});
    sidebar->_streakValueText->SetAutoSize(true, 24, 40);
    button->onClick.AddListener([sidebar] { sidebar->Button_DailyStreakSidebar(); });
    // Losing the streak refreshes the button by itself; after other changes UpdateData must be
    // called.
    sidebar->_streakData->OnLoseStreak.Subscribe(*sidebar, [sidebar] { sidebar->UpdateData(); });
    return sidebar;
}

}  // namespace gridlark

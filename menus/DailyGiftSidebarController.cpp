/*
 * Offers the daily gift from the side of the dashboard and draws attention to it with a repeated
 * bounce. SidebarEventsManager drives it through the callback added in BuildDailyGiftSidebar, and
 * the gift's received event drives it too; both go through ShowDailyGift, which decides afresh
 * each time. A tap opens the gift screen.
 */
#include "menus/DailyGiftSidebarController.h"

#include "events/DailyRewardSO.h"
#include "events/SidebarEventsManager.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/TutorialSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
namespace tween = platform::tween;

constexpr const char* kBounceTweenId = "DailyGiftSidebarBounce";

}  // namespace

void DailyGiftSidebarController::ShowDailyGift(bool p_Status) {
    const DailyRewardSO& gift = *DataManager::DailyReward();
    // A true p_Status is only a request: the gift must also be unlocked and ready, and its screen
    // registered.
    const bool show = p_Status && gift.IsDailyRewardUnlock() && gift.IsDailyRewardReady() &&
                      ScreenCatalog::Find(E_ScreenName::DailyGift);
    _groupObject->SetActive(show);
    if (show) {
        // Replace restarts the loop, so repeated calls do not stack several bounces.
        _animHandler.Start(this, C_Bounce(), platform::StartMode::Replace);
    } else {
        // The component sits on the slot and not on the button being hidden, so the loop is ended
        // explicitly.
        _animHandler.Kill();
    }
}

platform::Routine DailyGiftSidebarController::C_Bounce() {
    for (;;) {
        co_await Wait::Seconds(kBounceEverySeconds);
        _groupRectTransform->SetLocalScale({1, 1});
        // Four yoyo loops of 0.3 s go 1, 1.1, 1, 1.1, 1 and end at normal size. They fill the 1.2
        // s wait below, so with the 2 s pause a bounce starts every 3.2 s.
        tween::Scale(*_groupRectTransform, 1.1f, 0.3)
            .SetLoops(4, platform::LoopType::Yoyo)
            .SetTarget(this)
            .SetId(kBounceTweenId);
        co_await Wait::Seconds(1.2);
    }
}

void DailyGiftSidebarController::ButtonDailyGift() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_special_dialog_open);
    TutorialSO& tutorial = *DataManager::Tutorial();
    // Tapping the button completes this tutorial step, but only if it is the one due.
    if (tutorial.tutorialStepToShow == E_TutorialStep::dailyReward) tutorial.DailyRewardIntroduced();
    ScreensManager::Instance->ShowScreen(E_ScreenName::DailyGift);
}

DailyGiftSidebarController* BuildDailyGiftSidebar(platform::GameObject* p_parent,
                                                  SidebarEventsManager* p_manager) {
    using namespace platform;
    using G = E_SkinGroup;
    GameObject* slot = ui::CreateStretched(p_parent, "DailyGiftSidebar");
    auto* sidebar = slot->AddComponent<DailyGiftSidebarController>();
    MultiTargetButton* button =
        boardui::MultiButton(slot, "Button", "", G::dialog_background_primary, G::primary, 40, 30);
    ui::Place(button->gameObject(), {1, 1}, {-40, -200}, {180, 190});
    button->GetComponent<Image>()->SetShadow(
        boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -6}, 24);
    Image* icon = boardui::Icon(button->gameObject(), "Gift", "redeem", 96, G::primary);
    ui::Place(icon->gameObject(), {0.5f, 1}, {0, -22}, {96, 96});
    Text* label =
        boardui::KeyText(button->gameObject(), "Label", "daily_gift_sidebar", 28, G::text_primary, true);
    ui::Place(label->gameObject(), {0.5f, 0}, {0, 22}, {170, 44});
    label->SetAutoSize(true, 18, 28);
    sidebar->_groupObject = button->gameObject();
    sidebar->_groupRectTransform = &button->rectTransform();
    button->onClick.AddListener([sidebar] { sidebar->ButtonDailyGift(); });
    // Passes true so that the conditions are checked again; the button hides because the gift
    // taken is no longer ready.
    DataManager::DailyReward()->OnDailyRewardReceived.Subscribe(*sidebar,
                                                                [sidebar] { sidebar->ShowDailyGift(true); });
    // Starts hidden until the manager or the event asks for it.
    sidebar->ShowDailyGift(false);
    p_manager->AddItem({[sidebar](bool p_show) { sidebar->ShowDailyGift(p_show); }, nullptr});
    return sidebar;
}

}  // namespace gridlark

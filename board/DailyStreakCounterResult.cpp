#include "board/DailyStreakCounterResult.h"

#include <string>

#include "board/GameResultScreenController.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using platform::Ease;
namespace tween = platform::tween;

}  // namespace

void DailyStreakCounterResult::ShowGroup() {
    _groupObject->SetActive(true);
    _groupCanvasGroup->SetAlpha(0);
    _groupCanvasGroup->SetInteractable(true);
    _streakValueText->SetText(boardui::KeyValueWith(
        "info_streak_value", "{value}", std::to_string(DataManager::DailyStreakCounter()->StreakAmount())));
    tween::Fade(_groupCanvasGroup, 1, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
}

bool DailyStreakCounterResult::IsWaitingForContinue() const {
    return _groupObject->activeSelf() && _groupCanvasGroup->interactable() && _groupCanvasGroup->alpha() >= 1;
}

void DailyStreakCounterResult::Button_Continue() {
    // One hand-back: the fading part takes no second tap.
    _groupCanvasGroup->SetInteractable(false);
    tween::Fade(_groupCanvasGroup, 0, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID).OnComplete([this] {
        _groupObject->SetActive(false);
        _gameResultScreen->ForceResultScreenBehaviour();
    });
}

DailyStreakCounterResult* BuildDailyStreakCounterResult(platform::GameObject* p_group,
                                                        GameResultScreenController* p_screen) {
    using G = E_SkinGroup;
    auto* part = p_group->AddComponent<DailyStreakCounterResult>();
    part->_groupObject = p_group;
    part->_groupCanvasGroup = p_group->AddComponent<platform::CanvasGroup>();
    part->_gameResultScreen = p_screen;
    platform::Image* flame = boardui::Icon(p_group, "Flame", "local_fire_department", 360, G::error);
    platform::ui::Place(flame->gameObject(), {0.5f, 0.5f}, {0, 260}, {360, 360});
    part->_streakValueText = boardui::SkinText(p_group, "StreakValue", "", 96, G::primary, true);
    platform::ui::Place(part->_streakValueText->gameObject(), {0.5f, 0.5f}, {0, -20}, {1000, 130});
    part->_streakValueText->SetAutoSize(true, 48, 96);
    MultiTargetButton* button = boardui::MultiButton(p_group, "Continue", "continue", G::primary,
                                                     G::dialog_background_primary, 60, 54);
    platform::ui::Place(button->gameObject(), {0.5f, 0}, {0, 285}, {760, 150});
    button->onClick.AddListener([part] { part->Button_Continue(); });
    part->_continueGameButtonObject = button->gameObject();
    p_group->SetActive(false);
    return part;
}

}  // namespace gridlark

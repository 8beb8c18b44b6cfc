/*
 * Shows one weekday with its flame and builds the row of seven days joined by a bar. UpdateData
 * draws a day's settled state; for an animated day InitForAnim then hides the flame and AnimFlame
 * grows it back. BuildDailyStreakWeek hands the group, the bar and the days to its caller, which
 * has to set the bar's width, as the bar starts with none.
 */
#include "board/DailyStreakCounterDayElement.h"

#include <string>

#include "foundation/BoardUi.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void DailyStreakCounterDayElement::UpdateData(const DailyStreakCounterDayData& p_DayData) {
    _dayAcronText->SetText(LocalizationManager::GetDayName(p_DayData.dayOfWeek, true));
    if (_flameRectTransform) {
        const float scale = p_DayData.isDayComplete ? 1.0f : 0.0f;
        _flameRectTransform->SetLocalScale({scale, scale});
    }
}

void DailyStreakCounterDayElement::InitForAnim() {
    if (_flameRectTransform) _flameRectTransform->SetLocalScale({0, 0});
}

void DailyStreakCounterDayElement::AnimFlame() {
    // Grows the flame from its present scale, so InitForAnim has to come after UpdateData and
    // before this for the growth to be seen.
    if (_flameRectTransform)
        platform::tween::Scale(*_flameRectTransform, 1.0f, 0.4)
            .SetEase(platform::Ease::OutBack)
            .SetTarget(this);
}

namespace {

DailyStreakCounterDayElement* BuildDayElement(platform::GameObject* p_parent, int p_index) {
    using namespace platform;
    using G = E_SkinGroup;
    GameObject* day = ui::CreateObject(p_parent, "Day" + std::to_string(p_index));
    auto* element = day->AddComponent<DailyStreakCounterDayElement>();
    element->_dayAcronText = boardui::SkinText(day, "Label", "", 32, G::text_primary, true);
    ui::Place(element->_dayAcronText->gameObject(), {0.5f, 1}, {0, 0}, {150, 46});
    element->_dayAcronText->SetAutoSize(true, 20, 32);
    Image* disc = boardui::SkinCircle(day, "Disc", G::background_secondary);
    ui::Place(disc->gameObject(), {0.5f, 0}, {0, 0}, {110, 110});
    Image* flame = boardui::Icon(disc->gameObject(), "Flame", "local_fire_department", 90, G::error);
    ui::Place(flame->gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90});
    element->_flameRectTransform = &flame->rectTransform();
    return element;
}

}  // namespace

DailyStreakWeekViews BuildDailyStreakWeek(platform::GameObject* p_parent, const std::string& p_name) {
    using namespace platform;
    constexpr float kSegment = DailyStreakWeekViews::kSegment;
    DailyStreakWeekViews views;
    views.group = ui::CreateObject(p_parent, p_name);
    views.group->rectTransform().SetSizeDelta({7 * kSegment, 180});
    views.group->rectTransform().SetLocalScale({0.8f, 0.8f});
    Image* bar = boardui::SkinImage(views.group, "ProgressBar", E_SkinGroup::error, 12);
    RectTransform& barRect = bar->rectTransform();
    barRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The pivot on the left edge keeps that end fixed, so a wider bar grows to the right.
    barRect.SetPivot({0, 0.5f});
    // -540 is the centre of day 0 and 55 is half the height of a 110 disc, so the bar starts in
    // the middle of the first flame.
    barRect.SetAnchoredPosition({-3 * kSegment, 55});
    barRect.SetSizeDelta({0, 24});
    views.bar = &barRect;
    for (int i = 0; i < 7; ++i) {
        DailyStreakCounterDayElement* day = BuildDayElement(views.group, i);
        // Day 3 stands in the middle: the centres run from -540 to 540, and a bar of six segments,
        // 1080, joins the first to the last.
        ui::Place(day->gameObject(), {0.5f, 0}, {kSegment * static_cast<float>(i - 3), 0}, {150, 170});
        views.days[static_cast<size_t>(i)] = day;
    }
    return views;
}

}  // namespace gridlark

/*
 * Draws one row of a winding path in one of several looks and plays that row's animations.
 * BuildRoadmapEventsCell creates the looks side by side as groups, and SetData hides them and
 * shows the one for the row's level type, so one cell can be given new data again and again.
 * AnimateLevelHandle compares its arguments with the data cached by SetData before it plays
 * anything. The tweens of a cell share one id, by which either method stops them.
 */
#include "board/RoadmapEventsCellview.h"

#include <fmt/format.h>

#include "board/RoadmapMedalScreenController.h"
#include "board/RoadmapRewardScreenController.h"
#include "events/RoadmapDatabaseSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/RoadmapMedalFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using platform::Ease;
using T = E_RoadmapLevelType;
using G = E_SkinGroup;

}  // namespace

// The cycle runs centre, right, centre, left: level 5 has remainder 1 and sits at 170, level 7 has
// remainder 3 and sits at -170. The unsigned cast keeps the array index in range for a negative
// level too.
float RoadmapRowOffset(int32_t p_levelIndex) {
    static constexpr float kColumns[] = {0, 170, 0, -170};
    return kColumns[static_cast<uint32_t>(p_levelIndex) % 4];
}

void RoadmapEventsCellview::Start() {
    // The instance id makes the tween id differ from cell to cell, so stopping one row's tweens
    // leaves the other rows' running.
    _animationId = fmt::format("RoadmapLevelCellview_{}", GetInstanceID());
}

// The three medal types share one group, and a type without a case of its own falls to the locked
// group.
platform::RectTransform& RoadmapEventsCellview::GroupOf(T p_type) const {
    switch (p_type) {
        case T::current:
            return _currentGroup->rectTransform();
        case T::completed:
            return _completedGroup->rectTransform();
        case T::reward:
            return _rewardGroup->rectTransform();
        case T::bronze_medal:
        case T::silver_medal:
        case T::gold_medal:
            return _medalGroup->rectTransform();
        default:
            return _lockedGroup->rectTransform();
    }
}

void RoadmapEventsCellview::SetData(const RoadmapLevelData& p_data, E_RoadmapEvent p_event) {
    _cachedLevelData = p_data;
    // New data may reach the cell in the middle of an animation. The tweens must stop before the
    // scales are reset below, or a live one would overwrite them.
    platform::Tweens::Current().Kill(_animationId);
    for (platform::GameObject* group :
         {_lockedGroup, _currentGroup, _completedGroup, _rewardGroup, _medalGroup}) {
        group->SetActive(false);
        group->rectTransform().SetLocalScale({1, 1});
    }
    // AnimateLevelHandle leaves the arrows off and the picture at scale 0, so both are restored
    // here before the cell shows its next row.
    _arrowsObject->SetActive(true);
    _rewardImage->rectTransform().SetLocalScale({1, 1});
    _medalImage->rectTransform().SetLocalScale({1, 1});
    _groupsRT->SetAnchoredPosition({RoadmapRowOffset(p_data.levelIndex), 0});
    const std::string number = std::to_string(p_data.levelIndex);
    _lockedNumberText->SetText(number);
    _currentNumberText->SetText(number);
    GroupOf(p_data.levelType).gameObject()->SetActive(true);
    if (!p_data.IsMedal()) return;
    boardui::SkinOf(_medalFrame)->ChangeColor(RoadmapMedalFrame(p_data.levelType));
    RoadmapDatabaseSO& database = *DataManager::RoadmapDatabase();
    // The placeholder stands in until the load answers, so a reused cell does not go on showing
    // the medal of its previous row.
    _medalImage->SetSprite(database.placeholderMedal());
    // The callback may come after the cell is gone or has been given another level. The token
    // covers the first case, and the copied level number and type cover the second; a copy is
    // needed because _cachedLevelData changes with each SetData.
    const platform::LifeToken alive = Lifetime();
    const RoadmapLevelData shown = p_data;
    database.LoadLocalMedal(p_event, [this, alive, shown](std::shared_ptr<const platform::Sprite> p_sprite) {
        if (platform::IsAlive(alive) && _cachedLevelData.levelIndex == shown.levelIndex &&
            _cachedLevelData.levelType == shown.levelType)
            _medalImage->SetSprite(std::move(p_sprite));
    });
}

void RoadmapEventsCellview::AnimateLevelHandle(int32_t p_level, T p_type, bool p_afterClaim) {
    if (_cachedLevelData.levelIndex != p_level || _cachedLevelData.levelType != p_type) return;
    platform::Tweens::Current().Kill(_animationId);
    // Tags a tween with the cell's id, so that the next SetData or animation can stop it.
    auto id = [this](platform::TweenHandle p_tween) { return p_tween.SetId(_animationId); };
    platform::RectTransform& current = _currentGroup->rectTransform();
    if (p_type == T::current) {
        // After a claim the locked look returns and shrinks away between 0.5 and 0.6 s, just as
        // the current look starts to swell. It ends active at scale 0, and SetData puts the scale
        // back to 1.
        if (p_afterClaim) {
            _lockedGroup->SetActive(true);
            _lockedGroup->rectTransform().SetLocalScale({1, 1});
            id(platform::tween::Scale(_lockedGroup->rectTransform(), 0.0f, 0.1).SetDelay(0.5));
        }
        _currentGroup->SetActive(true);
        current.SetLocalScale({1, 1});
        // The first tween grows the group to 1.2 from 0.5 to 0.8 s, and the second brings it back
        // to 1 by 0.9 s. The second delay has to equal the first delay plus its duration, or the
        // two would write the same scale at once or leave a pause.
        id(platform::tween::Scale(current, 1.2f, 0.3).SetDelay(0.5).SetEase(Ease::OutBack));
        id(platform::tween::Scale(current, 1.0f, 0.1).SetDelay(0.8));
        return;
    }
    if (p_type != T::reward && !_cachedLevelData.IsMedal()) return;
    // The chest or medal leaves its cell for its own screen, which starts from the cell's place.
    platform::Image* picture = p_type == T::reward ? _rewardImage : _medalImage;
    const platform::Vector2 place = picture->rectTransform().position();
    ScreensManager& screens = *ScreensManager::Instance;
    // When the screen is not found the handover is skipped, but the picture still disappears from
    // the cell.
    if (p_type == T::reward) {
        if (auto* chest = screens.GetScreen<RoadmapRewardScreenController>(E_ScreenName::RoadmapReward))
            chest->SetRewardInitialPosition(place);
    } else if (auto* medal = screens.GetScreen<RoadmapMedalScreenController>(E_ScreenName::RoadmapMedal)) {
        medal->SetMedalInitialPosition(place);
    }
    picture->rectTransform().SetLocalScale({0, 0});
    // Nothing else in this class changes the scale of _groupsRT, so this tween serves as a
    // half-second timer that ends by hiding the arrows. It carries the cell's id, so new data
    // within that time cancels it and the arrows SetData turns on stay on.
    id(platform::tween::Scale(*_groupsRT, 1.0f, 0.5).OnComplete([this] { _arrowsObject->SetActive(false); }));
}

RoadmapEventsCellview* BuildRoadmapEventsCell(platform::GameObject* p_content) {
    using namespace platform;
    GameObject* cell = ui::CreateObject(p_content, "RoadmapCell");
    cell->rectTransform().SetSizeDelta({1080, RoadmapEventsCellview::kHeight});
    auto* view = cell->AddComponent<RoadmapEventsCellview>();
    view->cellIdentifier = "RoadmapCell";
    GameObject* groups = ui::CreateObject(cell, "Groups");
    ui::Place(groups, {0.5f, 0.5f}, {0, 0}, {300, RoadmapEventsCellview::kHeight});
    view->_groupsRT = &groups->rectTransform();

    GameObject* arrows = ui::CreateObject(groups, "Arrows");
    ui::Place(arrows, {0.5f, 1}, {0, 0}, {40, 90});
    // The dots hang 30 units apart from the group's top edge, at y -8, -38 and -68.
    for (int i = 0; i < 3; ++i)
        ui::Place(boardui::SkinCircle(arrows, fmt::format("Dot{}", i), G::background_primary)->gameObject(),
                  {0.5f, 1}, {0, -8.0f - 30.0f * static_cast<float>(i)}, {18, 18});
    view->_arrowsObject = arrows;

    // Builds a disc with a number on it and hands the text back through o_number for SetData to
    // fill. The digits follow the disc's size: 170 gives 68 and 220 gives 88.
    auto numbered = [groups](const std::string& p_name, E_SkinGroup p_face, E_SkinGroup p_text, float p_size,
                             Text*& o_number) {
        Image* face = boardui::SkinCircle(groups, p_name, p_face);
        ui::Place(face->gameObject(), {0.5f, 0.5f}, {0, -20}, {p_size, p_size});
        o_number = boardui::SkinText(face->gameObject(), "Number", "", p_size * 0.4f, p_text, true);
        o_number->rectTransform().Stretch();
        return face->gameObject();
    };
    view->_lockedGroup =
        numbered("Locked", G::grayscale_light, G::text_secondary, 170, view->_lockedNumberText);
    view->_currentGroup =
        numbered("Current", G::primary, G::dialog_background_primary, 220, view->_currentNumberText);
    Image* done = boardui::SkinCircle(groups, "Completed", G::success);
    ui::Place(done->gameObject(), {0.5f, 0.5f}, {0, -20}, {170, 170});
    boardui::Icon(done->gameObject(), "Check", "check", 110, G::dialog_background_primary);
    view->_completedGroup = done->gameObject();

    GameObject* chest = ui::CreateObject(groups, "Reward");
    ui::Place(chest, {0.5f, 0.5f}, {0, -20}, {240, 240});
    // The picture is a child of its group, so AnimateLevelHandle can shrink it to 0 while the
    // group keeps its own scale.
    view->_rewardImage = ui::CreateImage(chest, "Chest", Color::White());
    view->_rewardImage->SetSprite(LoadArtSprite("art/roadmap/chest_closed.png"));
    view->_rewardImage->rectTransform().Stretch();
    view->_rewardGroup = chest;

    GameObject* medal = ui::CreateObject(groups, "Medal");
    ui::Place(medal, {0.5f, 0.5f}, {0, -20}, {240, 240});
    view->_medalFrame = boardui::SkinCircle(medal, "Frame", G::primary);
    view->_medalFrame->rectTransform().Stretch();
    view->_medalImage = ui::CreateImage(medal, "Picture", Color::White());
    // The 200-unit picture leaves 20 units of the 240-unit frame on each side, where the colour
    // chosen by SetData shows.
    ui::Place(view->_medalImage->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    view->_medalGroup = medal;
    return view;
}

}  // namespace gridlark

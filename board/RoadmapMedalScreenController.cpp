/*
 * Presents one medal, takes the claim and hands control back to the roadmap screen. SetScreenData
 * has to come before the opening, which starts C_Opening and holds the input while the medal
 * grows. ButtonClaim records the claim and closes the screen; the closing half of ShowScreen then
 * sets off the path's move and the medal's flight.
 */
#include "board/RoadmapMedalScreenController.h"

#include <fmt/format.h>

#include "board/RoadmapEventsScreenController.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/RoadmapEventNames.h"
#include "foundation/RoadmapMedalFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/RoadmapEventsAPI.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
using T = E_RoadmapLevelType;

}  // namespace

void RoadmapMedalScreenController::Awake() {
    ScreenBase::Awake();
    // Closing moves the path on, so the back button must not become a way past the claim.
    SetCanBackButtonCloseScreen(false);
}

void RoadmapMedalScreenController::ShowScreen(bool p_Status) {
    ScreenBase::ShowScreen(p_Status);
    if (p_Status) {
        // The same screen serves later medals, so the mark of the last claim is cleared at each
        // opening.
        _claimed = false;
        _screenAnimHandle.Start(this, C_Opening(), platform::StartMode::Replace);
        return;
    }
    // An opening cut short would not reach its own release of the input, so it is released here.
    _screenAnimHandle.Kill();
    BlockRoadmapInput(false);
    auto* roadmap =
        ScreensManager::Instance->GetScreen<RoadmapEventsScreenController>(E_ScreenName::RoadmapEvent);
    if (!roadmap) return;
    roadmap->AfterClaimMoveAnimation();
    // The flight starts from where the prize stands on this screen now, not from its cell on the
    // path.
    roadmap->AfterMedalClaimFlyingAnimation(_prize.groupRT->position());
}

// The point is also kept, because C_Opening puts the prize back there before it grows.
void RoadmapMedalScreenController::SetMedalInitialPosition(platform::Vector2 p_RoadmapRewardPosition) {
    _startPoint = p_RoadmapRewardPosition;
    _prize.PlaceAt(p_RoadmapRewardPosition);
}

// Keeps the event and medal type for ButtonClaim, which records and reports these stored values.
void RoadmapMedalScreenController::SetScreenData(const RoadmapEventData& p_Event,
                                                 E_RoadmapLevelType p_MedalType) {
    _eventData = p_Event;
    _medalType = p_MedalType;
    // Any type other than gold or silver gets the bronze text.
    const char* medalKey = p_MedalType == T::gold_medal     ? "gold_medal"
                           : p_MedalType == T::silver_medal ? "silver_medal"
                                                            : "bronze_medal";
    boardui::SkinOf(_medalFrame)->ChangeColor(RoadmapMedalFrame(p_MedalType));
    _medalObtainedText->SetText(boardui::KeyValueWith("roadmap_medal_obtained", "{medal}",
                                                      LocalizationManager::GetKeyValue(medalKey)));
    const std::string eventKey = fmt::format("event_{}", RoadmapEventName(p_Event.currentEvent));
    _eventNameText->SetText(boardui::KeyValueWith("roadmap_event_name", "{event_name}",
                                                  LocalizationManager::GetKeyValue(eventKey)));
    const platform::LifeToken alive = Lifetime();
    DataManager::RoadmapDatabase()->LoadLocalMedal(
        p_Event.currentEvent, [this, alive](std::shared_ptr<const platform::Sprite> p_sprite) {
            if (platform::IsAlive(alive)) _medalImage->SetSprite(std::move(p_sprite));
        });
}

platform::Routine RoadmapMedalScreenController::C_Opening() {
    BlockRoadmapInput(true);
    _medalInfoCG->SetAlpha(0);
    _underlayButton->SetInteractable(false);
    _prize.PlaceAt(_startPoint);
    co_await _prize.C_Entrance(0.64f, _screenAnimId);
    platform::tween::Fade(_medalInfoCG, 1, 0.5).SetEase(Ease::OutQuad).SetId(_screenAnimId);
    platform::tween::Fade(_prize.buttonsCG, 1, 0.5).SetEase(Ease::OutQuad).SetId(_screenAnimId);
    // Taps reach the button from here on, but ButtonClaim ignores them until the half-second fade
    // is over and the routine has ended.
    _underlayButton->SetInteractable(true);
    co_await Wait::Seconds(0.5);
    BlockRoadmapInput(false);
}

// A tap during the opening is dropped, not kept for later, and _claimed stops a second tap from
// completing another level.
void RoadmapMedalScreenController::ButtonClaim() {
    if (_claimed || _screenAnimHandle.IsRunning()) return;
    _claimed = true;
    // Progress is stored before the close, because the roadmap screen redraws its path from it.
    // Closed first, the path would still show the medal as the player's place.
    DataManager::RoadmapLevels()->CompleteLevel();
    DataManager::UserProgress()->UpdateClaimedMedal(_eventData, _medalType);
    RoadmapEventsAPI::RoadmapMedalClaim(_eventData, _medalType);
    ScreensManager::Instance->CloseCurrentScreen();
}

}  // namespace gridlark

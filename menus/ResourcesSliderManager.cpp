/*
 * Shows a temporary coin counter and keeps its number in step with the inventory.
 * BuildResourcesSlider makes the objects and fills the manager's fields, Start puts the counter in
 * its hidden, parked state, and ShowCoinsSlider runs the routine that slides it in and out.
 * Changes of the number arrive separately, through the subscription to OnCoinsModified, and do not
 * depend on the counter being in view.
 */
#include "menus/ResourcesSliderManager.h"

#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/UserInventorySO.h"

namespace gridlark {

using namespace platform;

// Uses none of the scene fields: BuildResourcesSlider sets them only after adding the component.
void ResourcesSliderManager::Awake() {
    Instance = this;
    UserInventorySO::OnCoinsModified.Subscribe(*this,
                                               [this](int32_t p_coins) { CoinsModifiedHandler(p_coins); });
}

void ResourcesSliderManager::Start() {
    _coinsGroup->SetActive(false);
    _cachedCoinsValue = DataManager::UserInventory()->Coins();
    _coinsValueText->SetText(Notation::SpacedNumber(_cachedCoinsValue));
    Refit();
    _coinsPivotRectTransform->SetAnchoredPosition({kParkedX, _coinsPivotRectTransform->anchoredPosition().y});
}

// If a newer manager has already taken over Instance, its pointer is left alone.
void ResourcesSliderManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ResourcesSliderManager::Refit() {
    if (_coinsSizeFitter) _coinsSizeFitter->ResizeTextContainer();
}

void ResourcesSliderManager::CoinsModifiedHandler(int32_t p_coins) {
    Notation::RollNumbers(p_coins, _cachedCoinsValue, _coinsValueText, [this] { Refit(); });
    // Updated only after the roll is set up, which needs the previous total. With 100 cached and
    // 150 now in the inventory, the roll is given 100 and the next change starts from 150.
    _cachedCoinsValue = DataManager::UserInventory()->Coins();
}

void ResourcesSliderManager::ShowCoinsSlider(float p_seconds, RectTransform*& o_icon) {
    o_icon = _coinsIconTransform;
    // The tween runs apart from the routine, so replacing the routine would not stop it. Without
    // this, a slide out still under way would work against the new slide in.
    Tweens::Current().Kill(_coinsSliderAnimId);
    _coinsSliderHandler.Start(this, C_Slide(p_seconds), StartMode::Replace);
}

// The stay is counted from the start of the slide in. With p_seconds at 2, the counter arrives at
// 0.5, starts to leave at 2 and is hidden at 2.5.
Routine ResourcesSliderManager::C_Slide(float p_seconds) {
    _coinsGroup->SetActive(true);
    tween::MoveX(*_coinsPivotRectTransform, 0, 0.5).SetEase(Ease::OutBack).SetId(_coinsSliderAnimId);
    co_await Wait::Seconds(p_seconds);
    // A stay shorter than the slide in ends it where it is.
    Tweens::Current().Kill(_coinsSliderAnimId);
    tween::MoveX(*_coinsPivotRectTransform, kParkedX, 0.5).SetEase(Ease::InBack).SetId(_coinsSliderAnimId);
    // Matches the length of the slide out; a shorter wait would hide the counter while it is still
    // moving.
    co_await Wait::Seconds(0.5);
    _coinsGroup->SetActive(false);
}

ResourcesSliderManager* BuildResourcesSlider(GameObject* p_parent) {
    // Over the screens, under the coins that fly to it.
    GameObject* layer = BuildTopLayer(p_parent, "CoinsSlider", 890);
    auto* manager = layer->AddComponent<ResourcesSliderManager>();

    // Just under the top bar, at the right edge; the counter grows to the left with its number.
    GameObject* frame = ui::CreateObject(layer, "Frame");
    ui::Place(frame, {1, 1}, {-40, -230}, {300, 84});
    // The slide moves this inner object, so the frame keeps the resting place and x = 0 means
    // fully in.
    GameObject* pivot = ui::CreateStretched(frame, "Pivot");
    manager->_coinsPivotRectTransform = &pivot->rectTransform();

    TextContainerSizeFitter* fitter = BuildLabelPill(pivot, "Coins", E_SkinGroup::dialog_background_primary,
                                                     E_SkinGroup::text_primary, 96, 32);
    GameObject* pill = fitter->gameObject();
    ui::Place(pill, {1, 0.5f}, {0, 0}, {300, 84});
    // The shadow's colour comes from the game skin, so it is left out when there is no
    // DataManager.
    if (DataManager::Instance) {
        const Color shade = DataManager::GameSkin()->GetSkinColor(E_SkinGroup::board_border_primary_darker);
        pill->GetComponent<Image>()->SetShadow(shade.WithAlpha(0.25f), {0, -4}, 20);
    }
    manager->_coinsGroup = pill;
    manager->_coinsSizeFitter = fitter;
    manager->_coinsValueText = fitter->_textLabel;
    manager->_coinsValueText->SetBold(true);

    Image* coin = ui::CreateImage(pill, "Coin", Color::White());
    coin->SetSprite(SpriteRegistry::Shared().Icon("monetization_on"));
    coin->SetRaycastTarget(false);
    coin->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::text_shop_offer;
    ui::Place(coin->gameObject(), {0, 0.5f}, {22, 0}, {58, 58});
    // The coin is a child of the sliding pill, so its position changes during the slides.
    manager->_coinsIconTransform = &coin->rectTransform();
    return manager;
}

}  // namespace gridlark

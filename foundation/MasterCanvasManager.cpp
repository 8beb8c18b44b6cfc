/*
 * Builds the root canvas with its overlay layers, then serves as the one place that switches
 * touches and passes on requests for flying icons. BuildMasterCanvas creates the canvas and fills
 * in the manager's pointers; at run time the manager's methods work through those pointers and do
 * nothing where one is null. Explicit and timed blocks share the raycast flag of one canvas group,
 * and _explicitBlock tells the end of a timed block whether it may switch touches back on. The
 * layer, pill and portrait canvas builders stand apart from the manager and can be used without
 * it.
 */
#include "foundation/MasterCanvasManager.h"

#include "foundation/FadeUpTextManager.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/Pool.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;

void MasterCanvasManager::Awake() { Instance = this; }

void MasterCanvasManager::OnDestroy() {
    // Stopped first, so the timed block cannot resume later and reach into a destroyed component.
    _blockByTimeHandle.Kill();
    // Another manager may have taken Instance in its own Awake; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void MasterCanvasManager::SetRaycasts(bool p_on) {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(p_on);
}

bool MasterCanvasManager::IsInteractionBlocked() const {
    // Reads the group's flag and not _explicitBlock, so a timed block counts too. Without a canvas
    // group nothing is reported as blocked.
    return canvasGroup && !canvasGroup->blocksRaycasts();
}

void MasterCanvasManager::BlockInteraction(bool p_state) {
    // This is a flag and not a counter: two calls with true are undone by a single false. Such a
    // call with false also lets touches through during a timed block, whose end then merely sets
    // the same state again.
    _explicitBlock = p_state;
    SetRaycasts(!p_state);
}

void MasterCanvasManager::BlockInteractionByTime(float p_time) {
    // Replace restarts the clock, so a later call can also shorten the block: 3 s, followed after
    // 1 s by a call with 0.5 s, ends 1.5 s after the first call.
    _blockByTimeHandle.Start(this, C_BlockByTime(p_time), StartMode::Replace);
}

Routine MasterCanvasManager::C_BlockByTime(float p_time) {
    SetRaycasts(false);
    // The explicit flag has to be read after this wait, because it may change meanwhile. With a 2
    // s block and BlockInteraction(true) at 1 s, touches stay off at 2 s until someone calls
    // BlockInteraction(false).
    co_await Wait::Seconds(p_time);
    // A flow that blocked input while the time ran unblocks it itself.
    if (!_explicitBlock) SetRaycasts(true);
}

void MasterCanvasManager::ShowFlyingItems(E_ItemType p_rewardType, int p_amount, RectTransform* p_start,
                                          RectTransform* p_target, float p_delay) {
    if (flyingItemsManager)
        flyingItemsManager->ShowFlyingItems(p_rewardType, p_amount, p_start, p_target, p_delay);
}

GameObject* BuildTopLayer(GameObject* p_parent, const std::string& p_name, int p_order) {
    GameObject* layer = ui::CreateStretched(p_parent, p_name);
    auto* canvas = layer->AddComponent<Canvas>();
    // Lets the layer take its own place through the sorting layer and order set next, instead of
    // the one its parent gives it.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(p_order);
    return layer;
}

TextContainerSizeFitter* BuildLabelPill(GameObject* p_parent, const std::string& p_name, E_SkinGroup p_face,
                                        E_SkinGroup p_text, float p_leftMargin, float p_rightMargin) {
    Image* pill = ui::CreateImage(p_parent, p_name, Color::White());
    pill->SetRoundedBox(40);
    // Neither the pill nor its label is a raycast target, so a touch on them goes to whatever lies
    // beneath.
    pill->SetRaycastTarget(false);
    pill->gameObject()->AddComponent<SkinModifier>()->skinGroup = p_face;
    Text* label = ui::CreateText(pill->gameObject(), "Label", "", 40, Color::White());
    label->rectTransform().Stretch();
    // Without wrapping the text stays on one line, and a longer text asks for a wider pill instead
    // of a taller one.
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    label->gameObject()->AddComponent<SkinModifier>()->skinGroup = p_text;
    auto* fitter = pill->gameObject()->AddComponent<TextContainerSizeFitter>();
    fitter->_textContainerRectTransform = &pill->rectTransform();
    fitter->_textLabel = label;
    // Only the side margins are used. With the vertical fit off, the height stays what the caller
    // gives the pill, such as the 96 units of the notice.
    fitter->_margins = {p_leftMargin, 0, p_rightMargin, 0};
    fitter->_fitVertically = false;
    return fitter;
}

namespace {

// Makes an object without an image that only marks a place. p_anchor is a fraction of the parent
// and p_position an offset from it, y pointing up: {1, 1} with {-120, -110} lies 120 left of and
// 110 below the top-right corner.
RectTransform* Anchor(GameObject* p_parent, const std::string& p_name, Vector2 p_anchor, Vector2 p_position) {
    GameObject* anchor = ui::CreateObject(p_parent, p_name);
    ui::Place(anchor, p_anchor, p_position, {96, 96});
    return &anchor->rectTransform();
}

// Enough items for the largest burst, made one per frame after start.
Pool* BuildFlyingItemsPool(GameObject* p_layer) {
    auto* pool = p_layer->AddComponent<Pool>();
    pool->initialElements = 6;
    // The template keeps the layer's pointer; the pool is a component of that same layer, so the
    // two belong to one object.
    pool->objectTemplate = [p_layer] {
        Image* image = ui::CreateImage(p_layer, "FlyingItem", Color::White());
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        image->rectTransform().SetSizeDelta({96, 96});
        image->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::primary;
        // Handed over switched off, so an item waiting in the pool is not drawn.
        image->gameObject()->SetActive(false);
        image->gameObject()->AddComponent<FlyingItemController>()->itemImage = image;
        return image->gameObject();
    };
    return pool;
}

FadeUpTextManager* BuildFadeUpText(GameObject* p_parent) {
    // Order 910 puts notices above the flying icons, whose layer has 900.
    GameObject* layer = BuildTopLayer(p_parent, "FadeUpText", 910);
    auto* manager = layer->AddComponent<FadeUpTextManager>();
    TextContainerSizeFitter* fitter = BuildLabelPill(layer, "Notice", E_SkinGroup::dialog_background_tertiary,
                                                     E_SkinGroup::dialog_message_text, 48, 48);
    GameObject* pill = fitter->gameObject();
    // Low on the screen, as a toast: over the number pad rather than the board's digits.
    ui::Place(pill, {0.5f, 0.15f}, {0, 0}, {760, 96});
    manager->_textSizeFitter = fitter;
    manager->_textGroup = pill;
    manager->_textLabel = fitter->_textLabel;
    manager->_textRectTransform = &pill->rectTransform();
    manager->_textCanvasGroup = pill->AddComponent<CanvasGroup>();
    manager->_textCanvasGroup->SetBlocksRaycasts(false);
    // Only the pill is switched off. The manager sits on the layer, which stays active while no
    // notice shows.
    pill->SetActive(false);
    return manager;
}

}  // namespace

Canvas* BuildPortraitCanvas(const std::string& p_name) {
    // Width over height of an upright tablet (3:4), the widest shape the screens are laid out for.
    constexpr float kWidestAspect = 0.75f;
    Canvas* canvas = ui::CreateRootCanvas(p_name);
    // The scaler is used without a check, so CreateRootCanvas has to supply one. At 0.75 a canvas
    // 1200 high is at most 900 wide.
    canvas->GetComponent<CanvasScaler>()->widestAspect = kWidestAspect;
    canvas->gameObject()->AddComponent<Camera>();
    canvas->gameObject()->AddComponent<SkinModifier>()->skinGroup = E_SkinGroup::background_primary;
    return canvas;
}

MasterCanvasManager* BuildMasterCanvas() {
    Canvas* canvas = BuildPortraitCanvas("MasterCanvas");
    GameObject* root = canvas->gameObject();
    // Awake only sets Instance, so it does not matter that the pointers below are filled in after
    // the component is added.
    auto* manager = root->AddComponent<MasterCanvasManager>();
    manager->canvas = canvas;
    manager->canvasRectTransform = &root->rectTransform();
    // The group sits on the root, which is why one flag in SetRaycasts covers everything hung
    // below it.
    manager->canvasGroup = root->AddComponent<CanvasGroup>();
    manager->screenCenterRectTransform = Anchor(root, "ScreenCenter", {0.5f, 0.5f}, {0, 0});
    manager->coinsIconRectTransform = Anchor(root, "CoinsIcon", {1, 1}, {-120, -110});
    manager->profileIconRectTransform = Anchor(root, "ProfileIcon", {0, 1}, {110, -110});

    GameObject* flying = BuildTopLayer(root, "FlyingItems", 900);
    manager->flyingItemsManager = flying->AddComponent<FlyingItemsManager>();
    manager->flyingItemsManager->flyingItemsPool = BuildFlyingItemsPool(flying);
    SpriteRegistry& sprites = SpriteRegistry::Shared();
    manager->flyingItemsManager->itemsSpriteList = {sprites.Icon("monetization_on"),
                                                    sprites.Icon("lightbulb"), sprites.Icon("whatshot")};
    manager->_fadeUpText = BuildFadeUpText(root);
    return manager;
}

}  // namespace gridlark

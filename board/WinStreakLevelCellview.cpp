/*
 * Shows one storey of the tower from its level data and builds the objects it is made of. SetData
 * sets the whole storey, while UpdateLevelState, HideGift and FadeInOpenedGift change one aspect
 * of it later. What the player sees is a held picture of the storey, so a change to its parts has
 * to be followed by Repicture, or by Release and Hold around an animation. The builder nests each
 * gift in its shelf, so switching a shelf switches its gift too.
 */
#include "board/WinStreakLevelCellview.h"

#include "board/WinStreakGiftLooks.h"
#include "foundation/BoardUi.h"
#include "foundation/Notation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SnapshotGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

// The data is stored first because UpdateLevelState reads the level from it. The parts are then
// reset, since the cell may still show another level or a half-faded gift. Level 7 with current
// level 7 gets the selected number, with current level 5 the plain one; level 0 or below shows no
// number.
void WinStreakLevelCellview::SetData(const WinStreaklevelData& p_data, int32_t p_currentLevel) {
    _cachedLevelData = p_data;
    const int32_t level = p_data.level;
    _unselectedNumberObject->SetActive(false);
    _selectedNumberObject->SetActive(false);
    _normalShelfObject->SetActive(false);
    _grandShelfObject->SetActive(false);
    normalGiftCG->SetAlpha(1);
    if (level > 0) UpdateLevelState(level == p_currentLevel);
    _unselectedNumberText->SetText(Notation::SpacedNumber(level));
    _selectedNumberText->SetText(Notation::SpacedNumber(level));
    const bool grand = p_data.shelfType == E_ShelfType::grand;
    _normalShelfObject->SetActive(p_data.shelfType == E_ShelfType::normal);
    _grandShelfObject->SetActive(grand);
    // The rays belong to a grand shelf only as long as its reward is unclaimed.
    _sunrayObject->SetActive(grand && !p_data.rewardClaimed);
    const bool hasGift = p_data.giftType != E_GiftType::none;
    // Both shelves' gifts are dressed alike, as only the one on the active shelf can be seen.
    // Without a gift the old pictures stay on the images, which are hidden below.
    if (hasGift) {
        WinStreakGiftLooks::Dress(p_data.giftType, _normalGiftTopImage, _normalGiftBoxImage);
        WinStreakGiftLooks::Dress(p_data.giftType, _grandGiftTopImage, _grandGiftBoxImage);
    }
    _normalGiftBoxImage->gameObject()->SetActive(hasGift);
    _grandGiftBoxImage->gameObject()->SetActive(hasGift);
    // An unclaimed gift shows box, lid and glow; a claimed one keeps its box alone and so looks
    // open.
    const bool closed = hasGift && !p_data.rewardClaimed;
    for (platform::GameObject* lidOrGlow :
         {_normalGiftTopImage->gameObject(), _grandGiftTopImage->gameObject(), _normalGiftGlowObject,
          _grandGiftGlowObject})
        lidOrGlow->SetActive(closed);
    _picture->Hold();  // also after a gift's fade that was cut short
    // UpdateLevelState has already asked for a picture, but before the shelves and gift were set;
    // this call covers the finished storey.
    _picture->Repicture();
}

void WinStreakLevelCellview::UpdateLevelState(bool p_selected) {
    _selectedNumberObject->SetActive(p_selected);
    // The plain number needs a level above 0, but the selected one follows p_selected alone, so a
    // caller must not select a storey without a number.
    _unselectedNumberObject->SetActive(!p_selected && Level() > 0);
    _picture->Repicture();
}

// Clears the gift parts of both shelves without asking which is in use. The shelf and the number
// stay, and the next SetData decides anew which parts show.
void WinStreakLevelCellview::HideGift() {
    for (platform::GameObject* part : {_normalGiftTopImage->gameObject(), _normalGiftBoxImage->gameObject(),
                                       _grandGiftTopImage->gameObject(), _grandGiftBoxImage->gameObject(),
                                       _sunrayObject, _normalGiftGlowObject, _grandGiftGlowObject})
        part->SetActive(false);
    _picture->Repicture();
}

// Works on the normal shelf's gift only, the one that has a canvas group to fade. The lid goes and
// the box starts from alpha 0, so the gift appears already open.
void WinStreakLevelCellview::FadeInOpenedGift() {
    _normalGiftTopImage->gameObject()->SetActive(false);
    _normalGiftBoxImage->gameObject()->SetActive(true);
    normalGiftCG->SetAlpha(0);
    // The storey draws itself while the gift fades in, and is pictured again once it has.
    _picture->Release();
    // Hold waits for the end of the fade; called earlier, it would keep a half-transparent gift in
    // the picture.
    platform::tween::Fade(normalGiftCG, 1, 0.5).OnComplete([picture = _picture] { picture->Hold(); });
}

namespace {

// The lid and box are kept as images because their sprites and tints change, the glow as an object
// because it is only switched on and off.
struct GiftParts {
    platform::RectTransform* group;
    platform::Image* top;
    platform::Image* box;
    platform::GameObject* glow;
};

// Parts are created from back to front: glow, box, lid. All sizes follow p_size: at 190 the glow
// is 209 across, the box 152 by 117.8 and the lid 174.8 by 57, set 106.4 up.
GiftParts BuildGift(platform::GameObject* p_parent, const std::string& p_name, platform::Vector2 p_at,
                    float p_size) {
    using namespace platform;
    GameObject* group = ui::CreateObject(p_parent, p_name);
    ui::Place(group, {0.5f, 0}, p_at, {p_size, p_size});
    Image* glow = boardui::SkinCircle(group, "Glow", E_SkinGroup::win_streak_event_gift_glow);
    ui::Place(glow->gameObject(), {0.5f, 0.5f}, {0, 0}, {p_size * 1.1f, p_size * 1.1f});
    Image* box = boardui::SkinImage(group, "Box", E_SkinGroup::secondary, 18);
    ui::Place(box->gameObject(), {0.5f, 0}, {0, 0}, {p_size * 0.8f, p_size * 0.62f});
    Image* top = boardui::SkinImage(group, "Top", E_SkinGroup::secondary, 12);
    ui::Place(top->gameObject(), {0.5f, 0}, {0, p_size * 0.56f}, {p_size * 0.92f, p_size * 0.3f});
    return {&group->rectTransform(), top, box, glow->gameObject()};
}

}  // namespace

platform::GameObject* BuildWinStreakLevelCell(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    GameObject* cell = ui::CreateObject(p_parent, "Level");
    RectTransform& rect = cell->rectTransform();
    // Anchor and pivot both lie at the top centre, so the cell's vertical position is that of its
    // top edge, measured from the parent's top. The tower screen has its own constant for the same
    // height of 285; the two must change together.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({760, WinStreakLevelCellview::kHeight});
    auto* view = cell->AddComponent<WinStreakLevelCellview>();
    // A storey is drawn from one picture of itself, made again only when its state changes: a tall
    // tower scrolls without drawing each storey's parts in every frame.
    view->_picture = cell->AddComponent<SnapshotGroup>();
    view->_picture->scrolls = true;
    view->_picture->Hold();

    // The tower's body: a storey with a window column at each side.
    Image* storey = WinStreakGiftLooks::TowerPart(cell, "Storey", "tower_cell");
    ui::SetRect(storey->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});

    GameObject* numberSlot = ui::CreateObject(cell, "Number");
    ui::Place(numberSlot, {0, 0.5f}, {140, 0}, {150, 150});
    // The two number discs share one slot, and the selected one is larger, 140 against 120.
    Image* unselected = boardui::SkinCircle(numberSlot, "Unselected", G::background_secondary);
    ui::Place(unselected->gameObject(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    view->_unselectedNumberObject = unselected->gameObject();
    view->_unselectedNumberText =
        boardui::SkinText(unselected->gameObject(), "Value", "", 48, G::text_secondary, true);
    ui::SetRect(view->_unselectedNumberText->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image* selected = boardui::SkinCircle(numberSlot, "Selected", G::primary);
    ui::Place(selected->gameObject(), {0.5f, 0.5f}, {0, 0}, {140, 140});
    view->_selectedNumberObject = selected->gameObject();
    view->_selectedNumberText =
        boardui::SkinText(selected->gameObject(), "Value", "", 54, G::dialog_background_primary, true);
    ui::SetRect(view->_selectedNumberText->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});

    Image* shelf = WinStreakGiftLooks::TowerPart(cell, "NormalShelf", "tower_shelf");
    ui::Place(shelf->gameObject(), {0.5f, 0}, {60, 24}, {380, 36});
    view->_normalShelfObject = shelf->gameObject();
    Image* grandShelf = WinStreakGiftLooks::TowerPart(cell, "GrandShelf", "tower_shelf");
    ui::Place(grandShelf->gameObject(), {0.5f, 0}, {60, 24}, {520, 44});
    view->_grandShelfObject = grandShelf->gameObject();
    Image* sunray = boardui::SkinCircle(cell, "Sunray", G::result_screen_sunray);
    ui::Place(sunray->gameObject(), {0.5f, 0}, {60, 20}, {420, 420});
    // Created late but moved to the front of the child list, so the rays are drawn behind the
    // other parts. They hang on the cell, not on the grand shelf, and therefore need their own
    // switch in SetData.
    sunray->gameObject()->SetAsFirstSibling();
    view->_sunrayObject = sunray->gameObject();

    const GiftParts normal = BuildGift(shelf->gameObject(), "NormalGift", {0, 30}, 190);
    view->normalGiftGroupRT = normal.group;
    view->_normalGiftTopImage = normal.top;
    view->_normalGiftBoxImage = normal.box;
    view->_normalGiftGlowObject = normal.glow;
    view->normalGiftCG = normal.group->gameObject()->AddComponent<CanvasGroup>();
    const GiftParts grand = BuildGift(grandShelf->gameObject(), "GrandGift", {0, 40}, 260);
    view->grandGiftGroupRT = grand.group;
    view->_grandGiftTopImage = grand.top;
    view->_grandGiftBoxImage = grand.box;
    view->_grandGiftGlowObject = grand.glow;

    // An empty object that only marks a point, 110 in from the right edge, on the side away from
    // the number.
    GameObject* anchor = ui::CreateObject(cell, "AvatarAnchor");
    ui::Place(anchor, {1, 0.5f}, {-110, 0}, {10, 10});
    view->avatarAnchorRT = &anchor->rectTransform();
    cell->SetActive(false);
    return cell;
}

}  // namespace gridlark

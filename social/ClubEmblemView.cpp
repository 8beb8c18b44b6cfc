/*
 * Draws a club emblem as two stacked images. Build creates the icon as a child of the emblem, so
 * it moves and hides with it, and Draw then picks both sprites from the local art tables.
 */
#include "social/ClubEmblemView.h"

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;

ClubEmblemView ClubEmblemView::Build(GameObject* p_parent, Vector2 p_anchor, Vector2 p_at, float p_size) {
    ClubEmblemView view;
    view.emblem = ui::CreateImage(p_parent, "Emblem", Color::White());
    // With both anchors at one point the offsets alone set the size: half of p_size to each side
    // of p_at.
    ui::SetRect(view.emblem->gameObject(), p_anchor, p_anchor, p_at - Vector2{p_size, p_size} * 0.5f,
                p_at + Vector2{p_size, p_size} * 0.5f);
    view.emblem->SetPreserveAspect(true);
    view.icon = ui::CreateImage(view.emblem->gameObject(), "Icon", Color::White());
    // Anchors from 0.2 to 0.8 keep the icon on the middle 60% of the emblem at any size.
    ui::SetRect(view.icon->gameObject(), {0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0});
    view.icon->SetPreserveAspect(true);
    return view;
}

void ClubEmblemView::Draw(int32_t p_clubColor, int32_t p_clubIcon) {
    // Hiding the emblem hides its icon too, so nothing else needs drawing.
    const bool shown = p_clubColor >= 0;
    emblem->gameObject()->SetActive(shown);
    if (!shown) return;
    const GameLocalDatabase* art = DataManager::GameLocalDatabase();
    emblem->SetSprite(art->GetClubEmblemSprite(p_clubColor));
    icon->gameObject()->SetActive(p_clubIcon >= 0);
    if (p_clubIcon >= 0) icon->SetSprite(art->GetClubIconSprite(p_clubIcon));
}

}  // namespace gridlark

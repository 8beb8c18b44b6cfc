/*
 * Assembles the common frame of a full page for a caller that then fills it. Make creates the
 * frame, background, header and body, and returns them by value; AddScrollBody is called on that
 * result and puts a masked scroll view into the body. The caller adds rows to the scroll content
 * and sets its height.
 */
#include "menus/ShellPage.h"

#include "foundation/BoardUi.h"
#include "foundation/ScreensManager.h"
#include "menus/ShellPageBody.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

using namespace platform;
using G = E_SkinGroup;

ShellPage ShellPage::Make(GameObject* p_parent, const std::string& p_name, const std::string& p_titleKey) {
    ShellPage page;
    page.frame = ScreenFrame::Make(p_parent, p_name, E_ScreenType::Full, false);
    GameObject* content = page.frame.content;
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    // The background takes touches, so taps on empty parts of the page do not reach what lies
    // behind it.
    background->SetRaycastTarget(true);

    GameObject* header = ui::CreateObject(content, "Header");
    ui::SetRect(header, {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
    Text* title = boardui::KeyText(header, "Title", p_titleKey, 64, G::text_primary, true);
    ui::SetRect(title->gameObject(), {0, 0}, {1, 1}, {160, 0}, {-160, 0});
    title->SetAutoSize(true, 36, 64);
    Button* close =
        boardui::SkinButton(header, "Close", "", G::dialog_background_primary, G::text_primary, 55, 40);
    ui::Place(close->gameObject(), {1, 0.5f}, {-40, 0}, {110, 110});
    boardui::Icon(close->gameObject(), "Icon", "close", 64, G::text_primary);
    close->onClick.AddListener([] {
        // The manager is looked up at the click and not captured when the page is built, so the
        // button follows the current instance.
        if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    });

    page.body = ui::CreateObject(content, "Body");
    // These are starting offsets: in a frame 1920 high the body gets 1920 - 170 - 200 = 1550.
    // ShellPageBody then corrects the lower edge in the layout pass.
    ui::SetRect(page.body, {0, 0}, {1, 1}, {0, kBottomMenuHeight}, {0, -kHeaderHeight});
    page.body->AddComponent<ShellPageBody>();
    return page;
}

ScrollRect* ShellPage::AddScrollBody() {
    Image* viewport = ui::CreateImage(body, "Scroll", Color::Clear());
    viewport->SetRaycastTarget(true);  // catches drags between rows
    viewport->rectTransform().Stretch();
    viewport->gameObject()->AddComponent<RectMask>();
    GameObject* content = ui::CreateObject(viewport->gameObject(), "Content");
    RectTransform& rect = content->rectTransform();
    // Anchored along the top edge, the content takes its width from the viewport and grows
    // downwards when the caller sets a height.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = &rect;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

}  // namespace gridlark

/*
 * Builds a static page of explanation cards in a scroll list, and a button that opens it.
 * RegisterClubInfoScreen hands the builder to the screen catalog; the builder lays the page out
 * with a fixed bottom inset, which ShowScreen replaces on opening. The button knows the page by
 * its catalog name alone, so the two hold no pointer to each other.
 */
#include "social/ClubInfoScreen.h"

#include <iterator>

#include "foundation/BoardUi.h"
#include "foundation/MainUIGroups.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The step from one card's top to the next, not a card's own height: a card is 280 high, which
// leaves a gap of 20.
constexpr float kParagraphHeight = 300;
struct Paragraph {
    const char* key;
    const char* icon;
};
constexpr Paragraph kParagraphs[] = {{"club_info_members", "group"},
                                     {"club_info_help", "favorite"},
                                     {"club_info_experience", "star"},
                                     {"club_info_joining", "how_to_reg"}};

ScreenBase* BuildClubInfo(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = clubui::Page(p_parent, "ClubInfo", "club_info_title");
    auto* screen = frame.Finish<ClubInfoScreen>(E_ScreenName::ClubInfo);
    // The paragraphs scroll, so a short landscape screen shows all of them.
    screen->body = ui::CreateStretched(frame.content, "Body");
    screen->body->rectTransform().SetOffsetMin({0, clubui::BOTTOM_MENU_HEIGHT});
    ScrollRect* scroll = clubui::VerticalList(screen->body, "Paragraphs", 20, clubui::HEADER_HEIGHT);
    GameObject* content = scroll->content->gameObject();
    for (size_t i = 0; i < std::size(kParagraphs); ++i) {
        // The tops fall at 20, 320, 620 and 920.
        const float top = 20 + static_cast<float>(i) * kParagraphHeight;
        Image* card = boardui::SkinImage(content, kParagraphs[i].key, G::background_secondary, 30);
        ui::Place(card->gameObject(), {0.5f, 1}, {0, -top}, {960, kParagraphHeight - 20});
        Image* icon = boardui::Icon(card->gameObject(), "Icon", kParagraphs[i].icon, 96, G::primary);
        ui::Place(icon->gameObject(), {0, 0.5f}, {40, 0}, {110, 110});
        Text* text = boardui::KeyText(card->gameObject(), "Text", kParagraphs[i].key, 38, G::text_primary);
        text->SetWrap(true);
        text->SetAutoSize(true, 24, 38);
        text->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {190, 20}, {-30, -20});
    }
    // With four paragraphs the content is 40 + 4 * 300 = 1240 high, and the last card ends at 920
    // + 280 = 1200.
    scroll->content->SetSizeDelta({0, 40 + std::size(kParagraphs) * kParagraphHeight});
    return screen;
}

}  // namespace

void ClubInfoScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // The bottom menu stays over the page and is taller on some screens.
    const MainUIGroups* mainUi = ScreensManager::Instance ? ScreensManager::Instance->MainUi() : nullptr;
    // Without a main UI the inset set by the builder stays in force.
    if (p_Open && mainUi) body->rectTransform().SetOffsetMin({0, mainUi->BottomMenuHeight()});
}

Button* ClubInfoButton(GameObject* p_parent, Vector2 p_anchor, Vector2 p_position) {
    Button* button =
        boardui::SkinButton(p_parent, "ClubInfo", "", G::background_secondary, G::text_primary, 55, 0);
    ui::Place(button->gameObject(), p_anchor, p_position, {110, 110});
    boardui::Icon(button->gameObject(), "Icon", "info", 72, G::text_primary);
    button->onClick.AddListener([] {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::ClubInfo);
    });
    // Decided once, while the button is built, so the page has to be registered before the screen
    // that holds the button is built.
    button->gameObject()->SetActive(ScreenCatalog::Find(E_ScreenName::ClubInfo) != nullptr);
    return button;
}

void RegisterClubInfoScreen() { ScreenCatalog::Register(E_ScreenName::ClubInfo, BuildClubInfo); }

}  // namespace gridlark

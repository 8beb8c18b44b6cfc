/*
 * Builds the object tree of the roadmap event screen and stores the parts its controller works
 * with in the controller's fields. The frame, a backdrop and a hidden picture come first, then
 * Finish creates the controller. The four section helpers run after that, because they write their
 * pointers into it and bind click handlers to it. Texts start empty and the flying medal starts
 * inactive.
 */
#include "board/RoadmapEventsScreenController.h"
#include "board/RoadmapEventsScroller.h"
#include "foundation/BoardUi.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using Screen = RoadmapEventsScreenController;

// This height and the footer's are each used twice, for the bar itself and for the path's inset,
// so the scrolling area keeps meeting the bars' edges when a value changes.
constexpr float kHeaderHeight = 380;
constexpr float kFooterHeight = 240;

// A rounded band with a glyph and a value, such as the players or the rank.
Text* InfoBand(GameObject* p_parent, const std::string& p_name, const std::string& p_glyph, Vector2 p_anchor,
               Vector2 p_position) {
    Image* band = boardui::SkinImage(p_parent, p_name, G::background_secondary, 40);
    ui::Place(band->gameObject(), p_anchor, p_position, {300, 76});
    boardui::Icon(band->gameObject(), "Glyph", p_glyph, 46, G::primary)
        ->rectTransform()
        .SetAnchoredPosition({-110, 0});
    Text* value = boardui::SkinText(band->gameObject(), "Value", "", 36, G::text_primary, true);
    // The wide inset on the left leaves room for the glyph. A long value shrinks from size 36 down
    // to 22 to fit the rest.
    ui::SetRect(value->gameObject(), {0, 0}, {1, 1}, {70, 0}, {-14, 0});
    value->SetAutoSize(true, 22, 36);
    return value;
}

void BuildHeader(GameObject* p_content, Screen* p_screen) {
    Image* header = boardui::SkinImage(p_content, "Header", G::background_primary, 0);
    // Anchored to both top corners, the header follows the parent's width, while the offsets fix
    // its height.
    ui::SetRect(header->gameObject(), {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
    // The bar takes touches on its empty parts too, so they do not reach the path beneath.
    header->SetRaycastTarget(true);
    GameObject* top = header->gameObject();
    MultiTargetButton* close =
        boardui::MultiButton(top, "Close", "", G::background_secondary, G::text_primary, 60, 40);
    ui::Place(close->gameObject(), {0, 1}, {40, -30}, {120, 120});
    boardui::Icon(close->gameObject(), "Glyph", "arrow_back", 70, G::text_primary);
    close->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    p_screen->_eventNameText = boardui::SkinText(top, "Title", "", 60, G::text_primary, true);
    // The insets of 180 keep the title clear of the corner buttons, which reach 40 + 120 = 160
    // units in from each side.
    ui::SetRect(p_screen->_eventNameText->gameObject(), {0, 1}, {1, 1}, {180, -150}, {-180, -30});
    p_screen->_eventNameText->SetAutoSize(true, 34, 60);

    MultiTargetButton* awards =
        boardui::MultiButton(top, "Awards", "", G::background_secondary, G::text_primary, 60, 40);
    ui::Place(awards->gameObject(), {1, 1}, {-40, -30}, {120, 120});
    Image* glyph = boardui::Icon(awards->gameObject(), "Glyph", "military_tech", 76, G::primary);
    p_screen->_flyingMedalTargetRT = &glyph->rectTransform();
    awards->onClick.AddListener([p_screen] { p_screen->ButtonAwards(); });
    p_screen->_awardsButtonObject = awards->gameObject();
    p_screen->_awardsButtonRT = &awards->rectTransform();

    // Three bands of 300 units centred at -330, 0 and 330 leave gaps of 30 and end 480 units from
    // the centre on either side.
    p_screen->_playersText = InfoBand(top, "Players", "groups", {0.5f, 0}, {-330, 40});
    p_screen->_rankText = InfoBand(top, "Rank", "leaderboard", {0.5f, 0}, {0, 40});
    // This band repeats InfoBand's layout but keeps hold of the clock's object, which InfoBand
    // does not return.
    Image* timer = boardui::SkinImage(top, "TimeLeft", G::background_secondary, 40);
    ui::Place(timer->gameObject(), {0.5f, 0}, {330, 40}, {300, 76});
    p_screen->_timeLeftIcon =
        boardui::Icon(timer->gameObject(), "Clock", "schedule", 44, G::text_secondary)->gameObject();
    p_screen->_timeLeftIcon->rectTransform().SetAnchoredPosition({-110, 0});
    p_screen->_timeLeftText = boardui::SkinText(timer->gameObject(), "Value", "", 34, G::text_primary, true);
    ui::SetRect(p_screen->_timeLeftText->gameObject(), {0, 0}, {1, 1}, {60, 0}, {-12, 0});
    p_screen->_timeLeftText->SetAutoSize(true, 20, 34);
}

void BuildPath(GameObject* p_content, Screen* p_screen) {
    GameObject* viewport = ui::CreateObject(p_content, "Path");
    ui::SetRect(viewport, {0, 0}, {1, 1}, {0, kFooterHeight}, {0, -kHeaderHeight});
    viewport->AddComponent<Image>()->SetColor(Color::Clear());  // catches drags between rows
    // The mask cuts off rows that scroll past the viewport's edges.
    viewport->AddComponent<RectMask>();
    auto* list = viewport->AddComponent<RecyclingList>();
    auto* scroller = viewport->AddComponent<RoadmapEventsScroller>();
    // The two components are linked both ways, from the scroller to its list and from the list to
    // its delegate. With one link missing, that side could not reach the other.
    scroller->scroller = list;
    list->delegate = scroller;
    p_screen->_scroller = scroller;
}

void BuildFooter(GameObject* p_content, Screen* p_screen) {
    Image* footer = boardui::SkinImage(p_content, "Footer", G::background_primary, 0);
    ui::SetRect(footer->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, kFooterHeight});
    footer->SetRaycastTarget(true);
    // The slot fixes place and size and the button stretches to fill it, so scaling the button
    // through _playButtonRT leaves the slot's layout alone.
    GameObject* slot = ui::CreateObject(footer->gameObject(), "PlaySlot");
    ui::Place(slot, {0.5f, 0.5f}, {0, 0}, {760, 150});
    MultiTargetButton* play =
        boardui::MultiButton(slot, "Play", "", G::primary, G::dialog_background_primary, 60, 52);
    play->rectTransform().Stretch();
    p_screen->_playButtonText =
        boardui::SkinText(play->gameObject(), "Label", "", 52, G::dialog_background_primary, true);
    ui::SetRect(p_screen->_playButtonText->gameObject(), {0, 0}, {1, 1}, {30, 0}, {-30, 0});
    // The label is created apart from the button, so it has to be entered here to count among the
    // button's target texts. The assignment replaces the list's earlier contents.
    play->targetConfigs->targetTextList = {p_screen->_playButtonText};
    play->onClick.AddListener([p_screen] { p_screen->ButtonPlayLevel(); });
    p_screen->_playButtonObject = play->gameObject();
    // The canvas group lets the button's face and label fade together through one alpha.
    p_screen->_playButtonCG = play->gameObject()->AddComponent<CanvasGroup>();
    p_screen->_playButtonRT = &play->rectTransform();
}

void BuildFlyingMedal(GameObject* p_content, Screen* p_screen) {
    GameObject* group = ui::CreateStretched(p_content, "FlyingMedal");
    // Its parent is stretched over the content, so the medal's anchored position counts from the
    // content's centre.
    GameObject* medal = ui::CreateObject(group, "Medal");
    ui::Place(medal, {0.5f, 0.5f}, {0, 0}, {200, 200});
    p_screen->_flyingMedalFrame = boardui::SkinCircle(medal, "Frame", G::primary);
    p_screen->_flyingMedalFrame->rectTransform().Stretch();
    // Neither frame nor picture takes touches, so the medal does not block the controls it passes
    // over.
    p_screen->_flyingMedalFrame->SetRaycastTarget(false);
    p_screen->_flyingMedalImage = ui::CreateImage(medal, "Picture", Color::White());
    p_screen->_flyingMedalImage->rectTransform().Stretch();
    // At 0.86 the 200-unit picture measures 172, which leaves 14 units of the frame on each side.
    p_screen->_flyingMedalImage->rectTransform().SetLocalScale({0.86f, 0.86f});
    p_screen->_flyingMedalImage->SetRaycastTarget(false);
    p_screen->_flyingMedalRT = &medal->rectTransform();
    medal->SetActive(false);
}

}  // namespace

RoadmapEventsScreenController* BuildRoadmapEventsScreen(GameObject* p_parent) {
    // Lives until the function returns, so the whole tree is built and the controller's fields are
    // set within this one batch.
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "RoadmapEventScreen", E_ScreenType::Overlay, false);
    Image* backdrop = boardui::SkinImage(frame.content, "Backdrop", G::background_secondary, 0);
    backdrop->rectTransform().Stretch();
    // The full-size backdrop takes touches that nothing above it claims, so they do not fall
    // through to what lies behind the overlay.
    backdrop->SetRaycastTarget(true);
    // The event's picture hangs from the top; the screen gives it its size when it opens.
    Image* background = ui::CreateImage(frame.content, "Background", Color::White());
    RectTransform& box = background->rectTransform();
    // With anchors and pivot at the top centre, a new size extends the picture downwards and
    // equally to both sides while its top edge stays in place.
    box.SetAnchors({0.5f, 1}, {0.5f, 1});
    box.SetPivot({0.5f, 1});
    box.SetSizeDelta({1080, 2160});
    background->SetRaycastTarget(false);
    background->gameObject()->SetActive(false);

    auto* screen = frame.Finish<RoadmapEventsScreenController>(E_ScreenName::RoadmapEvent);
    screen->_backgroundImage = background;
    // Later siblings are drawn over earlier ones, so the path comes before the header and footer,
    // and the flying medal comes last to pass above them all.
    BuildPath(frame.content, screen);
    BuildHeader(frame.content, screen);
    BuildFooter(frame.content, screen);
    BuildFlyingMedal(frame.content, screen);
    return screen;
}

}  // namespace gridlark

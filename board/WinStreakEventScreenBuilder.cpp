/*
 * Builds the tower event screen in code: a header with the time left, a scrolling tower, and a
 * footer with the play and continue buttons. The build functions create the objects and store
 * pointers to them in the controller, which later fills in texts, places the tower pieces and runs
 * the animations. The pieces come from pools, which receive functions that make them under the
 * scroll content. The controller must be attached before the build functions run, because they
 * write its fields, and its Awake must come after them, because it subscribes to the scroll rect
 * they create.
 */
#include "board/ContinueGameButtonElement.h"
#include "board/WinStreakEventScreenController.h"
#include "board/WinStreakGiftLooks.h"
#include "board/WinStreakLevelCellview.h"
#include "foundation/BoardUi.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ParticlesManager.h"
#include "foundation/Pool.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using Screen = WinStreakEventScreenController;

// Shared by the header, the footer and the viewport between them: the tower gets the content
// height less 580, so 1340 units in a content 1920 high. Changing either value moves both
// neighbours together.
constexpr float kHeaderHeight = 340;
constexpr float kFooterHeight = 240;

void BuildHeader(GameObject* p_content, Screen* p_screen) {
    GameObject* header = ui::CreateObject(p_content, "Header");
    ui::SetRect(header, {0, 1}, {1, 1}, {0, -kHeaderHeight}, {0, 0});
    MultiTargetButton* close =
        boardui::MultiButton(header, "Close", "", G::background_secondary, G::text_primary, 60, 40);
    ui::Place(close->gameObject(), {0, 1}, {40, -30}, {120, 120});
    boardui::Icon(close->gameObject(), "Glyph", "arrow_back", 70, G::text_primary);
    close->onClick.AddListener([] { ScreensManager::Instance->CloseCurrentScreen(); });
    Text* title = boardui::KeyText(header, "Title", "win_streak_title", 64, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -30}, {640, 100});
    Image* timerBand = boardui::SkinImage(header, "TimeLeft", G::background_secondary, 40);
    ui::Place(timerBand->gameObject(), {0.5f, 1}, {0, -140}, {300, 70});
    boardui::Icon(timerBand->gameObject(), "Clock", "schedule", 44, G::text_secondary)
        ->rectTransform()
        .SetAnchoredPosition({-110, 0});
    p_screen->_timeLeftText =
        boardui::SkinText(timerBand->gameObject(), "Value", "", 36, G::text_primary, true);
    // The 60 units on the left leave room for the clock icon, the 12 on the right are a margin,
    // and auto-sizing may shrink a long value down to 22.
    ui::SetRect(p_screen->_timeLeftText->gameObject(), {0, 0}, {1, 1}, {60, 0}, {-12, 0});
    p_screen->_timeLeftText->SetAutoSize(true, 22, 36);
    Text* message = boardui::SkinText(header, "Message", "", 40, G::text_secondary);
    // Rich text is needed for the bold tags that the controller puts into the message.
    message->SetRichText(true);
    message->SetWrap(true);
    message->SetAutoSize(true, 26, 40);
    ui::SetRect(message->gameObject(), {0, 0}, {1, 0}, {60, 10}, {-60, 116});
    p_screen->_eventMessageText = message;
}

// The top cap, the level cells and the base are pooled copies placed by the screen.
Pool* MakePool(GameObject* p_holder, const std::string& p_name, std::function<GameObject*()> p_template) {
    auto* pool = ui::CreateObject(p_holder, p_name)->AddComponent<Pool>();
    pool->objectTemplate = std::move(p_template);
    return pool;
}

// Makes the cap or the base of the tower, anchored and pivoted at the top centre so that the
// controller can place it by its distance from the top of the content. It starts inactive and is
// switched on once placed.
GameObject* TowerEnd(GameObject* p_parent, const std::string& p_name, const std::string& p_part,
                     float p_width, float p_height) {
    GameObject* end = ui::CreateObject(p_parent, p_name);
    RectTransform& rect = end->rectTransform();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({p_width, p_height});
    ui::SetRect(WinStreakGiftLooks::TowerPart(end, "Picture", p_part)->gameObject(), {0, 0}, {1, 1}, {0, 0},
                {0, 0});
    end->SetActive(false);
    return end;
}

void BuildTower(GameObject* p_content, Screen* p_screen) {
    Image* viewport = ui::CreateImage(p_content, "Tower", Color::Clear());
    // The viewport is transparent, yet it has to take pointer hits, or drags that begin beside the
    // tower pieces would not reach the scroll rect.
    viewport->SetRaycastTarget(true);
    ui::SetRect(viewport->gameObject(), {0, 0}, {1, 1}, {0, kFooterHeight}, {0, -kHeaderHeight});
    viewport->gameObject()->AddComponent<RectMask>();
    p_screen->_towerCG = viewport->gameObject()->AddComponent<CanvasGroup>();
    GameObject* content = ui::CreateObject(viewport->gameObject(), "Content");
    RectTransform& contentRect = content->rectTransform();
    // With anchors and pivot at the top, a growing height extends downwards, so a distance from
    // the tower's top means the same at every height. The scrolled distance is then the content's
    // y, as ShowCellsInView reads it.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = &contentRect;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    p_screen->towerScrollRect = scroll;
    p_screen->parentContainerRT = &contentRect;

    GameObject* pools = ui::CreateObject(p_content, "Pools");
    // The cap is as high as a level cell because CreateTowerUI moves down by one cell height after
    // placing it.
    p_screen->topCellviewPool = MakePool(pools, "TopPool", [content] {
        return TowerEnd(content, "Top", "tower_cap", 820, Screen::_cellviewHeight);
    });
    p_screen->levelCellviewPool =
        MakePool(pools, "LevelPool", [content] { return BuildWinStreakLevelCell(content); });
    p_screen->baseCellviewPool =
        MakePool(pools, "BasePool", [content] { return TowerEnd(content, "Base", "tower_base", 900, 150); });

    GameObject* tag = ui::CreateObject(content, "ProgressTag");
    RectTransform& tagRect = tag->rectTransform();
    tagRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    tagRect.SetPivot({0.5f, 0.5f});
    tagRect.SetSizeDelta({150, 150});
    // The controller changes only the tag's y when it moves between levels, so this x of 270 keeps
    // it to the right of the tower's centre line throughout.
    tagRect.SetAnchoredPosition({270, 0});
    Image* ring = boardui::SkinCircle(tag, "Ring", G::primary);
    ring->rectTransform().Stretch();
    Image* face = boardui::SkinCircle(tag, "Avatar", G::dialog_background_primary);
    ui::Place(face->gameObject(), {0.5f, 0.5f}, {0, 0}, {124, 124});
    boardui::Icon(face->gameObject(), "Glyph", "person", 90, G::primary);
    p_screen->_progressTagRT = &tagRect;

    GameObject* confetti = ui::CreateObject(p_content, "Confetti");
    ui::Place(confetti, {0.5f, 1}, {0, -kHeaderHeight}, {1080, 10});
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->settings.burstCount = 90;
    particles->settings.emitArea = {1080, 0};
    particles->settings.angleMin = 240;
    particles->settings.angleMax = 300;
    particles->settings.speedMin = 150;
    particles->settings.speedMax = 600;
    particles->settings.gravity = -700;
    particles->settings.colors = {boardui::SkinColor(G::primary), boardui::SkinColor(G::success),
                                  boardui::SkinColor(G::secondary)};
    p_screen->confettiParticles = confetti->AddComponent<ParticlesManager>();
    p_screen->confettiParticles->_particleSystem = particles;
}

void BuildButtons(GameObject* p_content, Screen* p_screen) {
    GameObject* group = ui::CreateObject(p_content, "Buttons");
    ui::SetRect(group, {0, 0}, {1, 0}, {0, 0}, {0, kFooterHeight});
    p_screen->_groupButtonsObject = group;
    p_screen->_groupButtonsCanvasGroup = group->AddComponent<CanvasGroup>();
    // The group fades and the inner slide object moves, so the entrance animation leaves the
    // footer rectangle of the group untouched.
    GameObject* slide = ui::CreateStretched(group, "Slide");
    p_screen->_groupButtonsRectTransform = &slide->rectTransform();
    MultiTargetButton* play =
        boardui::MultiButton(slide, "Play", "", G::primary, G::dialog_background_primary, 60, 52);
    ui::Place(play->gameObject(), {0.5f, 0.5f}, {0, 0}, {760, 150});
    p_screen->_playButtonText =
        boardui::SkinText(play->gameObject(), "Label", "", 52, G::dialog_background_primary, true);
    ui::SetRect(p_screen->_playButtonText->gameObject(), {0, 0}, {1, 1}, {30, 0}, {-30, 0});
    play->targetConfigs->targetTextList = {p_screen->_playButtonText};
    play->onClick.AddListener([p_screen] { p_screen->PlayLevelbutton(); });
    p_screen->_playButtonObject = play->gameObject();

    MultiTargetButton* keep =
        boardui::MultiButton(slide, "Continue", "", G::success, G::dialog_background_primary, 60, 46);
    // Takes the same place as the play button; UpdateButtonData hides both and then shows at most
    // one, so they do not overlap.
    ui::Place(keep->gameObject(), {0.5f, 0.5f}, {0, 0}, {760, 150});
    Text* keepTitle = boardui::KeyText(keep->gameObject(), "Title", "continue_game", 46,
                                       G::dialog_background_primary, true);
    ui::Place(keepTitle->gameObject(), {0.5f, 0.5f}, {0, 26}, {700, 60});
    auto* caption = keep->gameObject()->AddComponent<ContinueGameButtonElement>();
    caption->_infoText =
        boardui::SkinText(keep->gameObject(), "Caption", "", 32, G::dialog_background_primary);
    ui::Place(caption->_infoText->gameObject(), {0.5f, 0.5f}, {0, -30}, {640, 48});
    caption->_timerIconObject =
        boardui::Icon(keep->gameObject(), "Clock", "schedule", 38, G::dialog_background_primary)
            ->gameObject();
    caption->_dailyChallengeIconObject =
        boardui::Icon(keep->gameObject(), "Calendar", "event", 38, G::dialog_background_primary)
            ->gameObject();
    keep->onClick.AddListener([p_screen] { p_screen->ButtonContinueGame(); });
    // The controller keeps both the object, to show or hide it, and the element, to refresh its
    // caption once shown.
    p_screen->_continueButtonObject = keep->gameObject();
    p_screen->_continueButtonElement = caption;
}

}  // namespace

WinStreakEventScreenController* BuildWinStreakEventScreen(GameObject* p_parent) {
    // Spans the whole build. The controller's Awake reads towerScrollRect, which BuildTower sets
    // only after AddComponent, so waking it at once would use a pointer that is not set yet.
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "WinStreakEventScreen", E_ScreenType::Overlay, false);
    Image* background = boardui::SkinImage(frame.content, "Background", G::win_streak_event_background);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = frame.root->AddComponent<WinStreakEventScreenController>();
    BuildHeader(frame.content, screen);
    BuildTower(frame.content, screen);
    BuildButtons(frame.content, screen);
    screen->screenObject = frame.content;
    screen->cachedScreenName = E_ScreenName::WinStreakEvent;
    screen->screenType = frame.type;
    // Activated last, when the fields and the button handlers are in place.
    frame.root->SetActive(true);
    return screen;
}

}  // namespace gridlark

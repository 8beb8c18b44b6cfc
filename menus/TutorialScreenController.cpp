/*
 * Shows one feature introduction at a time, chosen by the tutorial asset's tutorialStepToShow.
 * BuildTutorialScreen creates a hidden view for each row of kViews, Awake subscribes to the
 * completion events, and Start binds the targets and asks the asset for an introduction shortly
 * after. Opening the screen leads to ShowTutorialStep, which fills the view, lifts its target and
 * places the card beside it. A card's button reports back to the asset, the completion events put
 * the target back, and closing the screen resets all views and targets.
 */
#include "menus/TutorialScreenController.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string_view>

#include "board/GameScreenController.h"
#include "board/SudokuActionButtonsManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RectTransformExtensions.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/UIElementHighlighter.h"
#include "menus/DailyGiftSidebarController.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUIDailyChallengeBox.h"
#include "menus/MainUIGroupsManager.h"
#include "menus/MainUITopGroupManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using S = E_TutorialStep;

constexpr char kUnderlayTweenId[] = "[GameIntroductionUnderlay]";
// Half the height is 200, so the 330 of kCardDistance leaves 130 units between the target's middle
// and the card's near edge. A taller card needs a larger distance or it will cover its target.
constexpr Vector2 kCardSize{880, 400};
// How far the card stands from the element it points at, and the least room it leaves to the screen's
// edges.
constexpr float kCardDistance = 330;
constexpr float kCardMargin = 30;

// Ties a step to its view's object name, its text key and the screen method that its button runs.
struct ViewEntry {
    S step;
    const char* name;
    const char* key;
    void (TutorialScreenController::*button)();
};
// The step's value is also the index into the screen's six views, so a new step needs a row here
// and a slot in that array. The none step has no row, which is how ShowTutorialStep recognises
// that there is no card to show.
constexpr ViewEntry kViews[] = {
    {S::dailyChallenge, "DailyChallenge", "tutorial_step_1_desc",
     &TutorialScreenController::DailyChallengeIntroducedButton},
    {S::RemoveAds, "RemoveAds", "tutorial_step_2_desc", &TutorialScreenController::RemoveAdsIntroducedButton},
    {S::dailyReward, "DailyReward", "tutorial_step_daily_gift_desc",
     &TutorialScreenController::DailyRewardIntroducedButton},
    {S::clubsIntro, "ClubIntroduction", "tutorial_step_3_desc",
     &TutorialScreenController::ClubIntroductionButton},
    {S::bombIntro, "BombIntroduction", "tutorial_step_4_desc",
     &TutorialScreenController::BombIntroductionButton},
};

const ViewEntry* EntryOf(S p_step) {
    for (const ViewEntry& entry : kViews)
        if (entry.step == p_step) return &entry;
    return nullptr;
}

TutorialSO* Tutorial() { return DataManager::Tutorial(); }

// Reuses a highlighter already on the object, so binding the same target again does not add a
// second one. A null object gives null, which PlaceBeside takes as "no target".
UIElementHighlighter* HighlighterOn(GameObject* p_object) {
    if (!p_object) return nullptr;
    auto* highlighter = p_object->GetComponent<UIElementHighlighter>();
    return highlighter ? highlighter : p_object->AddComponent<UIElementHighlighter>();
}

// Maps a colour channel from 0..1 to 0..255 with rounding, so 0.5 gives 127.5 and then 128. The
// input must stay in that range for the two-digit hex format in StyledText to hold.
int Channel(float p_value) { return static_cast<int>(std::lround(p_value * 255.0f)); }

void ReplaceAll(std::string& p_text, std::string_view p_from, std::string_view p_to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again and the loop ends: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = p_text.find(p_from); at != std::string::npos; at = p_text.find(p_from, at + p_to.size()))
        p_text.replace(at, p_from.size(), p_to);
}

TutorialScreenController::IntroductionView BuildView(GameObject* p_parent, const ViewEntry& p_entry,
                                                     TutorialScreenController* p_screen) {
    TutorialScreenController::IntroductionView view;
    view.object = ui::CreateObject(p_parent, p_entry.name);
    // A zero-sized object that acts as a movable origin: PlaceBeside puts it on the target and
    // offsets the card from it.
    ui::Place(view.object, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* card = boardui::SkinImage(view.object, "Card", G::dialog_background_primary, 48);
    ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, kCardSize);
    card->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.3f), {0, -8}, 36);
    view.card = &card->rectTransform();
    view.textDescription = boardui::SkinText(card->gameObject(), "Description", "", 44, G::text_primary);
    // StyledText produces bold and colour tags, which would show as plain characters without rich
    // text.
    view.textDescription->SetRichText(true);
    view.textDescription->SetWrap(true);
    ui::SetRect(view.textDescription->gameObject(), {0, 0}, {1, 1}, {50, 150}, {-50, -40});
    view.button = boardui::SkinButton(card->gameObject(), "Button", "ok", G::primary,
                                      G::dialog_background_primary, 40, 44);
    ui::Place(view.button->gameObject(), {0.5f, 0}, {0, 50}, {360, 110});
    // The method pointer is copied into the listener, so the listener does not hold on to p_entry.
    view.button->onClick.AddListener([p_screen, method = p_entry.button] { (p_screen->*method)(); });
    view.object->SetActive(false);
    return view;
}

ScreenBase* BuildTutorialScreen(GameObject* p_parent) {
    ScreenFrame frame = ScreenFrame::Make(p_parent, "TutorialScreen", E_ScreenType::Overlay, false);
    Image* underlay = boardui::SkinImage(frame.content, "Underlay", G::underlay);
    underlay->rectTransform().Stretch();
    underlay->SetRaycastTarget(true);
    auto* underlayGroup = underlay->gameObject()->AddComponent<CanvasGroup>();
    auto* underlayButton = underlay->gameObject()->AddComponent<Button>();
    underlayButton->SetTargetGraphic(underlay);
    GameObject* elements = ui::CreateStretched(frame.content, "Elements");
    auto* elementsGroup = elements->AddComponent<CanvasGroup>();

    auto* screen = frame.root->AddComponent<TutorialScreenController>();
    screen->underlayObject = underlay->gameObject();
    screen->underlayCanvasGroup = underlayGroup;
    screen->tutorialElementsCanvasGroup = elementsGroup;
    // Each view lands in the slot of its step, and all slots named in kViews must be filled before
    // InitScreen runs, since DisableAllElements uses every view's object without a check.
    for (const ViewEntry& entry : kViews) screen->View(entry.step) = BuildView(elements, entry, screen);
    underlayButton->onClick.AddListener([screen] { screen->UnderlayTapped(); });
    screen->screenObject = frame.content;
    screen->cachedScreenName = E_ScreenName::Tutorial;
    screen->screenType = E_ScreenType::Overlay;
    // Activated last, once the fields that the lifecycle methods read are assigned.
    frame.root->SetActive(true);
    return screen;
}

}  // namespace

// The subscriptions come before InitCheckTutorialsCompleted, so that any completion event it
// raises is already heard.
void TutorialScreenController::Awake() {
    ScreenBase::Awake();
    TutorialSO::OnDailyChallengeIntroduced.Subscribe(*this, [this] { ResetTarget(S::dailyChallenge); });
    TutorialSO::OnDailyRewardIntroduced.Subscribe(*this, [this] { ResetTarget(S::dailyReward); });
    TutorialSO::OnRemoveAdsIntroduced.Subscribe(*this, [this] { ResetTarget(S::RemoveAds); });
    TutorialSO::OnBombsIntroduced.Subscribe(*this, [this] { ResetTarget(S::bombIntro); });
    // The clubs introduction also switches off the other bottom menu items, so its completion has
    // two things to undo.
    TutorialSO::OnClubsIntroduced.Subscribe(*this, [this] {
        ResetTarget(S::clubsIntro);
        SetOtherBottomItemsInteractable(true);
    });
    Tutorial()->InitCheckTutorialsCompleted();
}

void TutorialScreenController::Start() {
    InitScreen();
    BindTargets();
    // Waits for about one frame before asking for an introduction, so the check does not run in
    // the middle of this Start.
    Scheduler::Current().CallDelayed(this, Time::deltaTime(), [] { Tutorial()->CheckTutorialAvailable(); });
    SetCanBackButtonCloseScreen(false);
}

// Both fades carry this id, so one call stops them before their canvas groups are gone.
void TutorialScreenController::OnDestroy() { Tweens::Current().Kill(kUnderlayTweenId); }

// Binds four of the five targets; the bombs group belongs to the game screen and is looked up in
// ShowTutorialStep. A part that does not exist leaves its highlighter null, and its card then
// stands in the middle.
void TutorialScreenController::BindTargets() {
    if (MainUITopGroupManager* top = MainUIGroupsManager::TopGroup())
        View(S::RemoveAds).highlighter = top->shopButtonHighlighter;
    if (MainUIBottomGroupManager* bottom = MainUIBottomGroupManager::Instance)
        View(S::clubsIntro).highlighter = HighlighterOn(bottom->horizontalLayoutGroup->gameObject());
    // The dashboard's daily challenge box and daily gift button are lifted to be tapped, the card beside.
    MainUICenterGroupManager* center =
        MainUIGroupsManager::Instance ? MainUIGroupsManager::Instance->_centerGroupManager : nullptr;
    if (!center) return;
    if (center->_dailyChallengeBox)
        View(S::dailyChallenge).highlighter = HighlighterOn(center->_dailyChallengeBox->gameObject());
    // Passing true includes inactive children, so the gift is found even while it is hidden.
    if (auto* gift = center->gameObject()->GetComponentInChildren<DailyGiftSidebarController>(true))
        View(S::dailyReward).highlighter = HighlighterOn(gift->_groupObject);
}

void TutorialScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (p_open) {
        Scheduler::Current().CallDelayed(this, Time::deltaTime(), [this] {
            // The screen may have been closed during the delay; without this check a target would
            // be lifted with no open overlay to put it back.
            if (IsScreenOpen()) ShowTutorialStep();
        });
        return;
    }
    underlayCanvasGroup->SetAlpha(0);
    tutorialElementsCanvasGroup->SetAlpha(0);
    underlayObject->SetActive(false);
    DisableAllElements();
    // Closed by any way: no target stays lifted above the screens.
    for (const ViewEntry& entry : kViews) ResetTarget(entry.step);
    SetOtherBottomItemsInteractable(true);
}

// While the screen is open the underlay is left alone, so moving from one introduction to the next
// swaps the card without the dimming dropping out.
void TutorialScreenController::DisableAllElements() {
    for (const ViewEntry& entry : kViews) View(entry.step).object->SetActive(false);
    tutorialElementsCanvasGroup->SetAlpha(0);
    if (!IsScreenOpen()) {
        underlayCanvasGroup->SetAlpha(0);
        underlayObject->SetActive(false);
    }
}

void TutorialScreenController::ShowTutorialStep() {
    DisableAllElements();
    underlayObject->SetActive(true);
    tween::Fade(underlayCanvasGroup, 1, 0.2).SetId(kUnderlayTweenId);
    tween::Fade(tutorialElementsCanvasGroup, 1, 0.2).SetId(kUnderlayTweenId);
    const S step = Tutorial()->tutorialStepToShow;
    const ViewEntry* entry = EntryOf(step);
    // With no step to show, the underlay is already up without a card; UnderlayTapped is then the
    // player's way out.
    if (!entry) return;
    // Looked up at each showing, as the game screen or its action buttons may be absent; the null
    // then stored also drops a target from an earlier showing.
    if (step == S::bombIntro) {
        auto* game = ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game);
        View(step).highlighter = game && game->actionButtonsManager
                                     ? HighlighterOn(game->actionButtonsManager->bombsGroupObject)
                                     : nullptr;
    }
    IntroductionView& view = View(step);
    view.object->SetActive(true);
    view.textDescription->SetText(StyledText(entry->key));
    if (view.highlighter) view.highlighter->HighlightElement("UI", UIElementHighlighter::kHighlightOrder);
    // Needs the highlighter settled above, since it decides between a place beside the target and
    // the middle.
    PlaceBeside(view);
    // The clubs target is the whole bottom row, so lifting it would also make the other items
    // tappable above the underlay.
    if (step == S::clubsIntro) SetOtherBottomItemsInteractable(false);
}

void TutorialScreenController::PlaceBeside(IntroductionView& p_view) {
    RectTransform& object = p_view.object->rectTransform();
    if (!p_view.highlighter) {
        // Its element is not part of the game yet: the card stands in the middle.
        object.SetAnchoredPosition({0, 0});
        // Both positions are reset, as an earlier showing with a target may have moved them.
        p_view.card->SetAnchoredPosition({0, 0});
        return;
    }
    const RectTransform* holder = object.parent();
    // The element's middle, whatever its pivot (the daily challenge box hangs from its bottom edge).
    const std::array<Vector2, 4> corners =
        p_view.highlighter->gameObject()->rectTransform().GetWorldCorners();
    // Corners 0 and 2 are opposite, so their average is the middle: (0, 0) and (200, 100) give
    // (100, 50). The point is then turned from world space into the holder's coordinates.
    const Vector2 target = holder->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    // From here the card's position is an offset from the target. For a target at (300, 500) the
    // offset is (-150, -330), which puts the card at (150, 170): below the target and halfway back
    // to the centre line.
    object.SetAnchoredPosition(target);
    // Below an element in the upper half of the screen, above one in the lower half; never past the
    // screen's (safe area's) edges, whatever the element's place.
    p_view.card->SetAnchoredPosition({-target.x * 0.5f, target.y > 0 ? -kCardDistance : kCardDistance});
    RectTransformExtensions::KeepInside(*p_view.card, *holder, kCardMargin);
}

// Turns the {style_open} and {style_close} markers of the translated text into bold and colour
// tags. A skin colour of (0.2, 0.4, 1) becomes #3366FF; its alpha is not used. A text without the
// markers comes back unchanged.
std::string TutorialScreenController::StyledText(const std::string& p_key) {
    const Color color = DataManager::GameSkin()->GetSkinColor(G::text_primary_dark);
    std::string text = LocalizationManager::GetKeyValue(p_key);
    ReplaceAll(
        text, "{style_open}",
        fmt::format("<b><color=#{:02X}{:02X}{:02X}>", Channel(color.r), Channel(color.g), Channel(color.b)));
    ReplaceAll(text, "{style_close}", "</color></b>");
    return text;
}

// Does nothing for a step without a bound target, so ShowScreen can call it for every step on
// closing.
void TutorialScreenController::ResetTarget(S p_step) {
    if (UIElementHighlighter* highlighter = View(p_step).highlighter) highlighter->ResetHighlight();
}

// The clubs item is not in the list and keeps its state, so it can still be tapped during its own
// introduction. Each switch-off must be matched by a switch-on, which comes from the clubs
// completion event or from closing the screen.
void TutorialScreenController::SetOtherBottomItemsInteractable(bool p_on) {
    MainUIBottomGroupManager* bottom = MainUIBottomGroupManager::Instance;
    if (!bottom) return;
    for (E_MainMenu item :
         {E_MainMenu::Main, E_MainMenu::Statistics, E_MainMenu::DailyChallenge, E_MainMenu::Ranking}) {
        if (Button* button = bottom->ItemOf(item).button) button->SetInteractable(p_on);
    }
}

// While an introduction is showing, taps on the dimmed area are ignored, so it cannot be dismissed
// by accident. The second condition keeps the call from closing some other screen that is now the
// current one.
void TutorialScreenController::UnderlayTapped() {
    if (Tutorial()->tutorialStepToShow == S::none &&
        ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Tutorial))
        ScreensManager::Instance->CloseCurrentScreen();
}

// The only one of the five buttons that asks for the next introduction here, so another one that
// is due can follow at once.
void TutorialScreenController::DailyChallengeIntroducedButton() {
    Tutorial()->DailyChallengeIntroduced();
    Tutorial()->CheckTutorialAvailable();
}

void TutorialScreenController::DailyRewardIntroducedButton() { Tutorial()->DailyRewardIntroduced(); }

// The game screen, if there is one, is told as well, after the asset has been told.
void TutorialScreenController::RemoveAdsIntroducedButton() {
    Tutorial()->RemoveAdsIntroduced();
    if (auto* game = ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game))
        game->RemoveAdsIntroduced();
}

void TutorialScreenController::ClubIntroductionButton() { Tutorial()->ClubsIntroduced(); }

void TutorialScreenController::BombIntroductionButton() { Tutorial()->BombsIntroduced(true); }

void RegisterTutorialScreen() {
    ScreenCatalog::Register(E_ScreenName::Tutorial, BuildTutorialScreen, {}, true);
}

}  // namespace gridlark

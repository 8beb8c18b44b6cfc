/*
 * Introduces the club chat's help feature with two bubbles: the first points at the player's own
 * button for requesting help, the second at the help button of another member's entry.
 * CheckChatTutorial starts the first and Update the second, which waits until the first is marked
 * as shown. Each runs as a routine that waits, checks that the screen still fits, brings up the
 * underlay, highlights the button and pops in the bubble. The Close methods mark an introduction
 * as shown for good, while Hide takes it down without doing so. Progress is kept in flags of the
 * club store.
 */
#include "social/ClubChatTutorials.h"

#include <algorithm>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/RectTransformExtensions.h"
#include "foundation/ScreensManager.h"
#include "foundation/UIElementHighlighter.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"

namespace gridlark {
namespace {

using namespace platform;

constexpr double kPopTime = 0.25;
constexpr double kUnderlayTime = 0.5;
constexpr float kBubbleMargin = 20;

ClubDataSO& Club() { return *DataManager::ClubData(); }

void BlockInputFor(float p_seconds) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteractionByTime(p_seconds);
}

// Replaces the first occurrence and leaves a text without one as it is, so a tutorial text can
// have one coloured part.
void Replace(std::string& io_text, std::string_view p_from, std::string_view p_to) {
    if (const size_t at = io_text.find(p_from); at != std::string::npos)
        io_text.replace(at, p_from.size(), p_to);
}

// Lowest and highest y of a rectangle on screen.
std::pair<float, float> ScreenSpan(const RectTransform& p_rect) {
    const std::array<Vector2, 4> corners = p_rect.GetWorldCorners();
    float low = corners[0].y, high = corners[0].y;
    for (const Vector2& corner : corners) low = std::min(low, corner.y), high = std::max(high, corner.y);
    return {low, high};
}

// The cell counts as in full view when the lines at 30 % and 70 % of its height lie inside the
// viewport, its edges included.
bool IsFullyVisibleFrom(const RectTransform& p_cell, const RectTransform& p_viewport) {
    const auto [bottom, top] = ScreenSpan(p_cell);
    const auto [viewBottom, viewTop] = ScreenSpan(p_viewport);
    // A cell from 100 to 200 is tested at 170 and 130. A viewport starting at 120 accepts it
    // although its lowest 20 are hidden; one starting at 140 does not.
    const float upper = bottom + 0.7f * (top - bottom);
    const float lower = upper - 0.4f * (top - bottom);
    return lower >= viewBottom && lower <= viewTop && upper >= viewBottom && upper <= viewTop;
}

bool OverviewOnTop() {
    ScreensManager* screens = ScreensManager::Instance;
    return screens && screens->IsPlayerAtScreen(E_ScreenName::ClubOverview);
}

}  // namespace

std::string ClubChatTutorials::TutorialText(const std::string& p_key) {
    std::string text = LocalizationManager::GetKeyValue(p_key);
    Replace(text, "{open_color_tag}",
            "<b><color=#" + boardui::SkinColorHex(E_SkinGroup::text_primary_dark) + ">");
    Replace(text, "{close_color_tag}", "</color></b>");
    return text;
}

bool ClubChatTutorials::IsAskingShown() const { return askBubble->activeSelf(); }
bool ClubChatTutorials::IsHelpingShown() const { return helpBubble->activeSelf(); }
bool ClubChatTutorials::HoldsChat() const { return Club()._helpPlayerTutorialIsActive; }

void ClubChatTutorials::CheckChatTutorial() {
    // The running routine and the visible bubble both count as started, so repeated calls don't
    // start the introduction twice.
    if (Club().RequestHelpTutorialShown || _askRoutine.IsRunning() || IsAskingShown()) return;
    if (!overview->IsScreenOpen() || Club().lastTabIndex != 0) return;
    if (overview->HelpButtonState() != ClubOverviewScreen::E_HelpButtonState::Ready) return;
    // Covers the whole entrance: waits of 0.5 and 0.3 seconds and a pop of 0.25 make 1.05.
    BlockInputFor(1.2f);
    _askRoutine.Start(this, C_ShowAsk());
}

Routine ClubChatTutorials::C_ShowAsk() {
    co_await Wait::Seconds(0.5);
    // The player may have asked meanwhile, or left the chat.
    if (Club().RequestHelpTutorialShown || !OverviewOnTop() || Club().lastTabIndex != 0 ||
        overview->HelpButtonState() != ClubOverviewScreen::E_HelpButtonState::Ready)
        co_return;
    askLabel->SetText(TutorialText("clubs_tutorial_ask_help"));
    AnimateUnderlay(true);
    co_await Wait::Seconds(0.3);
    RectTransform& bubble = askBubble->rectTransform();
    const RectTransform& button = overview->requestHelpButton->rectTransform();
    // Under the button, its right edges in line.
    bubble.SetPivot({0.87f, 1});
    // The middle step goes through world space because button and bubble have different parents.
    // With the pivot at the bubble's top, the margin below leaves a gap of 20 under the button.
    const Vector2 at =
        bubble.parent()->InverseTransformPoint(button.TransformPoint({0, button.rect().yMin()}));
    bubble.SetAnchoredPosition({at.x, at.y - kBubbleMargin});
    RectTransformExtensions::KeepInside(bubble, *bubble.parent(), kBubbleMargin);
    Highlight(overview->requestHelpButton->gameObject(), true);
    PopIn(askBubble);
}

void ClubChatTutorials::CloseRequestHelpTutorial() {
    _askRoutine.Kill();
    Highlight(overview->requestHelpButton->gameObject(), false);
    const bool shown = IsAskingShown();
    // Set even when the bubble has not appeared yet, so an early call also ends this introduction.
    // Update waits for this flag before it starts the second one.
    Club().RequestHelpTutorialShown = true;
    Club().SaveData();
    if (!shown) return;
    PopOut(askBubble);
    AnimateUnderlay(false);
}

void ClubChatTutorials::Update() {
    const ClubDataSO& club = Club();
    // The triggered flag keeps the following frames from starting the routine again while the
    // introduction is under way.
    if (club.HelpPlayerTutorialShown || !club.RequestHelpTutorialShown ||
        club._helpPlayerTutorialHasBeenTriggered)
        return;
    // The first bubble stays active until its pop-out ends, so the second introduction can't begin
    // over it.
    if (!overview->IsScreenOpen() || club.lastTabIndex != 0 || IsAskingShown()) return;
    const RectTransform& viewport = overview->chatScrollRect->rectTransform();
    for (Button* help : overview->OthersHelpButtons()) {
        // The button's parent object is taken as the chat cell; the first cell sufficiently in
        // view is chosen.
        if (!IsFullyVisibleFrom(help->gameObject()->parent()->rectTransform(), viewport)) continue;
        BlockInputFor(1);
        ClubDataSO& store = Club();
        store._helpPlayerTutorialHasBeenTriggered = true;
        store._helpPlayerTutorialIsActive = true;
        store.SaveData();
        // The bubble is placed once and does not follow the cell, so the chat must not scroll
        // under it. CloseHelpPlayerTutorial and UndoHelpStart turn scrolling on again.
        overview->EnableChatScrollRect(false);
        _helpRoutine.Start(this, C_StartHelp(help));
        return;
    }
}

Routine ClubChatTutorials::C_StartHelp(Button* p_help) {
    co_await Wait::Seconds(0.5);
    if (!OverviewOnTop() || !p_help->gameObject()->activeInHierarchy()) {
        // Clears the trigger, so Update can try again with a cell in view.
        UndoHelpStart();
        co_return;
    }
    // Remembered so that closing or hiding can take the highlight off this same button later.
    _highlightedHelp = p_help;
    Highlight(p_help->gameObject(), true);
    helpLabel->SetText(TutorialText("club_tutorial_help"));
    AnimateUnderlay(true);
    co_await Wait::Seconds(0.1);
    // Below a button high on the screen, above one lower down.
    const RectTransform& button = p_help->rectTransform();
    RectTransform& bubble = helpBubble->rectTransform();
    const RectTransform& holder = *bubble.parent();
    const auto [buttonBottom, buttonTop] = ScreenSpan(button);
    const auto [screenBottom, screenTop] = ScreenSpan(holder);
    // On a holder from 0 to 1000 the limit is 600. A button whose bottom is at 700 counts as high:
    // the bubble hangs below it and shows the upward arrow. With its bottom at 500 the bubble
    // stands above it with the downward arrow.
    const bool high = buttonBottom - screenBottom > 0.6f * (screenTop - screenBottom);
    bubble.SetPivot({0.87f, high ? 1.0f : 0.0f});
    helpArrowUp->SetActive(high);
    helpArrowDown->SetActive(!high);
    co_await Wait::Frames(1);
    // Takes the button edge that faces the bubble; the offset below then moves the bubble 20 away
    // from it, down or up.
    const Vector2 at = holder.InverseTransformPoint(
        button.TransformPoint({0, high ? button.rect().yMin() : button.rect().yMax()}));
    bubble.SetAnchoredPosition({at.x, at.y + (high ? -kBubbleMargin : kBubbleMargin)});
    RectTransformExtensions::KeepInside(bubble, holder, kBubbleMargin);
    PopIn(helpBubble);
}

void ClubChatTutorials::CloseHelpPlayerTutorial() {
    _helpRoutine.Kill();
    ClubDataSO& club = Club();
    club._helpPlayerTutorialIsActive = false;
    // This sets it apart from UndoHelpStart: once set, Update does not offer the introduction
    // again.
    club.HelpPlayerTutorialShown = true;
    club.SaveData();
    overview->EnableChatScrollRect(true);
    if (_highlightedHelp) Highlight(_highlightedHelp->gameObject(), false);
    _highlightedHelp = nullptr;
    if (!IsHelpingShown()) return;
    PopOut(helpBubble);
    AnimateUnderlay(false);
}

// Takes back what Update set before starting the routine. HelpPlayerTutorialShown is left alone,
// so an introduction that was cut short can come again.
void ClubChatTutorials::UndoHelpStart() {
    ClubDataSO& club = Club();
    club._helpPlayerTutorialHasBeenTriggered = false;
    club._helpPlayerTutorialIsActive = false;
    club.SaveData();
    overview->EnableChatScrollRect(true);
}

// Takes the bubbles down at once, without their pop-out. RequestHelpTutorialShown is not set here,
// so CheckChatTutorial can show the first introduction again.
void ClubChatTutorials::Hide() {
    // The input held for an introduction that will not show now goes back to the player.
    if (_askRoutine.IsRunning() || _helpRoutine.IsRunning()) BlockInputFor(0);
    _askRoutine.Kill();
    if (IsAskingShown()) Highlight(overview->requestHelpButton->gameObject(), false);
    askBubble->SetActive(false);
    // A bubble still popping out after CloseHelpPlayerTutorial counts as shown too. UndoHelpStart
    // then clears the trigger, but HelpPlayerTutorialShown stays set and keeps the introduction
    // from returning.
    if (_helpRoutine.IsRunning() || IsHelpingShown()) {
        _helpRoutine.Kill();
        if (_highlightedHelp) Highlight(_highlightedHelp->gameObject(), false);
        _highlightedHelp = nullptr;
        helpBubble->SetActive(false);
        UndoHelpStart();
    }
    _underlayTween.Kill();
    underlayGroup->SetAlpha(0);
    underlay->SetRaycastTarget(false);
}

// PopOut's tween ends in a callback that holds a plain pointer to its bubble, so it must not
// outlive the bubble.
void ClubChatTutorials::OnDestroy() {
    _underlayTween.Kill();
    _askTween.Kill();
    _helpTween.Kill();
}

void ClubChatTutorials::AnimateUnderlay(bool p_on) {
    _underlayTween.Kill();
    // Switches at once rather than with the fade: taps are caught from the start of the fade-in
    // and let through from the start of the fade-out.
    underlay->SetRaycastTarget(p_on);
    _underlayTween = tween::Fade(underlayGroup, p_on ? 1.0f : 0.0f, kUnderlayTime);
}

void ClubChatTutorials::PopIn(GameObject* p_bubble) {
    TweenHandle& handle = p_bubble == askBubble ? _askTween : _helpTween;
    // A pop-out still running would otherwise switch the bubble off again when it completes.
    handle.Kill();
    // Scaled to zero before it is activated, so the bubble does not appear at full size first.
    p_bubble->rectTransform().SetLocalScale({0, 0});
    p_bubble->SetActive(true);
    Highlight(p_bubble, true);
    handle = tween::Scale(p_bubble->rectTransform(), 1.0f, kPopTime).SetEase(Ease::OutCirc);
}

void ClubChatTutorials::PopOut(GameObject* p_bubble) {
    TweenHandle& handle = p_bubble == askBubble ? _askTween : _helpTween;
    handle.Kill();
    Highlight(p_bubble, false);
    // The bubble is deactivated when the tween completes, so IsAskingShown or IsHelpingShown stays
    // true for another 0.25 seconds.
    handle =
        tween::Scale(p_bubble->rectTransform(), 0.0f, kPopTime).SetEase(Ease::OutCirc).OnComplete([p_bubble] {
            p_bubble->SetActive(false);
        });
}

void ClubChatTutorials::Highlight(GameObject* p_object, bool p_on) {
    auto* highlighter = p_object->GetComponent<UIElementHighlighter>();
    // The component is added on first use, even for switching off, so callers may remove a
    // highlight that was never set.
    if (!highlighter) highlighter = p_object->AddComponent<UIElementHighlighter>();
    if (p_on) {
        highlighter->HighlightElement("UI", UIElementHighlighter::kHighlightOrder);
    } else {
        highlighter->ResetHighlight();
    }
}

namespace {

using G = E_SkinGroup;

GameObject* Bubble(GameObject* p_content, const char* p_name, Text*& o_label) {
    Image* card = boardui::SkinImage(p_content, p_name, G::dialog_background_primary, 36);
    ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, {760, 240});
    card->SetRaycastTarget(true);
    o_label = boardui::SkinText(card->gameObject(), "Label", "", 42, G::dialog_message_text);
    o_label->SetRichText(true);
    o_label->SetWrap(true);
    o_label->SetAutoSize(true, 32, 42);  // longer languages take a fourth line in a smaller size
    // The insets leave the label 680 by 180 of the card's 760 by 240.
    ui::SetRect(o_label->gameObject(), {0, 0}, {1, 1}, {40, 30}, {-40, -30});
    // Starts inactive because the active state is what IsAskingShown and IsHelpingShown report.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

// A p_y of 1 puts the arrow beyond the bubble's upper edge, 0 beyond the lower one. The 0.87 has
// to match the pivot set in C_ShowAsk and C_StartHelp, or the arrow would no longer line up with
// the point the bubble is placed by.
GameObject* Arrow(GameObject* p_bubble, const char* p_glyph, float p_y) {
    Image* arrow = boardui::Icon(p_bubble, p_glyph, p_glyph, 110, G::dialog_background_primary);
    // The glyph's triangle fills the middle of its box: the box stands out by more than half.
    ui::Place(arrow->gameObject(), {0.87f, p_y}, {0, p_y > 0.5f ? 80.0f : -80.0f}, {110, 110});
    return arrow->gameObject();
}

}  // namespace

ClubChatTutorials* BuildClubChatTutorials(GameObject* p_content, ClubOverviewScreen* p_overview) {
    auto* tutorials = p_content->AddComponent<ClubChatTutorials>();
    tutorials->overview = p_overview;
    Image* underlay = boardui::SkinImage(p_content, "TutorialUnderlay", G::underlay);
    underlay->rectTransform().Stretch();
    // With no raycast target and an alpha of 0, the underlay neither takes taps nor shows until
    // AnimateUnderlay turns it on.
    underlay->SetRaycastTarget(false);
    tutorials->underlay = underlay;
    tutorials->underlayGroup = underlay->gameObject()->AddComponent<CanvasGroup>();
    tutorials->underlayGroup->SetAlpha(0);
    tutorials->askBubble = Bubble(p_content, "AskHelpTutorial", tutorials->askLabel);
    // One arrow is enough here, since C_ShowAsk places this bubble under its button. The help
    // bubble gets both, and C_StartHelp shows the one that fits.
    Arrow(tutorials->askBubble, "arrow_drop_up", 1);
    tutorials->helpBubble = Bubble(p_content, "HelpPlayerTutorial", tutorials->helpLabel);
    tutorials->helpArrowUp = Arrow(tutorials->helpBubble, "arrow_drop_up", 1);
    tutorials->helpArrowDown = Arrow(tutorials->helpBubble, "arrow_drop_down", 0);
    return tutorials;
}

}  // namespace gridlark

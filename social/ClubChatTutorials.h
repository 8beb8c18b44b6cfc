#pragma once
// The chat's two one-time introductions, on a dimming underlay of the club overview.
// Asking for help: the first time the chat shows with its request-help button ready, a bubble points at
// the button until the player asks. Helping a club mate: once the player has asked for help, the first
// time another member's request is fully in view the chat stops scrolling and a bubble points at that
// request's help button until the player helps. Each runs once per player (the club store keeps both
// flags); leaving the overview while one is on screen puts it away unfinished, so that it comes again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TweenHandle.h"

namespace gridlark {

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace platform

class ClubOverviewScreen;

class ClubChatTutorials final : public platform::Component {
  public:
    // Set by the overview's builder.
    ClubOverviewScreen* overview = nullptr;
    platform::Image* underlay = nullptr;
    platform::CanvasGroup* underlayGroup = nullptr;
    platform::GameObject* askBubble = nullptr;
    platform::Text* askLabel = nullptr;
    platform::GameObject* helpBubble = nullptr;
    platform::Text* helpLabel = nullptr;
    platform::GameObject* helpArrowUp = nullptr;
    platform::GameObject* helpArrowDown = nullptr;

    // Looks for another member's request fully in view while the help-a-player introduction may start.
    void Update() override;
    void OnDestroy() override;

    // The chat tab opened or its chat arrived: the ask-for-help introduction starts when it is due.
    void CheckChatTutorial();
    // The player asked for help: the ask-for-help introduction is done, shown or not.
    void CloseRequestHelpTutorial();
    // The player helped the request the introduction points at.
    void CloseHelpPlayerTutorial();
    // The overview closes: whatever is on screen goes away, and an unfinished help-a-player
    // introduction may start again later.
    void Hide();

    bool IsAskingShown() const;
    bool IsHelpingShown() const;
    // The help-a-player introduction holds the chat still: it is shown or about to be.
    bool HoldsChat() const;

    // A key's text with its colour tags made bold in the skin's dark text colour.
    static std::string TutorialText(const std::string& p_key);

  private:
    platform::Routine C_ShowAsk();
    platform::Routine C_StartHelp(platform::Button* p_help);
    void AnimateUnderlay(bool p_on);
    void PopIn(platform::GameObject* p_bubble);
    void PopOut(platform::GameObject* p_bubble);
    void Highlight(platform::GameObject* p_object, bool p_on);
    void UndoHelpStart();

    platform::RoutineHandle _askRoutine, _helpRoutine;
    platform::Button* _highlightedHelp = nullptr;
    platform::TweenHandle _underlayTween, _askTween, _helpTween;
};

// Builds the underlay and the two bubbles over the overview's content, hidden.
ClubChatTutorials* BuildClubChatTutorials(platform::GameObject* p_content, ClubOverviewScreen* p_overview);

}  // namespace gridlark

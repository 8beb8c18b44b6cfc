#pragma once
// The club overview: the own club's header, the chat tab (every entry of the club store drawn with
// pooled cells, rebuilt on each display; a text's height is measured once and kept), writing with
// emoticons, asking for, giving and collecting help, the leader's pinned join request, and the my-club
// tab with the member list and leaving. Every other player's text is shown literally.
#include <map>
#include <string>
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "social/ClubChatData.h"
#include "social/ClubEmblemView.h"
#include "social/ClubFactsView.h"
#include "social/ClubSearchTab.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

class ClubChatTutorials;

class ClubOverviewScreen final : public ScreenBase {
  public:
    static constexpr float _SYSTEM_MESSAGE_HEIGHT = 85;
    static constexpr float _HELP_REQUEST_HEIGHT = 280;
    static constexpr float MIN_TEXT_HEIGHT = 180;

    enum class E_HelpButtonState : int32_t { Ready = 0, Waiting = 1, Collect = 2, Locked = 3 };

    void Start() override;
    void ShowScreen(bool p_Open) override;

    // Opens a tab: 0 chat, 1 my club, 2 the club search.
    void SelectTab(int32_t p_tab);
    // Rebuilds the chat list from the store at the given scroll position (0 bottom, 1 top).
    void UpdateChat(float p_position);
    void Display();
    void SendChatMessage(const std::string& p_typed);
    void SendSoloEmoji(int32_t p_emoji);
    void RequestHelpbutton();
    void OpenEmojiPanel(bool p_open);
    void LeaveButton();
    void UpdateRequestHelpButton();
    // The header and the my-club tab's description and figures, from the stored own club.
    void UpdateClubTopInfo();
    // The own club's profile arrived (or the stored one offline): the figures, then the member list.
    void UpdateClubInfo();
    // Scrolling and the request-help button on, or both off while an introduction holds the chat.
    void EnableChatScrollRect(bool p_enable);

    E_HelpButtonState HelpButtonState() const { return _helpState; }
    // The chat's cells in use, in list order, and the content's height.
    const std::vector<platform::GameObject*>& ShownCells() const { return _shownCells; }
    float ContentHeight() const;
    // How many texts were measured (each only once).
    size_t MeasuredTexts() const { return _measured.size(); }
    // The my-club tab's member rows, in rank order.
    const std::vector<platform::GameObject*>& MemberRows() const { return _memberRows; }
    // The help buttons of other members' requests on the chat now.
    std::vector<platform::Button*> OthersHelpButtons() const;

    // Set by the builder.
    platform::Text* clubNameText = nullptr;
    ClubEmblemView emblem;
    platform::GameObject* editClubButtonObject = nullptr;  // the leader's only
    platform::GameObject* leaveClubButtonObject = nullptr;
    platform::Text* membersOnlineText = nullptr;
    platform::GameObject* chatTab = nullptr;
    platform::GameObject* myClubTab = nullptr;
    platform::GameObject* searchTab = nullptr;
    ClubSearchTab search;
    platform::ScrollRect* chatScrollRect = nullptr;
    platform::RectTransform* containerParent = nullptr;
    platform::Text* ghostText = nullptr;
    platform::InputField* chatInput = nullptr;
    platform::Button* requestHelpButton = nullptr;
    platform::Text* requestHelpLabel = nullptr;
    platform::GameObject* emojiPanel = nullptr;
    platform::GameObject* pendingRequestCell = nullptr;
    platform::Text* pendingRequestName = nullptr;
    ClubFactsView facts;  // on the my-club tab
    platform::GameObject* membersContent = nullptr;
    platform::Text* membersTitle = nullptr;
    platform::GameObject* loadingObject = nullptr;
    std::vector<platform::Image*> tabFaces;
    ClubChatTutorials* tutorials = nullptr;

  private:
    enum class E_Cell : int32_t { Self = 0, Other = 1, System = 2, Help = 3 };
    struct Cell {
        platform::GameObject* root = nullptr;
        platform::Text* name = nullptr;
        platform::Text* body = nullptr;
        platform::Button* action = nullptr;
        platform::Text* actionLabel = nullptr;
        bool othersRequest = false;
    };

    Cell& TakeCell(E_Cell p_kind);
    Cell BuildCell(E_Cell p_kind);
    // A message's text as shown (emoticons as pictures) and its cell's height, worked out once.
    struct MeasuredText {
        std::string rich;
        float height = 0;
    };
    // Where an entry of the chat lies in the list's content.
    struct PlacedEntry {
        size_t entry = 0;
        float top = 0, height = 0;
    };

    void DisableAllMessages();
    const MeasuredText& Measure(const std::string& p_text);
    // Fills cells for the entries in view and a view's height beyond each edge; with p_force, or when
    // the view has left the entries filled, and never otherwise.
    void FillVisibleCells(bool p_force);
    void FillTextCell(Cell& p_cell, const ClubChatMessageData& p_entry, const MeasuredText& p_text,
                      float p_top);
    void FillSystemCell(Cell& p_cell, const ClubChatMessageData& p_entry, float p_top);
    void FillHelpCell(Cell& p_cell, const ClubChatMessageData& p_entry, float p_top);
    void ShowMembers();
    void Tick();

    std::map<E_Cell, std::vector<Cell>> _pools;
    std::map<E_Cell, size_t> _used;
    std::vector<platform::GameObject*> _shownCells;
    std::map<std::string, MeasuredText> _measured;  // by the message's text
    std::vector<PlacedEntry> _placed;
    float _filledTop = 0, _filledBottom = -1;  // the part of the content that has its cells
    std::vector<platform::GameObject*> _memberRows;
    E_HelpButtonState _helpState = E_HelpButtonState::Locked;
    int64_t _helpRequestTimer = 0;
    int32_t _collectChatId = 0;
    float _contentHeight = 0;
    platform::RoutineHandle _ticker;
    platform::Subscription _scrolled, _chatsObtained, _joined, _left, _kicked, _text, _full, _cannotAccept,
        _profile, _edited;
};

// Registers the club screens with the screen stack.
void RegisterClubScreens();

}  // namespace gridlark

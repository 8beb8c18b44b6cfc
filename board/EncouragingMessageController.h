#pragma once
// A short praise word with an emoji over the board after a correct number that took a real deduction:
// the number went into a box cell although another empty cell of the box was still open for it by its
// own row and column. At least three correct entries pass between two messages, and the five words come
// in a shuffled order, each once per five messages. The test reads the 9x9 board; the 6x6 board shows none.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark::platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

enum class E_EncouragingMessageType : int32_t {
    none = 0,
    super = 1,
    great = 2,
    excellent = 3,
    brilliant = 4,
    smart = 5
};

class EncouragingMessageController final : public platform::Component {
  public:
    using Position = platform::Vector2Int;

    static constexpr int32_t kEntriesBetweenMessages = 3;
    static constexpr double kPopTime = 0.8, kFadeTime = 0.2;

    // Set in the scene.
    platform::RectTransform* _messagePivot = nullptr;
    platform::CanvasGroup* _messageCanvasGroup = nullptr;
    platform::Text* _messageText = nullptr;
    // The emoji of each word, from super on, as named sprites of rich text.
    platform::Text* _emojiImage = nullptr;
    std::array<std::string, 5> _emojiList{};

    void Awake() override;

    // The first qualifying entry after the game screen opens shows a message.
    void InitGroup() { _triggerCounter = kEntriesBetweenMessages; }
    void CorrectNumberSetHandler(Position p_position, int32_t p_number);
    // Counts one correct entry; true once more than three were counted since the last message.
    bool HasEnoughTries();
    bool CanTriggerByDeduction(Position p_position, int32_t p_number);
    // Some other cell on the empty cell's row or column holds the number (the entry's cell aside).
    bool HasCellNumberNeighbours(Position p_entry, Position p_empty, int32_t p_number) const;
    static int32_t GetBoxInitialPosX(int32_t p_value);
    static int32_t GetBoxInitialPosY(int32_t p_value) { return GetBoxInitialPosX(p_value); }
    void TriggerMessage();

    bool IsMessageShowing() const;
    E_EncouragingMessageType LastMessage() const { return _lastMessage; }

  private:
    static constexpr const char* _animId = "encouraging_message_anim";

    int32_t _triggerCounter = 0;
    std::vector<E_EncouragingMessageType> _messagesList;
    std::set<int32_t> _deductionSeenByNumbers;
    std::vector<Position> _deductionOnlyOptionCells;
    E_EncouragingMessageType _lastMessage = E_EncouragingMessageType::none;
};

}  // namespace gridlark

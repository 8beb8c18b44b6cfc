#pragma once
// The message that slides over a new board and tells what share of players fail at its difficulty: a
// figure drawn within a range per difficulty, kept with the running game, shown in the highlight colour
// for a few seconds; a tap skips it.
#include <string>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/Component.h"
#include "platform/core/TweenHandle.h"

namespace gridlark::platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

struct StartMessageData {
    std::string messageKey;
    float value = 100;
};

class PreGameMessageController final : public platform::Component {
  public:
    static constexpr const char* SEQUENCE_ID = "completedThisLevelSequence";

    // Set in the scene.
    platform::Text* _messageText = nullptr;
    platform::GameObject* _underlayObject = nullptr;
    platform::GameObject* _messageBoxObject = nullptr;
    platform::RectTransform* _messageBoxRectTransform = nullptr;
    platform::CanvasGroup* _messageBoxCanvasGroup = nullptr;

    void InitStartMessage();
    void Button_CompleteAnimation() { _messageBoxAnimSequence.Complete(); }

    // The share of failing players shown for a level: within its difficulty's range, and the same figure
    // whenever that level is played.
    static StartMessageData SetMessageData(E_SudokuDifficulty p_difficulty, int32_t p_levelIndex);
    const StartMessageData& MessageData() const { return _messageData; }

  private:
    void InitMessageData();
    void InitMessageText();
    void StartMessageAnim();

    platform::SequenceHandle _messageBoxAnimSequence;
    std::string _tmpString, _tmpValue;
    StartMessageData _messageData;
};

}  // namespace gridlark

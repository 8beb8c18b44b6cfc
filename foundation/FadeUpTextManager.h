#pragma once
// A one-line notice that rises and fades ("no_undo_moves"). A new notice restarts from the bottom.
#include <string>

#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class TextContainerSizeFitter;
}  // namespace platform

class FadeUpTextManager final : public platform::Component {
  public:
    // Set with the scene.
    platform::GameObject* _textGroup = nullptr;
    platform::Text* _textLabel = nullptr;
    platform::RectTransform* _textRectTransform = nullptr;
    platform::CanvasGroup* _textCanvasGroup = nullptr;
    platform::TextContainerSizeFitter* _textSizeFitter = nullptr;
    static constexpr const char* _tweenId = "FloatingText";

    void ShowFadeUpText(const std::string& p_message);
};

}  // namespace gridlark

#pragma once
// One pencil-note digit of a cell: shown by opacity, bold and tinted while its number is selected.
#include <string>

#include "platform/core/Component.h"

namespace gridlark::platform {
class CanvasGroup;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class SudokuSquareNoteController final : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* _valueLabel = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    SkinModifier* _skinModifier = nullptr;

    void Start() override;

    void ResetStyle();
    void HightlightSelectedNumber();
    void ResetSelectedNumber();
    void ShowForced(bool p_status);
    void ShowFaded(bool p_status);
    bool IsShown() const;

  private:
    std::string _tweenId;
    // Whether the digit is bold and tinted: each filled square resets every note of the board, and most
    // are plain already.
    bool _highlighted = false;
};

}  // namespace gridlark

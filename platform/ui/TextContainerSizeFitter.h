#pragma once
// Resizes a background or frame to the text it holds. It works one frame after it is asked, once the
// text has been laid out; with an available space set, the text wraps as soon as its container would
// grow as wide as that space, and keeps wrapping until told it may return to one line.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class RectTransform;
class Text;

class TextContainerSizeFitter final : public Component {
  public:
    struct Margins {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    // Set with the scene.
    RectTransform* _textContainerRectTransform = nullptr;
    Text* _textLabel = nullptr;
    Margins _margins;
    float _horizontalTextOffset = 0;
    float _verticalTextOffset = 0;
    bool _fitHorizontally = true;
    bool _fitVertically = true;
    bool useMaxWidthWrapping = false;
    RectTransform* availableSpaceRT = nullptr;

    void Start() override;
    // Resizes one frame from now; calls may overlap. Stops when the object is deactivated or destroyed.
    void ResizeTextContainer();
    // The left and right margins of the next resize.
    void ModifyTextMargins(float p_left, float p_right);
    // Lets the next resize turn wrapping off again.
    void ResetResizingForWrappingLogics() { _canResizeForWrappingLogics = true; }

  private:
    Routine C_Resize();
    Vector2 FittedSize() const;

    Vector2 _initialSizeDelta;
    Vector2 _initialLabelSizeDelta;
    bool _canResizeForWrappingLogics = false;
};

}  // namespace gridlark::platform

/*
 * Fits a container to the label inside it. Start records the starting sizes and asks for the first
 * resize, and each later request starts its own C_Resize. That routine passes the margins to the
 * label, waits a frame, measures with FittedSize, settles wrapping and writes the container's
 * size.
 */
#include "platform/ui/TextContainerSizeFitter.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Text.h"

namespace gridlark::platform {

void TextContainerSizeFitter::Start() {
    if (_textContainerRectTransform) _initialSizeDelta = _textContainerRectTransform->sizeDelta();
    if (_textLabel) _initialLabelSizeDelta = _textLabel->rectTransform().sizeDelta();
    _canResizeForWrappingLogics = false;
    ResizeTextContainer();
}

void TextContainerSizeFitter::ResizeTextContainer() {
    Scheduler::Current().Start(this, C_Resize(), OwnerBinding::WhileActive);
}

void TextContainerSizeFitter::ModifyTextMargins(float p_left, float p_right) {
    _margins.left = p_left;
    _margins.right = p_right;
}

Routine TextContainerSizeFitter::C_Resize() {
    if (!_textLabel) co_return;
    _textLabel->SetMargins(_margins.left, _margins.top, _margins.right, _margins.bottom);
    co_await Wait::Frames(1);
    Vector2 size = FittedSize();
    if (availableSpaceRT && useMaxWidthWrapping) {
        // With the width fitted and no offset, text 280 wide with margins of 10 and 10 reaches an
        // available 300 and wraps.
        if (size.x >= availableSpaceRT->rect().width) {
            _textLabel->SetWrap(true);
            size = FittedSize();
            // Wrapped text can measure narrower than the space; with the flag cleared, the next
            // resize doesn't unwrap it again.
            _canResizeForWrappingLogics = false;
        } else if (_canResizeForWrappingLogics) {
            _textLabel->rectTransform().SetSizeDelta(_initialLabelSizeDelta);
            _textLabel->SetWrap(false);
            size = FittedSize();
        }
    }
    if (_textContainerRectTransform) _textContainerRectTransform->SetSizeDelta(size);
}

Vector2 TextContainerSizeFitter::FittedSize() const {
    const Vector2 text = _textLabel->renderedSize();
    // An axis that isn't fitted starts from the size recorded in Start, so repeated resizes don't
    // add the offset twice.
    const float width = _fitHorizontally ? text.x + _horizontalTextOffset + _margins.left + _margins.right
                                         : _initialSizeDelta.x + _horizontalTextOffset;
    const float height = _fitVertically ? text.y + _verticalTextOffset + _margins.top + _margins.bottom
                                        : _initialSizeDelta.y + _verticalTextOffset;
    return {width, height};
}

}  // namespace gridlark::platform

#pragma once
// The view onto the UI: its background colour is what the screen is cleared to before the canvases draw.
#include "platform/core/Component.h"
#include "platform/geometry/Color.h"

namespace gridlark::platform {

class Camera final : public Component {
  public:
    Color backgroundColor() const;
    void SetBackgroundColor(Color color);
};

}  // namespace gridlark::platform

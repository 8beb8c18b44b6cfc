#include "platform/render/Renderer.h"

#include "platform/ui/Screen.h"

namespace gridlark::platform {

void NullRenderer::UpdateScreenSize() { Screen::SetSize(_width, _height); }

}  // namespace gridlark::platform

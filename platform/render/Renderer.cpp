/*
 * Passes the null renderer's stored size on to Screen.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Screen.h"

namespace gridlark::platform {

void NullRenderer::UpdateScreenSize() { Screen::SetSize(_width, _height); }

}  // namespace gridlark::platform

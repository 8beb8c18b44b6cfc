#pragma once
// Which SDL renderer draws the window. A GPU driver is worth its memory and threads only where there
// is a GPU: where OpenGL would run on the processor (llvmpipe, softpipe), SDL's own software renderer
// draws the same frames in a fraction of the memory.
#include <optional>
#include <string_view>

namespace gridlark::platform {

enum class RendererKind { Software, Gpu };

// "software" or "gpu"; nothing for any other text.
std::optional<RendererKind> ParseRendererKind(std::string_view text);
// The kind forced by GRIDLARK_RENDERER, if set to a known kind (an unknown value is logged and ignored).
std::optional<RendererKind> RendererKindFromEnvironment();
// Whether an OpenGL renderer string names a driver that runs on the processor.
bool IsSoftwareGlRenderer(std::string_view glRenderer);
// Whether the machine shows a GPU device at all (a DRM render or card node).
bool HasGpuDevice();

}  // namespace gridlark::platform

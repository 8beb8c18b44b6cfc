/*
 * Answers the questions behind choosing a renderer: what the environment forces, whether OpenGL's
 * renderer name means the processor, and whether a GPU device node exists. The functions keep no
 * state and do not call on each other's findings.
 */
#include "platform/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace gridlark::platform {

std::optional<RendererKind> ParseRendererKind(std::string_view text) {
    if (text == "software") return RendererKind::Software;
    if (text == "gpu") return RendererKind::Gpu;
    return std::nullopt;
}

std::optional<RendererKind> RendererKindFromEnvironment() {
    const char* value = std::getenv("GRIDLARK_RENDERER");
    if (!value || !*value) return std::nullopt;
    // The match is exact, case included, so "GPU" is warned about and then treated as if nothing
    // were set.
    auto kind = ParseRendererKind(value);
    if (!kind)
        Log::Warningf("[Render] GRIDLARK_RENDERER must be software or gpu, got {}; choosing by the machine",
                      value);
    return kind;
}

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    // The names below are lower case and are looked for anywhere in the string, since drivers add
    // versions and other details around them.
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

bool HasGpuDevice() {
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty range instead of an exception, and
    // the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

}  // namespace gridlark::platform

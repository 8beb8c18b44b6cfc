#include "platform/render/TextEngine.h"

#include <algorithm>

namespace gridlark::platform {
namespace {

// Stand-in until the font-backed engine lands: an estimate of 0.55 em per byte, nothing rasterised.
class EstimatingTextEngine final : public TextEngine {
public:
    std::shared_ptr<const TextBlock> Layout(std::string_view text, const TextStyle& style, Vector2 box,
                                            float) override {
        auto block = std::make_shared<TextBlock>();
        block->fontSize = style.fontSize;
        block->size = Measure(text, style, style.wrap ? box.x : 0);
        block->lineCount = text.empty() ? 0 : 1;
        return block;
    }
    Vector2 Measure(std::string_view text, const TextStyle& style, float) override {
        return {0.55f * style.fontSize * static_cast<float>(text.size()), text.empty() ? 0 : style.fontSize * 1.2f};
    }
};

}  // namespace

TextEngine& TextEngine::Shared() {
    static EstimatingTextEngine engine;
    return engine;
}

}  // namespace gridlark::platform

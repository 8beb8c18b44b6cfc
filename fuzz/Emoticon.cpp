// Chat lines with emoticons: the bytes 1 to 24 stand for the emoticon picker's sprite tags, every other
// byte is typed text (emoji sequences among it). The line is cut to the input field's limit in code points
// (the first byte), parsed with the emoticon sprite set and laid out with the emoji font's fallback.
#include <cstdlib>
#include <string>

#include "platform/render/EmojiSprites.h"
#include "platform/render/RichText.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/InputField.h"
#include "support/FuzzInput.h"

namespace {

using namespace gridlark::platform;

TextEngine& Texts() {
    static TextEngine& engine = []() -> TextEngine& {
        gridlark::fuzz::QuietConsole();
        TextEngine& shared = TextEngine::Shared();
        RegisterEmojiSprites(shared);
        return shared;
    }();
    return engine;
}

std::string ChatLine(std::string_view p_bytes) {
    const auto sprites = EmojiSpriteSet();
    std::string line;
    for (char c : p_bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 1 && b <= sprites.size()) {
            line += "<sprite name=\"";
            line += sprites[b - 1].name;
            line += "\">";
        } else {
            line += c;
        }
    }
    return line;
}

int CodePoints(std::string_view p_text) {
    int count = 0;
    for (char c : p_text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// What the input field keeps of typed text: a prefix of it, within the limit.
void CheckTyped(std::string_view p_typed, int p_limit) {
    std::string kept;
    AppendLimited(kept, p_typed, p_limit);
    if (!p_typed.starts_with(kept) || (p_limit > 0 && CodePoints(kept) > p_limit)) std::abort();
    while (!kept.empty()) {
        const size_t before = kept.size();
        RemoveLastCodePoint(kept);
        if (kept.size() >= before || !p_typed.starts_with(kept)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    const int limit = p_data[0] % 64;
    const std::string_view typed = gridlark::fuzz::TextOf(p_data + 1, p_size - 1);
    CheckTyped(typed, limit);

    const std::string line = ChatLine(typed);
    TextStyle style;
    style.fontSize = 40;
    style.alignH = TextAlignH::Left;
    Texts().Layout(line, style, Vector2{900, 0}, p_data[0] >= 128 ? 0.5f : 0.0f);
    Texts().Layout(LiteralText(typed), style, Vector2{900, 0}, 0);
    return 0;
}

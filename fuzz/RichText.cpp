// Rich text and the text engine: markup parsed into runs, then laid out, auto-sized and drawn in a box.
// The first three bytes choose the style, the box and the scale; the rest is the text. Player text put in
// as a literal run must come back as one run with exactly its characters, whatever it holds.
#include "platform/render/RichText.h"

#include <cstdlib>
#include <string>

#include "platform/render/EmojiSprites.h"
#include "platform/render/TextEngine.h"
#include "support/FuzzInput.h"

namespace {

using namespace gridlark::platform;

RichTextTables& Tables() {
    static RichTextTables tables = [] {
        RichTextTables made;
        made.styles["Title"] = TextNamedStyle{"<b><size=120%>", "</size></b>"};
        made.styles["Price"] = TextNamedStyle{"<color=#FFB000>", "</color>"};
        for (const EmojiSprite& sprite : EmojiSpriteSet()) {
            made.sprites[std::string(sprite.name)] = TextSprite{.glyphs = std::string(sprite.glyphs)};
        }
        // Unknown names are the fuzzer's daily bread: instead of a log line each, check that only the two
        // kinds of name the markup has are ever reported.
        made.onUnknownName = [](std::string_view p_kind, std::string_view) {
            if (p_kind != "sprite" && p_kind != "style") __builtin_trap();
        };
        return made;
    }();
    return tables;
}

TextEngine& Texts() {
    static TextEngine& engine = []() -> TextEngine& {
        gridlark::fuzz::QuietConsole();
        TextEngine& shared = TextEngine::Shared();
        RegisterEmojiSprites(shared);
        shared.SetNamedStyle("Title", Tables().styles["Title"]);
        return shared;
    }();
    return engine;
}

TextStyle StyleOf(uint8_t p_flags, uint8_t p_size) {
    TextStyle style;
    style.fontSize = 8.0f + p_size;
    style.bold = p_flags & 1;
    style.wrap = p_flags & 2;
    style.richText = p_flags & 4;
    style.autoSize = p_flags & 8;
    style.alignH = static_cast<TextAlignH>((p_flags >> 4) % 4);
    style.alignV = static_cast<TextAlignV>((p_flags >> 6) % 3);
    style.lineSpacing = (p_flags & 128) ? -20 : 10;
    style.marginLeft = style.marginRight = (p_size % 3) * 12.0f;
    return style;
}

void CheckLiteral(std::string_view p_text) {
    const std::vector<RichRun> runs = ParseRichText(LiteralText(p_text), Tables());
    const bool whole = p_text.empty() ? runs.empty() || (runs.size() == 1 && runs[0].text.empty())
                                      : runs.size() == 1 && runs[0].text == p_text && !runs[0].IsSprite();
    if (!whole) std::abort();  // player text changed or was read as markup
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 3) return 0;
    const std::string_view text = gridlark::fuzz::TextOf(p_data + 3, p_size - 3);
    ParseRichText(text, Tables());
    CheckLiteral(text);

    const TextStyle style = StyleOf(p_data[0], p_data[1]);
    const Vector2 box{static_cast<float>(p_data[2] % 16) * 60.0f, static_cast<float>(p_data[2] / 16) * 40.0f};
    const float pixelsPerUnit = (p_data[1] % 4 == 0) ? 0.25f : 0.0f;  // now and then drawn too
    Texts().Layout(text, style, box, pixelsPerUnit);
    Texts().Measure(text, style, box.x);
    return 0;
}

#pragma once
// The markup of rich text: <b>, <color=..>, <size=..>, <style="..">, <sprite name="..">, <noparse>.
// Tags it does not know, and tags it cannot read, are shown as they stand.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Color.h"

namespace gridlark::platform {

// A named style: the markup that <style="name"> opens with and </style> closes with.
struct TextNamedStyle {
    std::string open;
    std::string close;
};

// An inline sprite: the glyphs it is drawn with (an emoji, an icon code point) and how it is tinted.
struct TextSprite {
    std::string glyphs;          // UTF8
    std::optional<Color> color;  // unset: drawn in the surrounding text's colour (emoji keep their own)
    float scale = 1;             // relative to the surrounding text's size
};

// One stretch of text with one look, or one sprite.
struct RichRun {
    std::string text;        // the visible text; a sprite's glyphs for sprite runs
    std::string spriteName;  // non-empty for sprite runs
    bool bold = false;
    std::optional<Color> color;  // unset: the text's base colour
    // The run's size is sizeScale * base size + sizeOffset, so auto-size can vary the base.
    float sizeScale = 1;
    float sizeOffset = 0;
    float Size(float baseSize) const { return sizeScale * baseSize + sizeOffset; }
    bool IsSprite() const { return !spriteName.empty(); }
    bool operator==(const RichRun&) const = default;
};

struct RichTextTables {
    std::map<std::string, TextNamedStyle, std::less<>> styles;
    std::map<std::string, TextSprite, std::less<>> sprites;
    // Told about a style or sprite name that is not in the tables (once per name is the caller's choice).
    std::function<void(std::string_view kind, std::string_view name)> onUnknownName;
};

// Splits markup into runs; adjacent runs with the same look are merged. With richText false the whole
// text is one literal run.
std::vector<RichRun> ParseRichText(std::string_view text, const RichTextTables& tables, bool richText = true);

// Player text made safe to place between <noparse> and </noparse>: a closing tag inside it is broken by
// an invisible word joiner, so it shows as typed and cannot end the literal run.
std::string EscapeForNoParse(std::string_view text);
// Player text as a literal run of rich text: <noparse> + escaped text + </noparse>.
std::string LiteralText(std::string_view text);

// The named colours that <color=name> accepts.
std::optional<Color> NamedTextColor(std::string_view name);

}  // namespace gridlark::platform

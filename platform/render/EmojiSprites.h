#pragma once
// The named inline sprites of rich text (<sprite name="fire">): colour emoji glyphs, so no art is
// needed. Registered once at start-up into the text engine.
#include <span>
#include <string_view>

namespace gridlark::platform {

class TextEngine;

struct EmojiSprite {
    std::string_view name;
    std::string_view glyphs;  // UTF8
};

// The sprite set: streaks, rewards, reactions.
std::span<const EmojiSprite> EmojiSpriteSet();
void RegisterEmojiSprites(TextEngine& engine);

}  // namespace gridlark::platform

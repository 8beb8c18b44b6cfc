/*
 * Supplies rich text with its named emoji: a fixed table pairs each name with a UTF-8 glyph
 * string, and registration walks that table and hands every entry to the text engine.
 */
#include "platform/render/EmojiSprites.h"

#include <array>
#include <string>

#include "platform/render/TextEngine.h"

namespace gridlark::platform {

std::span<const EmojiSprite> EmojiSpriteSet() {
    // Static, because the returned span points into the array and must stay valid after the call.
    // The heart carries U+FE0F since U+2764 alone defaults to text presentation.
    static constexpr std::array kSprites{
        EmojiSprite{"fire", "\U0001F525"},    EmojiSprite{"star", "\u2B50"},
        EmojiSprite{"trophy", "\U0001F3C6"},  EmojiSprite{"medal", "\U0001F3C5"},
        EmojiSprite{"coin", "\U0001FA99"},    EmojiSprite{"gift", "\U0001F381"},
        EmojiSprite{"heart", "\u2764\uFE0F"}, EmojiSprite{"bomb", "\U0001F4A3"},
        EmojiSprite{"bulb", "\U0001F4A1"},    EmojiSprite{"lightning", "\u26A1"},
        EmojiSprite{"clock", "\u23F0"},       EmojiSprite{"check", "\u2705"},
        EmojiSprite{"party", "\U0001F389"},   EmojiSprite{"thumbs_up", "\U0001F44D"},
        EmojiSprite{"smile", "\U0001F642"},   EmojiSprite{"wink", "\U0001F609"},
        EmojiSprite{"laugh", "\U0001F602"},   EmojiSprite{"cool", "\U0001F60E"},
        EmojiSprite{"sad", "\U0001F622"},     EmojiSprite{"clap", "\U0001F44F"},
        EmojiSprite{"muscle", "\U0001F4AA"},  EmojiSprite{"crown", "\U0001F451"},
        EmojiSprite{"rocket", "\U0001F680"},  EmojiSprite{"wave", "\U0001F44B"},
    };
    return kSprites;
}

// Reads the table through EmojiSpriteSet, so an entry added there is registered with no change
// here.
void RegisterEmojiSprites(TextEngine& engine) {
    for (const EmojiSprite& sprite : EmojiSpriteSet()) {
        engine.SetSprite(std::string(sprite.name),
                         TextSprite{.glyphs = std::string(sprite.glyphs), .color = std::nullopt});
    }
}

}  // namespace gridlark::platform

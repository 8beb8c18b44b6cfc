#pragma once
// The club chat's text rules: a message is cut to 200 utf16 units without splitting a character or an
// emoji sequence, the drawable emoji become emoticons, other emoji are removed and the ends trimmed.
#include <cstdint>
#include <string>
#include <string_view>

namespace gridlark {

class EmojisSO;

class ClubChatText {
  public:
    static constexpr size_t MAX_UNITS = 200;

    // The longest start of the text of at most p_units utf16 units that ends on a code point and an
    // emoji-sequence boundary. Invalid utf8 is replaced first.
    static std::string TruncateToUnits(std::string_view p_text, size_t p_units = MAX_UNITS);
    // The text without emoji sequences and without white space at its start.
    static std::string EraseEmojis(std::string_view p_text);
    // What the chat sends for what the player typed; empty when nothing is left to send.
    static std::string FormatMessage(std::string_view p_typed, const EmojisSO& p_emojis);
    // The "days" of an auto-kick line's JSON text; 0 when it is missing or the text is no such JSON.
    static int32_t AutoKickDays(std::string_view p_textData);
    // The text cut to p_codePoints code points (a club description's 150).
    static std::string TruncateToCodePoints(std::string_view p_text, size_t p_codePoints);
};

}  // namespace gridlark

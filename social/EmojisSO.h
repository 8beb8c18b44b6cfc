#pragma once
// The emoticons of the club chat. Messages carry them as ASCII ("8)", ":)", "zzz"): the drawable emoji
// are turned into their first emoticon before sending, and known emoticons become inline sprites when
// a message is shown. The player's text around them is always shown literally.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/EnumExtensionMethods.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

namespace platform {
class TextEngine;
}

enum class E_Emoji : int32_t {
    none = 0,
    glasses = 1,
    sleepy = 2,
    wink = 3,
    smile = 4,
    tongue = 5,
    sweating = 6,
    crying = 7,
    surprised = 8,
    whisper = 9,
    angry = 10
};

template <>
struct EnumDescriptions<E_Emoji> {
    static constexpr std::pair<E_Emoji, std::string_view> table[] = {
        {E_Emoji::none, "none"},         {E_Emoji::glasses, "glasses"}, {E_Emoji::sleepy, "sleepy"},
        {E_Emoji::wink, "wink"},         {E_Emoji::smile, "smile"},     {E_Emoji::tongue, "tongue"},
        {E_Emoji::sweating, "sweating"}, {E_Emoji::crying, "crying"},   {E_Emoji::surprised, "surprised"},
        {E_Emoji::whisper, "whisper"},   {E_Emoji::angry, "angry"},
    };
};

class EmojisSO final : public platform::DataAsset {
  public:
    static constexpr int32_t EMOJI_COUNT = 10;
    // A sprite between two literal runs (the runs are closed and opened around it).
    static constexpr std::string_view SPRITE_FORMAT = "</noparse><sprite name=\"{0}\"><noparse>";

    // The emoji's first emoticon; empty for none.
    std::string GetEmoticon(E_Emoji p_selectedEmoji) const;
    // The emoji one of whose emoticons is the whole text, exactly; none otherwise.
    E_Emoji GetEmoji(std::string_view p_message) const;
    // The rich text of a message: the player's text as literal runs, each known emoticon (emoji in
    // value order, emoticons in list order) as the emoji's sprite. A closing no-parse tag in the text
    // cannot end a literal run.
    std::string ReplaceEmoticonsBySprites(std::string_view p_message) const;
    // The drawable emoji of a text replaced by their first emoticon; other emoji are left in place.
    std::string ReplaceAsciiByPermitedEmojis(std::string_view p_message) const;

    // Gives the text engine one sprite per emoji under its value name ("glasses", ..., "angry"), drawn
    // as the emoji's first Unicode form, so every emoticon shown has a picture.
    static void RegisterSprites(platform::TextEngine& p_engine);

    static const std::vector<std::string>& Emoticons(E_Emoji p_emoji);
    static const std::vector<std::string>& UnicodeEmoji(E_Emoji p_emoji);
};

}  // namespace gridlark

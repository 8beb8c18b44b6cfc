/*
 * Two tables indexed by emoji value tie each emoji to its ASCII emoticons and its Unicode forms,
 * and the conversions are loops over them. Before sending, a Unicode form is swapped for the first
 * emoticon of the same row. For showing, the message is cut into pieces, where each emoticon found
 * becomes a sprite tag and the remaining text passes through LiteralText. The tags refer to
 * sprites by value name, so RegisterSprites has to give the text engine those same names.
 */
#include "social/EmojisSO.h"

#include <fmt/format.h>

#include "platform/render/RichText.h"
#include "platform/render/TextEngine.h"

namespace gridlark {
namespace {

using Lists = std::array<std::vector<std::string>, EmojisSO::EMOJI_COUNT + 1>;

// Rows are indexed by E_Emoji value, with an empty row 0 for none, so a new emoji needs its row at
// the same index here and in kUnicode. The first entry is the one that gets sent. Order matters
// inside a row too: ":((" stands before ":(", which would otherwise match first and leave a "("
// behind.
const Lists kEmoticons = {{
    {},
    {"8)", "8-)", "B)", "B-)", "8|", "8-|", "B|", "B-|"},
    {"I-|", "zzz"},
    {";)", ";-)"},
    {":)", ":-)", ":D", ":-D"},
    {":P", ":p", ":-P", ":-p"},
    {"'^^"},
    {":'(", ":((", ":(", ":-("},
    {":o", ":O", ":0", ":-o", ":-O"},
    {":#"},
    {":@", ":-@", ">:(", ">:-("},
}};

// Rows 1 to EMOJI_COUNT must not be empty, since RegisterSprites takes the first entry of each as
// the picture.
const Lists kUnicode = {{
    {},
    {"\U0001F60E", "\U0001F576"},
    {"\U0001F634", "\U0001F4A4", "\U0001F971", "\U0001F62A"},
    {"\U0001F609", "\U0001F61C"},
    {"\U0001F600", "\U0001F601", "\U0001F603", "\U0001F604", "\U0001F60A", "\u263A", "\U0001F642",
     "\U0001F606"},
    {"\U0001F60B", "\U0001F61B", "\U0001F61D", "\U0001F92A"},
    {"\U0001F605"},
    {"\U0001F62D", "\U0001F622", "\U0001F616", "\U0001F641", "\u2639\uFE0F", "\U0001F629", "\U0001F61E",
     "\U0001F614", "\U0001F625", "\U0001F63F"},
    {"\U0001F62E", "\U0001F62F", "\U0001F632", "\U0001F626", "\U0001F640", "\U0001F627", "\U0001F633",
     "\U0001F631", "\U0001F92F", "\U0001F628"},
    {"\U0001F92D"},
    {"\U0001F621", "\U0001F624", "\U0001F4A2", "\U0001F92C"},
}};

size_t IndexOf(E_Emoji p_emoji) {
    const auto value = static_cast<size_t>(p_emoji);
    // A value past the tables, such as 11, falls back to the empty row 0; a negative one turns
    // into a huge size_t and ends there too.
    return value <= static_cast<size_t>(EmojisSO::EMOJI_COUNT) ? value : 0;
}

// A piece of a shown message: the player's literal text, or a sprite by its emoji.
struct Piece {
    std::string text;
    E_Emoji sprite = E_Emoji::none;
};

// Every literal piece split at each occurrence of p_emoticon, which becomes a sprite piece.
std::vector<Piece> SplitAt(const std::vector<Piece>& p_pieces, const std::string& p_emoticon,
                           E_Emoji p_emoji) {
    std::vector<Piece> out;
    for (const Piece& piece : p_pieces) {
        // Sprite pieces pass through untouched, so a later emoticon is searched for only in text
        // that no earlier one has claimed.
        if (piece.sprite != E_Emoji::none) {
            out.push_back(piece);
            continue;
        }
        size_t from = 0;
        for (size_t at = piece.text.find(p_emoticon); at != std::string::npos;
             at = piece.text.find(p_emoticon, from)) {
            // With ":)", the text "hi :) you" gives "hi ", the sprite and " you". An emoticon at
            // the start or right after another one gives an empty literal, which the caller drops.
            out.push_back({piece.text.substr(from, at - from)});
            out.push_back({{}, p_emoji});
            from = at + p_emoticon.size();
        }
        out.push_back({piece.text.substr(from)});
    }
    return out;
}

std::string ReplaceAll(std::string p_text, const std::string& p_from, const std::string& p_to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. p_from
    // must not be empty, because an empty text matches at every position and the loop would not
    // end.
    for (size_t at = p_text.find(p_from); at != std::string::npos; at = p_text.find(p_from, at + p_to.size()))
        p_text.replace(at, p_from.size(), p_to);
    return p_text;
}

}  // namespace

// The reference points into a constant table and may be kept; none or an unknown value gives the
// empty list.
const std::vector<std::string>& EmojisSO::Emoticons(E_Emoji p_emoji) { return kEmoticons[IndexOf(p_emoji)]; }
const std::vector<std::string>& EmojisSO::UnicodeEmoji(E_Emoji p_emoji) { return kUnicode[IndexOf(p_emoji)]; }

std::string EmojisSO::GetEmoticon(E_Emoji p_selectedEmoji) const {
    const std::vector<std::string>& list = Emoticons(p_selectedEmoji);
    return list.empty() ? std::string() : list.front();
}

E_Emoji EmojisSO::GetEmoji(std::string_view p_message) const {
    for (int32_t value = 1; value <= EMOJI_COUNT; ++value) {
        for (const std::string& emoticon : kEmoticons[value]) {
            // The comparison is exact, case and spaces included: ":)" gives smile, while ":) "
            // with a trailing space gives none.
            if (emoticon == p_message) return static_cast<E_Emoji>(value);
        }
    }
    return E_Emoji::none;
}

std::string EmojisSO::ReplaceEmoticonsBySprites(std::string_view p_message) const {
    std::vector<Piece> pieces{{std::string(p_message)}};
    // Each pass works on the result of the one before, so where emoticons overlap the earlier row
    // wins. "ok 8) zzz" ends as "ok ", glasses, " ", sleepy and an empty literal.
    for (int32_t value = 1; value <= EMOJI_COUNT; ++value) {
        for (const std::string& emoticon : kEmoticons[value])
            pieces = SplitAt(pieces, emoticon, static_cast<E_Emoji>(value));
    }
    std::string rich;
    for (const Piece& piece : pieces) {
        if (piece.sprite == E_Emoji::none) {
            if (!piece.text.empty()) rich += platform::LiteralText(piece.text);
        } else {
            // The tag is added outside LiteralText, because it has to reach the text engine as
            // markup while the player's own text must not.
            rich += fmt::format("<sprite name=\"{}\">", EnumExtensionMethods::GetDescription(piece.sprite));
        }
    }
    return rich;
}

void EmojisSO::RegisterSprites(platform::TextEngine& p_engine) {
    for (int32_t value = 1; value <= EMOJI_COUNT; ++value) {
        p_engine.SetSprite(std::string(EnumExtensionMethods::GetDescription(static_cast<E_Emoji>(value))),
                           platform::TextSprite{.glyphs = kUnicode[value].front(), .color = std::nullopt});
    }
}

std::string EmojisSO::ReplaceAsciiByPermitedEmojis(std::string_view p_message) const {
    std::string text(p_message);
    for (int32_t value = 1; value <= EMOJI_COUNT; ++value) {
        // U+1F609 stands in row 3, so it becomes ";)", the first emoticon of that row.
        for (const std::string& emoji : kUnicode[value])
            text = ReplaceAll(std::move(text), emoji, kEmoticons[value].front());
    }
    return text;
}

}  // namespace gridlark

// The chat's text rules and the emoticons: the 200-unit cut never splits a character or an emoji
// sequence, drawable emoji become emoticons and the rest are removed, emoticons show as sprites in
// their order, and hostile text stays literal however it is made.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RichText.h"
#include "social/ClubChatText.h"
#include "social/EmojisSO.h"

namespace gridlark {
namespace {

// The sprite set of the text renderer: one sprite per emoji, under its value name.
platform::RichTextTables Sprites() {
    // Shown rebuilds this table for every text it parses, so no test depends on another's sprites.
    platform::RichTextTables tables;
    // The values run from 1 up to and including EMOJI_COUNT.
    for (int32_t value = 1; value <= EmojisSO::EMOJI_COUNT; ++value) {
        const std::string name(EnumExtensionMethods::GetDescription(static_cast<E_Emoji>(value)));
        // Only the first element of the emoji's Unicode form is stored, so each form must hold at
        // least one; front() on an empty one is undefined.
        tables.sprites[name] = {EmojisSO::UnicodeEmoji(static_cast<E_Emoji>(value)).front()};
    }
    return tables;
}

// What the player sees: the literal runs' text, and each sprite's name in brackets.
std::string Shown(const std::string& p_rich) {
    std::string shown;
    for (const platform::RichRun& run : platform::ParseRichText(p_rich, Sprites()))
        shown += run.IsSprite() ? "[" + run.spriteName + "]" : run.text;
    return shown;
}

// Counts UTF-16 units from the UTF-8 bytes, apart from the code under test. "a" followed by
// U+1F600 is five bytes: 1 for the letter, 2 for the lead byte F0, and nothing for the three
// continuation bytes, so 3 units.
size_t Units(const std::string& p_utf8) {
    size_t units = 0;
    for (size_t i = 0; i < p_utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(p_utf8[i]);
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The cases sit right at the limit. A pair after 199 letters would end at 201 and goes whole,
// while after 198 it ends at exactly 200 and stays. The family after 195 would end at 203; a cut
// that only respected code points would keep two of its people and one joiner, 195 + 5 = 200. The
// flag after 197 would likewise leave half of itself.
TEST(ClubChatText, TheCutKeepsWholeCharactersAndEmojiSequences) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // 8 units, one character
    const std::string flag = "\U0001F1E9\U0001F1EA";                          // 4 units
    const struct {
        const char* name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"plain", std::string(250, 'a'), std::string(200, 'a')},
        {"pair across the cut", std::string(199, 'a') + "\U0001F600", std::string(199, 'a')},
        {"pair at the end", std::string(198, 'a') + "\U0001F600", std::string(198, 'a') + "\U0001F600"},
        {"joined family", std::string(195, 'a') + family, std::string(195, 'a')},
        {"flag", std::string(197, 'a') + flag, std::string(197, 'a')},
        {"short", "hi", "hi"},
    };
    for (const auto& c : cases) {
        const std::string kept = ClubChatText::TruncateToUnits(c.text);
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_LE(Units(kept), 200u) << c.name;
    }
    // This cut counts characters, not units: with a limit of 150, the 140 a's leave room for 10 of
    // the 20 b's.
    EXPECT_EQ(ClubChatText::TruncateToCodePoints(std::string(140, 'a') + std::string(20, 'b'), 150),
              std::string(140, 'a') + std::string(10, 'b'));
}

TEST(ClubChatText, DrawableEmojiBecomeEmoticonsAndOthersAreRemoved) {
    EmojisSO emojis;
    // U+1F600 has an emoticon and U+1F914 has none, so the second vanishes without leaving a gap
    // or a placeholder.
    EXPECT_EQ(ClubChatText::FormatMessage("word \U0001F600\U0001F914", emojis), "word :)");
    EXPECT_EQ(ClubChatText::FormatMessage("   ", emojis), "");
    EXPECT_EQ(ClubChatText::FormatMessage("  hi  ", emojis), "hi");
    // Modifiers go with their base: the variation selector after U+2639 leaves nothing behind the
    // emoticon, and the thumb is removed together with its skin tone. The space before "ok" is the
    // message's own.
    EXPECT_EQ(ClubChatText::FormatMessage("\u2639\uFE0F\U0001F44D\U0001F3FD ok", emojis), ":'( ok");
}

// The longest emoticon has to win: ":((" is one sprite, not a sprite and a bracket. "zzzz" uses up
// three letters and leaves the fourth as text, and the ">" before ":-(" stays.
TEST(ClubChatText, EmoticonsShowAsSpritesInTheirOrder) {
    EmojisSO emojis;
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {":-D", "[smile]"},    {":P and :p", "[tongue] and [tongue]"},
        {"zzzz", "[sleepy]z"}, {">:-(", ">[crying]"},
        {":((", "[crying]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(emojis.ReplaceEmoticonsBySprites(c.message)), c.shown) << c.message;
    EXPECT_EQ(emojis.GetEmoji(":)"), E_Emoji::smile);
    // The lookup takes the whole string, so one trailing space is enough for no match.
    EXPECT_EQ(emojis.GetEmoji(":) "), E_Emoji::none);
    EXPECT_EQ(emojis.GetEmoticon(E_Emoji::wink), ";)");
}

TEST(ClubChatText, HostileTextStaysLiteralAroundSprites) {
    EmojisSO emojis;
    // The texts try to close the literal part early, and two of them also hold ":)", where the
    // sprite inserted for the emoticon splits the literal text around it.
    for (const std::string hostile : {"<b>x</noparse>y", "</noparse><color=#ff0000>red", "</noparse>:)<b>",
                                      "</noparse:)>", "<sprite name=\"smile\">"}) {
        const std::string rich = emojis.ReplaceEmoticonsBySprites(hostile);
        for (const platform::RichRun& run : platform::ParseRichText(rich, Sprites())) {
            EXPECT_FALSE(run.bold) << hostile;
            EXPECT_FALSE(run.color.has_value()) << hostile;
            if (run.IsSprite()) EXPECT_EQ(run.spriteName, "smile") << hostile;
        }
    }
    // The same rule without emoticons: LiteralText alone has to keep a closing tag in the text
    // from ending the literal part.
    const std::vector<platform::RichRun> runs =
        platform::ParseRichText(platform::LiteralText("<b>x</noparse>y"), {});
    std::string text;
    for (const platform::RichRun& run : runs) text += run.text;
    // The two ends are checked rather than the whole string, so the test leaves open how the
    // closing tag between them is made harmless.
    EXPECT_EQ(text.find("<b>x<"), 0u) << "shown from its first character, tags and all";
    EXPECT_NE(text.find("noparse>y"), std::string::npos);
}

TEST(ClubChatText, AnAutoKickLineReadsItsDaysWithoutThrowing) {
    // The count may come as a number or as a numeric string. Empty text, broken JSON, a JSON
    // array, a word and a missing field all read as 0.
    const struct {
        const char* text;
        int32_t days;
    } cases[] = {{R"({"days":7})", 7},   {R"({"days":"3"})", 3}, {"", 0}, {"{", 0}, {"[1]", 0},
                 {R"({"days":"x"})", 0}, {R"({"other":1})", 0}};
    for (const auto& c : cases) EXPECT_EQ(ClubChatText::AutoKickDays(c.text), c.days) << c.text;
}

}  // namespace
}  // namespace gridlark

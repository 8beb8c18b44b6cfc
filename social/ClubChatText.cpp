/*
 * Cuts and cleans chat text, with ICU finding the places where a text may be cut. A typed message
 * passes through FormatMessage: cut, emoji replacement, removal of the remaining emoji, trim. The
 * cut comes first, so the limit is measured on what was typed, not on what the later steps make of
 * it.
 */
#include "social/ClubChatText.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"
#include "services/UserDataSO.h"
#include "social/EmojisSO.h"

namespace gridlark {
namespace {

// The text's user-perceived characters (emoji sequences, flags, keycaps stay whole), as offsets into
// its utf16 form; the last offset is the length.
std::vector<int32_t> CharacterBounds(const icu::UnicodeString& p_text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::vector<int32_t> bounds;
    if (U_FAILURE(status)) {
        // Without the break rules, code points are the finest safe cut.
        for (int32_t at = 0; at < p_text.length(); at = p_text.moveIndex32(at, 1)) bounds.push_back(at);
        bounds.push_back(p_text.length());
        return bounds;
    }
    characters->setText(p_text);
    // The first bound is 0, so an empty text gives the single bound 0, as it does in the fallback
    // above.
    for (int32_t at = characters->first(); at != icu::BreakIterator::DONE; at = characters->next())
        bounds.push_back(at);
    return bounds;
}

std::string Utf8(const icu::UnicodeString& p_text) {
    std::string out;
    p_text.toUTF8String(out);
    return out;
}

// Matches ASCII bytes alone. The bytes of a longer utf8 character all lie above that range, so
// trimming can't split one.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string TrimStart(std::string p_text) {
    size_t from = 0;
    while (from < p_text.size() && IsBlank(p_text[from])) ++from;
    return p_text.substr(from);
}

std::string Trim(std::string p_text) {
    p_text = TrimStart(std::move(p_text));
    while (!p_text.empty() && IsBlank(p_text.back())) p_text.pop_back();
    return p_text;
}

}  // namespace

std::string ClubChatText::TruncateToUnits(std::string_view p_text, size_t p_units) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(p_text.data(), p_text.size()));
    if (static_cast<size_t>(text.length()) <= p_units) return Utf8(text);
    int32_t cut = 0;
    // Keeps the last bound within the limit. "ab" and a flag of 4 units have the bounds 0, 1, 2
    // and 6: with a limit of 4 the cut stays at 2 and the flag is dropped whole. If even the first
    // character is too long, the result is empty.
    for (int32_t bound : CharacterBounds(text)) {
        if (static_cast<size_t>(bound) > p_units) break;
        cut = bound;
    }
    return Utf8(text.tempSubString(0, cut));
}

std::string ClubChatText::TruncateToCodePoints(std::string_view p_text, size_t p_codePoints) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(p_text.data(), p_text.size()));
    // Code points are counted here, not whole characters: a flag counts as 2, though it takes 4
    // units. moveIndex32 turns the count into a unit offset.
    if (static_cast<size_t>(text.countChar32()) <= p_codePoints) return Utf8(text);
    return Utf8(text.tempSubString(0, text.moveIndex32(0, static_cast<int32_t>(p_codePoints))));
}

std::string ClubChatText::EraseEmojis(std::string_view p_text) {
    return TrimStart(UserDataSO::EraseEmojiMatches(p_text));
}

std::string ClubChatText::FormatMessage(std::string_view p_typed, const EmojisSO& p_emojis) {
    return Trim(EraseEmojis(p_emojis.ReplaceAsciiByPermitedEmojis(TruncateToUnits(p_typed))));
}

int32_t ClubChatText::AutoKickDays(std::string_view p_textData) {
    const platform::Json parsed = platform::Json::parse(p_textData, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        platform::Log::Warning("[ClubChatText] An auto-kick line without readable days shows 0");
        return 0;
    }
    // A missing key gives null, which passes both type checks by and ends as 0.
    const platform::Json& days = parsed.value("days", platform::Json());
    if (days.is_number_integer()) return static_cast<int32_t>(days.get<int64_t>());
    if (days.is_string()) {
        // stoi reads the leading number: "7" and "7 days" both give 7. Text without one, or a
        // number too large, throws and ends as 0.
        try {
            return std::stoi(days.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace gridlark

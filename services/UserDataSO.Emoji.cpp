/*
 * Removes emoji from a text by replacing every match of one shared ICU pattern with nothing. UTF-8
 * input is converted to UTF-16 for matching and back, so ill-formed bytes come out as replacement
 * characters even when nothing is erased.
 */
#include "services/UserDataSO.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/core/Log.h"

namespace gridlark {
namespace {

// Compiled once; null (with a log line) when the ICU in use cannot read it.
const icu::RegexPattern* EmojiPattern() {
    // A failed compile is remembered as null too, so it is neither retried nor logged again.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(UserDataSO::EMOJI_REGEX_PATTERN), 0, where, status));
        if (U_FAILURE(status)) {
            platform::Log::Errorf(
                "[UserDataSO] The emoji pattern does not compile ({} at {}); texts keep their emoji",
                u_errorName(status), where.offset);
            compiled.reset();
        }
        return compiled;
    }();
    return pattern.get();
}

}  // namespace

std::string UserDataSO::EraseEmojiMatches(std::string_view p_text) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(p_text.data(), p_text.size()));
    std::string out;
    const icu::RegexPattern* pattern = EmojiPattern();
    if (!pattern) {
        text.toUTF8String(out);
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to the text without copying it, so the text must outlive it. The status
    // is checked before the matcher is used, since creation can fail.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    const icu::UnicodeString kept =
        U_SUCCESS(status) ? matcher->replaceAll(icu::UnicodeString(), status) : text;
    (U_SUCCESS(status) ? kept : text).toUTF8String(out);
    return out;
}

}  // namespace gridlark

/*
 * Turns an ordered list of keys and values into the text of one JSON object. Write walks the
 * entries and passes keys and texts to AppendString, which cuts them into UTF8 sequences:
 * SequenceLength checks and measures each one, AppendEscapedAscii handles single bytes, and longer
 * sequences are copied or escaped whole. Output is only appended to one string, and nothing is
 * kept between calls.
 */
#include "services/RequestJsonWriter.h"

#include <fmt/format.h>

namespace gridlark {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF8 sequence at p_text[p_at], or 0 when it is not one.
size_t SequenceLength(std::string_view p_text, size_t p_at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(p_text[p_at + i]); };
    // The size is tested before the byte is read, so a sequence cut off at the end of the text
    // counts as malformed instead of being read past its end.
    const auto continuation = [&](size_t i) { return p_at + i < p_text.size() && (byte(i) & 0xC0) == 0x80; };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to 0, as do stray
    // continuation bytes and F5 upwards.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

void AppendEscapedAscii(std::string& o_out, char p_char) {
    switch (p_char) {
        case '"':
            o_out += "\\\"";
            break;
        case '\\':
            o_out += "\\\\";
            break;
        case '\b':
            o_out += "\\b";
            break;
        case '\f':
            o_out += "\\f";
            break;
        case '\n':
            o_out += "\\n";
            break;
        case '\r':
            o_out += "\\r";
            break;
        case '\t':
            o_out += "\\t";
            break;
        default:
            if (static_cast<uint8_t>(p_char) < 0x20) {
                o_out += fmt::format("\\u{:04x}", static_cast<unsigned>(p_char));
            } else {
                o_out += p_char;
            }
    }
}

}  // namespace

void RequestJsonWriter::AppendString(std::string& o_out, std::string_view p_text) {
    o_out += '"';
    for (size_t i = 0; i < p_text.size();) {
        const size_t length = SequenceLength(p_text, i);
        if (length == 0) {
            o_out += kReplacement;
            // Only one byte is skipped, so a good character after a broken start survives: E2 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        const std::string_view sequence = p_text.substr(i, length);
        if (length == 1) {
            AppendEscapedAscii(o_out, sequence[0]);
        } else if (sequence == "\xC2\x85") {
            o_out += "\\u0085";
        } else if (sequence == "\xE2\x80\xA8") {
            o_out += "\\u2028";
        } else if (sequence == "\xE2\x80\xA9") {
            o_out += "\\u2029";
        } else {
            o_out += sequence;
        }
        i += length;
    }
    o_out += '"';
}

std::string RequestJsonWriter::Write(const WssContent& p_content) {
    std::string out = "{";
    for (const auto& [key, value] : p_content) {
        // More than the opening brace means an entry is already written; an empty list therefore
        // gives "{}".
        if (out.size() > 1) out += ',';
        AppendString(out, key);
        out += ':';
        if (const auto* text = std::get_if<std::string>(&value)) {
            AppendString(out, *text);
        } else if (const auto* number = std::get_if<int32_t>(&value)) {
            out += fmt::format("{}", *number);
        } else {
            out += "null";
        }
    }
    out += '}';
    return out;
}

}  // namespace gridlark

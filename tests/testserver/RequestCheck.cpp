/*
 * Decides whether a raw request text is well formed and correctly signed, and records the first
 * violation in a CheckedRequest instead of throwing. CheckEnvelope works from the outside in:
 * size, braces, signature and nesting on the raw bytes, then the parse, then the shared envelope
 * keys. CheckEndPointKeys must run after it has passed, because it relies on "request" being the
 * first key and on the body being an object. An empty error field is the shared sign of success,
 * so each stage tests it before going on.
 */
#include "RequestCheck.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <regex>

namespace gridlark::testserver {

namespace {

// Includes the comma before the member, so cutting the suffix off leaves a text that needs just a
// closing brace. The match is byte for byte: a space after the colon or comma would not be
// recognised.
constexpr std::string_view kSignaturePrefix = ",\"request_signature\":\"";
constexpr size_t kSignatureDigits = 40;
const std::vector<std::string> kEnvelopeTail = {"request_id", "request_time", "request_signature"};

// The error code must not be empty, since Passed() reads an empty one as success.
void Reject(CheckedRequest& io_request, std::string p_error, std::string p_detail) {
    if (!io_request.error.empty()) return;  // the first violation found is the one answered
    io_request.error = std::move(p_error);
    io_request.detail = std::move(p_detail);
}

// An empty text passes too, so the caller has to fix the length itself, as CheckSignature does
// with its 40-character slice.
bool IsLowerHex(std::string_view p_text) {
    return std::all_of(p_text.begin(), p_text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A key that is absent or not a string gives an empty text here instead of an exception;
// CheckEnvelopeKeys reports the problem afterwards.
void ReadTexts(CheckedRequest& io_request) {
    const Json& body = io_request.body;
    auto text = [&](const char* key) {
        auto found = body.find(key);
        return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    io_request.endPoint = text("request");
    io_request.requestId = text("request_id");
    io_request.signature = text("request_signature");
}

// The signed text is the received text with its last member removed; nothing is re-serialized.
void CheckSignature(CheckedRequest& io_request, std::string_view p_raw, std::string_view p_constant) {
    // The prefix has 22 characters, so the suffix is 22 + 40 + 2 = 64 bytes. A text must have at
    // least 65, which also keeps the subtraction below from wrapping.
    size_t suffixLength = kSignaturePrefix.size() + kSignatureDigits + 2;  // digits, quote, brace
    if (p_raw.size() < suffixLength + 1) return Reject(io_request, "invalid_value", "signature not last");
    std::string_view suffix = p_raw.substr(p_raw.size() - suffixLength);
    std::string_view digits = suffix.substr(kSignaturePrefix.size(), kSignatureDigits);
    // The hex test also rules out a quote inside the 40 characters, so the slice is the whole
    // member value. Whitespace after the closing brace fails here, although LooksLikeObject lets
    // it through.
    if (!suffix.starts_with(kSignaturePrefix) || !suffix.ends_with("\"}") || !IsLowerHex(digits)) {
        return Reject(io_request, "invalid_value", "signature not last or not 40 lower-case hex digits");
    }
    // For {"a":1,"request_signature":"..."} the signed text is {"a":1}: the cut takes the comma
    // and the old brace away, and the brace is put back.
    std::string signedText(p_raw.substr(0, p_raw.size() - suffixLength));
    signedText += '}';
    if (SignatureOf(signedText, p_constant) != digits) {
        Reject(io_request, "invalid_value", "signature does not match");
    }
}

void CheckEnvelopeKeys(CheckedRequest& io_request) {
    const Json& body = io_request.body;
    // The signature is not listed because CheckEnvelope has already refused a text without it.
    // Once this loop is through, the body is not empty, so begin() can be read, and the const
    // lookups below have a key to find.
    for (const char* key : {"request", "request_id", "request_time"}) {
        if (!body.contains(key))
            return Reject(io_request, "incomplete_request", fmt::format("missing \"{}\"", key));
    }
    if (body.begin().key() != "request")
        return Reject(io_request, "invalid_value", "\"request\" is not first");
    if (!body["request"].is_string()) return Reject(io_request, "invalid_value", "\"request\" is not a text");
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    // Four keys are the minimum: "request" plus the three of the tail. The size test comes first
    // because keys.end() - 3 needs that many elements.
    if (keys.size() < 4 || !std::equal(kEnvelopeTail.begin(), kEnvelopeTail.end(), keys.end() - 3)) {
        return Reject(io_request, "invalid_value", "the envelope keys are not last, in order");
    }
    // Matches "-1" or one to ten digits without a leading zero, so "0" and "07" are refused.
    static const std::regex kId("-1|[1-9][0-9]{0,9}");
    // Matches the shape of the time; the digits are not compared with a calendar.
    static const std::regex kTime("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    const Json& id = body["request_id"];
    if (!id.is_string() || !std::regex_match(id.get<std::string>(), kId)) {
        return Reject(io_request, "invalid_value", "\"request_id\" is not a decimal text");
    }
    const Json& time = body["request_time"];
    if (!time.is_string() || !std::regex_match(time.get<std::string>(), kTime)) {
        return Reject(io_request, "invalid_value", "\"request_time\" is not yyyy-MM-dd HH:mm:ss");
    }
}

// The request id, read from the raw text so that a request refused before it is parsed is answered
// with its id; the parsed value replaces it once the text is read.
std::string RawRequestId(std::string_view p_raw) {
    constexpr std::string_view kKey = "\"request_id\":\"";
    const size_t at = p_raw.find(kKey);
    if (at == std::string_view::npos) return {};
    const size_t from = at + kKey.size();
    const size_t end = p_raw.find('"', from);
    // At most 11 characters, all digits or minus signs, are handed back. Anything else gives an
    // empty id, so arbitrary client text is not echoed in an error reply.
    if (end == std::string_view::npos || end - from > 11) return {};
    std::string_view id = p_raw.substr(from, end - from);
    const bool digits =
        std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    return digits ? std::string(id) : std::string();
}

// Looks at the two outermost characters other than whitespace and nothing between them; the parser
// settles the rest later. A lone "{" fails, as its last character is not "}".
bool LooksLikeObject(std::string_view p_raw) {
    const size_t first = p_raw.find_first_not_of(" \t\r\n");
    const size_t last = p_raw.find_last_not_of(" \t\r\n");
    return first != std::string_view::npos && p_raw[first] == '{' && p_raw[last] == '}';
}

// A number with a fraction or exponent, such as 3.0, is held as floating point and does not count
// as an integer here.
bool HasForm(const Json& p_value, E_KeyForm p_form) {
    switch (p_form) {
        case E_KeyForm::Number:
            return p_value.is_number_integer();
        case E_KeyForm::TextOrNumber:
            return p_value.is_number_integer() || p_value.is_string();
        default:
            return p_value.is_string();
    }
}

}  // namespace

std::optional<int64_t> WholeOf(const Json& p_value) {
    if (p_value.is_number_integer()) {
        // is_number_integer() is also true for unsigned values, and one above INT64_MAX would turn
        // negative in the conversion below.
        if (p_value.is_number_unsigned() && p_value.get<uint64_t>() > uint64_t{INT64_MAX})
            return std::nullopt;
        return p_value.get<int64_t>();
    }
    if (!p_value.is_string()) return std::nullopt;
    const std::string& text = p_value.get_ref<const std::string&>();
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "-5" gives -5, while "5x", "+5", " 5" and numbers beyond
    // 64 bits give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Brackets inside strings are not counted, and a backslash keeps the next character from ending
// the string. With a limit of 16, the seventeenth level still open returns true at once. Balance
// is not checked; that is left to the parser.
bool NestsDeeperThan(std::string_view p_text, int p_most) {
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (char c : p_text) {
        if (inText) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (++depth > p_most) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::string SignatureOf(std::string_view p_signedText, std::string_view p_signingConstant) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestInit_ex(context, EVP_sha1(), nullptr);
    EVP_DigestUpdate(context, p_signedText.data(), p_signedText.size());
    // Two updates hash the same bytes as one joined text would, without building that text.
    EVP_DigestUpdate(context, p_signingConstant.data(), p_signingConstant.size());
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    std::string hex;
    // Two digits per byte, zero-padded: 0x0a becomes "0a". The 20 bytes of SHA-1 thus give the 40
    // digits CheckSignature compares.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// The bounds and the signature come first, on the raw bytes: nothing of an unsigned, oversized or too
// deeply nested text is parsed.
CheckedRequest CheckEnvelope(std::string_view p_raw, std::string_view p_signingConstant) {
    CheckedRequest request;
    // The search is capped at the size limit, so an oversized text costs no more than the largest
    // accepted one.
    request.requestId = RawRequestId(p_raw.substr(0, std::min(p_raw.size(), kMaxRequestBytes)));
    if (p_raw.size() > kMaxRequestBytes) {
        Reject(request, "invalid_value", fmt::format("larger than {} bytes", kMaxRequestBytes));
        return request;
    }
    if (!LooksLikeObject(p_raw)) {
        Reject(request, "invalid_value", "not a JSON object");
        return request;
    }
    // Tested apart from CheckSignature so that an absent signature is answered with
    // incomplete_request, not invalid_value.
    if (p_raw.find("\"request_signature\"") == std::string_view::npos) {
        Reject(request, "incomplete_request", "missing \"request_signature\"");
        return request;
    }
    CheckSignature(request, p_raw, p_signingConstant);
    if (!request.Passed()) return request;
    if (NestsDeeperThan(p_raw, kMaxRequestDepth)) {
        Reject(request, "invalid_value", fmt::format("nested deeper than {} levels", kMaxRequestDepth));
        return request;
    }
    // With exceptions switched off, a syntax error yields a discarded value, which is not an
    // object. It is replaced by null below so that callers get an ordinary JSON value.
    request.body = Json::parse(p_raw, nullptr, false);
    if (!request.body.is_object()) {
        request.body = Json();
        Reject(request, "invalid_value", "not a JSON object");
        return request;
    }
    ReadTexts(request);
    CheckEnvelopeKeys(request);
    bool directId = request.endPoint == "user_register" || request.endPoint == "user_auth";
    // Both sides must agree: user_auth with id "17" is refused, and so is any other end point with
    // id "-1".
    if (request.Passed() && directId != (request.requestId == "-1")) {
        Reject(request, "invalid_value",
               "\"request_id\" must be \"-1\" exactly for user_register and user_auth");
    }
    return request;
}

void CheckEndPointKeys(CheckedRequest& io_request, const std::vector<KeySpec>& p_keys) {
    const Json& body = io_request.body;
    std::vector<std::string> sent;  // the end point's own keys, between "request" and the envelope tail
    // Starts after "request", which CheckEnvelopeKeys has shown to be first.
    for (auto it = std::next(body.begin()); it != body.end(); ++it) {
        if (std::find(kEnvelopeTail.begin(), kEnvelopeTail.end(), it.key()) == kEnvelopeTail.end()) {
            sent.push_back(it.key());
        }
    }
    // Walks the specified and the sent keys in step; next is the first sent key not yet matched.
    // With a, optional b and c specified and a, c sent, a matches, b is skipped, c matches, and
    // next ends at 2.
    size_t next = 0;
    for (const KeySpec& key : p_keys) {
        if (next < sent.size() && sent[next] == key.name) {
            const Json& value = body[key.name];
            if (!HasForm(value, key.form)) {
                return Reject(io_request, "invalid_value",
                              fmt::format("\"{}\" has the wrong form", key.name));
            }
            // A text that is no whole number gives no value and fails the range test like one
            // outside the bounds, which are themselves allowed.
            const std::optional<int64_t> whole = key.range ? WholeOf(value) : std::nullopt;
            if (key.range && (!whole || *whole < key.range->least || *whole > key.range->most)) {
                return Reject(io_request, "invalid_value",
                              fmt::format("\"{}\" is no whole number from {} to {}", key.name,
                                          key.range->least, key.range->most));
            }
            ++next;
            continue;
        }
        if (key.optional) continue;
        // Earlier sent keys are already matched, so the search begins at next. Finding the name
        // further on separates a wrong order from a missing key.
        bool later = std::find(sent.begin() + static_cast<long>(next), sent.end(), key.name) != sent.end();
        return later ? Reject(io_request, "invalid_value", fmt::format("\"{}\" is out of order", key.name))
                     : Reject(io_request, "incomplete_request", fmt::format("missing \"{}\"", key.name));
    }
    // What is left matched no specified key in its place; that includes an optional key sent too
    // late.
    if (next < sent.size())
        Reject(io_request, "invalid_value", fmt::format("unexpected key \"{}\"", sent[next]));
}

}  // namespace gridlark::testserver

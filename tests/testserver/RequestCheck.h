#pragma once
// The checks the server runs on every raw request text before it looks at its meaning: the signature over
// the exact bytes received, the envelope's key order and forms, and the end point's own keys.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridlark::testserver {

using Json = nlohmann::ordered_json;

// An id may go out as either: the own one as a text, another player's as a number.
enum class E_KeyForm : int32_t { Text = 0, Number = 1, TextOrNumber = 2 };

struct WholeRange {
    int64_t least;
    int64_t most;
};

struct KeySpec {
    std::string name;
    E_KeyForm form = E_KeyForm::Text;
    bool optional = false;
    // A whole number (sent as a number or a text of digits) in this range, checked before it is applied.
    std::optional<WholeRange> range = std::nullopt;
};

// The largest request text: larger ones are refused unread (the connection's frame limit is the same).
constexpr size_t kMaxRequestBytes = 64 * 1024;
// The deepest nesting of objects and arrays a request may have; checked before it is parsed.
constexpr int kMaxRequestDepth = 16;

// The whole number a value holds: an integer, or a text of decimal digits with an optional minus sign.
std::optional<int64_t> WholeOf(const Json& p_value);
// Whether the text nests objects and arrays deeper than p_most, read without parsing it.
bool NestsDeeperThan(std::string_view p_text, int p_most);

// SHA-1 of the text followed by the signing constant, as 40 lower-case hex digits.
std::string SignatureOf(std::string_view p_signedText, std::string_view p_signingConstant);

struct CheckedRequest {
    Json body;              // the parsed request (key order kept); null when the text is not JSON
    std::string endPoint;   // the "request" value when it is a text
    std::string requestId;  // the "request_id" value when it is a text
    std::string signature;  // the "request_signature" value when it is a text
    std::string error;      // empty when every check passed, else the error code to answer with
    std::string detail;     // what was wrong, for the violation list

    bool Passed() const { return error.empty(); }
};

// p_keysOf returns the end point's keys in order, or nullptr for a name the server does not know.
template <class KeysOf>
CheckedRequest CheckRequest(std::string_view p_raw, std::string_view p_signingConstant, KeysOf&& p_keysOf);

// Implementation detail of CheckRequest: everything but the end point lookup.
CheckedRequest CheckEnvelope(std::string_view p_raw, std::string_view p_signingConstant);
void CheckEndPointKeys(CheckedRequest& io_request, const std::vector<KeySpec>& p_keys);

template <class KeysOf>
CheckedRequest CheckRequest(std::string_view p_raw, std::string_view p_signingConstant, KeysOf&& p_keysOf) {
    CheckedRequest request = CheckEnvelope(p_raw, p_signingConstant);
    if (!request.Passed()) return request;
    const std::vector<KeySpec>* keys = p_keysOf(request.endPoint);
    if (keys == nullptr) {
        request.error = "request_not_found";
        request.detail = "unknown end point \"" + request.endPoint + "\"";
        return request;
    }
    CheckEndPointKeys(request, *keys);
    return request;
}

}  // namespace gridlark::testserver

/*
 * Encodes and decodes address values through libcurl's escaping, with the "+" convention of forms
 * layered on top, and looks up single query keys by way of that decoding.
 */
#include "platform/net/UrlCodec.h"

#include <curl/curl.h>

#include <memory>

namespace gridlark::platform {
namespace {

struct CurlFree {
    void operator()(char* p_text) const { curl_free(p_text); }
};

}  // namespace

std::string PercentEncode(std::string_view p_value) {
    std::unique_ptr<char, CurlFree> escaped(
        curl_easy_escape(nullptr, p_value.data(), static_cast<int>(p_value.size())));
    return escaped ? std::string(escaped.get()) : std::string();
}

std::string FormEncode(std::string_view p_value) {
    const std::string escaped = PercentEncode(p_value);
    std::string text;
    for (std::string_view rest = escaped; !rest.empty();) {
        // A "%20" here stands for a blank and nothing else, as a literal "%" was escaped to "%25".
        // "a b+c" becomes "a%20b%2Bc", then "a+b%2Bc".
        if (rest.starts_with("%20")) {
            text += '+';
            rest.remove_prefix(3);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

std::string FormDecode(std::string_view p_value) {
    std::string plus(p_value);
    // Done before unescaping, so a "%2B" still comes out as a real plus.
    for (char& c : plus)
        if (c == '+') c = ' ';
    int length = 0;
    std::unique_ptr<char, CurlFree> decoded(
        curl_easy_unescape(nullptr, plus.data(), static_cast<int>(plus.size()), &length));
    return decoded ? std::string(decoded.get(), static_cast<size_t>(length)) : plus;
}

std::optional<std::string> QueryValue(std::string_view p_query, std::string_view p_key) {
    if (p_query.starts_with('?')) p_query.remove_prefix(1);
    while (!p_query.empty()) {
        const size_t end = p_query.find('&');
        const std::string_view pair = p_query.substr(0, end);
        const size_t equals = pair.find('=');
        // The pair is split before decoding, so an escaped "&" or "=" stays part of its key or
        // value. A key without "=" gives an empty string, not nothing.
        if (FormDecode(pair.substr(0, equals)) == p_key)
            return equals == std::string_view::npos ? std::string() : FormDecode(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        p_query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace gridlark::platform

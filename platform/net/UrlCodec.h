#pragma once
// Values put into and read out of addresses: form encoding (a blank becomes "+", every byte outside
// the unreserved characters becomes %XX) and its reverse, and one key of a query.
#include <optional>
#include <string>
#include <string_view>

namespace gridlark::platform {

std::string FormEncode(std::string_view p_value);
// The same with a blank as %20, for addresses that do not read "+" as a blank (mail, messages).
std::string PercentEncode(std::string_view p_value);
// "+" reads as a blank and %XX as its byte; a malformed escape stays as written.
std::string FormDecode(std::string_view p_value);
// The decoded value of the first "key=value" of a query ("a=1&b=2", with or without a leading "?");
// nothing when the key is absent.
std::optional<std::string> QueryValue(std::string_view p_query, std::string_view p_key);

}  // namespace gridlark::platform

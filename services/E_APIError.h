#pragma once
// The error codes of the backend protocol: a value's name is the error's name in the key "error".
#include <cstdint>
#include <string_view>

namespace gridlark {

enum class E_APIError : int32_t {
    none = 0,
    authentication_failure = 1,
    request_not_found = 2,
    help_not_found = 3,
    help_is_full = 4,
    invalid_value = 5,
    incomplete_request = 6,
    // The account is now played on another device; this one must take a new account or sign in again.
    logged_somewhere_else = 7,
};

std::string_view APIErrorName(E_APIError p_error);
// Exact match of a wire name; none for a text that names no code.
E_APIError APIErrorFromName(std::string_view p_name);

}  // namespace gridlark

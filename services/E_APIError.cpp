/*
 * Translates error codes to and from their wire names by searching one table in both directions.
 */
#include "services/E_APIError.h"

#include <utility>

namespace gridlark {
namespace {

// A code added to the enumeration needs a row here, or its name comes back empty and its text is
// read as none.
constexpr std::pair<E_APIError, std::string_view> kNames[] = {
    {E_APIError::none, "none"},
    {E_APIError::authentication_failure, "authentication_failure"},
    {E_APIError::request_not_found, "request_not_found"},
    {E_APIError::help_not_found, "help_not_found"},
    {E_APIError::help_is_full, "help_is_full"},
    {E_APIError::invalid_value, "invalid_value"},
    {E_APIError::incomplete_request, "incomplete_request"},
    {E_APIError::logged_somewhere_else, "logged_somewhere_else"},
};

}  // namespace

std::string_view APIErrorName(E_APIError p_error) {
    for (const auto& [value, name] : kNames) {
        if (value == p_error) return name;
    }
    return {};
}

E_APIError APIErrorFromName(std::string_view p_name) {
    for (const auto& [value, name] : kNames) {
        if (name == p_name) return value;
    }
    // The text "none" and an unknown text give the same result, so callers cannot tell them apart.
    return E_APIError::none;
}

}  // namespace gridlark

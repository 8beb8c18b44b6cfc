/*
 * Parses the command line into a map from option name, without its dashes, to text, which the
 * getters then read. Parse has to run first, since until then every option counts as absent.
 * Number conversion happens only when a value is asked for.
 */
#include "tools/ToolOptions.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace gridlark {

bool ToolOptions::Parse(int p_argc, char** p_argv, const std::set<std::string>& p_valued,
                        const std::set<std::string>& p_flags) {
    for (int i = 1; i < p_argc; ++i) {
        const std::string arg = p_argv[i];
        // A bare word gets an empty name, which ends in the unknown-option branch unless a
        // caller's set contains the empty string.
        const std::string name = arg.starts_with("--") ? arg.substr(2) : "";
        if (name == "help" || p_flags.contains(name)) {
            // Stored with an empty value, so Has finds the flag although it carries no text.
            _values[name] = "";
        } else if (p_valued.contains(name)) {
            if (i + 1 >= p_argc) {
                fmt::print(stderr, "{} needs a value\n", arg);
                return false;
            }
            // Steps over the value so that it is not read as an option. The next argument is taken
            // whatever it looks like, even with leading dashes, and a repeated option keeps its
            // last value.
            _values[name] = p_argv[++i];
        } else {
            fmt::print(stderr, "unknown option {} (see --help)\n", arg);
            return false;
        }
    }
    return true;
}

std::optional<std::string> ToolOptions::Get(const std::string& p_name) const {
    const auto found = _values.find(p_name);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

std::optional<long> ToolOptions::GetNumber(const std::string& p_name) const {
    const auto text = Get(p_name);
    // An absent option gives nothing and prints nothing, unlike a malformed one.
    if (!text) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    // The conversion must reach the end of the text: "-5" passes, while "12x" stops at the x and
    // is refused. Empty text needs its own test, because there the end is reached at once with
    // value 0.
    if (text->empty() || *end != '\0') {
        fmt::print(stderr, "--{} needs a whole number, got '{}'\n", p_name, *text);
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ToolOptions::Require(const std::string& p_name) const {
    auto value = Get(p_name);
    if (!value) fmt::print(stderr, "--{} is required (see --help)\n", p_name);
    return value;
}

}  // namespace gridlark

#pragma once
// Command-line options of the authoring tools: "--name value" pairs and bare "--flag"s.
#include <map>
#include <optional>
#include <set>
#include <string>

namespace gridlark {

class ToolOptions {
  public:
    // p_valued take a value, p_flags do not; "--help" is always known. False, with a message on stderr,
    // for an unknown option or a missing value.
    bool Parse(int p_argc, char** p_argv, const std::set<std::string>& p_valued,
               const std::set<std::string>& p_flags);

    bool Has(const std::string& p_name) const { return _values.contains(p_name); }
    std::optional<std::string> Get(const std::string& p_name) const;
    // The value as a whole number; nothing, with a message on stderr, when it is not one.
    std::optional<long> GetNumber(const std::string& p_name) const;
    // The value of a required option; nothing, with a message on stderr, when it is absent.
    std::optional<std::string> Require(const std::string& p_name) const;

  private:
    std::map<std::string, std::string> _values;
};

}  // namespace gridlark

#pragma once
// The localized text of a key with its placeholders ("{value}", ...) filled in.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace gridlark {

class LocalizedText {
  public:
    using Placeholder = std::pair<std::string_view, std::string_view>;

    // Every occurrence of each placeholder is replaced, in the order given.
    static std::string Get(std::string_view p_key, std::initializer_list<Placeholder> p_placeholders);
};

}  // namespace gridlark

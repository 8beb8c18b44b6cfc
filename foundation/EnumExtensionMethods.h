#pragma once
// Description texts of enumeration values (language codes, wire names). An enumeration gets them by
// specialising EnumDescriptions with a table of value and text:
//     template <> struct EnumDescriptions<E_SudokuType> {
//         static constexpr std::pair<E_SudokuType, std::string_view> table[] = {{E_SudokuType::normal,
//         "normal"}};
//     };
#include <string_view>
#include <utility>

namespace gridlark {

template <class E>
struct EnumDescriptions;

class EnumExtensionMethods {
  public:
    // The first description of the value; empty when it has none.
    template <class E>
    static std::string_view GetDescription(E p_value) {
        for (const auto& [value, text] : EnumDescriptions<E>::table) {
            if (value == p_value) return text;
        }
        return {};
    }
    // The value whose description is exactly the text; value 0 when none is.
    template <class E>
    static E FromDescription(std::string_view p_text) {
        for (const auto& [value, text] : EnumDescriptions<E>::table) {
            if (text == p_text) return value;
        }
        return E{};
    }
};

}  // namespace gridlark

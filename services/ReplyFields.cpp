#include "services/ReplyFields.h"

#include <charconv>
#include <string>

namespace gridlark {

std::optional<int32_t> PresentIntegerOf(const platform::Json& p_reply, const char* p_key) {
    auto it = p_reply.find(p_key);
    if (it == p_reply.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int32_t>();
    int32_t value = 0;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        std::from_chars(text.data(), text.data() + text.size(), value);
    }
    return value;
}

}  // namespace gridlark

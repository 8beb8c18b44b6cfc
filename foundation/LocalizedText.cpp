/*
 * Looks up a key's text and fills its placeholders one after another, so a later one also matches
 * inside values inserted earlier.
 */
#include "foundation/LocalizedText.h"

#include "foundation/LocalizationManager.h"

namespace gridlark {

std::string LocalizedText::Get(std::string_view p_key, std::initializer_list<Placeholder> p_placeholders) {
    std::string text = LocalizationManager::GetKeyValue(p_key);
    for (const auto& [from, to] : p_placeholders) {
        // An empty pattern matches everywhere and would loop forever.
        if (from.empty()) continue;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

}  // namespace gridlark

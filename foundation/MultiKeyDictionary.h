#pragma once
// A dictionary from a first key to a dictionary from a second key to a value. Indexing by a first key
// that is missing adds an empty inner dictionary for it.
#include <map>

namespace gridlark {

template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
  public:
    // True when the first key has an inner dictionary holding the second key; adds nothing.
    bool ContainsKey(const T1& p_key1, const T2& p_key2) const {
        auto it = this->find(p_key1);
        return it != this->end() && it->second.contains(p_key2);
    }
};

}  // namespace gridlark

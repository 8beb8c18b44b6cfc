#pragma once
// A bare list wrapped in a record, so it can be stored as a JSON object {"list": [...]}.
#include <vector>

namespace gridlark {

template <class T>
struct SerializableList {
    std::vector<T> list;

    void Fields(auto& v) { v("list", list); }
};

}  // namespace gridlark

#pragma once
// One request to the game server as it waits in the offline queue.
#include <string>

namespace gridlark {

struct WssRequest {
    std::string requestMessage;  // the finished, signed JSON text that goes on the wire unchanged

    void Fields(auto& v) { v("requestMessage", requestMessage); }
};

}  // namespace gridlark

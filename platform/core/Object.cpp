/*
 * Numbers objects from one atomic counter, so objects constructed on different threads get
 * different ids.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace gridlark::platform {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId.fetch_add(1)), _life(std::make_shared<char>(0)) {}

}  // namespace gridlark::platform

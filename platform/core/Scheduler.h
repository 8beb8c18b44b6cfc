#pragma once
// Frame scheduler of coroutine routines (being written).
namespace gridlark::platform {
class Scheduler {
public:
    void Tick() {}
    void TickEndOfFrame() {}
};
}  // namespace gridlark::platform

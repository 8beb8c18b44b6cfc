#pragma once
// What the fuzzers of game readers share: a temporary data folder and device id file (removed at exit),
// the Development environment with a backend nobody listens on, an engine on a manual clock, and a quiet
// console.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "support/FuzzInput.h"

namespace gridlark::fuzz {

class FuzzWorld {
  public:
    // Made at the first call, for the rest of the run.
    static FuzzWorld& Shared();

    platform::Engine& engine() { return *_engine; }
    platform::ManualClock& clock() { return *_clock; }
    std::filesystem::path StoreFolder() const { return _root / "data" / "Data"; }

  private:
    FuzzWorld();
    ~FuzzWorld();

    std::filesystem::path _root;
    platform::ManualClock* _clock = nullptr;
    std::unique_ptr<platform::Engine> _engine;
};

}  // namespace gridlark::fuzz

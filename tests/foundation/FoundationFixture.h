#pragma once
// A temporary data folder with the data registry started.
#include <string>
#include <utility>
#include <vector>

#include "app/DataRegistry.h"
#include "foundation/DataManager.h"
#include "platform/storage/JsonFields.h"
#include "support/TempDataDir.h"

namespace gridlark::testing {

class FoundationFixture : public TempDataDir {
  protected:
    // New stores and a registry that has loaded them.
    void StartRegistry() {
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
    }
    // The saved JSON of a store's development file.
    platform::Json StoreJson(const std::string& p_type) const {
        return platform::ParseJson(ReadText(StoreFolder() / (p_type + ".zqgl.dev")))
            .value_or(platform::Json());
    }
    void RunSeconds(double p_seconds) {
        const int frames = static_cast<int>(p_seconds / clock().FrameDuration() + 0.5);
        engine().RunFrames(frames);
    }
};

}  // namespace gridlark::testing

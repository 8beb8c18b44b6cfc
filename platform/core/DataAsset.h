#pragma once
// Base of the data stores: one instance per store for the whole run, no scene. The engine creates an
// asset with DataAsset::Create and runs its enable hook at once (where a store sets its defaults).
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace gridlark::platform {

class DataAsset : public Object {
  public:
    ~DataAsset() override = default;

    // A new asset owned by the current engine for the rest of its run.
    template <class T, class... A>
    static T* Create(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Keep(std::move(owned));
        static_cast<DataAsset*>(raw)->OnEnable();
        return raw;
    }

  protected:
    // The enable hook, run once when the asset is created.
    virtual void OnEnable() {}

  private:
    static void Keep(std::unique_ptr<DataAsset> asset);
};

// The assets of one engine run, freed with the engine.
class AssetStore {
  public:
    void Add(std::unique_ptr<DataAsset> asset) { _assets.push_back(std::move(asset)); }
    void Clear() { _assets.clear(); }
    size_t Count() const { return _assets.size(); }

  private:
    std::vector<std::unique_ptr<DataAsset>> _assets;
};

}  // namespace gridlark::platform

// Save and load of a 2 KB data store, encrypted, as every change of a store and every start does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/StoreWork.h"
#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"

namespace {

using namespace gridlark;

struct Entry {
    // Fields passes every member by reference together with its JSON key, so a visitor can either
    // read the value or assign it. Renaming a key changes the stored text.
    int32_t id = 0;
    float points = 0;
    std::string name;
    bool done = false;
    void Fields(auto& v) {
        v("id", id);
        v("points", points);
        v("name", name);
        v("done", done);
    }
};

class BenchStoreSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(BenchStoreSO)
    void Fields(auto& v) {
        v("_version", _version);
        v("_entries", _entries);
    }
    // Always ends with the same 36 entries, numbered from 0. Entry 3, for example, gets 3 * 1.25 =
    // 3.75 points, the name "entry number 3" and done false, since 3 is odd.
    void ResetData() override {
        // The loop below stops on the vector's size, so without this a second call would find 36
        // entries and leave the old values in place.
        _entries.clear();
        for (int i = 0; _entries.size() < 36; ++i) {
            _entries.push_back({i, i * 1.25f, "entry number " + std::to_string(i), i % 2 == 0});
        }
    }
    int32_t _version = 3;
    std::vector<Entry> _entries;

  protected:
    void OnEnable() override { ResetData(); }
};

struct Fixture {
    std::filesystem::path folder;
    platform::Engine engine;
    BenchStoreSO* store;

    Fixture() : folder(std::filesystem::temp_directory_path() / "gridlark-bench-storage") {
        std::filesystem::create_directories(folder);
        // Set before the store is created and first saved. The final 1 replaces a value already
        // present in the environment.
        setenv("GRIDLARK_DATA_DIR", folder.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
        DataManager::EncryptType = DataManager::E_EncryptType::Encrypt;
        store = platform::DataAsset::Create<BenchStoreSO>();
        store->SaveData();  // derives the key once, as the first save of a run does
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

// Built on the first call and then shared by the four benchmarks, which keeps the constructor's
// work out of their timed loops. Its destructor removes the folder at program exit.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveEncrypted2KB(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.store->SaveData();
    // The size is taken after the loop, so this extra dump is not timed.
    state.counters["json_bytes"] = static_cast<double>(platform::DumpJson(f.store->ToJson()).size());
}
BENCHMARK(BM_SaveEncrypted2KB)->Unit(benchmark::kMicrosecond);

void BM_LoadEncrypted2KB(benchmark::State& state) {
    Fixture& f = Shared();
    f.store->SaveData();
    for (auto _ : state) {
        // A failed load marks the run as an error, so no time is reported for it.
        if (!DataManager::LoadFromFile(*f.store)) state.SkipWithError("the file did not load");
    }
}
BENCHMARK(BM_LoadEncrypted2KB)->Unit(benchmark::kMicrosecond);

void BM_SerializeAndEncrypt2KB(benchmark::State& state) {
    bench::SerializeAndEncrypt(state, *Shared().store);
}
BENCHMARK(BM_SerializeAndEncrypt2KB)->Unit(benchmark::kMicrosecond);

void BM_DecryptAndDeserialize2KB(benchmark::State& state) {
    bench::DecryptAndDeserialize(state, *Shared().store);
}
BENCHMARK(BM_DecryptAndDeserialize2KB)->Unit(benchmark::kMicrosecond);

}  // namespace

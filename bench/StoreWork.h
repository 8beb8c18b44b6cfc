#pragma once
// The parts of a store's save and load that are the game's own work, without the file system: the
// store's fields into JSON text and that into the file's encrypted text, and back again.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/EncryptionUtility.h"
#include "foundation/IDataContainer.h"
#include "platform/storage/JsonDocument.h"

namespace gridlark::bench {

inline void SerializeAndEncrypt(benchmark::State& state, const IDataContainer& p_store) {
    std::string json, encrypted;
    for (auto _ : state) {
        p_store.WriteJsonText(json);
        EncryptionUtility::EncryptStringInto(json, encrypted);
        benchmark::DoNotOptimize(encrypted.data());
    }
}

inline void DecryptAndDeserialize(benchmark::State& state, IDataContainer& p_store) {
    std::string json;
    p_store.WriteJsonText(json);
    const std::string encrypted = EncryptionUtility::EncryptString(json);
    platform::JsonDocument document;
    for (auto _ : state) {
        const auto root = EncryptionUtility::DecryptDocument(encrypted, document);
        if (!root) return state.SkipWithError("the text did not open");
        p_store.OverwriteFromDocument(*root);
    }
}

}  // namespace gridlark::bench

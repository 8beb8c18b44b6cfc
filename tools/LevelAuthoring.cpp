/*
 * Loads the level store and the id counter together and writes them back together, so Open has to
 * succeed before levels are added or Save is called.
 */
#include "tools/LevelAuthoring.h"

#include <filesystem>

#include "engine/LevelStoreFile.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

bool LevelAuthoring::Open(const std::string& p_storePath, const std::string& p_counterPath) {
    _storePath = p_storePath;
    _counterPath = p_counterPath;
    store.Clear();
    if (std::filesystem::exists(p_storePath)) {
        size_t skipped = 0;
        if (!LevelStoreFile::Read(p_storePath, store, &skipped)) return false;
        if (skipped > 0) {
            Log::Errorf("[LevelAuthoring] {} has {} malformed lines; mend them before adding levels",
                        p_storePath, skipped);
            return false;
        }
    } else {
        Log::Infof("[LevelAuthoring] {} does not exist yet; starting an empty store", p_storePath);
    }
    if (!creator.LoadCounter(p_counterPath)) return false;
    // Comes after both loads, because LoadCounter would overwrite an earlier raise. A counter of 5
    // with a highest stored id of 9 becomes 10.
    creator.CatchUpWithStore();
    return true;
}

bool LevelAuthoring::Save() const {
    // A failed store write leaves the counter file untouched. If only the counter write fails, the
    // next Open raises the counter again from the stored ids.
    return LevelStoreFile::Write(_storePath, store) && creator.SaveCounter(_counterPath);
}

}  // namespace gridlark

#pragma once
// The files one authoring run works on: the level store file and the level creator's counter file.
// Opening refuses a store it cannot read whole, so a tool never writes back a store with levels lost.
#include <string>

#include "engine/LevelsDatabaseSO.h"
#include "tools/LevelCreatorSO.h"

namespace gridlark {

class LevelAuthoring {
  public:
    LevelAuthoring() : creator(store) {}

    // A store file that does not exist yet starts empty.
    bool Open(const std::string& p_storePath, const std::string& p_counterPath);
    // Writes the store, then the counter.
    bool Save() const;

    LevelsDatabaseSO store;
    LevelCreatorSO creator;

  private:
    std::string _storePath;
    std::string _counterPath;
};

}  // namespace gridlark

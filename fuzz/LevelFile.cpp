// The level files of the authoring tools and the packaged level store. The first byte picks the reader.
// A store that was read must come back the same from its own text: what the game writes, it reads.
#include <cstdlib>
#include <string>

#include "engine/LevelFileReader.h"
#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "support/FuzzWorld.h"

namespace {

void ReadLevelStore(const std::string& p_text) {
    gridlark::LevelsDatabaseSO read;
    if (!gridlark::LevelStoreFile::Parse(p_text, "fuzz", read)) return;
    const std::string written = gridlark::LevelStoreFile::Format(read);
    gridlark::LevelsDatabaseSO again;
    size_t skipped = 0;
    if (!gridlark::LevelStoreFile::Parse(written, "fuzz", again, &skipped) || skipped != 0 ||
        gridlark::LevelStoreFile::Format(again) != written) {
        std::abort();  // the store's own text did not read back whole
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size) {
    if (p_size < 1) return 0;
    gridlark::fuzz::FuzzWorld::Shared();
    const std::string text(gridlark::fuzz::TextOf(p_data + 1, p_size - 1));
    if (p_data[0] % 2 == 0) {
        gridlark::LevelFileReader::Parse(text, "fuzz");
    } else {
        ReadLevelStore(text);
    }
    return 0;
}

#pragma once
// A folder's files with their texts, and putting exactly those back: what the disk holds when a
// process is stopped at the moment of the snapshot.
#include <filesystem>
#include <map>
#include <string>

#include "support/TempDataDir.h"

namespace gridlark::testing {

inline std::map<std::string, std::string> SnapshotFolder(const std::filesystem::path& p_folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder))
        files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
}

inline void RestoreFolder(const std::filesystem::path& p_folder,
                          const std::map<std::string, std::string>& p_files) {
    std::filesystem::remove_all(p_folder);
    for (const auto& [name, text] : p_files) WriteText(p_folder / name, text);
}

}  // namespace gridlark::testing

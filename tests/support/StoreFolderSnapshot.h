#pragma once
// A folder's files with their texts, and putting exactly those back: what the disk holds when a
// process is stopped at the moment of the snapshot.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/AtomicFile.h"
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

// Runs p_action as if the process stopped just before its file write p_stopAt + 1 (0 is the first)
// landed: what the folder held at that moment, or nothing when the action made no more writes.
inline std::optional<std::map<std::string, std::string>> FolderAtStop(const std::filesystem::path& p_folder,
                                                                      int p_stopAt,
                                                                      const std::function<void()>& p_action) {
    int writes = 0;
    std::optional<std::map<std::string, std::string>> atStop;
    platform::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path&) {
        if (++writes == p_stopAt + 1) atStop = SnapshotFolder(p_folder);
        return true;
    });
    p_action();
    platform::AtomicFile::SetBeforeRenameHook(nullptr);
    return atStop;
}

}  // namespace gridlark::testing

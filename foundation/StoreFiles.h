#pragma once
// The data stores' files as the registry writes them.
//
// A save that fails (a full disk, a read-only folder) keeps the old file and the game goes on; it is
// logged once per file, not at every later save, until a save of that file succeeds again. In a data
// folder known to be read-only (AtomicFile::SetReadOnlyFolder) nothing is written or logged at all.
//
// Saves made while a group is open are held in memory and land together: when the outermost group
// ends, all of them go first into one journal file in one atomic write, then into their own files,
// and the journal is removed. A start that finds a journal (the game was stopped in between) writes
// the files again from it, so a stop at any moment leaves every file of a group as before the group or
// as after it. Rewriting a file from the journal is safe to repeat.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gridlark {

class StoreFiles {
  public:
    class Group {
      public:
        Group();
        // The outermost group's end writes what the group holds.
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
    };

    // Replaces the file's whole text (held while a group is open).
    static void Write(const std::filesystem::path& p_path, std::string_view p_text);
    // Removes the file (held while a group is open).
    static void Remove(const std::filesystem::path& p_path);
    // Whether the file is there, a write or removal held by the open group included.
    static bool Exists(const std::filesystem::path& p_path);
    // The file's text, a held write included; nothing when there is no file or it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);

    // The journal of the folder's last group.
    static std::filesystem::path JournalPath(const std::filesystem::path& p_folder) {
        return p_folder / "stores.journal";
    }
    // Finishes the group that a stop interrupted in the folder, when its journal is there.
    static void Recover(const std::filesystem::path& p_folder);
};

}  // namespace gridlark

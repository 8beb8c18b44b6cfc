#pragma once
// The data stores' files as the registry writes them.
//
// A save that fails (a full disk, a read-only folder) keeps the old file and the game goes on; it is
// logged once per file, not at every later save, until a save of that file succeeds again. In a data
// folder known to be read-only (AtomicFile::SetReadOnlyFolder) nothing is written or logged at all.
//
// Saves made while a group is open are held in memory and land together: when the outermost group
// ends, all of them go first into one journal file in one atomic write, then into their own files,
// and the journal is removed once every file it names is written. A start that finds a journal (the
// game was stopped in between) writes the files again from it, so a stop at any moment leaves every
// file of a group as before the group or as after it. Rewriting a file from the journal is safe to
// repeat.
//
// The files are written by the registry's writer (StoreWriter.h), off the main thread: a save takes its
// bytes on the main thread and returns; the writer lands the saves one file at a time, in the order
// they were made. Until a save has landed, reads here see it. A quit or a pause waits for the writer
// (StoreWriter's budget, logged when it runs out), and while the app is in the background every save
// waits for it.
//
// On a full disk a group is all or nothing too: when its journal cannot be written no file of it
// changes, and when a file after the journal cannot, the journal stays. Its saves then wait in memory
// (reads see them) and every later save joins them, so the files never hold part of a group; the next
// save, or the next start from the journal, tries again. A stop meanwhile loses the waiting saves
// whole, or finishes them from the journal. A single save that fails waits in the same way, so that no
// later save of another file lands without it.
//
// How a failure reaches the main thread: the writer logs it at once, on its thread (once per file, until
// a save of that file lands again; once for a group that waits for room), and reports it; the registry
// collects the reports at the next frame (the writer wakes a sleeping loop for it) and raises
// DataManager::OnSaveFailed there, once per failing file.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/StoreWriter.h"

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

    // Replaces the file's whole text (held while a group is open, else handed to the writer). False
    // when it is not written at all (a read-only data folder; the old file is kept).
    static bool Write(const std::filesystem::path& p_path, std::string_view p_text);
    // Makes the file its first p_offset bytes followed by p_tail (held while a group is open): a store
    // that keeps an appended log writes about one change's bytes. False when the append is not taken
    // (the file is not to be p_offset long, or the data folder is read-only): the store then writes its
    // file whole.
    static bool Append(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail);
    // Removes the file (held while a group is open).
    static void Remove(const std::filesystem::path& p_path);
    // Whether the file is there, a write or removal that has not landed yet included.
    static bool Exists(const std::filesystem::path& p_path);
    // The file's text, a save that has not landed yet included; nothing when there is no file or it cannot be
    // read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);

    // The journal of the folder's last group.
    static std::filesystem::path JournalPath(const std::filesystem::path& p_folder) {
        return p_folder / "stores.journal";
    }
    // The writer the saves go to from now on (the registry's, while it lives); the earlier one finishes
    // first. Without one, saves are written before the call returns.
    static void Attach(StoreWriter* p_writer);
    // The writer is going: saves are written before the call returns again.
    static void Detach(StoreWriter* p_writer);
    // Waits for the writer to land what was handed over (bounded; false, logged, when the budget ran
    // out), then collects its reports.
    static bool Finish(std::chrono::milliseconds p_budget = StoreWriter::kFinishBudget);
    // Main thread: takes in the writer's reports (the landed saves are read from their files again)
    // and returns the files whose save failed, with why, each once.
    static std::vector<std::pair<std::string, std::string>> CollectReports();

    // The start: finishes the group that a stop interrupted in the folder, when its journal is there (what
    // cannot be written yet waits as the group's saves do). Saves an earlier start still held are dropped.
    static void Recover(const std::filesystem::path& p_folder);
};

}  // namespace gridlark

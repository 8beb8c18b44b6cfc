#pragma once
// The one writer of the store files: the main thread hands it each save's bytes, and it writes, flushes
// and renames them on a thread of its own, one file at a time, in the order they were handed over. The
// frame that saved goes on at once; a phone's disk takes 5 to 50 ms per flush.
//
// A save handed over while an earlier save of the same file still waits its turn replaces that one
// (or adds to it): the file gets the newest text once, and never before a save handed over earlier
// that names it. A group's saves are handed over together and land as StoreFiles.h says.
//
// What the writer does on its thread, it logs there (a save that fails, once per file; a group that
// waits for room). What the main thread must know comes back as reports that the store files collect
// on the main thread (DataManager does at every frame): which saves have landed, and which files
// could not be saved.
//
// Tests run it inline (each save lands before the call returns) or held (saves wait until Finish
// runs them), through the same queue and the same writing code as the thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/HeldFiles.h"

namespace gridlark {

class StoreWriter {
  public:
    enum class E_Mode {
        Thread,  // the game's: a thread of its own writes
        Inline,  // each save is written before the call that handed it over returns
        Held,    // saves wait until Finish writes them on the calling thread (tests)
    };
    // How long a pause, a quit or a finished writer waits for the saves handed over.
    static constexpr std::chrono::milliseconds kFinishBudget{750};

    // The mode of the writers made from now on (the test harness runs them inline).
    static void SetDefaultMode(E_Mode p_mode);
    static E_Mode DefaultMode();

    explicit StoreWriter(E_Mode p_mode = DefaultMode());
    // Finishes what was handed over (up to the budget, logged when it runs out) and stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // One file's save.
    void Save(HeldFile p_file);
    // A group's saves, landing together.
    void SaveGroup(HeldFiles p_files);
    // A start: the saves still waiting for room are dropped, and the journal's files (its journal is on
    // the disk) land as a group's.
    void Recover(HeldFiles p_files);

    // Waits until every save handed over has been tried (in Held mode: writes them now), up to the
    // budget; false, with a log line, when the budget ran out first.
    bool Finish(std::chrono::milliseconds p_budget = kFinishBudget);
    // While on, every save waits for the writer as Finish does (the app in the background may be
    // killed at any moment).
    void SetWaitForEachSave(bool p_wait);

    struct Reports {
        // A save landed (or the writer gave it up): the file and the number of the save.
        std::vector<std::pair<std::filesystem::path, uint64_t>> settled;
        // A file whose save failed: its name and why.
        std::vector<std::pair<std::string, std::string>> failed;
    };
    // What the writer reported since the last call (main thread).
    Reports TakeReports();

  private:
    struct Job {
        enum class E_Kind { Save, Group, Recover };
        E_Kind kind = E_Kind::Save;
        HeldFiles files;
    };

    void Hand(Job p_job);
    void RunWaiting();
    void ThreadLoop();
    // The writing side: only one caller at a time (the thread, or the caller of Inline and Held).
    void Process(Job& p_job);
    void SaveAlone(const HeldFile& p_file);
    void Commit();
    void Wait(std::string_view p_what, const std::string& p_error);
    bool Apply(const HeldFile& p_file);
    bool WriteNow(const HeldFile& p_file);
    bool RemoveNow(const std::filesystem::path& p_path);
    void Settle(const HeldFile& p_file);
    void Failed(const std::filesystem::path& p_path, const std::string& p_error);

    const E_Mode _mode;

    std::mutex _mutex;
    std::condition_variable _work, _idle;
    std::deque<Job> _queue;
    bool _busy = false;
    bool _stop = false;
    bool _waitForEachSave = false;
    Reports _reports;

    // The landing state, touched only by the writing side.
    HeldFiles _held;          // saves that have not all landed: every later save joins them
    bool _pending = false;    // _held waits for room
    bool _journaled = false;  // the journal on the disk names exactly what is held
    bool _waitReported = false;
    std::set<std::string> _failing;  // files whose last save failed, logged once

    std::mutex _writing;  // one writing side at a time
    std::thread _thread;
};

}  // namespace gridlark

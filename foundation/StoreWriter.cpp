#include "foundation/StoreWriter.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "foundation/StoreFiles.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark {
namespace {

using platform::Log;

std::atomic<StoreWriter::E_Mode>& DefaultModeOfNewWriters() {
    static std::atomic<StoreWriter::E_Mode> mode{StoreWriter::E_Mode::Thread};
    return mode;
}

}  // namespace

void StoreWriter::SetDefaultMode(E_Mode p_mode) { DefaultModeOfNewWriters().store(p_mode); }

StoreWriter::E_Mode StoreWriter::DefaultMode() { return DefaultModeOfNewWriters().load(); }

StoreWriter::StoreWriter(E_Mode p_mode) : _mode(p_mode) {
    if (_mode == E_Mode::Thread) _thread = std::thread([this] { ThreadLoop(); });
}

StoreWriter::~StoreWriter() {
    Finish();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _work.notify_all();
    // The thread writes what is still handed over before it ends: a save is never dropped here.
    if (_thread.joinable()) _thread.join();
}

void StoreWriter::Save(HeldFile p_file) {
    Job job{.kind = Job::E_Kind::Save};
    job.files.Files().push_back(std::move(p_file));
    Hand(std::move(job));
}

void StoreWriter::SaveGroup(HeldFiles p_files) {
    Hand({.kind = Job::E_Kind::Group, .files = std::move(p_files)});
}

void StoreWriter::Recover(HeldFiles p_files) {
    Hand({.kind = Job::E_Kind::Recover, .files = std::move(p_files)});
}

void StoreWriter::Hand(Job p_job) {
    bool waitForIt = false;
    {
        std::lock_guard lock(_mutex);
        bool merged = false;
        if (p_job.kind == Job::E_Kind::Save) {
            // The file's latest job that waits: a single save there takes this one in; a group there
            // lands first, so this one follows it.
            const HeldFile& file = p_job.files.Files().front();
            for (auto it = _queue.rbegin(); it != _queue.rend(); ++it) {
                if (!it->files.Find(file.path)) continue;
                merged = it->kind == Job::E_Kind::Save && it->files.Merge(file);
                break;
            }
        }
        if (!merged) _queue.push_back(std::move(p_job));
        waitForIt = _waitForEachSave;
    }
    if (_mode == E_Mode::Thread) _work.notify_one();
    if (_mode == E_Mode::Inline || waitForIt) Finish();
}

void StoreWriter::RunWaiting() {
    std::lock_guard writing(_writing);
    std::unique_lock lock(_mutex);
    while (!_queue.empty()) {
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        Process(job);
        lock.lock();
        _busy = false;
    }
    _idle.notify_all();
}

void StoreWriter::ThreadLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _work.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_queue.empty()) return;  // stopped, and nothing is left to write
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        {
            std::lock_guard writing(_writing);
            Process(job);
        }
        lock.lock();
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

bool StoreWriter::Finish(std::chrono::milliseconds p_budget) {
    if (_mode != E_Mode::Thread) {
        RunWaiting();
        return true;
    }
    std::unique_lock lock(_mutex);
    if (_idle.wait_for(lock, p_budget, [this] { return _queue.empty() && !_busy; })) return true;
    const size_t waiting = _queue.size() + (_busy ? 1 : 0);
    lock.unlock();
    Log::Warningf("[DataManager] The store writer is still busy after {} ms; {} saves wait and land after",
                  p_budget.count(), waiting);
    return false;
}

void StoreWriter::SetWaitForEachSave(bool p_wait) {
    {
        std::lock_guard lock(_mutex);
        _waitForEachSave = p_wait;
    }
    if (p_wait) Finish();
}

StoreWriter::Reports StoreWriter::TakeReports() {
    std::lock_guard lock(_mutex);
    return std::exchange(_reports, {});
}

void StoreWriter::Process(Job& p_job) {
    switch (p_job.kind) {
        case Job::E_Kind::Save:
            if (!_pending) return SaveAlone(p_job.files.Files().front());
            [[fallthrough]];
        case Job::E_Kind::Group:
            for (const HeldFile& file : p_job.files.Files()) {
                if (_held.Merge(file)) continue;
                Log::Errorf("[DataManager] An append to {} does not follow its waiting save; it is dropped",
                            file.path.filename().string());
                Settle(file);
            }
            _journaled = false;
            break;
        case Job::E_Kind::Recover:
            // A start reads the disk as it is: what an earlier start still held is gone with it.
            for (const HeldFile& file : _held.Files()) Settle(file);
            _held = std::move(p_job.files);
            _journaled = !_held.Empty();
            _pending = true;
            _waitReported = false;
            break;
    }
    Commit();
}

void StoreWriter::SaveAlone(const HeldFile& p_file) {
    if (Apply(p_file)) return Settle(p_file);
    // Kept, and tried again with the next save, which joins it: the file is never left behind a later
    // save of another file (an appended file then never grows from a text it does not have).
    _held.Merge(p_file);
    _pending = true;
    _journaled = false;
}

void StoreWriter::Wait(std::string_view p_what, const std::string& p_error) {
    _pending = true;
    if (std::exchange(_waitReported, true)) return;
    Log::Errorf(
        "[DataManager] {} ({}); the game goes on with them in memory and tries again at the next save",
        p_what, p_error);
    std::lock_guard lock(_mutex);
    _reports.failed.emplace_back(StoreFiles::JournalPath({}).filename().string(), p_error);
}

// Lands what is held: the journal first, then the files, and the journal goes only once every file it
// names is written. Without room for the journal no file changes; either way, what cannot land yet
// stays held and the next save tries again.
void StoreWriter::Commit() {
    if (_held.Empty()) {
        _pending = false;
        return;
    }
    // Saves of another folder than the first held one are not journaled: they are written at once.
    const std::filesystem::path folder = _held.Files().front().path.parent_path();
    std::erase_if(_held.Files(), [&](const HeldFile& p_file) {
        if (p_file.path.parent_path() == folder) return false;
        Apply(p_file);
        Settle(p_file);
        return true;
    });
    const std::filesystem::path journal = StoreFiles::JournalPath(folder);
    if (platform::AtomicFile::InReadOnlyFolder(journal)) {  // the game said once that it saves nothing
        for (const HeldFile& file : _held.Files()) Settle(file);
        _held.Clear();
        _pending = _journaled = false;
        return;
    }
    std::string error;
    if (!_journaled) {
        if (!platform::AtomicFile::Write(journal, _held.JournalText(), error))
            return Wait("The saves of a group cannot be journaled, so none of them is written", error);
        _journaled = true;
    }
    bool allApplied = true;
    for (HeldFile& file : _held.Files()) {
        if (!file.applied && (file.applied = Apply(file))) Settle(file);
        allApplied = allApplied && file.applied;
    }
    if (!allApplied)
        return Wait("Some saves of a group are not written yet; their journal is kept",
                    "the disk refused them");
    if (!RemoveNow(journal)) return Wait("The journal of a written group stays", "cannot delete it");
    _held.Clear();
    _pending = _journaled = false;
    if (std::exchange(_waitReported, false))
        Log::Infof("[DataManager] The saves that waited for room are written");
}

bool StoreWriter::Apply(const HeldFile& p_file) {
    switch (p_file.kind) {
        case HeldFile::E_Kind::Write:
            return WriteNow(p_file);
        case HeldFile::E_Kind::Remove:
            return RemoveNow(p_file.path);
        case HeldFile::E_Kind::Append:
            break;
    }
    // An append whose file is no longer as long as it was then can never land: it is dropped with a
    // log line (the file's own reader then has what the file holds).
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(p_file.path, ec);
    if (ec || size < p_file.offset) {
        Log::Errorf("[DataManager] {} is shorter than its append expects; the append is dropped",
                    p_file.path.filename().string());
        return true;
    }
    std::string error;
    if (platform::AtomicFile::Append(p_file.path, p_file.offset, p_file.text, error)) return true;
    Failed(p_file.path, error);
    return false;
}

bool StoreWriter::WriteNow(const HeldFile& p_file) {
    // The game said once that it saves nothing in a read-only folder.
    if (platform::AtomicFile::InReadOnlyFolder(p_file.path)) return false;
    std::string error;
    if (!platform::AtomicFile::Write(p_file.path, p_file.text, error)) {
        Failed(p_file.path, error);
        return false;
    }
    if (_failing.erase(p_file.path.string()) > 0)
        Log::Infof("[DataManager] {} is saved again", p_file.path.filename().string());
    return true;
}

bool StoreWriter::RemoveNow(const std::filesystem::path& p_path) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return false;
    std::error_code ec;
    std::filesystem::remove(p_path, ec);
    if (ec) Log::Errorf("[DataManager] Cannot delete {}: {}", p_path.filename().string(), ec.message());
    return !ec;
}

void StoreWriter::Settle(const HeldFile& p_file) {
    std::lock_guard lock(_mutex);
    _reports.settled.emplace_back(p_file.path, p_file.save);
}

// Logged once per file until a save of it lands again, and reported to the main thread once too.
void StoreWriter::Failed(const std::filesystem::path& p_path, const std::string& p_error) {
    if (!_failing.insert(p_path.string()).second) return;
    const std::string name = p_path.filename().string();
    Log::Errorf("[DataManager] {} could not be saved ({}); the old file is kept and the game goes on", name,
                p_error);
    {
        std::lock_guard lock(_mutex);
        _reports.failed.emplace_back(name, p_error);
    }
    // A loop asleep with nothing due hears of it now.
    if (_mode == E_Mode::Thread) platform::MainThreadQueue::Shared().Wake();
}

}  // namespace gridlark

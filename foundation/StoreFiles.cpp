#include "foundation/StoreFiles.h"

#include <system_error>
#include <utility>

#include "foundation/HeldFiles.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark {
namespace {

using platform::Log;

struct State {
    int depth = 0;
    HeldFiles group;      // the saves of the open group
    HeldFiles unsettled;  // every save the writer has not landed yet: reads see them
    uint64_t saves = 0;   // the number of the latest save
    StoreWriter* writer = nullptr;
    std::vector<std::pair<std::string, std::string>> failed;  // not collected yet
};

// Never destroyed: a registry torn down by an exit handler still finishes its saves through it.
State& Current() {
    static State& state = *new State;
    return state;
}

// Writes before the call returns, for saves made while no registry lives (tools).
StoreWriter& WriterNow() {
    if (StoreWriter* writer = Current().writer) return *writer;
    static StoreWriter& alone = *new StoreWriter(StoreWriter::E_Mode::Inline);
    return alone;
}

// Takes in what the writer reported: a landed save is read from its file again.
void TakeInReports() {
    State& state = Current();
    StoreWriter::Reports reports = WriterNow().TakeReports();
    for (const auto& [path, save] : reports.settled) {
        if (const HeldFile* file = state.unsettled.Find(path); file && file->save <= save)
            state.unsettled.Erase(path);
    }
    for (auto& failure : reports.failed) state.failed.push_back(std::move(failure));
}

// Hands the save over, or adds it to the open group.
void Hand(const HeldFile& p_file) {
    State& state = Current();
    if (state.depth > 0) {
        state.group.Merge(p_file);
    } else {
        WriterNow().Save(p_file);
    }
    TakeInReports();
}

}  // namespace

StoreFiles::Group::Group() { ++Current().depth; }

StoreFiles::Group::~Group() {
    State& state = Current();
    if (--state.depth > 0 || state.group.Empty()) return;
    WriterNow().SaveGroup(std::exchange(state.group, {}));
    TakeInReports();
}

bool StoreFiles::Write(const std::filesystem::path& p_path, std::string_view p_text) {
    // The game said once that it saves nothing in a read-only folder.
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return false;
    State& state = Current();
    state.unsettled.Hold(p_path, HeldFile::E_Kind::Write, p_text, ++state.saves);
    Hand(*state.unsettled.Find(p_path));
    return true;
}

bool StoreFiles::Append(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return false;
    State& state = Current();
    // It must follow what the file is to become: its waiting save, or else the file on the disk.
    if (const HeldFile* file = state.unsettled.Find(p_path)) {
        if (file->Length() != p_offset) return false;
    } else {
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(p_path, ec);
        if (ec || size < p_offset) return false;
    }
    state.unsettled.HoldAppend(p_path, p_offset, p_tail, ++state.saves);
    Hand({.path = p_path,
          .kind = HeldFile::E_Kind::Append,
          .text = std::string(p_tail),
          .offset = p_offset,
          .save = state.saves});
    return true;
}

void StoreFiles::Remove(const std::filesystem::path& p_path) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return;
    State& state = Current();
    state.unsettled.Hold(p_path, HeldFile::E_Kind::Remove, {}, ++state.saves);
    Hand(*state.unsettled.Find(p_path));
}

bool StoreFiles::Exists(const std::filesystem::path& p_path) {
    if (const HeldFile* file = Current().unsettled.Find(p_path);
        file && file->kind != HeldFile::E_Kind::Append)
        return file->kind == HeldFile::E_Kind::Write;
    std::error_code ec;
    return std::filesystem::exists(p_path, ec);
}

std::optional<std::string> StoreFiles::Read(const std::filesystem::path& p_path) {
    const HeldFile* file = Current().unsettled.Find(p_path);
    if (!file) return platform::AtomicFile::Read(p_path);
    switch (file->kind) {
        case HeldFile::E_Kind::Write:
            return file->text;
        case HeldFile::E_Kind::Remove:
            return std::nullopt;
        case HeldFile::E_Kind::Append:
            break;
    }
    // The writer changes the file only past the append's offset.
    std::optional<std::string> text = platform::AtomicFile::Read(p_path);
    if (text && text->size() >= file->offset) {
        text->resize(file->offset);
        *text += file->text;
    }
    return text;
}

void StoreFiles::Attach(StoreWriter* p_writer) {
    State& state = Current();
    if (state.writer == p_writer) return;
    if (state.writer) Finish();
    state.writer = p_writer;
}

void StoreFiles::Detach(StoreWriter* p_writer) {
    State& state = Current();
    if (state.writer != p_writer) return;
    Finish();
    state.writer = nullptr;
}

bool StoreFiles::Finish(std::chrono::milliseconds p_budget) {
    const bool finished = WriterNow().Finish(p_budget);
    TakeInReports();
    return finished;
}

std::vector<std::pair<std::string, std::string>> StoreFiles::CollectReports() {
    TakeInReports();
    return std::exchange(Current().failed, {});
}

void StoreFiles::Recover(const std::filesystem::path& p_folder) {
    // A start reads the disk as it is: what an earlier start of the registry still held is gone with it.
    Finish();
    State& state = Current();
    if (!state.unsettled.Empty())
        Log::Warningf("[DataManager] {} saves that waited for room are dropped by a new start",
                      state.unsettled.Files().size());
    state.unsettled.Clear();
    const std::filesystem::path journal = JournalPath(p_folder);
    const std::optional<std::string> text = platform::AtomicFile::Read(journal);
    std::optional<HeldFiles> files = text ? HeldFiles::FromJournal(*text, p_folder) : std::nullopt;
    if (text && !files) {
        std::filesystem::path aside = journal;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(journal, aside, ec);
        Log::Errorf("[DataManager] {} is not a whole journal; it is moved aside and no file is changed",
                    journal.filename().string());
    }
    if (files && files->Empty()) {  // a whole journal that names no file has nothing to finish
        std::error_code ec;
        std::filesystem::remove(journal, ec);
    }
    if (!files) files.emplace();  // the writer drops what it still held all the same
    if (!files->Empty())
        Log::Warningf("[DataManager] Finishing the {} saves of a group that a stop interrupted",
                      files->Files().size());
    // Read from the journal meanwhile, as the group's own saves would be.
    for (HeldFile& file : files->Files()) {
        file.save = ++state.saves;
        state.unsettled.Merge(file);
    }
    WriterNow().Recover(std::move(*files));
    TakeInReports();
}

}  // namespace gridlark

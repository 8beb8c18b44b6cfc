#include "foundation/StoreFiles.h"

#include <fmt/format.h>

#include <charconv>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark {
namespace {

using platform::Log;

// The journal's text: a header line, then per file "W <name> <length>\n<text>\n", "R <name>\n" or
// "A <name> <offset> <length>\n<tail>\n", then "end\n". Lengths make it safe for any bytes; the end
// line tells a whole journal from a cut one.
constexpr std::string_view kJournalHeader = "gridlark-journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";

struct HeldFile {
    enum class Kind { Write, Remove, Append };
    std::filesystem::path path;
    Kind kind = Kind::Write;
    std::string text;      // the whole text, or what an append adds
    uint64_t offset = 0;   // an append: the file's length before it
    bool applied = false;  // written to its file since the journal last named it
};

struct State {
    int depth = 0;
    std::vector<HeldFile> held;
    // Saves of a group that have not all landed (no room for the journal, or for a file after it):
    // every later save joins them, so the files never hold part of a group.
    bool pending = false;
    bool journaled = false;  // the journal on the disk names exactly what is held
    bool waitReported = false;
    std::set<std::string> failing;  // files whose last save failed, logged once
};

State& Current() {
    static State state;
    return state;
}

bool Holding() { return Current().depth > 0 || Current().pending; }

HeldFile* FindHeld(const std::filesystem::path& p_path) {
    for (HeldFile& file : Current().held)
        if (file.path == p_path) return &file;
    return nullptr;
}

HeldFile& HeldEntry(const std::filesystem::path& p_path) {
    State& state = Current();
    state.journaled = false;
    HeldFile* file = FindHeld(p_path);
    if (!file) file = &state.held.emplace_back(HeldFile{p_path, HeldFile::Kind::Write, {}, 0, false});
    file->applied = false;
    return *file;
}

void Hold(const std::filesystem::path& p_path, HeldFile::Kind p_kind, std::string_view p_text) {
    HeldFile& file = HeldEntry(p_path);
    file.kind = p_kind;
    file.text.assign(p_text);
}

// The file's held length, or nothing when an append there would not follow what is held.
std::optional<uint64_t> HeldLength(const HeldFile& p_file) {
    switch (p_file.kind) {
        case HeldFile::Kind::Write:
            return p_file.text.size();
        case HeldFile::Kind::Remove:
            return 0;
        case HeldFile::Kind::Append:
            return p_file.offset + p_file.text.size();
    }
    return std::nullopt;
}

bool HoldAppend(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail) {
    if (const HeldFile* held = FindHeld(p_path); held && HeldLength(*held) != p_offset) return false;
    const bool known = FindHeld(p_path) != nullptr;
    HeldFile& file = HeldEntry(p_path);
    if (!known) {
        file.kind = HeldFile::Kind::Append;
        file.offset = p_offset;
    } else if (file.kind == HeldFile::Kind::Remove) {
        file.kind = HeldFile::Kind::Write;
        file.text.clear();
    }
    file.text += p_tail;
    return true;
}

bool WriteNow(const std::filesystem::path& p_path, std::string_view p_text) {
    // The game said once that it saves nothing in a read-only folder.
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return false;
    std::set<std::string>& failing = Current().failing;
    std::string error;
    if (platform::AtomicFile::Write(p_path, p_text, error)) {
        if (failing.erase(p_path.string()) > 0)
            Log::Infof("[DataManager] {} is saved again", p_path.filename().string());
        return true;
    }
    if (failing.insert(p_path.string()).second) {
        Log::Errorf("[DataManager] {} could not be saved ({}); the old file is kept and the game goes on",
                    p_path.filename().string(), error);
    }
    return false;
}

// Silent: a store whose append fails writes its file whole next, and that write's failure is logged.
bool AppendNow(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail) {
    std::string error;
    return platform::AtomicFile::Append(p_path, p_offset, p_tail, error);
}

bool RemoveNow(const std::filesystem::path& p_path) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return false;
    std::error_code ec;
    std::filesystem::remove(p_path, ec);
    if (ec) Log::Errorf("[DataManager] Cannot delete {}: {}", p_path.filename().string(), ec.message());
    return !ec;
}

// An append of a journal whose file is no longer as long as it was then can never land: it is
// dropped with a log line (the file's own reader then has what the file holds).
bool ApplyAppend(const HeldFile& p_file) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(p_file.path, ec);
    if (ec || size < p_file.offset) {
        Log::Errorf("[DataManager] {} is shorter than its journal's append expects; the append is dropped",
                    p_file.path.filename().string());
        return true;
    }
    return AppendNow(p_file.path, p_file.offset, p_file.text);
}

bool Apply(const HeldFile& p_file) {
    switch (p_file.kind) {
        case HeldFile::Kind::Write:
            return WriteNow(p_file.path, p_file.text);
        case HeldFile::Kind::Remove:
            return RemoveNow(p_file.path);
        case HeldFile::Kind::Append:
            return ApplyAppend(p_file);
    }
    return false;
}

std::string JournalText(const std::vector<HeldFile>& p_files) {
    std::string text(kJournalHeader);
    for (const HeldFile& file : p_files) {
        const std::string name = file.path.filename().string();
        switch (file.kind) {
            case HeldFile::Kind::Write:
                text += fmt::format("W {} {}\n", name, file.text.size());
                break;
            case HeldFile::Kind::Remove:
                text += fmt::format("R {}\n", name);
                continue;
            case HeldFile::Kind::Append:
                text += fmt::format("A {} {} {}\n", name, file.offset, file.text.size());
                break;
        }
        text += file.text;
        text += '\n';
    }
    text += kJournalEnd;
    return text;
}

// A name the journal may hold: a plain file of the folder, never a path out of it.
bool IsPlainName(std::string_view p_name) {
    return !p_name.empty() && p_name != "." && p_name != ".." && p_name.find('/') == std::string_view::npos &&
           p_name.find('\0') == std::string_view::npos;
}

// The number that ends p_line after its last space; p_line keeps what comes before that space.
std::optional<uint64_t> TakeLastNumber(std::string_view& io_line) {
    const size_t space = io_line.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view digits = io_line.substr(space + 1);
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    io_line = io_line.substr(0, space);
    return value;
}

// The files of a journal's text, or nothing when it is not a whole journal.
std::optional<std::vector<HeldFile>> ParseJournal(std::string_view p_text,
                                                  const std::filesystem::path& p_folder) {
    if (!p_text.starts_with(kJournalHeader)) return std::nullopt;
    p_text.remove_prefix(kJournalHeader.size());
    std::vector<HeldFile> files;
    while (p_text != kJournalEnd) {
        const size_t lineEnd = p_text.find('\n');
        if (lineEnd == std::string_view::npos || lineEnd < 2 || p_text[1] != ' ') return std::nullopt;
        const char kind = p_text[0];
        std::string_view line = p_text.substr(2, lineEnd - 2);
        p_text.remove_prefix(lineEnd + 1);
        if (kind == 'R' && IsPlainName(line)) {
            files.push_back({p_folder / std::string(line), HeldFile::Kind::Remove, {}, 0, false});
            continue;
        }
        if (kind != 'W' && kind != 'A') return std::nullopt;
        const std::optional<uint64_t> length = TakeLastNumber(line);
        const std::optional<uint64_t> offset = kind == 'A' ? TakeLastNumber(line) : uint64_t{0};
        if (!length || !offset || !IsPlainName(line) || *length >= p_text.size() || p_text[*length] != '\n')
            return std::nullopt;
        files.push_back({p_folder / std::string(line),
                         kind == 'A' ? HeldFile::Kind::Append : HeldFile::Kind::Write,
                         std::string(p_text.substr(0, *length)), *offset, false});
        p_text.remove_prefix(*length + 1);
    }
    return files;
}

// Saves of another folder than the first held one are not journaled: they are written at once.
void WriteElsewhere(std::vector<HeldFile>& io_held) {
    const std::filesystem::path folder = io_held.front().path.parent_path();
    std::erase_if(io_held, [&](const HeldFile& p_file) {
        if (p_file.path.parent_path() == folder) return false;
        Apply(p_file);
        return true;
    });
}

void Wait(State& io_state, std::string_view p_what, const std::string& p_error) {
    io_state.pending = true;
    if (std::exchange(io_state.waitReported, true)) return;
    Log::Errorf(
        "[DataManager] {} ({}); the game goes on with them in memory and tries again at the next save",
        p_what, p_error);
}

// Lands what is held: the journal first, then the files, and the journal goes only once every file it
// names is written. Without room for the journal no file changes; either way, what cannot land yet
// stays held and the next save tries again.
void Commit() {
    State& state = Current();
    if (state.held.empty()) {
        state.pending = false;
        return;
    }
    WriteElsewhere(state.held);
    const std::filesystem::path journal = StoreFiles::JournalPath(state.held.front().path.parent_path());
    if (platform::AtomicFile::InReadOnlyFolder(journal)) {  // the game said once that it saves nothing
        state.held.clear();
        state.pending = state.journaled = false;
        return;
    }
    std::string error;
    if (!state.journaled) {
        if (!platform::AtomicFile::Write(journal, JournalText(state.held), error))
            return Wait(state, "The saves of a group cannot be journaled, so none of them is written", error);
        state.journaled = true;
    }
    bool allApplied = true;
    for (HeldFile& file : state.held) {
        if (!file.applied) file.applied = Apply(file);
        allApplied = allApplied && file.applied;
    }
    if (!allApplied)
        return Wait(state, "Some saves of a group are not written yet; their journal is kept",
                    "the disk refused them");
    if (!RemoveNow(journal)) return Wait(state, "The journal of a written group stays", "cannot delete it");
    state.held.clear();
    state.pending = state.journaled = false;
    if (std::exchange(state.waitReported, false))
        Log::Infof("[DataManager] The saves that waited for room are written");
}

}  // namespace

StoreFiles::Group::Group() { ++Current().depth; }

StoreFiles::Group::~Group() {
    if (--Current().depth > 0) return;
    Commit();
}

bool StoreFiles::Write(const std::filesystem::path& p_path, std::string_view p_text) {
    if (!Holding()) return WriteNow(p_path, p_text);
    Hold(p_path, HeldFile::Kind::Write, p_text);
    if (Current().depth == 0) Commit();
    return true;
}

bool StoreFiles::Append(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail) {
    if (!Holding()) return AppendNow(p_path, p_offset, p_tail);
    if (!HoldAppend(p_path, p_offset, p_tail)) return false;
    if (Current().depth == 0) Commit();
    return true;
}

void StoreFiles::Remove(const std::filesystem::path& p_path) {
    if (!Holding()) {
        RemoveNow(p_path);
        return;
    }
    Hold(p_path, HeldFile::Kind::Remove, {});
    if (Current().depth == 0) Commit();
}

bool StoreFiles::Exists(const std::filesystem::path& p_path) {
    if (const HeldFile* file = FindHeld(p_path); file && file->kind != HeldFile::Kind::Append)
        return file->kind == HeldFile::Kind::Write;
    std::error_code ec;
    return std::filesystem::exists(p_path, ec);
}

std::optional<std::string> StoreFiles::Read(const std::filesystem::path& p_path) {
    const HeldFile* file = FindHeld(p_path);
    if (!file) return platform::AtomicFile::Read(p_path);
    switch (file->kind) {
        case HeldFile::Kind::Write:
            return file->text;
        case HeldFile::Kind::Remove:
            return std::nullopt;
        case HeldFile::Kind::Append:
            break;
    }
    std::optional<std::string> text = platform::AtomicFile::Read(p_path);
    if (text && text->size() >= file->offset) {
        text->resize(file->offset);
        *text += file->text;
    }
    return text;
}

void StoreFiles::Recover(const std::filesystem::path& p_folder) {
    // A start reads the disk as it is: what an earlier start of the registry still held is gone with it.
    State& state = Current();
    if (!state.held.empty())
        Log::Warningf("[DataManager] {} saves that waited for room are dropped by a new start",
                      state.held.size());
    state.held.clear();
    state.pending = state.journaled = state.waitReported = false;
    const std::filesystem::path journal = JournalPath(p_folder);
    const std::optional<std::string> text = platform::AtomicFile::Read(journal);
    if (!text) return;
    std::optional<std::vector<HeldFile>> files = ParseJournal(*text, p_folder);
    if (!files) {
        std::filesystem::path aside = journal;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(journal, aside, ec);
        Log::Errorf("[DataManager] {} is not a whole journal; it is moved aside and no file is changed",
                    journal.filename().string());
        return;
    }
    Log::Warningf("[DataManager] Finishing the {} saves of a group that a stop interrupted", files->size());
    // Held as the group's own saves: what cannot be written now is read from the journal meanwhile.
    for (HeldFile& file : *files) {
        if (file.kind == HeldFile::Kind::Append) {
            if (!HoldAppend(file.path, file.offset, file.text)) continue;
        } else {
            Hold(file.path, file.kind, file.text);
        }
    }
    state.journaled = !state.held.empty();
    state.pending = true;
    Commit();
}

}  // namespace gridlark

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

// The journal's text: a header line, then per file "W <name> <length>\n<text>\n" or "R <name>\n", then
// "end\n". Lengths make it safe for any bytes; the end line tells a whole journal from a cut one.
constexpr std::string_view kJournalHeader = "gridlark-journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";

struct HeldFile {
    std::filesystem::path path;
    std::optional<std::string> text;  // nothing: removed
};

struct State {
    int depth = 0;
    std::vector<HeldFile> held;
    std::set<std::string> failing;  // files whose last save failed, logged once
};

State& Current() {
    static State state;
    return state;
}

HeldFile* FindHeld(const std::filesystem::path& p_path) {
    for (HeldFile& file : Current().held)
        if (file.path == p_path) return &file;
    return nullptr;
}

void Hold(const std::filesystem::path& p_path, std::optional<std::string> p_text) {
    if (HeldFile* file = FindHeld(p_path)) {
        file->text = std::move(p_text);
    } else {
        Current().held.push_back({p_path, std::move(p_text)});
    }
}

void WriteNow(const std::filesystem::path& p_path, std::string_view p_text) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return;  // the game said once that it saves nothing
    std::set<std::string>& failing = Current().failing;
    std::string error;
    if (platform::AtomicFile::Write(p_path, p_text, error)) {
        if (failing.erase(p_path.string()) > 0)
            Log::Infof("[DataManager] {} is saved again", p_path.filename().string());
        return;
    }
    if (failing.insert(p_path.string()).second) {
        Log::Errorf("[DataManager] {} could not be saved ({}); the old file is kept and the game goes on",
                    p_path.filename().string(), error);
    }
}

void RemoveNow(const std::filesystem::path& p_path) {
    if (platform::AtomicFile::InReadOnlyFolder(p_path)) return;
    std::error_code ec;
    std::filesystem::remove(p_path, ec);
    if (ec) Log::Errorf("[DataManager] Cannot delete {}: {}", p_path.filename().string(), ec.message());
}

void Apply(const HeldFile& p_file) {
    if (p_file.text) {
        WriteNow(p_file.path, *p_file.text);
    } else {
        RemoveNow(p_file.path);
    }
}

std::string JournalText(const std::vector<HeldFile>& p_files) {
    std::string text(kJournalHeader);
    for (const HeldFile& file : p_files) {
        const std::string name = file.path.filename().string();
        if (file.text) {
            text += fmt::format("W {} {}\n", name, file.text->size());
            text += *file.text;
            text += '\n';
        } else {
            text += fmt::format("R {}\n", name);
        }
    }
    text += kJournalEnd;
    return text;
}

// A name the journal may hold: a plain file of the folder, never a path out of it.
bool IsPlainName(std::string_view p_name) {
    return !p_name.empty() && p_name != "." && p_name != ".." && p_name.find('/') == std::string_view::npos &&
           p_name.find('\0') == std::string_view::npos;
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
            files.push_back({p_folder / std::string(line), std::nullopt});
            continue;
        }
        const size_t space = line.rfind(' ');
        if (kind != 'W' || space == std::string_view::npos) return std::nullopt;
        const std::string_view name = line.substr(0, space), lengthText = line.substr(space + 1);
        size_t length = 0;
        const auto [end, ec] =
            std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
        if (ec != std::errc() || end != lengthText.data() + lengthText.size() || !IsPlainName(name) ||
            length >= p_text.size() || p_text[length] != '\n')
            return std::nullopt;
        files.push_back({p_folder / std::string(name), std::string(p_text.substr(0, length))});
        p_text.remove_prefix(length + 1);
    }
    return files;
}

void Commit(std::vector<HeldFile> p_files) {
    if (p_files.empty()) return;
    const std::filesystem::path folder = p_files.front().path.parent_path();
    const std::filesystem::path journal = StoreFiles::JournalPath(folder);
    if (platform::AtomicFile::InReadOnlyFolder(journal)) return;
    std::vector<HeldFile> elsewhere;
    std::erase_if(p_files, [&](HeldFile& p_file) {
        if (p_file.path.parent_path() == folder) return false;
        elsewhere.push_back(std::move(p_file));
        return true;
    });
    for (const HeldFile& file : elsewhere) Apply(file);
    std::string error;
    const bool journaled = platform::AtomicFile::Write(journal, JournalText(p_files), error);
    if (!journaled)
        Log::Errorf("[DataManager] The saves of a group go out one by one, without their journal: {}", error);
    for (const HeldFile& file : p_files) Apply(file);
    if (journaled) RemoveNow(journal);
}

}  // namespace

StoreFiles::Group::Group() { ++Current().depth; }

StoreFiles::Group::~Group() {
    State& state = Current();
    if (--state.depth > 0) return;
    Commit(std::exchange(state.held, {}));
}

void StoreFiles::Write(const std::filesystem::path& p_path, std::string_view p_text) {
    if (Current().depth > 0) {
        Hold(p_path, std::string(p_text));
    } else {
        WriteNow(p_path, p_text);
    }
}

void StoreFiles::Remove(const std::filesystem::path& p_path) {
    if (Current().depth > 0) {
        Hold(p_path, std::nullopt);
    } else {
        RemoveNow(p_path);
    }
}

bool StoreFiles::Exists(const std::filesystem::path& p_path) {
    if (const HeldFile* file = FindHeld(p_path)) return file->text.has_value();
    std::error_code ec;
    return std::filesystem::exists(p_path, ec);
}

std::optional<std::string> StoreFiles::Read(const std::filesystem::path& p_path) {
    if (const HeldFile* file = FindHeld(p_path)) return file->text;
    return platform::AtomicFile::Read(p_path);
}

void StoreFiles::Recover(const std::filesystem::path& p_folder) {
    const std::filesystem::path journal = JournalPath(p_folder);
    const std::optional<std::string> text = platform::AtomicFile::Read(journal);
    if (!text) return;
    const std::optional<std::vector<HeldFile>> files = ParseJournal(*text, p_folder);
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
    for (const HeldFile& file : *files) Apply(file);
    RemoveNow(journal);
}

}  // namespace gridlark

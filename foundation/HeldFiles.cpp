/*
 * Keeps one pending change per path and folds later saves into it, then turns the list into
 * journal text and back. Hold overwrites an entry, while HoldAppend extends one only if the offset
 * equals the length the entry will produce; both go through Entry, which creates or refreshes it.
 * Reading a journal rebuilds the list through the same two methods, with save number 0. Text that
 * breaks the format yields no list at all, not a partial one.
 */
#include "foundation/HeldFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace gridlark {
namespace {

// FromJournal compares this line exactly, number included, so changing it makes existing journals
// unreadable.
constexpr std::string_view kJournalHeader = "gridlark-journal 1\n";
constexpr std::string_view kJournalEnd = "end\n";

// A name the journal may hold: a plain file of the folder, never a path out of it.
bool IsPlainName(std::string_view p_name) {
    return !p_name.empty() && p_name != "." && p_name != ".." && p_name.find('/') == std::string_view::npos &&
           p_name.find('\0') == std::string_view::npos;
}

// The number that ends p_line after its last space; p_line keeps what comes before that space.
std::optional<uint64_t> TakeLastNumber(std::string_view& io_line) {
    // Numbers are taken from the end so that a name may contain spaces: "my file 12 5" yields 5,
    // then 12, and leaves "my file".
    const size_t space = io_line.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view digits = io_line.substr(space + 1);
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must be used up completely, so "12x", an empty number and one too large for 64
    // bits all fail, and io_line is then left as it was.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    io_line = io_line.substr(0, space);
    return value;
}

}  // namespace

std::optional<uint64_t> HeldFile::Length() const {
    switch (kind) {
        case E_Kind::Write:
            return text.size();
        case E_Kind::Remove:
            return 0;
        case E_Kind::Append:
            // An append of 20 bytes at offset 100 gives 120, the only offset at which the next
            // append is accepted.
            return offset + text.size();
    }
    return std::nullopt;
}

HeldFile* HeldFiles::Find(const std::filesystem::path& p_path) {
    // Paths are compared as written, so two spellings of one file would get two entries. The
    // returned pointer goes stale once an entry is added or erased.
    for (HeldFile& file : _files)
        if (file.path == p_path) return &file;
    return nullptr;
}

const HeldFile* HeldFiles::Find(const std::filesystem::path& p_path) const {
    return const_cast<HeldFiles*>(this)->Find(p_path);
}

HeldFile& HeldFiles::Entry(const std::filesystem::path& p_path, uint64_t p_save) {
    HeldFile* file = Find(p_path);
    if (!file) file = &_files.emplace_back(HeldFile{.path = p_path});
    // The caller is about to change the content, so an earlier write to the file no longer counts.
    file->applied = false;
    // The maximum keeps the number from going back when an older save is merged in.
    file->save = std::max(file->save, p_save);
    return *file;
}

void HeldFiles::Hold(const std::filesystem::path& p_path, HeldFile::E_Kind p_kind, std::string_view p_text,
                     uint64_t p_save) {
    HeldFile& file = Entry(p_path, p_save);
    file.kind = p_kind;
    file.text.assign(p_text);
}

bool HeldFiles::HoldAppend(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail,
                           uint64_t p_save) {
    const HeldFile* held = Find(p_path);
    // Tested before Entry, so a refused append leaves the entry untouched. A held text of 50 bytes
    // accepts offset 50 and refuses 40 or 60.
    if (held && held->Length() != p_offset) return false;
    // Noted now because Entry creates the missing entry, after which a new file and a held one
    // look alike.
    const bool known = held != nullptr;
    HeldFile& file = Entry(p_path, p_save);
    if (!known) {
        file.kind = HeldFile::E_Kind::Append;
        // Set by the first append only; later tails grow the text and the offset keeps marking
        // where the first began.
        file.offset = p_offset;
    } else if (file.kind == HeldFile::E_Kind::Remove) {
        // The length check let only offset 0 through here, so the tail is the file's whole new
        // text.
        file.kind = HeldFile::E_Kind::Write;
        file.text.clear();
    }
    file.text += p_tail;
    return true;
}

bool HeldFiles::Merge(const HeldFile& p_file) {
    if (p_file.kind == HeldFile::E_Kind::Append)
        return HoldAppend(p_file.path, p_file.offset, p_file.text, p_file.save);
    Hold(p_file.path, p_file.kind, p_file.text, p_file.save);
    return true;
}

void HeldFiles::Erase(const std::filesystem::path& p_path) {
    std::erase_if(_files, [&](const HeldFile& p_file) { return p_file.path == p_path; });
}

std::string HeldFiles::JournalText() const {
    std::string text(kJournalHeader);
    for (const HeldFile& file : _files) {
        // Only the file name is stored; FromJournal puts the folder back.
        const std::string name = file.path.filename().string();
        switch (file.kind) {
            case HeldFile::E_Kind::Write:
                text += fmt::format("W {} {}\n", name, file.text.size());
                break;
            case HeldFile::E_Kind::Remove:
                text += fmt::format("R {}\n", name);
                // A removal has no text block, so it skips the text and newline added below.
                continue;
            case HeldFile::E_Kind::Append:
                text += fmt::format("A {} {} {}\n", name, file.offset, file.text.size());
                break;
        }
        text += file.text;
        text += '\n';
    }
    text += kJournalEnd;
    return text;
}

std::optional<HeldFiles> HeldFiles::FromJournal(std::string_view p_text,
                                                const std::filesystem::path& p_folder) {
    if (!p_text.starts_with(kJournalHeader)) return std::nullopt;
    p_text.remove_prefix(kJournalHeader.size());
    HeldFiles files;
    // Only an exact end line finishes the loop. Text cut before it, or bytes following it, fail
    // the checks below.
    while (p_text != kJournalEnd) {
        const size_t lineEnd = p_text.find('\n');
        // The length test comes first: it keeps the index valid and stops lineEnd - 2 from
        // wrapping below zero.
        if (lineEnd == std::string_view::npos || lineEnd < 2 || p_text[1] != ' ') return std::nullopt;
        const char kind = p_text[0];
        std::string_view line = p_text.substr(2, lineEnd - 2);
        p_text.remove_prefix(lineEnd + 1);
        if (kind == 'R' && IsPlainName(line)) {
            files.Hold(p_folder / std::string(line), HeldFile::E_Kind::Remove, {}, 0);
            continue;
        }
        // A removal with an unacceptable name also lands here and rejects the whole journal.
        if (kind != 'W' && kind != 'A') return std::nullopt;
        const std::optional<uint64_t> length = TakeLastNumber(line);
        // The length stands last on the line, so it must be taken before the offset. A whole text
        // has no offset, and the 0 only lets it pass the shared check.
        const std::optional<uint64_t> offset = kind == 'A' ? TakeLastNumber(line) : uint64_t{0};
        // The length is compared with what remains before it is used as an index, and the newline
        // after the text confirms that it was right.
        if (!length || !offset || !IsPlainName(line) || *length >= p_text.size() || p_text[*length] != '\n')
            return std::nullopt;
        const std::filesystem::path path = p_folder / std::string(line);
        const std::string_view text = p_text.substr(0, *length);
        if (kind == 'A') {
            files.HoldAppend(path, *offset, text,
                             0);  // one that does not follow its file's entry is left out
        } else {
            files.Hold(path, HeldFile::E_Kind::Write, text, 0);
        }
        p_text.remove_prefix(*length + 1);
    }
    return files;
}

}  // namespace gridlark

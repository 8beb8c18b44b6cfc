#pragma once
// Saves of the store files that have not landed yet, one entry per file: a later save of a file replaces
// its entry or extends it, so that an entry always holds what its file is to become. The store files
// keep them for reads and for a group's end; the writer keeps them while they wait for room. The journal
// of a group is their text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridlark {

struct HeldFile {
    enum class E_Kind { Write, Remove, Append };
    std::filesystem::path path;
    E_Kind kind = E_Kind::Write;
    std::string text;      // the whole text, or what an append adds
    uint64_t offset = 0;   // an append: the file's length before it
    uint64_t save = 0;     // the number of the latest save merged in
    bool applied = false;  // written to its file since the journal last named it

    // The length the file is to have; nothing when no append there could follow it.
    std::optional<uint64_t> Length() const;
};

class HeldFiles {
  public:
    HeldFile* Find(const std::filesystem::path& p_path);
    const HeldFile* Find(const std::filesystem::path& p_path) const;
    // Replaces the file's entry with a whole text or a removal.
    void Hold(const std::filesystem::path& p_path, HeldFile::E_Kind p_kind, std::string_view p_text,
              uint64_t p_save);
    // Adds an append to the file's entry; false (nothing held) when the entry is not p_offset long.
    bool HoldAppend(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail,
                    uint64_t p_save);
    // Merges another list's entry in, as the save that made it; false as HoldAppend.
    bool Merge(const HeldFile& p_file);

    std::vector<HeldFile>& Files() { return _files; }
    const std::vector<HeldFile>& Files() const { return _files; }
    bool Empty() const { return _files.empty(); }
    void Clear() { _files.clear(); }
    void Erase(const std::filesystem::path& p_path);

    // The journal's text: a header line, then per file "W <name> <length>\n<text>\n", "R <name>\n" or
    // "A <name> <offset> <length>\n<tail>\n", then "end\n". Lengths make it safe for any bytes; the end
    // line tells a whole journal from a cut one.
    std::string JournalText() const;
    // The files a journal of the folder names; nothing when it is not a whole journal.
    static std::optional<HeldFiles> FromJournal(std::string_view p_text,
                                                const std::filesystem::path& p_folder);

  private:
    HeldFile& Entry(const std::filesystem::path& p_path, uint64_t p_save);

    std::vector<HeldFile> _files;
};

}  // namespace gridlark

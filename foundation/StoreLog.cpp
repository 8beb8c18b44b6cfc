/*
 * Keeps a store's data as a header line followed by one record per line, reading and writing
 * through StoreFiles so that saves still waiting are seen. Read walks the lines and returns the
 * records with the length they fill; the store hands that length to Append, and each Append or
 * Rewrite returns the next one. Line and Record undo each other, so a file must be read in the
 * encryption mode it was written in.
 */
#include "foundation/StoreLog.h"

#include <exception>
#include <system_error>

#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/IDataContainer.h"
#include "foundation/StoreFiles.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

using platform::Log;

constexpr std::string_view kHeader = "gridlark-log 1\n";

bool Encrypted() { return DataManager::EncryptType == DataManager::E_EncryptType::Encrypt; }

std::filesystem::path PathOf(const IDataContainer& p_store) {
    return DataManager::StoreFilePath(p_store.FileName());
}

// The record's line: its JSON text (which never holds a line break), or its encryption.
std::string Line(std::string_view p_json) {
    // The line break goes on after the encryption, so records can be split before any of them is
    // decrypted.
    std::string line = Encrypted() ? EncryptionUtility::EncryptString(p_json) : std::string(p_json);
    line += '\n';
    return line;
}

// The JSON text of a line; nothing when it cannot be opened.
std::optional<std::string> Record(std::string_view p_line) {
    if (!Encrypted()) return std::string(p_line);
    try {
        return EncryptionUtility::DecryptString(p_line);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void MoveAside(const std::filesystem::path& p_path) {
    std::filesystem::path aside = p_path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(p_path, aside, ec);
    Log::Errorf(
        "[DataManager] {} could not be read (its first record cannot be opened); the store keeps "
        "its values and the file moved to {}",
        p_path.filename().string(), ec ? "nowhere: " + ec.message() : aside.filename().string());
}

}  // namespace

std::optional<StoreLog::Contents> StoreLog::Read(const IDataContainer& p_store) {
    const std::filesystem::path path = PathOf(p_store);
    const std::optional<std::string> text = StoreFiles::Read(path);
    if (!text || !text->starts_with(kHeader)) return std::nullopt;
    Contents contents;
    contents.length = kHeader.size();
    std::string_view rest = std::string_view(*text).substr(kHeader.size());
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::optional<std::string> record =
            end == std::string_view::npos ? std::nullopt : Record(rest.substr(0, end));
        // A missing line break or a failed decryption ends the walk, and later lines are left out
        // too, since their changes build on this record.
        if (!record) {
            contents.cut = true;
            break;
        }
        contents.records.push_back(std::move(*record));
        // The 1 is the line break: after the 15-byte header, the record {} brings the length to
        // 18. A cut piece behind it leaves 18, where the next append starts.
        contents.length += end + 1;
        rest.remove_prefix(end + 1);
    }
    // A file with the header alone ends here too.
    if (contents.records.empty()) {
        MoveAside(path);
        return Contents{};
    }
    return contents;
}

std::optional<uint64_t> StoreLog::Rewrite(const IDataContainer& p_store, std::string_view p_json) {
    std::string text(kHeader);
    text += Line(p_json);
    if (!StoreFiles::Write(PathOf(p_store), text)) return std::nullopt;
    return text.size();
}

std::optional<uint64_t> StoreLog::Append(const IDataContainer& p_store, uint64_t p_length,
                                         std::string_view p_json) {
    const std::string line = Line(p_json);
    if (!StoreFiles::Append(PathOf(p_store), p_length, line)) return std::nullopt;
    // Counts the line as stored, encryption and line break included, because the next append's
    // offset is in file bytes.
    return p_length + line.size();
}

}  // namespace gridlark

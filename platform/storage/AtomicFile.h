#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
// folder and is then renamed over the old file, so a crash at any moment leaves either the old file or
// the new one, never a torn one. Files are readable by their owner only: data files hold account tokens.
//
// A write flushes the temporary file's data to the disk (fdatasync) before the rename, so a power cut
// also leaves the old file or the new one: phones use file systems that, unlike ext4, may commit a
// rename before the data of the file it brings in.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gridlark::platform {

class AtomicFile {
  public:
    // False, with a log line, when the file could not be written; the old file is then unchanged.
    static bool Write(const std::filesystem::path& p_path, std::string_view p_contents);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);
    // The temporary file a write of p_path uses.
    static std::filesystem::path TempPathFor(const std::filesystem::path& p_path);

    // Runs after the temporary file is complete, just before the rename; returning
    // false stops the write there, as a crash at that moment would (tests).
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& p_temp)>;
    static void SetBeforeRenameHook(BeforeRenameHook p_hook);
};

}  // namespace gridlark::platform

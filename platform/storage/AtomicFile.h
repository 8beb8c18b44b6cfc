#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the same
// folder and is then renamed over the old file, so a crash at any moment leaves either the old file or
// the new one, never a torn one. Files are readable by their owner only: data files hold account tokens.
//
// A write flushes the temporary file's data to the disk (fdatasync) before the rename, so a power cut
// also leaves the old file or the new one: phones use file systems that, unlike ext4, may commit a
// rename before the data of the file it brings in.
//
// Each write has a temporary file of its own ("<file>.<pid>-<n>.tmp"), so two writers of one file
// never truncate each other's temporary file; a write that dies leaves that file behind, and
// RemoveLeftovers sweeps them.
//
// A write never goes through a symbolic link: the temporary file is created exclusively, and a link
// found at the file's name is kept aside as "<name>.link" (OwnFile.h) and replaced by the file.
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
    // The same without the log line: the reason is handed back (for a caller that logs a failure once).
    static bool Write(const std::filesystem::path& p_path, std::string_view p_contents, std::string& o_error);
    // Makes the file its first p_offset bytes followed by p_tail, in place, and flushes it (fdatasync):
    // an append that writes about the tail's bytes, not the whole file. A stop in the middle leaves
    // those first bytes whole and part of the tail after them, so the reader of an appended file must
    // tell a cut last record by its framing. False, with the reason, when the file is missing, shorter
    // than p_offset, or the tail cannot be written; the file is then cut back to p_offset.
    static bool Append(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail,
                       std::string& o_error);
    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);
    // A fresh temporary file name for a write of p_path, beside it.
    static std::filesystem::path TempPathFor(const std::filesystem::path& p_path);
    // Whether the name is one of a write's temporary files.
    static bool IsTempFile(const std::filesystem::path& p_path);
    // Removes the temporary files of dead writes in the folder and its subfolders, with a log line for
    // each; only the one process that owns the folder may call it. Returns how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& p_folder);

    // A data folder that takes no files: every write into it is refused at once, without a log line
    // (the game says once that it runs without saving), and its files stay as they are.
    static void SetReadOnlyFolder(const std::filesystem::path& p_folder);
    static bool InReadOnlyFolder(const std::filesystem::path& p_path);

    // Runs after the temporary file is complete, just before the rename; returning
    // false stops the write there, as a crash at that moment would (tests).
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& p_temp)>;
    static void SetBeforeRenameHook(BeforeRenameHook p_hook);
    // A stand-in for a nearly full disk (tests): while set, a write or an append that needs more than
    // the bytes left fails as on a full disk ("No space left on device"); a file replaced or cut back
    // gives its bytes back. Nothing: the disk's own space.
    static void SetFreeSpace(std::optional<uint64_t> p_bytes);
};

}  // namespace gridlark::platform

#pragma once
// The two child processes of the crash test. Both run the game's own stores as the game builds them,
// headless, on one data folder that they own through its lock, as a game process would.
//
// The player plays and saves in a loop (moves and wins, boosters, settings switches, queued requests)
// and reports on a pipe what each step has confirmed saved: "begin", then "file <name> <hash>" for each
// store file the step changed and "queued <hash>" for a request it queued, then "end"; it reports a
// save once the game's store writer has landed it, and the kill may come while the writer writes. The
// checker is the next start: it loads every store and prints what it found ("file", "queued", "wins",
// "unreadable <log line>").
#include <cstdint>
#include <filesystem>

namespace gridlark::crashtest {

// Exit status of a child that found its data folder owned by another process.
inline constexpr int kFolderInUse = 3;

int RunPlayer(const std::filesystem::path& p_folder, uint64_t p_seed, int p_reportFd);
int RunChecker(const std::filesystem::path& p_folder);

}  // namespace gridlark::crashtest

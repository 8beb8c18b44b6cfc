#include "CrashChild.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/SettingsSO.h"
#include "foundation/StoreFiles.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Paths.h"
#include "services/ApiManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "services/WssRequest.h"

namespace gridlark::crashtest {
namespace {

using platform::Log;

uint64_t HashOf(const std::string& p_text) { return std::hash<std::string>{}(p_text); }

// The store files of the folder and the hashes of their texts (temporary files left out).
std::map<std::string, uint64_t> StoreFileHashes(const std::filesystem::path& p_folder) {
    std::map<std::string, uint64_t> hashes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder / "Data", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".zqgl")) continue;
        if (auto text = platform::AtomicFile::Read(entry.path())) hashes[name] = HashOf(*text);
    }
    return hashes;
}

// What the player reports as saved is on the disk: it waits for the store writer first. The budget is
// a test machine's, whose disk may be slow under load; running out of it is logged.
void Landed() { StoreFiles::Finish(std::chrono::seconds(20)); }

// The game as a fresh start builds it on the folder: its lock, the stores, the registry's start.
class Game {
  public:
    explicit Game(const std::filesystem::path& p_folder) {
        ::setenv("GRIDLARK_DATA_DIR", p_folder.c_str(), 1);
        std::string error;
        _lock = platform::DataFolderLock::Acquire(platform::Paths::PersistentDataFolder(), error);
        if (!_lock) return;
        _engine = std::make_unique<platform::Engine>(std::make_unique<platform::ManualClock>());
        BuildDataRegistry(E_GameEnvironment::Production);
        _engine->Frame();
    }
    bool Owned() const { return _lock != nullptr; }

  private:
    std::unique_ptr<platform::DataFolderLock> _lock;
    std::unique_ptr<platform::Engine> _engine;
};

class Player {
  public:
    Player(const std::filesystem::path& p_folder, uint64_t p_seed, int p_fd) : _folder(p_folder), _fd(p_fd) {
        _random.seed(p_seed);
    }

    // The start is a step of its own: loading may save stores again.
    void Started() {
        _reportedRequests = DataManager::OfflineRequestsQueue()->requestList.size();
        Landed();
        ReportChangedFiles();
        Report("end");
    }

    void Step() {
        Report("begin");
        switch (std::uniform_int_distribution<int>(0, 5)(_random)) {
            case 0:
                DataManager::UserInventory()->ModifyCoinsValue(1, false);
                break;
            case 1:
                Booster();
                break;
            case 2:
                DataManager::Settings()->SwitchSkins();
                break;
            case 3:
                QueueRequest();
                break;
            case 4:
                DataManager::GameData()->SaveCurrentGame();
                break;
            default:
                for (int i = 0; i < 4; ++i) Move();
                break;
        }
        Landed();
        ReportChangedFiles();
        Report("end");
    }
    void Report(const std::string& p_line) {
        const std::string line = p_line + "\n";
        if (::write(_fd, line.data(), line.size()) < 0) std::exit(1);
    }

  private:
    void ReportChangedFiles() {
        for (const auto& [name, hash] : StoreFileHashes(_folder)) {
            auto [it, added] = _hashes.emplace(name, hash);
            if (!added && it->second == hash) continue;
            it->second = hash;
            Report(fmt::format("file {} {}", name, hash));
        }
    }
    void Booster() {
        UserInventorySO& inventory = *DataManager::UserInventory();
        if (inventory.Hints() > 0 && _random() % 2 == 0) {
            inventory.ConsumeHint();  // queues its report too
            ReportQueued();
        } else {
            inventory.ModifyHintsValue(1, false);
        }
    }
    void QueueRequest() {
        ApiManager::SendRequest(
            WssRequest(E_WssEndPoint::user_reload, std::nullopt));  // no hub: it waits queued
        ReportQueued();
    }
    // Reports the requests queued since the last report.
    void ReportQueued() {
        Landed();
        const auto& queue = DataManager::OfflineRequestsQueue()->requestList;
        for (; _reportedRequests < queue.size(); ++_reportedRequests)
            Report(fmt::format("queued {}", HashOf(queue[_reportedRequests].requestMessage)));
    }
    // Enters the correct number into the next open square; a solved board is a win, a new one follows.
    void Move() {
        SudokuGameSO& game = *DataManager::GameData();
        if (game.GameDifficulty() == E_SudokuDifficulty::none || game.IsBoardSolved()) {
            game.CreateNewSudokuBoard(E_SudokuDifficulty::easy);
            return;
        }
        const auto size = game.BoardGridSize();
        for (int32_t y = 0; y < size.y; ++y) {
            for (int32_t x = 0; x < size.x; ++x) {
                const SudokuSquareData* square = game.SquareByPos(x, y);
                if (!square || square->IsInputCorrect()) continue;
                game.SetSelectedSquare(x, y);
                game.SetNumberToSquare(square->correctNumber);
                if (game.IsBoardSolved()) {
                    Landed();
                    Report("win");
                }
                return;
            }
        }
    }
    std::filesystem::path _folder;
    std::mt19937_64 _random;
    int _fd;
    std::map<std::string, uint64_t> _hashes;
    size_t _reportedRequests = 0;
};

}  // namespace

int RunPlayer(const std::filesystem::path& p_folder, uint64_t p_seed, int p_reportFd) {
    Log::SetConsoleEnabled(false);
    Player player(p_folder, p_seed, p_reportFd);
    player.Report("begin");
    Game game(p_folder);
    if (!game.Owned()) return kFolderInUse;
    player.Started();
    while (true) player.Step();
}

int RunChecker(const std::filesystem::path& p_folder) {
    // What the killed player left, before the start sweeps, finishes or rewrites anything.
    const std::map<std::string, uint64_t> before = StoreFileHashes(p_folder);
    Log::SetConsoleEnabled(false);
    std::vector<std::string> unreadable;
    Log::AddSink(
        [&](platform::LogLevel, std::string_view p_line) {
            if (p_line.find("could not be read") != std::string_view::npos ||
                p_line.find("could not be loaded") != std::string_view::npos ||
                p_line.find("not a whole journal") != std::string_view::npos)
                unreadable.emplace_back(p_line);
        },
        platform::LogLevel::Info);
    Game game(p_folder);
    if (!game.Owned()) return kFolderInUse;
    for (const auto& [name, hash] : before) fmt::print("file {} {}\n", name, hash);
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList)
        fmt::print("queued {}\n", HashOf(request.requestMessage));
    const StatisticsData* easy =
        DataManager::UserProgress()->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::easy);
    fmt::print("wins {}\n", easy ? easy->gamesWon : 0);
    // A board's start and its report land together, and so do a win and its report.
    const auto reports = [](E_WssEndPoint p_endPoint) {
        const auto& queue = DataManager::OfflineRequestsQueue()->requestList;
        return std::count_if(queue.begin(), queue.end(), [&](const WssRequest& p_request) {
            return p_request.requestEndPoint == p_endPoint;
        });
    };
    fmt::print("starts {} {}\n", easy ? easy->gamesStarted : 0, reports(E_WssEndPoint::level_start));
    fmt::print("reportedWins {}\n", reports(E_WssEndPoint::level_complete));
    for (const std::string& line : unreadable) fmt::print("unreadable {}\n", line);
    std::fflush(stdout);
    return 0;
}

}  // namespace gridlark::crashtest

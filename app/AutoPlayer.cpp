#include "app/AutoPlayer.h"

#include <algorithm>

#include "app/LaunchReport.h"
#include "board/GameScreenController.h"
#include "board/SudokuSquareController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace gridlark {
namespace {

using platform::Log;
using platform::Wait;

const std::string kScreens = "MasterCanvas/SafeArea/Screens/";
const std::string kGame = kScreens + "GameScreen/Content/SafeArea/";
constexpr double kTapPause = 0.12;  // seconds between two taps, about a player's pace

GameScreenController* GameScreen() {
    return ScreensManager::Instance
               ? ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game)
               : nullptr;
}

bool BoardPlayable() {
    const GameScreenController* screen = GameScreen();
    return screen && screen->IsScreenOpen() && screen->CanBackButtonCloseScreen();
}

}  // namespace

void AutoPlayer::Start() {
    // A restart of the game (after a refused account, for one) destroys the screens, cells and buttons
    // it was tapping: it plays again from the dashboard, looking everything up anew.
    platform::Engine::Current().scenes().OnSceneLoaded.Subscribe(*this, [this](const std::string&) {
        if (_underway) Log::Info("[AutoPlayer] The game restarted; playing again from the dashboard");
        _underway = false;
        _play.Start(this, C_Play());
    });
    _play.Start(this, C_Play());
}

void AutoPlayer::Stop(const std::string& p_why) {
    Log::Errorf("[AutoPlayer] {}; stopping", p_why);
    platform::Engine::Current().Quit();
}

bool AutoPlayer::Tap(platform::GameObject* p_object) {
    if (!p_object || !p_object->activeInHierarchy()) return false;
    const platform::Vector2 at = platform::Canvas::ScreenCenterOf(*p_object);
    if (at.x < 0 || at.y < 0 || at.x > float(platform::Screen::width()) ||
        at.y > float(platform::Screen::height()))
        return false;
    events->PointerDown(0, at);
    events->PointerUp(0, at);
    return true;
}

bool AutoPlayer::Tap(const std::string& p_path) {
    return Tap(platform::Engine::Current().scenes().Find(p_path));
}

std::vector<AutoPlayer::Move> AutoPlayer::PlanMoves() const {
    const SudokuGameSO* game = DataManager::GameData();
    std::vector<platform::Vector2Int> empty;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (const SudokuSquareData* square = game->SquareByPos(x, y); square && square->IsEmpty())
                empty.push_back({x, y});
    std::vector<Move> plan;
    if (empty.empty()) return plan;
    const int cells = static_cast<int>(empty.size());
    for (int i = 0; i < std::max(0, moves - cells); ++i) {
        const platform::Vector2Int cell = empty[static_cast<size_t>(i % cells)];
        // Another wrong candidate on each visit of a cell, so that no note is taken back.
        const int correct = game->SquareByPos(cell.x, cell.y)->correctNumber;
        plan.push_back({cell, (correct + i / cells) % 9 + 1, true});
    }
    for (const platform::Vector2Int& cell : empty) {
        if (static_cast<int>(plan.size()) == moves) break;
        plan.push_back({cell, game->SquareByPos(cell.x, cell.y)->correctNumber, false});
    }
    return plan;
}

platform::Routine AutoPlayer::C_Play() {
    co_await Wait::Until([] { return DashboardTakesTaps(platform::Engine::Current().scenes()); });
    if (!Tap("MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton"))
        co_return Stop("the new-game button is not there");
    _underway = true;
    co_await Wait::Seconds(0.5);
    // A new player is first asked whether they played before.
    if (ScreensManager::Instance &&
        ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Popup_FirstTimePlay)) {
        Tap(kScreens + "FirstTimePlayPopup/Content/Card/PlayedBefore");
        co_await Wait::Seconds(0.5);
    }
    if (!Tap(kScreens + "NewGameMenu/Content/Menu/Anchor/Column/Difficulties/easy"))
        co_return Stop("the easy button is not there");
    Log::Info("[AutoPlayer] New easy game");
    co_await Wait::Until(BoardPlayable);
    // A new board opens under its pre-game message; a tap skips it.
    if (Tap(kGame + "PreGameUnderlay")) co_await Wait::Seconds(kTapPause);

    bool notesOn = false;
    int played = 0;
    for (const Move& move : PlanMoves()) {
        if (move.note != notesOn) {
            if (!Tap(kGame + "ActionButtons/ActionBar/Notes"))
                co_return Stop("the notes button is not there");
            notesOn = move.note;
            co_await Wait::Seconds(kTapPause);
        }
        if (DataManager::GameData()->SelectedSquarePos() != move.cell) {
            GameScreenController* screen = GameScreen();
            SudokuSquareController* cell = screen ? screen->SquareAt(move.cell) : nullptr;
            if (!cell || !Tap(cell->gameObject())) co_return Stop("a cell of the board is not there");
            co_await Wait::Seconds(kTapPause);
        }
        if (!Tap(kGame + "Numbers/Pad9/Number_" + std::to_string(move.number)))
            co_return Stop("a number button is not there");
        ++played;
        co_await Wait::Seconds(kTapPause);
    }
    Log::Infof("[AutoPlayer] Played {} moves{}", played,
               DataManager::GameData()->IsBoardSolved() ? ", the board is solved" : "");
    co_await Wait::Seconds(lingerSeconds);
    Log::Info("[AutoPlayer] Done");
    platform::Engine::Current().Quit();
}

}  // namespace gridlark

#include "app/AutoPlayer.h"

#include <algorithm>

#include "app/LaunchReport.h"
#include "board/GameScreenController.h"
#include "board/SudokuSquareController.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "menus/TutorialScreenController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdsService.h"
#include "platform/ui/Button.h"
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

bool AtScreen(E_ScreenName p_name) {
    return ScreensManager::Instance && ScreensManager::Instance->IsPlayerAtScreen(p_name);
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

// What stands between the player and the next tap is answered as a player would: an ad is watched to
// its close button, an introduction is read and closed by its button, the first-time question is
// answered "played before", and the keep-streak warning is answered by going on with the game in progress.
platform::Routine AutoPlayer::C_ClearTheWay() {
    for (int round = 0; round < 20; ++round) {
        platform::AdsService& ads = platform::AdsService::Shared();
        if (ads.IsShowing()) {
            co_await Wait::Until([&ads] {
                const platform::GameObject* ad = ads.ShowingObject();
                const platform::GameObject* close = ad ? ad->Find("Close") : nullptr;
                return !ad || (close && close->activeInHierarchy());
            });
            if (platform::GameObject* ad = ads.ShowingObject()) {
                Log::Info("[AutoPlayer] Closing an ad");
                Tap(ad->Find("Close"));
            }
        } else if (AtScreen(E_ScreenName::Tutorial)) {
            // The overlay shows its introduction a frame after it opens.
            co_await Wait::Seconds(0.3);
            auto* overlay =
                ScreensManager::Instance->GetScreen<TutorialScreenController>(E_ScreenName::Tutorial);
            const E_TutorialStep step = DataManager::Tutorial()->tutorialStepToShow;
            platform::Button* button = step == E_TutorialStep::none ? nullptr : overlay->View(step).button;
            Log::Infof("[AutoPlayer] Reading introduction {}", static_cast<int>(step));
            if (!Tap(button ? button->gameObject() : overlay->underlayObject))
                ScreensManager::Instance->CloseCurrentScreen();
        } else if (AtScreen(E_ScreenName::Popup_FirstTimePlay)) {
            Tap(kScreens + "FirstTimePlayPopup/Content/Card/PlayedBefore");
        } else if (AtScreen(E_ScreenName::SudokuStreakCounterLose)) {
            Log::Info("[AutoPlayer] Keeping the streak: going on with the game in progress");
            Tap(kScreens + "SudokuStreakCounterLose/Content/Card/Continue");
        } else {
            co_return;
        }
        co_await Wait::Seconds(0.5);
    }
}

platform::Routine AutoPlayer::C_Play() {
    co_await Wait::Until([] { return DashboardTakesTaps(platform::Engine::Current().scenes()); });
    co_await Wait::Seconds(0.5);  // the dashboard's introductions open a frame after it shows
    co_await C_ClearTheWay();
    if (!Tap("MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton"))
        co_return Stop("the new-game button is not there");
    _underway = true;
    co_await Wait::Seconds(0.5);
    co_await C_ClearTheWay();  // a new player is first asked whether they played before
    if (!Tap(kScreens + "NewGameMenu/Content/Menu/Anchor/Column/Difficulties/easy"))
        co_return Stop("the easy button is not there");
    Log::Info("[AutoPlayer] New easy game");
    co_await Wait::Seconds(0.5);
    co_await C_ClearTheWay();  // an ad before the game, or the keep-streak warning
    co_await Wait::Until(BoardPlayable);
    // A new board opens under its pre-game message; a tap skips it.
    if (Tap(kGame + "PreGameUnderlay")) co_await Wait::Seconds(kTapPause);

    bool notesOn = false;
    int played = 0;
    for (const Move& move : PlanMoves()) {
        co_await C_ClearTheWay();  // an introduction over the board, an ad between moves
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
    // The ad after a solved board is closed too, so that the result shows while the player lingers.
    for (const double until = platform::Time::time() + lingerSeconds; platform::Time::time() < until;) {
        co_await C_ClearTheWay();
        co_await Wait::Seconds(0.5);
    }
    Log::Info("[AutoPlayer] Done");
    platform::Engine::Current().Quit();
}

}  // namespace gridlark

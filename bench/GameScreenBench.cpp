// The game screen at 1080 x 1920 drawn off screen: an idle frame of a game in progress (budget: under
// 0.1 ms), the frame of a clock tick (under 0.2 ms), the frame of a cell entry (under 2 ms), frames
// during a row cascade, a bomb, a mega bomb, a board's level-load reveal, the end of a solved board up to
// its result screen, the game-over pop-up opening and closing, the new-game menu growing out of its
// button and folding back, the result screen's frames while its numbers roll and its confetti falls and
// while it closes (median and worst frame; budget: worst under 4 ms), and the cold start
// from the first scene to an interactive dashboard with every store encrypted (budget: under 200 ms). Frames
// are timed in the main thread's CPU time, as the budgets count them; each frame benchmark also reports its
// worst wall time, labels its result against its budget and counts the share of the screen its frames redrew.
// Run from the release build.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchDataFolder.h"
#include "BenchGame.h"
#include "app/GameApp.h"
#include "board/GameOverScreenController.h"
#include "board/GameScreenController.h"
#include "engine/GameResultSO.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSquareData.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"

namespace {

using namespace gridlark;
using namespace gridlark::platform;

// One data folder for the whole program.
const bench::BenchDataFolder g_folder;

// The app from its first scene to the started dashboard, past the tutorial.
struct App : bench::BenchGame {
    explicit App(bool p_draw, E_GameEnvironment p_environment = E_GameEnvironment::Development)
        : BenchGame(p_draw, p_environment) {
        PassTheTutorial();
    }
    // A new easy board, from its entrance to its pre-game message tapped away as a player would.
    void StartGame() {
        OpenBoard();
        const auto* screen = ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game);
        for (int i = 0; i < 600 && !screen->CanBackButtonCloseScreen(); ++i) engine.Frame();
        engine.Frame();  // the message starts a frame later
        if (GameObject* underlay = engine.scenes().Find(kPreGameUnderlay); underlay->activeInHierarchy())
            Tap(*underlay);
        engine.RunFrames(30);
    }

    // The solved board's own ending, run to its result screen, which is then closed: a board started
    // before that would be closed by it.
    void FinishGame() {
        for (int i = 0; i < 600 && !ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult); ++i)
            engine.Frame();
        CloseEverything();
    }
    // Every screen closed and a second of frames after, untimed: the dashboard as the next run starts.
    void CloseEverything(benchmark::State* p_state = nullptr) {
        if (p_state) p_state->PauseTiming();
        ScreensManager::Instance->CloseAllScreens();
        engine.RunFrames(60);
        if (p_state) p_state->ResumeTiming();
    }

    // A new easy board on the game screen: its level-load reveal starts.
    static void OpenBoard() {
        DataManager::GameData()->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
        ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    }
    static int EmptySquares() {
        int count = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                count += DataManager::GameData()->SquareByPos(x, y)->IsEmpty() ? 1 : 0;
        return count;
    }
    // Right numbers in every empty square but the last, which is selected and returned.
    SudokuSquareData* FillAllButOneSquare() {
        SudokuSquareData* square = SelectEmptySquare();
        for (; EmptySquares() > 1; square = SelectEmptySquare()) {
            DataManager::GameData()->SetNumberToSquare(square->correctNumber);
            engine.RunFrames(2);
        }
        engine.RunFrames(60);
        return square;
    }
    // The next empty square, selected; null when the board is full.
    static SudokuSquareData* SelectEmptySquare() {
        SudokuGameSO* game = DataManager::GameData();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                SudokuSquareData* square = game->SquareByPos(x, y);
                if (square && square->IsEmpty()) {
                    game->SetSelectedSquare(x, y);
                    return square;
                }
            }
        }
        return nullptr;
    }

  private:
    static constexpr const char* kPreGameUnderlay =
        "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/PreGameUnderlay";

    // Every run starts as a player past the tutorial, whatever an earlier benchmark saved: no
    // introduction opens over the board, and each new board opens under its pre-game message.
    static void PassTheTutorial() {
        TutorialSO* tutorial = DataManager::Tutorial();
        tutorial->currentTutorialStep = 6;
        tutorial->tutorialsCompletedList = {0, 1, 2, 3, 4, 5, 6};
        tutorial->tutorialStepToShow = E_TutorialStep::none;
        tutorial->dailyGiftTutoCompleted = true;
        tutorial->SaveData();
    }
    // A press and release at the centre of the object, then the frame that handles them.
    void Tap(const GameObject& p_object) {
        const Vector2 at = Canvas::ScreenCenterOf(p_object);
        ui->events().PointerDown(0, at);
        ui->events().PointerUp(0, at);
        engine.Frame();
    }
};

using bench::FrameTimes;

void BM_GameScreenIdleFrame(benchmark::State& state) {
    App app(true);
    app.StartGame();
    DataManager::GameData()->PauseGameTimer();  // nothing changes: not even the clock's text
    app.engine.RunFrames(30);
    for (auto _ : state) app.engine.Frame();
}
BENCHMARK(BM_GameScreenIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScreenIdleFrameWithTheClock(benchmark::State& state) {
    App app(true);
    app.StartGame();
    for (auto _ : state) app.engine.Frame();
}
BENCHMARK(BM_GameScreenIdleFrameWithTheClock)->Unit(benchmark::kMicrosecond);

// Only the frame in which the clock's text changes is timed (budget: under 0.2 ms): on a settled board
// it is the one frame a second that draws anything.
void BM_GameScreenClockTickFrame(benchmark::State& state) {
    App app(true);
    app.StartGame();
    FrameTimes times;
    for (auto _ : state) times.TimeNextRedraw(app, 120);
    times.Report(state, 200, false);
}
BENCHMARK(BM_GameScreenClockTickFrame)->Unit(benchmark::kMicrosecond);

// The frame that shows a correct number entered into an empty cell, the slowest of the five after the
// entry; a full board runs its ending before the next one starts (budget: under 2 ms).
void BM_GameScreenCellEntryFrame(benchmark::State& state) {
    App app(true);
    app.StartGame();
    SudokuGameSO* game = DataManager::GameData();
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        SudokuSquareData* empty = App::SelectEmptySquare();
        if (!empty) {
            app.FinishGame();
            app.StartGame();
            state.ResumeTiming();
            continue;
        }
        app.engine.RunFrames(30);  // the selection's own animations settle
        game->SetNumberToSquare(empty->correctNumber);
        state.ResumeTiming();
        times.TimeWorstOf(app, 5);
    }
    times.Report(state, 2000, false);
}
BENCHMARK(BM_GameScreenCellEntryFrame)->Unit(benchmark::kMicrosecond);

// One frame per iteration while a row cascade runs; a new cascade starts every 48 frames (0.8 s).
void BM_GameScreenRowCascadeFrame(benchmark::State& state) {
    App app(true);
    app.StartGame();
    int frame = 0, row = 0;
    FrameTimes times;
    for (auto _ : state) {
        if (frame++ % 48 == 0) SudokuGameSO::OnRowCompleted({0, row++ % 9});
        times.Time(app);
    }
    times.Report(state, 4000, true);
}
BENCHMARK(BM_GameScreenRowCascadeFrame)->Unit(benchmark::kMicrosecond);

// The cost of each frame of one animation, drawn at 1080 x 1920 (budget: the worst frame under 4 ms of
// CPU).
void MeasureAnimationFrames(benchmark::State& state, const std::function<void()>& p_start, int p_frames) {
    App app(true);
    app.StartGame();  // an easy board has room for the five bombs of five runs
    FrameTimes times;
    for (auto _ : state) {
        p_start();
        for (int i = 0; i < p_frames; ++i) times.Time(app);
    }
    times.Report(state, 4000, true);
}

// A row completed by its middle cell: two cascades outward, each cell's flash fading (0.5 s).
void BM_RowCascadeFrames(benchmark::State& state) {
    MeasureAnimationFrames(
        state,
        [] {
            SudokuGameSO::OnRowCompleted({4, 4});
        },
        30);
}
BENCHMARK(BM_RowCascadeFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// A bomb: four squares 0.65 s apart, each with its pop and three rings of waves (2.9 s).
void BM_BombFrames(benchmark::State& state) {
    MeasureAnimationFrames(
        state, [] { DataManager::GameData()->UseBomb(); }, 175);
}
BENCHMARK(BM_BombFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// A mega bomb on a new easy board: every unsolved square 0.05 s after the last, each with its pop and
// rings of waves, so that the waves of many squares overlap; the frames while its squares fill are timed.
void BM_MegaBombFrames(benchmark::State& state) {
    App app(true);
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        app.StartGame();
        SudokuGameSO* game = DataManager::GameData();
        const int squares = App::EmptySquares();
        state.ResumeTiming();
        game->UseMegaBomb();
        for (int i = 0; i < squares * 3; ++i) times.Time(app);  // 0.05 s is three frames
        state.PauseTiming();
        app.FinishGame();
        state.ResumeTiming();
    }
    times.Report(state, 4000, true);
}
BENCHMARK(BM_MegaBombFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each iteration runs on one app drawn at 1080 x 1920 and times the frames it wants; the worst counts
// (budget: under 4 ms of CPU).
void TimeAnimation(benchmark::State& state, const std::function<void(App&, FrameTimes&)>& p_iteration) {
    App app(true);
    FrameTimes times;
    for (auto _ : state) p_iteration(app, times);
    times.Report(state, 4000, true);
}

// A new board's level-load reveal, from the board's opening: the screen fades in and its squares show
// row by row (3 s of frames).
void BM_LevelLoadRevealFrames(benchmark::State& state) {
    TimeAnimation(state, [&](App& app, FrameTimes& times) {
        App::OpenBoard();
        for (int i = 0; i < 180; ++i) times.Time(app);
        app.CloseEverything(&state);
    });
}
BENCHMARK(BM_LevelLoadRevealFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The end of a solved board from its last number: the rings of completed squares, the time bonus, the
// post-game message, the game screen closing and the result screen opening (6 s of frames).
void BM_EndOfGameFrames(benchmark::State& state) {
    TimeAnimation(state, [&](App& app, FrameTimes& times) {
        state.PauseTiming();
        app.StartGame();
        SudokuSquareData* last = app.FillAllButOneSquare();
        state.ResumeTiming();
        DataManager::GameData()->SetNumberToSquare(last->correctNumber);
        for (int i = 0; i < 360; ++i) times.Time(app);
        app.CloseEverything(&state);
    });
}
BENCHMARK(BM_EndOfGameFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

// The game-over pop-up over a board lost by its third mistake, opening, and closing by a second chance
// bought with coins (1 s of frames each).
void BM_GameOverOpenCloseFrames(benchmark::State& state) {
    TimeAnimation(state, [&](App& app, FrameTimes& times) {
        SudokuGameSO* game = DataManager::GameData();
        state.PauseTiming();
        if (!ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Game)) app.StartGame();
        // Two wrong numbers by turns in one square up to the mistake before the last.
        SudokuSquareData* square = App::SelectEmptySquare();
        const int wrong = square->correctNumber % 9 + 1;
        const auto nextWrong = [&] { return game->MistakesMade() % 2 ? wrong % 9 + 1 : wrong; };
        while (game->MistakesMade() < 2) {
            game->SetNumberToSquare(nextWrong());
            app.engine.RunFrames(30);
        }
        DataManager::UserInventory()->SetCoinsValue(UserInventorySO::SECOND_CHANCE_COST);
        state.ResumeTiming();
        game->SetNumberToSquare(nextWrong());
        for (int i = 0; i < 60; ++i) times.Time(app);
        ScreensManager::Instance->GetScreen<GameOverScreenController>(E_ScreenName::GameOver)
            ->CoinsSecondChanceButton();
        for (int i = 0; i < 60; ++i) times.Time(app);
    });
}
BENCHMARK(BM_GameOverOpenCloseFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The new-game menu over the dashboard, growing out of the dashboard's new-game button and folding back
// into it (1 s of frames each).
void BM_NewGameMenuFrames(benchmark::State& state) {
    TimeAnimation(state, [](App& app, FrameTimes& times) {
        GameObject* button =
            app.engine.scenes().Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton");
        DataManager::NewGameSO()->SetNewGamePositionType(E_NewGamePositionType::dashboard,
                                                         &button->rectTransform());
        ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
        for (int i = 0; i < 60; ++i) times.Time(app);
        ScreensManager::Instance->CloseCurrentScreen();
        for (int i = 0; i < 60; ++i) times.Time(app);
    });
}
BENCHMARK(BM_NewGameMenuFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole easy game, one correct number in each timed frame, taken in the frame's input as a tap is: the
// moves with their saves, and the last one's end of the game with the saves of the win.
void BM_WholeGameMoveFrames(benchmark::State& state) {
    App app(true);
    FrameTimes times;
    SudokuGameSO* game = DataManager::GameData();
    const auto enterNext = [game] {
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const SudokuSquareData* square = game->SquareByPos(x, y);
                if (!square || !square->IsEmpty()) continue;
                game->SetSelectedSquare(x, y);
                game->SetNumberToSquare(square->correctNumber);
                return;
            }
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        app.StartGame();
        state.ResumeTiming();
        while (!game->IsBoardSolved()) {
            app.ui->SetEventPump(enterNext);
            times.Time(app);
            app.ui->SetEventPump({});
            app.engine.RunFrames(3);
        }
        state.PauseTiming();
        app.FinishGame();
        state.ResumeTiming();
    }
    times.Report(state, 4000, true);
}
BENCHMARK(BM_WholeGameMoveFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The result screen of a hard board with a completed chapter, opened.
void ShowTheResultScreen() {
    GameResultSO* result = DataManager::GameResultData();
    result->ResetData();
    result->sudokuType = E_SudokuType::normal;
    result->sudokuDifficulty = E_SudokuDifficulty::hard;
    result->currentCoins = 12500;
    result->currentExperience = 48200;
    result->earnedExperience = 1850;
    result->playedTime = 412;
    result->levelScore = 9300;
    result->chapterProgressGamesTarget = 5;
    result->gamesCompleted = 4;
    result->hasCompletedChapterProgressGames = true;
    result->completedSudokusRewardValue = 50;
    ScreensManager::Instance->ShowScreen(E_ScreenName::GameResult);
}

// One iteration is the result screen from its opening to the end of its reveal (7 s of frames) with a
// completed chapter; every frame is timed on its own. The game starts on a data folder of its own, as a
// player's first win: the games the cases before it won would change what the screen shows.
void BM_ResultScreenRevealFrames(benchmark::State& state) {
    const bench::BenchDataFolder fresh;
    App app(true);
    FrameTimes times;
    for (auto _ : state) {
        ShowTheResultScreen();
        for (int i = 0; i < 420; ++i) times.Time(app);
        app.CloseEverything(&state);
    }
    times.Report(state, 4000, true);
}
BENCHMARK(BM_ResultScreenRevealFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The result screen closing after its reveal: its frames while it shrinks and fades (1 s of frames), on a
// data folder of its own as the reveal is.
void BM_ResultScreenCloseFrames(benchmark::State& state) {
    const bench::BenchDataFolder fresh;
    App app(true);
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        ShowTheResultScreen();
        app.engine.RunFrames(420);
        state.ResumeTiming();
        ScreensManager::Instance->CloseAllScreens();
        for (int i = 0; i < 60; ++i) times.Time(app);
    }
    times.Report(state, 4000, true);
}
BENCHMARK(BM_ResultScreenCloseFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ColdStartToDashboardEncrypted(benchmark::State& state) {
    { App first(false, E_GameEnvironment::Production); }  // writes every store's encrypted file once
    for (auto _ : state) {
        App app(false, E_GameEnvironment::Production);
        benchmark::DoNotOptimize(ScreensManager::Instance);
    }
}
BENCHMARK(BM_ColdStartToDashboardEncrypted)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

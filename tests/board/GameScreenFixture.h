#pragma once
// The whole game as it ships, in a headless app: built by the game's own composition root, from the
// first scene to the dashboard, in a temporary data folder, its sounds going to a silent mixer that
// records them; helpers to start a game and to reach its views.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "board/GameScreenController.h"
#include "board/SudokuSquareController.h"
#include "engine/GameResultSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdsService.h"
#include "support/TempDataDir.h"
#include "support/TestApp.h"

namespace gridlark::testing {

class GameScreenFixture : public TempDataDir {
  protected:
    inline static const std::string kDifficultyButtons =
        "MasterCanvas/SafeArea/Screens/NewGameMenu/Content/Menu/Anchor/Column/Difficulties/";
    inline static const std::string kNewGameButton =
        "MasterCanvas/SafeArea/DashboardCenter/MainButtons/NewGameButton";
    inline static const std::string kFirstTimePlayCard =
        "MasterCanvas/SafeArea/Screens/FirstTimePlayPopup/Content/Card/";
    inline static const std::string kPreGameUnderlay =
        "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/PreGameUnderlay";

    explicit GameScreenFixture(bool p_offscreen = false, int p_width = 1080, int p_height = 1920)
        : _offscreen(p_offscreen), _width(p_width), _height(p_height) {
        platform::AdsService::Shared().Reset();
        platform::AdsService::Shared().outcomes.countdownSeconds = 1;
        CreateApp();
    }
    ~GameScreenFixture() override { _app.reset(); }

    // A new app process on the same data folder, not started yet: nothing is kept but the files.
    void RecreateApp() {
        _app.reset();
        platform::EventBase::ResetAll();
        CreateApp();
    }
    void RestartApp() {
        RecreateApp();
        StartApp();
    }

    TestApp& app() { return *_app; }
    // What the game asked its mixer to play.
    platform::SilentAudioBackend& audio() { return *_audio; }
    SudokuGameSO* game() { return DataManager::GameData(); }
    GameScreenController* screen() {
        return ScreensManager::Instance->GetScreen<GameScreenController>(E_ScreenName::Game);
    }
    const std::string& Scene() { return _app->engine().scenes().ActiveSceneName(); }

    // From the first scene to a started dashboard.
    void StartApp() {
        _app->engine().scenes().LoadScene("Scene_Init");
        for (int i = 0; i < 600 && Scene() != "Scene_Dashboard"; ++i) _app->RunFrames(1);
        ASSERT_EQ(Scene(), "Scene_Dashboard");
        _app->RunFrames(2);
    }
    platform::GameObject* Find(const std::string& p_path) {
        platform::GameObject* found = _app->engine().scenes().Find(p_path);
        EXPECT_NE(found, nullptr) << p_path;
        return found;
    }
    // Taps the dashboard's new-game button; a new player's first-time question is answered "played
    // before", which goes on to the new-game menu.
    void TapNewGame() {
        ASSERT_TRUE(_app->Click(Find(kNewGameButton)));
        if (ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Popup_FirstTimePlay)) {
            ASSERT_TRUE(_app->Click(Find(kFirstTimePlayCard + "PlayedBefore")));
        }
    }
    // Taps through the dashboard's new-game button and a difficulty; waits for the board to be playable.
    void StartNewGame(const std::string& p_difficulty = "easy") {
        TapNewGame();
        _app->Advance(0.3);
        ASSERT_TRUE(_app->Click(Find(kDifficultyButtons + p_difficulty)));
        WaitForBoard();
    }
    // Runs frames until the condition holds, at most the given seconds.
    bool RunUntil(const std::function<bool()>& p_done, double p_seconds) {
        for (double waited = 0; waited < p_seconds && !p_done(); waited += 1.0 / 60) _app->RunFrames(1);
        return p_done();
    }
    void WaitForBoard() {
        ASSERT_TRUE(screen()->IsScreenOpen());
        for (int i = 0; i < 600 && !screen()->CanBackButtonCloseScreen(); ++i) _app->RunFrames(1);
        ASSERT_TRUE(screen()->CanBackButtonCloseScreen()) << "the start of the board ends";
        // A new board opens under its pre-game message; a tap skips it, as a player would.
        if (platform::GameObject* underlay = Find(kPreGameUnderlay); underlay->activeInHierarchy()) {
            ASSERT_TRUE(_app->Click(underlay));
        }
    }
    SudokuSquareController* Cell(int p_x, int p_y) { return screen()->SquareAt({p_x, p_y}); }
    SudokuSquareData* Data(int p_x, int p_y) { return game()->SquareByPos(p_x, p_y); }
    void TapCell(int p_x, int p_y) { ASSERT_TRUE(_app->Click(Cell(p_x, p_y)->gameObject())); }
    void TapNumber(int p_number) {
        platform::GameObject* button =
            Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/Numbers/Pad9/Number_" +
                 std::to_string(p_number));
        ASSERT_TRUE(_app->Click(button))
            << p_number << " at " << _app->ScreenCenterOf(button).x << "," << _app->ScreenCenterOf(button).y;
    }
    void TapAction(const std::string& p_name) {
        ASSERT_TRUE(_app->Click(Find(
            "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/ActionButtons/ActionBar/" + p_name)));
    }
    // The first empty user cell, row by row.
    platform::Vector2Int FirstEmptyCell() {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (Data(x, y)->IsEmpty()) return {x, y};
        return {-1, -1};
    }
    int WrongNumberFor(int p_x, int p_y) { return Data(p_x, p_y)->correctNumber % 9 + 1; }
    E_SkinGroup BackgroundOf(int p_x, int p_y) { return Cell(p_x, p_y)->_backgroundSkinModifier->skinGroup; }
    // Every empty cell gets its right number by taps, row by row.
    void SolveByTaps() {
        // Bounded, so a tap the board refuses fails the test instead of looping for ever.
        for (int taps = 0; taps < 81; ++taps) {
            const platform::Vector2Int cell = FirstEmptyCell();
            if (cell.x < 0) break;
            TapCell(cell.x, cell.y);
            TapNumber(Data(cell.x, cell.y)->correctNumber);
            ASSERT_FALSE(Data(cell.x, cell.y)->IsEmpty()) << "the tap fills " << cell.x << "," << cell.y;
        }
        ASSERT_TRUE(game()->IsBoardSolved());
    }
    // Wrong numbers in the first empty cell, two different ones by turns.
    void MakeMistakes(int p_count) {
        const platform::Vector2Int cell = FirstEmptyCell();
        TapCell(cell.x, cell.y);
        const int wrong = WrongNumberFor(cell.x, cell.y);
        for (int i = 0; i < p_count; ++i) TapNumber(i % 2 ? wrong % 9 + 1 : wrong);
    }
    // The result screen's way home: the proceed button while an introduction is due (a first win), else
    // the main button.
    platform::GameObject* ResultWayHome() {
        const std::string result = "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/";
        platform::GameObject* proceed = Find(result + "ButtonsSlot/Buttons/Proceed");
        return proceed->activeSelf() ? proceed->Find("Button") : Find(result + "BottomSlot/MainButton/Home");
    }
    // Opens the result screen on a result the caller fills from its reset values.
    void ShowResult(const std::function<void(GameResultSO&)>& p_fill) {
        GameResultSO* result = DataManager::GameResultData();
        result->ResetData();
        p_fill(*result);
        ScreensManager::Instance->ShowScreen(E_ScreenName::GameResult);
    }
    // The result screen of a hard board that completed the chapter, after its reveal.
    void OpenTheResultOfAChapterGame() {
        ShowResult([](GameResultSO& p_result) {
            p_result.sudokuType = E_SudokuType::normal;
            p_result.sudokuDifficulty = E_SudokuDifficulty::hard;
            p_result.currentCoins = 12500;
            p_result.currentExperience = 48200;
            p_result.earnedExperience = 1850;
            p_result.playedTime = 412;
            p_result.chapterProgressGamesTarget = 5;
            p_result.gamesCompleted = 4;
            p_result.hasCompletedChapterProgressGames = true;
            p_result.completedSudokusRewardValue = 50;
        });
        _app->Advance(9);
    }

  private:
    void CreateApp() {
        _app = std::make_unique<TestApp>(TestApp::Options{_offscreen, _width, _height});
        _audio = std::make_shared<platform::SilentAudioBackend>();
        BuildGame(_app->engine().scenes(), {.audio = _audio});
    }

    bool _offscreen;
    int _width, _height;
    std::unique_ptr<TestApp> _app;
    std::shared_ptr<platform::SilentAudioBackend> _audio;
};

}  // namespace gridlark::testing

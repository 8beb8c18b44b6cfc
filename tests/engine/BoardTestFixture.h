/*
 * Gives board tests a started game to play on, and turns the engine's events and queued requests
 * into text that a test can compare. The BoardTest constructor starts the registry, runs one frame
 * and then takes the game and the levels from DataManager, so the helpers work on the stores of
 * that registry. A test typically picks its levels, enters numbers through the game and reads the
 * results back. EngineEventRecorder is separate from the fixture: it listens to the static events
 * of SudokuGameSO from its construction on, so a test creates it before the actions it wants
 * recorded.
 */
#pragma once
// A running registry with the board engine, known levels, a screen stack and a recorder of the
// engine's events, for the board tests.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "services/OfflineRequestsQueueSO.h"
#include "support/TempDataDir.h"
#include "support/TestLevels.h"

namespace gridlark::testing {

// Every engine event as one line, "OnName(args)", in the order raised.
class EngineEventRecorder {
  public:
    using G = SudokuGameSO;
    // The handlers capture this, so a recorder has to stay where it was made: a copy or a moved
    // one would not be the object they write to. The helpers pos and list are locals of the
    // constructor, which is why the handlers that need them capture them by value.
    EngineEventRecorder() {
        auto pos = [](G::Position p) { return fmt::format("{},{}", p.x, p.y); };
        // Joins squares with single spaces, putting the space before every square but the first:
        // (0,0) and (1,0) become "0,0 1,0", and an empty list becomes an empty text.
        auto list = [pos](const std::vector<G::Position>& l) {
            std::string s;
            for (auto p : l) s += (s.empty() ? "" : " ") + pos(p);
            return s;
        };
        _subs += G::OnMistakeMade.Subscribe([this](int m) { Add(fmt::format("OnMistakeMade({})", m)); });
        _subs += G::OnExperienceUpdated.Subscribe(
            [this](int e) { Add(fmt::format("OnExperienceUpdated({})", e)); });
        // The mode is written as its underlying number, so expected lines hold a digit and not the
        // name of the enum value.
        _subs += G::OnInputModeChange.Subscribe(
            [this](E_NumberInputMode m) { Add(fmt::format("OnInputModeChange({})", static_cast<int>(m))); });
        _subs += G::OnSelectedSquare.Subscribe(
            [this, pos](G::Position p) { Add("OnSelectedSquare(" + pos(p) + ")"); });
        _subs += G::OnSelectedSquareInput.Subscribe(
            [this](int n) { Add(fmt::format("OnSelectedSquareInput({})", n)); });
        _subs += G::OnNumberUpdated.Subscribe([this] { Add("OnNumberUpdated()"); });
        _subs += G::OnCorrectNumberSet.Subscribe(
            [this, pos](G::Position p, int n) { Add(fmt::format("OnCorrectNumberSet({},{})", pos(p), n)); });
        // fmt writes a bool as a word, so a line reads like "OnSetLastAvailableNumber(5,true)".
        _subs += G::OnSetLastAvailableNumber.Subscribe(
            [this](int n, bool offer) { Add(fmt::format("OnSetLastAvailableNumber({},{})", n, offer)); });
        _subs += G::OnWrongNoteMade.Subscribe(
            [this, pos](G::Position p, int n) { Add(fmt::format("OnWrongNoteMade({},{})", pos(p), n)); });
        _subs += G::OnBoardCompleted.Subscribe([this] { Add("OnBoardCompleted()"); });
        _subs += G::OnRowCompleted.Subscribe(
            [this, pos](G::Position p) { Add("OnRowCompleted(" + pos(p) + ")"); });
        _subs += G::OnColumnCompleted.Subscribe(
            [this, pos](G::Position p) { Add("OnColumnCompleted(" + pos(p) + ")"); });
        _subs += G::OnBoxCompleted.Subscribe(
            [this, pos](G::Position p) { Add("OnBoxCompleted(" + pos(p) + ")"); });
        // The list of squares comes first and the single square after "; ", as in
        // "OnNumberCompleted(0,0 4,1; 4,1)".
        _subs += G::OnNumberCompleted.Subscribe(
            [this, pos, list](const std::vector<G::Position>& l, G::Position p) {
                Add("OnNumberCompleted(" + list(l) + "; " + pos(p) + ")");
            });
        _subs += G::OnRadialCompletedNumber.Subscribe(
            [this, pos, list](const std::vector<G::Position>& l, G::Position p) {
                Add("OnRadialCompletedNumber(" + list(l) + "; " + pos(p) + ")");
            });
        _subs +=
            G::OnRadialComplete.Subscribe([this, list](const std::vector<std::vector<G::Position>>& rings) {
                // Rings are parted by " | " and the squares within a ring by spaces, so the
                // grouping stays visible: "4,4 | 3,4 5,4" is one ring of one square and one of
                // two.
                std::string s;
                for (auto& ring : rings) s += (s.empty() ? "" : " | ") + list(ring);
                Add("OnRadialComplete(" + s + ")");
            });
        _subs += G::OnShowAutoComplete.Subscribe(
            [this](bool b) { Add(fmt::format("OnShowAutoComplete({})", b)); });
    }
    const std::vector<std::string>& Lines() const { return _lines; }
    // Drops the lines but keeps the subscriptions, so a test can set up a board, clear, and then
    // check just what follows.
    void Clear() { _lines.clear(); }
    // Counts by the start of the line, so a name that begins another name matches both:
    // "OnSelectedSquare" also counts "OnSelectedSquareInput(5)". Include the opening bracket,
    // "OnSelectedSquare(", to keep them apart.
    size_t Count(std::string_view p_prefix) const {
        size_t n = 0;
        for (auto& line : _lines) n += line.rfind(p_prefix, 0) == 0;
        return n;
    }

  private:
    void Add(std::string p_line) { _lines.push_back(std::move(p_line)); }
    // Declared before _subs so that it is destroyed after it: the handlers write into this vector,
    // and members are destroyed in reverse order.
    std::vector<std::string> _lines;
    platform::Subscriptions _subs;
};

// TempDataDir is the base class, so its part is built before the registry starts here and is
// destroyed after this class's own destructor has run.
class BoardTest : public TempDataDir {
  protected:
    BoardTest() {
        // A fixed seed makes the random draws repeat from run to run. It is set before the
        // registry is built so that draws made while starting up are covered too.
        platform::Random::Seed(7);
        BuildDataRegistry(E_GameEnvironment::Development);
        // The registry loads its stores in its first frame, so this has to come before game and
        // levels are fetched below.
        engine().Frame();
        // The screens the rules open come with the board screens; plain screens stand in for them.
        for (E_ScreenName name : {E_ScreenName::GameOver, E_ScreenName::WinStreakContinue}) {
            // The factory runs later than this loop, so it holds its own copy of name; a reference
            // to the loop variable would dangle by then.
            ScreenCatalog::Register(name, [name](platform::GameObject* p_parent) {
                return BuildPlainScreen(p_parent, name, E_ScreenType::Overlay);
            });
        }
        _screens = BuildScreenLayer(BuildMasterCanvas()->gameObject());
        game = DataManager::GameData();
        levels = DataManager::LevelsDatabase();
    }

    ~BoardTest() override { ScreenCatalog::Clear(); }

    // Only the given levels, with ids 1, 2, ... in each list.
    void UseLevels(E_SudokuDifficulty p_difficulty,
                   std::vector<std::pair<std::string, std::string>> p_levels) {
        // Clearing comes first and takes no difficulty, so a second call replaces the levels of
        // the first instead of adding to them, even when the difficulties differ.
        levels->Clear();
        int32_t id = 1;
        for (auto& [unsolved, solved] : p_levels) levels->AddLevel(p_difficulty, id++, unsolved, solved);
    }
    // The parse result is dereferenced directly, so p_json has to be valid JSON. The same holds
    // for SetSettings.
    static void SetVariants(const std::string& p_json) {
        DataManager::ABTest()->OverwriteFromJson(*platform::ParseJson(p_json));
    }
    static void SetSettings(const std::string& p_json) {
        DataManager::Settings()->OverwriteFromJson(*platform::ParseJson(p_json));
    }
    // Looks at the screens listed as open at the moment of the call, so ask right after the action
    // that should open one.
    bool ScreenOpened(E_ScreenName p_screen) const {
        const auto& open = _screens->OpenScreens();
        return std::find(open.begin(), open.end(), p_screen) != open.end();
    }

    // The keys of the queued requests of one end point, as {"key":value,...}, oldest first.
    static std::vector<std::string> Queued(std::string_view p_endPoint) {
        // The doubled brace is fmt's escape for a single one. The head runs through the closing
        // quote and comma, so the whole end point name has to match: "win" does not pick up
        // "win_streak".
        const std::string head = fmt::format(R"({{"request":"{}",)", p_endPoint);
        std::vector<std::string> out;
        for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList) {
            const std::string& text = request.requestMessage;
            if (!text.starts_with(head)) continue;
            // The keys lie between the head and the request id, which is cut off so that expected
            // texts need not know it: {"request":"win","level":3,"request_id":7} gives
            // {"level":3}.
            const size_t end = text.find(R"(,"request_id")");
            out.push_back("{" + text.substr(head.size(), end - head.size()) + "}");
        }
        return out;
    }
    // Compares whole texts, so p_keys must list all the keys in the order they were queued, with
    // the same spacing.
    static bool WasQueued(std::string_view p_endPoint, std::string_view p_keys) {
        const auto queued = Queued(p_endPoint);
        return std::find(queued.begin(), queued.end(), p_keys) != queued.end();
    }
    static void ClearQueue() { DataManager::OfflineRequestsQueue()->requestList.clear(); }

    // Enters the correct number into every square that is not solved yet, except the last p_leave.
    void SolveAllBut(int p_leave) {
        // The open squares are gathered before the first entry, row by row, so the ones left over
        // are the last in reading order.
        std::vector<SudokuGameSO::Position> open;
        const auto size = game->BoardGridSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (!game->SquareByPos(x, y)->IsInputCorrect()) open.push_back({x, y});
        // Adding p_leave to i, rather than taking it from the unsigned size, avoids a wrap below
        // zero when fewer squares are open than should be left. With 51 open and 2 to leave, the
        // entries stop after index 48.
        for (size_t i = 0; i + p_leave < open.size(); ++i)
            Enter(open[i].x, open[i].y, game->SquareByPos(open[i].x, open[i].y)->correctNumber);
    }
    // The square has to be selected first, because SetNumberToSquare takes a number and no
    // position.
    void Enter(int p_x, int p_y, int p_number) {
        game->SetSelectedSquare(p_x, p_y);
        game->SetNumberToSquare(p_number);
    }
    // A number that is not the square's solution.
    int Wrong(int p_x, int p_y) const { return game->SquareByPos(p_x, p_y)->correctNumber % 9 + 1; }

    // Both pointers are borrowed from DataManager and are set in the constructor once the first
    // frame has run; the fixture does not delete them.
    SudokuGameSO* game = nullptr;
    LevelsDatabaseSO* levels = nullptr;
    // Members are built before the constructor's body runs, so the capture is already in place
    // when the registry starts.
    LogCapture log;

  private:
    ScreensManager* _screens = nullptr;
};

}  // namespace gridlark::testing

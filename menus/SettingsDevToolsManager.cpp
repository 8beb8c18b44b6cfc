/*
 * Carries out the developer panel's buttons on the game's own shared data, reached through
 * DataManager, so fake wins, forced variants, tower climbs and roadmap steps change the state that
 * play itself uses. Opening the panel redraws its readouts and ties the clock line to the game's
 * timer event; closing it drops that tie. Typed numbers and clock spans go through ValueOf and
 * then a parser, and input the parser turns down ends in a message with nothing changed. An action
 * changes the shared state first and then redraws its text from it.
 */
#include "menus/SettingsDevToolsManager.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FinishedGame.h"
#include "engine/GameResultSO.h"
#include "engine/NewGameSO.h"
#include "engine/WonGameProgress.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/ABVariantNames.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "foundation/GameManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIGroupsManager.h"
#include "menus/RoadmapDevToolsScroller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/LevelStatusAPI.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "services/WebSocketsManager.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {
namespace {

using platform::Log;

// Pairs one line of the panel's list with the experiment it reports; {0} in the format takes the
// variant's name.
struct ABLabel {
    const char* format;
    E_ABType type;
};
// Row i is written to entry i of the scene's text list, so the order here is the order on screen.
// A new row needs kABLabelCount raised with it: more rows than the count do not compile, and fewer
// leave entries at the end with a null format.
constexpr std::array<ABLabel, SettingsDevToolsManager::kABLabelCount> kABLabels{{
    {"<b>#71 > LineBoxFillAnims</b> : {0}", E_ABType::LineBoxFillAnims},
    {"<b>#74 > LevelLoadAnims</b> : {0}", E_ABType::LevelLoadAnims},
    {"<b>#76 > AutoCompleteTriggers</b> : {0}", E_ABType::AutoCompleteTriggers},
    {"<b>#77 > AutomaticAutoComplete</b> : {0}", E_ABType::AutomaticAutoComplete},
    {"<b>#78 > DailyStreakCounter</b> : {0}", E_ABType::DailyStreakCounter},
    {"<b>#79 > DailyChallengeHabitBased</b> : {0}", E_ABType::DailyChallengeHabitBased_New},
    {"<b>#80 > ResultTimerTopTag</b> : {0}", E_ABType::ResultTimerTopTag},
    {"<b>#81 > CannotMakeWrongNotes</b> : {0}", E_ABType::CannotMakeWrongNotes},
    {"<b>#83 > ChangeMistakesToHearts</b> : {0}", E_ABType::ChangeMistakesToHearts},
    {"<b>#84 > InterstitialsMidgame</b> : {0}", E_ABType::InterstitialsMidgame},
    {"<b>#85 > RemoveDifficultyMenuAtResult</b> : {0}", E_ABType::RemoveDifficultyMenuAtResult},
    {"<b>#86 > CheckmarkForCompletedNumbers</b> : {0}", E_ABType::CheckmarkForCompletedNumbers},
    {"<b>#87 > DarkerBorderAroundGrid</b> : {0}", E_ABType::DarkerBorderAroundGrid},
    {"<b>#88 > NotesCanBeErased</b> : {0}", E_ABType::NotesCanBeErased},
    {"<b>#89 > DarkModeChanges</b> : {0}", E_ABType::DarkModeChanges},
    {"<b>#90 > SudokuStreakCounter</b> : {0}", E_ABType::SudokuStreakCounter},
    {"<b>#91 > NumberButtonsDesigns</b> : {0}", E_ABType::NumberButtonsDesigns},
    {"<b>#92 > ScoreSystem</b> : {0}", E_ABType::ScoreSystem},
    {"<b>#93 > ComboCounter</b> : {0}", E_ABType::ComboCounter},
    {"<b>#94 > ExperienceMiniPopup</b> : {0}", E_ABType::ExperienceMiniPopup},
    {"<b>#106 > BidFloorNextIncreaseRequest</b> : {0}", E_ABType::BidFloorNextRequestIncreased},
}};

// The fake wins: a normal easy game of level 1, won in 10 seconds for score and experience 25.
constexpr int32_t kFakeLevelId = 1;
constexpr int32_t kFakeSeconds = 10;
constexpr int32_t kFakeExperience = 25;
// More than any tester needs, few enough to record in one frame.
constexpr int32_t kMostFakeWins = 1000;

// Accepts the text only if the whole of it is one int32_t: "12" gives 12 and "-3" gives -3, while
// "12a" stops at the "a" short of the end and gives nothing. Empty text, a leading space or plus
// sign, and a number too large for the type give nothing either. Range limits are left to the
// caller.
std::optional<int32_t> WholeNumber(std::string_view p_text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), value);
    if (p_text.empty() || error != std::errc() || end != p_text.data() + p_text.size()) return std::nullopt;
    return value;
}

// Plays one win from start to finish without a board: the level start, the started-game count, the
// won-game progress, the leaderboard experience and the level completion, in that order.
void RecordFakeWin() {
    // The start and completion reports both take this same minimum value as their date, since a
    // fake win belongs to no calendar day.
    const platform::DateTime noDate = platform::DateTime::MinValue();
    FinishedGame game;
    game.type = E_SudokuType::normal;
    game.difficulty = E_SudokuDifficulty::easy;
    game.levelIndex = kFakeLevelId;
    game.time = kFakeSeconds;
    game.experience = kFakeExperience;
    LevelStatusAPI::LevelStart(game.type, game.difficulty, kFakeLevelId, noDate);
    UserProgressSO* progress = DataManager::UserProgress();
    progress->AddGameStarted(game.type, game.difficulty);
    // Counted as a solved board is: statistics, the chapter's coins and the player's experience.
    GameResultSO result;
    // Has to run before LevelComplete, which passes on the chapter flag held in result.
    RecordWonGameProgress(game, *progress, *DataManager::UserInventory(), result);
    DataManager::Leaderboards()->ModifyEarnedExperience(kFakeExperience);
    LevelStatusAPI::LevelComplete(game.type, game.difficulty, kFakeSeconds, kFakeExperience, 0, noDate, -1,
                                  "", result.hasCompletedChapterProgressGames);
}

// A field left empty stands for the value its placeholder shows.
std::string ValueOf(const platform::InputField* p_field) {
    // Typed text wins over the placeholder. With no placeholder set, an empty field comes back
    // empty, which WholeNumber then refuses.
    if (!p_field->text().empty() || !p_field->placeholder) return p_field->text();
    return p_field->placeholder->text();
}

// Returns a reference to the running engine's clock, so an offset set through it changes that
// clock itself and not a copy.
platform::Clock& WallClock() { return platform::Engine::Current().clock(); }

}  // namespace

void SettingsDevToolsManager::Start() {
    // A missing GameManager counts as not being a Development build, so the button stays hidden
    // then.
    const bool development =
        GameManager::Instance && GameManager::Instance->gameEnvironmentType == E_GameEnvironment::Development;
    _devToolsButton->SetActive(development);
    _devToolsScreen->SetActive(false);
    UpdateWinStreakToggleButton();
}

// Serves both the opening and the closing of the panel; true opens it.
void SettingsDevToolsManager::ButtonOpenDevTools(bool p_Status) {
    _devToolsScreen->SetActive(p_Status);
    // Dropped on both paths: a closed panel gets no more ticks, and opening it twice in a row does
    // not leave two subscriptions behind.
    _clockTick.Reset();
    if (!p_Status) return;
    UpdateABValues();
    UpdateWinStreakToggleButton();
    UpdateClockText();
    _roadmapGrid->UpdateData();
    // The clock line keeps time while the panel is open.
    _clockTick = GameManager::OnTimersUpdate.Subscribe([this] { UpdateClockText(); });
}

// Rewrites the whole list from the stored variants, so it can be called again after a variant is
// forced.
void SettingsDevToolsManager::UpdateABValues() {
    const ABTestSO* abTest = DataManager::ABTest();
    // Bounded by both lists: a scene with 18 text fields shows the first 18 labels, and fields
    // beyond the labels are left alone.
    for (size_t i = 0; i < kABLabels.size() && i < _abValuesList.size(); ++i) {
        const std::string_view variant =
            ABVariantName(kABLabels[i].type, abTest->StoredVariant(kABLabels[i].type));
        // The format comes out of the table by a run-time index, so fmt cannot check it at compile
        // time; fmt::runtime says so. A malformed format in the table would show up only here,
        // when the panel opens.
        _abValuesList[i]->SetText(fmt::format(fmt::runtime(kABLabels[i].format), variant));
    }
}

// Only the experiment's number is checked here; the group goes to ForceAB as typed. With "71" and
// "B" the message reads "AB #71 was set to group B", and the list is redrawn afterwards from what
// is stored.
void SettingsDevToolsManager::ButtonChangeAB() {
    const std::string test = ValueOf(_abTestInput);
    const std::string group = ValueOf(_abGroupInput);
    const std::optional<int32_t> number = WholeNumber(test);
    if (!number) {
        _abChangeMessage->SetText(fmt::format("AB # needs a whole number, not \"{}\"", test));
        return;
    }
    _abChangeMessage->SetText("AB #" + test + " was set to group " + group);
    DataManager::ABTest()->ForceAB(*number, group);
    UpdateABValues();
}

void SettingsDevToolsManager::ButtonRestartGameForNewAB() {
    // The files go first and the profile's random info is drawn anew after that; the other way
    // round, the deletion could take the new draw with it.
    DataManager::DeleteFilesForABTestReset();
    DataManager::UserProfile()->SetInitialRandomInfo();
    WebSocketsManager::CloseSocket();
    if (MasterCanvasManager* canvas = MasterCanvasManager::Instance) canvas->BlockInteraction(true);
    // The restart waits one second with input blocked, so that no tap starts something on the
    // wiped data in between. The callback captures nothing, so it does not depend on this panel's
    // fields.
    platform::Scheduler::Current().CallDelayed(this, 1.0, [] { GameManager::RestartGame(); });
}

void SettingsDevToolsManager::CompleteConsecutiveGames() {
    const std::string input = ValueOf(_gamesCompleteInput);
    const std::optional<int32_t> games = WholeNumber(input);
    // Both ends are allowed: 0 records nothing and just reports the totals, 1000 is the largest
    // run, and -1 or 1001 gets the message.
    if (!games || *games < 0 || *games > kMostFakeWins) {
        _gamesCompleteMessage->SetText(
            fmt::format("Games needs a whole number from 0 to {}, not \"{}\"", kMostFakeWins, input));
        return;
    }
    _completeConsecutiveGamesHandler.Start(this, C_CompleteConsecutiveGames(*games),
                                           platform::StartMode::Ignore);
}

platform::Routine SettingsDevToolsManager::C_CompleteConsecutiveGames(int32_t p_games) {
    // Each fake win moves the tutorial on as a solved board does, so that a first win still brings the
    // daily challenge's introduction; then the tutorial catches up from the new total as a dashboard
    // load rebuilds it, at once, so that the dashboard beneath the panel shows it.
    TutorialSO* tutorial = DataManager::Tutorial();
    // The tutorial is asked after each win, not once at the end, so a run of 5 gives it five
    // chances to move on.
    for (int32_t i = 0; i < p_games; ++i) {
        RecordFakeWin();
        tutorial->IfTutorialCanProgress();
    }
    if (p_games > 0) {
        tutorial->InitCheckTutorialsCompleted();
        TutorialSO::OnTutorialProgression();
        // A first win's introduction comes with the result screen, which fake wins have not: it is
        // opened here, beneath the panel.
        if (tutorial->CanShowDailyChallengeIntroduction()) tutorial->CheckTutorialAvailable();
    }
    // Read after the loop, so the total includes the wins just recorded: 3 fake wins on top of 10
    // give "3 wins recorded, 13 in all".
    const int32_t total = DataManager::UserProgress()->TotalCompletedGames();
    Log::Infof("[DevTools] {} fake easy wins recorded; {} games won in all", p_games, total);
    _gamesCompleteMessage->SetText(fmt::format("{} wins recorded, {} in all; tutorial step {}", p_games,
                                               total, tutorial->currentTutorialStep));
    // The dashboard beneath the panel shows the new state, and the introduction it brings, at once.
    if (MainUIGroupsManager::Instance && ScreensManager::Instance &&
        ScreensManager::Instance->AreAllScreensClosed())
        MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Dashboard);
    // Makes the function a coroutine. Nothing above it suspends, so once the body runs, the wins,
    // the tutorial and the message are done in one go.
    co_return;
}

void SettingsDevToolsManager::ButtonToggleWinStreakEventStatus() {
    WinStreakEventSO& event = *DataManager::WinStreakEvent();
    event.ToggleEventAlwaysActive();
    event.SaveData();  // the switch outlives a restart
    UpdateWinStreakToggleButton();
}

void SettingsDevToolsManager::UpdateWinStreakToggleButton() {
    _toggleButtonText->SetText(DataManager::WinStreakEvent()->IsEventAlwaysActive()
                                   ? "Status: <color=green> Always active </color>"
                                   : "Status: <color=yellow> Active from XX:05-XX:25 </color>");
}

void SettingsDevToolsManager::ButtonGetNextGift() {
    WinStreakEventSO& event = *DataManager::WinStreakEvent();
    // Without tower data there are no levels to climb, so the button stops with a hint before it
    // counts a win.
    if (!event.HasTowerGeneratedData()) {
        _winStreakMessage->SetText("No tower yet: open the win-streak event once");
        return;
    }
    // One win comes before the first test, so a tower already standing at a gift moves on to the
    // next one. If each win adds a level, level 3 with the next gift at 6 takes three wins. The
    // height is tested before the gift, so IsLevelGift is not asked about a level at or past the
    // top.
    do {
        event.LevelWon();
    } while (event.NextStreaklevel() < event.TowerHeight() && !event.IsLevelGift(event.NextStreaklevel()));
    Log::Infof("[DevTools] The win-streak tower is at level {} of {}", event.NextStreaklevel(),
               event.TowerHeight());
    _winStreakMessage->SetText(
        fmt::format("Tower level {} of {}", event.NextStreaklevel(), event.TowerHeight()));
    // The panel closes first, then the screen under it if one is open.
    ButtonOpenDevTools(false);
    if (ScreensManager::Instance && !ScreensManager::Instance->AreAllScreensClosed())
        ScreensManager::Instance->CloseCurrentScreen();
}

void SettingsDevToolsManager::ButtonRoadmapNextPrize() {
    RoadmapEventsSO& event = *DataManager::RoadmapEvents();
    if (!event.IsEventActive()) {
        _roadmapMessage->SetText("No roadmap event runs");
        return;
    }
    event.EventData();  // a new event's path is laid out first
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    int32_t won = 0;
    // The walk stops at a chest or medal; the count bounds it all the same.
    while (levels.CurrentLevelData().IsLevel() && won < kMostFakeWins) {
        // Path and event each keep their own progress, so both are told of each level; leaving one
        // out would set them apart.
        levels.CompleteLevel();
        event.CompleteLevel();
        ++won;
    }
    // Read once the walk is over. If this is still a plain level, the count of 1000 ended the
    // walk; otherwise it is the prize. A path already standing at a prize reports 0 levels won.
    const RoadmapLevelData at = levels.CurrentLevelData();
    const std::string message =
        at.IsLevel()
            ? fmt::format("{} roadmap levels won; no chest or medal came", won)
            : fmt::format("{} roadmap levels won; a {} follows level {}", won,
                          at.levelType == E_RoadmapLevelType::reward ? "chest" : "medal", at.levelIndex);
    Log::Infof("[DevTools] {}", message);
    _roadmapMessage->SetText(message);
    _roadmapGrid->UpdateData();
}

void SettingsDevToolsManager::ButtonAdsMediationDebbuger() { DataManager::Ads()->ShowMediationDebugger(); }

void SettingsDevToolsManager::ButtonOpenPlainNewGameMenu() {
    ButtonOpenDevTools(false);
    NewGameSO* place = DataManager::NewGameSO();
    // Set before the screen is shown, so that the menu finds the dashboard as its origin when it
    // opens. The spawn position is handed back unchanged.
    place->SetNewGamePositionType(E_NewGamePositionType::dashboard, place->ButtonSpawnPosition());
    ScreensManager::Instance->ShowScreen(E_ScreenName::NewGame);
}

void SettingsDevToolsManager::ButtonMoveClock() {
    const std::string input = ValueOf(_clockOffsetInput);
    const std::optional<platform::TimeSpan> span = platform::Clock::ParseWallOffset(input);
    if (!span) {
        _clockOffsetText->SetText(fmt::format("Clock: \"{}\" is no span such as 12h, 3d or -90m", input));
        return;
    }
    platform::Clock& clock = WallClock();
    // Moves add up instead of replacing each other: 12h followed by -90m leaves an offset of
    // 10h30m.
    clock.SetWallOffset(clock.WallOffset() + *span);
    Log::Infof("[DevTools] The wall clock moved by {}; its offset is {}",
               platform::Clock::FormatWallOffset(*span),
               platform::Clock::FormatWallOffset(clock.WallOffset()));
    UpdateClockText();
}

// Sets the offset to zero outright, however many moves led up to it.
void SettingsDevToolsManager::ButtonResetClock() {
    WallClock().SetWallOffset(platform::TimeSpan::Zero());
    Log::Info("[DevTools] The wall clock is back on the system's time");
    UpdateClockText();
}

// Reads the offset and the time afresh on each call, so the timer tick, a move and a reset can
// share it.
void SettingsDevToolsManager::UpdateClockText() {
    const platform::Clock& clock = WallClock();
    _clockOffsetText->SetText(fmt::format("Clock {}: {} UTC",
                                          platform::Clock::FormatWallOffset(clock.WallOffset()),
                                          DateTimeUtils::DateToString(clock.UtcNow())));
}

}  // namespace gridlark

/*
 * Each operation is passed on to the saved-game, score and combo stores, so the references have to
 * be set before the first call. Saving asks the experiments whether score and combo are written,
 * while loading, resetting and deleting call both stores whatever the variant. Daily games use the
 * date-keyed calls of the score and combo stores, other games the plain ones.
 */
#include "engine/SudokuSaveSystemSO.h"

#include "engine/ComboCounterSO.h"
#include "engine/DailyChallengeCalendar.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"

namespace gridlark {
namespace {

bool IsScoreCounted(const ABTestSO& p_abTest) { return p_abTest.ScoreSystem() != AB_ScoreSystem::A_Control; }
bool IsComboCounted(const ABTestSO& p_abTest) {
    return p_abTest.ComboCounter() != AB_ComboCounter::A_Control;
}

}  // namespace

void SudokuSaveSystemSO::SaveCurrentGame(const SavedGameState& p_game) {
    _sudokuSavedData->SaveGameData(p_game);
    // An event game such as win_streak_event takes this branch too: only daily_challenges goes on
    // to the calendar and the dated score and combo.
    if (p_game.sudokuType != E_SudokuType::daily_challenges) {
        if (IsScoreCounted(*_abTest)) _scoreSystem->SaveScoreData();
        if (IsComboCounted(*_abTest)) _comboCounter->SaveComboData();
        return;
    }
    const platform::DateTime date = p_game.ChallengeDate();
    _calendar->SaveChallegeState(p_game);
    if (IsScoreCounted(*_abTest)) _scoreSystem->SaveScoreDataByDate(date);
    if (IsComboCounted(*_abTest)) _comboCounter->SaveComboDataByDate(date);
}

void SudokuSaveSystemSO::SaveGameAsCompleted(E_SudokuType p_type, platform::DateTime p_challengeDate) {
    _sudokuSavedData->SetBoardAsCompleted();
    if (p_type == E_SudokuType::daily_challenges) _calendar->SaveDailyAsCompleted(p_challengeDate);
}

void SudokuSaveSystemSO::LoadNormalGame() {
    _sudokuSavedData->LoadData();
    _scoreSystem->LoadScoreData();
    _comboCounter->LoadComboData();
}

DailyChallengeData& SudokuSaveSystemSO::LoadDailyChallengeGame() {
    DailyChallengeCalendar& calendar = *_calendar;
    DailyChallengeData& data = calendar.GetSelectedChallengeData();
    // The day is selected before the loads because both take their date from the calendar's
    // SelectedDate, not from the record.
    calendar.SetSelectedDay(data.ChallengeDate());
    _scoreSystem->LoadScoreDataByDate(calendar.SelectedDate());
    _comboCounter->LoadComboDataByDate(calendar.SelectedDate());
    return data;
}

void SudokuSaveSystemSO::RestartDailyChallengeSavedData(platform::DateTime p_date) {
    _scoreSystem->ResetScoreSavedDataByDate(p_date);
    _comboCounter->ResetComboSavedDataByDate(p_date);
}

void SudokuSaveSystemSO::DeleteSavedGame() {
    bool wasDeleted = false;
    _sudokuSavedData->DeleteLostGameByMistakes(wasDeleted);
    // The streak ends only if the game was really emptied: a normal game with 2 mistakes stays
    // saved, wasDeleted is false and the streak is kept.
    if (wasDeleted) _sudokuStreakCounter->LoseStreak();
}

void SudokuSaveSystemSO::SaveGroupData() { _sudokuSavedData->SaveData(); }

void SudokuSaveSystemSO::LoadGroupData() {
    _sudokuSavedData->LoadData();
    _scoreSystem->LoadSavedData();
    _comboCounter->LoadSavedData();
}

void SudokuSaveSystemSO::DeleteGroupData() {
    _sudokuSavedData->DeleteData();
    _scoreSystem->DeleteSavedData();
    _comboCounter->DeleteSavedData();
}

}  // namespace gridlark

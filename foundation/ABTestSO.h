#pragma once
// The player's experiment variants. Every variant is 0 (unassigned) until assigned, 1 is the control
// group and 2, 3, ... are the further variants; code reads a variant at the moment of use.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

enum class AB_LineBoxFillAnims : int32_t {
    None = 0,
    A_Control = 1,
    B_Cell_Fade = 2,
    C_Cell_Quorrel = 3,
    D_Cell_Slam = 4,
    E_Radial_Fade = 5,
    F_Radial_Quorrel = 6,
    G_Radial_Slam = 7,
};
enum class AB_AutoCompleteTriggers : int32_t {
    None = 0,
    A_Control = 1,
    B_Incomplete_2_Empty_9 = 2,
    C_Incomplete_2_Empty_12 = 3,
    D_Incomplete_3_Empty_9 = 4,
    E_Incomplete_3_Empty_12 = 5,
    F_Incomplete_4_Empty_9 = 6,
    G_Incomplete_4_Empty_12 = 7,
};
enum class AB_DailyStreakCounter : int32_t { None = 0, A_Control = 1, B_AdSaveStreak = 2, C_CoinsSaveStreak = 3 };
enum class AB_CannotMakeWrongNotes : int32_t {
    None = 0,
    A_Control = 1,
    B_AllowPlaceNote = 2,
    C_NotAllowPlaceNote = 3,
};
enum class AB_InterstitialsMidgame : int32_t {
    None = 0,
    A_Control = 1,
    B_60s_3Empty = 2,
    C_90s_3Empty = 3,
    D_120s_3Empty = 4,
    E_60s_15Empty = 5,
    F_90s_15Empty = 6,
    G_120s_15Empty = 7,
};
enum class AB_NotesCanBeErased : int32_t { None = 0, A_Control = 1, B_EraseNotes = 2 };
enum class AB_SudokuStreakCounter : int32_t { None = 0, A_Control = 1, B_Active = 2 };
enum class AB_ScoreSystem : int32_t { None = 0, A_Control = 1, B_Active = 2, C_ActivePlusBoosters = 3 };
enum class AB_ComboCounter : int32_t { None = 0, A_Control = 1, B_Active = 2 };
enum class AB_ExperienceMiniPopup : int32_t { None = 0, A_Control = 1, B_Active = 2 };

class ABTestSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(ABTestSO)
    void Fields(auto& v) {
        v("_lineBoxFillAnims", _lineBoxFillAnims);
        v("_autoCompleteTriggers", _autoCompleteTriggers);
        v("_dailyStreakCounter", _dailyStreakCounter);
        v("_cannotMakeWrongNotes", _cannotMakeWrongNotes);
        v("_interstitialsMidgame", _interstitialsMidgame);
        v("_notesCanBeErased", _notesCanBeErased);
        v("_sudokuStreakCounter", _sudokuStreakCounter);
        v("_scoreSystem", _scoreSystem);
        v("_comboCounter", _comboCounter);
        v("_experienceMiniPopup", _experienceMiniPopup);
    }
    void ResetData() override;

    AB_LineBoxFillAnims LineBoxFillAnims() const { return _lineBoxFillAnims; }
    AB_AutoCompleteTriggers AutoCompleteTriggers() const { return _autoCompleteTriggers; }
    AB_DailyStreakCounter DailyStreakCounter() const { return _dailyStreakCounter; }
    AB_CannotMakeWrongNotes CannotMakeWrongNotes() const { return _cannotMakeWrongNotes; }
    AB_InterstitialsMidgame InterstitialsMidgame() const { return _interstitialsMidgame; }
    AB_NotesCanBeErased NotesCanBeErased() const { return _notesCanBeErased; }
    AB_SudokuStreakCounter SudokuStreakCounter() const { return _sudokuStreakCounter; }
    AB_ScoreSystem ScoreSystem() const { return _scoreSystem; }
    AB_ComboCounter ComboCounter() const { return _comboCounter; }
    AB_ExperienceMiniPopup ExperienceMiniPopup() const { return _experienceMiniPopup; }

protected:
    void OnEnable() override { ResetData(); }

private:
    AB_LineBoxFillAnims _lineBoxFillAnims = AB_LineBoxFillAnims::None;
    AB_AutoCompleteTriggers _autoCompleteTriggers = AB_AutoCompleteTriggers::None;
    AB_DailyStreakCounter _dailyStreakCounter = AB_DailyStreakCounter::None;
    AB_CannotMakeWrongNotes _cannotMakeWrongNotes = AB_CannotMakeWrongNotes::None;
    AB_InterstitialsMidgame _interstitialsMidgame = AB_InterstitialsMidgame::None;
    AB_NotesCanBeErased _notesCanBeErased = AB_NotesCanBeErased::None;
    AB_SudokuStreakCounter _sudokuStreakCounter = AB_SudokuStreakCounter::None;
    AB_ScoreSystem _scoreSystem = AB_ScoreSystem::None;
    AB_ComboCounter _comboCounter = AB_ComboCounter::None;
    AB_ExperienceMiniPopup _experienceMiniPopup = AB_ExperienceMiniPopup::None;
};

}  // namespace gridlark

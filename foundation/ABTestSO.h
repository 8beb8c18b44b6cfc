#pragma once
// The player's experiment variants. A new player draws them at the first start, a registered player
// takes the control group for any experiment still unassigned, a recovered account takes the server's
// variants, and the developer tools can force one. The server knows each variant by the experiment's
// number and a group letter ("A" for variant 1 up to "L" for 12).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/ABTestTypes.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class ABTestSO final : public platform::DataAsset, public IDataContainer {
  public:
    // One experiment the store holds: its number, its field and how a new player draws it (the upper
    // bound of each variant's share of 0..100; no bounds for an even draw between A and B).
    struct Experiment {
        E_ABType type;
        int32_t ABTestSO::*field;
        const char* key;
        std::span<const float> bounds;
    };
    // File order; the first one (the simple difficulty) is never drawn nor reported.
    static std::span<const Experiment> Experiments();

    GRIDLARK_SERIALIZABLE(ABTestSO)
    void Fields(auto& v) {
        for (const Experiment& e : Experiments()) v(e.key, this->*e.field);
    }
    void ResetData() override;
    // Deletes the file only: the variants stay in memory until the next start.
    void DeleteData() override;

    // What the variants ask of others, wired by the game's composition: a variant that sets another
    // store's behaviour, drawn or forced; the server groups of a new player's draw (sent together); a
    // variant forced by the developer tools (reported, and the bid floors start afresh).
    platform::Event<E_ABType, int32_t> OnVariantApplied;
    platform::Event<const std::vector<std::pair<int32_t, std::string>>&> OnTestGroupsDrawn;
    platform::Event<int32_t, const std::string&> OnVariantForced;

    // Draws every unassigned experiment, reports every variant, saves.
    void SetNewUsersABTest();
    // Every unassigned variant becomes the control group; saves.
    void SetOldUsersABTest();
    // Takes the variants of a recovered account from the server's data ("ab_tests").
    void RecoverABData(const platform::Json& p_data);
    // The developer tools' variant picker.
    void ForceAB(int32_t p_test, const std::string& p_group);

    // "A" for 1 up to "L" for 12; "X" (with an error line) for anything else.
    static std::string ServerTestGroup(int32_t p_variant);
    // 1 for "A" up to 12 for "L"; 0 (with an error line) for anything else.
    static int32_t ConvertTestGroup(std::string_view p_group);

    // Where the draws come from: a uniform number in [0, 100] and an even choice of 0 or 1. The
    // engine's random generator unless a test sets its own.
    void SetDrawSources(std::function<float()> p_percent, std::function<int()> p_coin);

    // The simple difficulty stays hidden whatever the stored variant.
    AB_SimpleSudoku SimpleSudoku() const { return AB_SimpleSudoku::A_Control; }
    AB_LineBoxFillAnims LineBoxFillAnims() const { return AB_LineBoxFillAnims(_lineBoxFillAnims); }
    AB_LevelLoadAnims LevelLoadAnims() const { return AB_LevelLoadAnims(_levelLoadAnims); }
    AB_AutoCompleteTriggers AutoCompleteTriggers() const {
        return AB_AutoCompleteTriggers(_autoCompleteTriggers);
    }
    AB_AutomaticAutoComplete AutomaticAutoComplete() const {
        return AB_AutomaticAutoComplete(_automaticAutoComplete);
    }
    AB_DailyStreakCounter DailyStreakCounter() const { return AB_DailyStreakCounter(_dailyStreakCounter); }
    AB_DailyChallengeHabitBased DailyChallengeHabitBased() const {
        return AB_DailyChallengeHabitBased(_dailyChallengeHabitBased_new);
    }
    AB_ResultTimerTopTag ResultTimerTopTag() const { return AB_ResultTimerTopTag(_resultTimerTopTag); }
    AB_CannotMakeWrongNotes CannotMakeWrongNotes() const {
        return AB_CannotMakeWrongNotes(_cannotMakeWrongNotes);
    }
    AB_ChangeMistakesToHearts ChangeMistakesToHearts() const {
        return AB_ChangeMistakesToHearts(_changeMistakesToHearts);
    }
    AB_InterstitialsMidgame InterstitialsMidgame() const {
        return AB_InterstitialsMidgame(_interstitialsMidgame);
    }
    AB_RemoveDifficultyMenuAtResult RemoveDifficultyMenuAtResult() const {
        return AB_RemoveDifficultyMenuAtResult(_removeDifficultyMenuAtResult);
    }
    AB_CheckmarkForCompletedNumbers CheckmarkForCompletedNumbers() const {
        return AB_CheckmarkForCompletedNumbers(_checkmarkForCompletedNumbers);
    }
    AB_DarkerBorderAroundGrid DarkerBorderAroundGrid() const {
        return AB_DarkerBorderAroundGrid(_darkerBorderAroundGrid);
    }
    AB_BidFloorNextRequestIncreased BidFloorNextIncreaseRequest() const {
        return AB_BidFloorNextRequestIncreased(_bidFloorNextRequestIncreased);
    }
    AB_NotesCanBeErased NotesCanBeErased() const { return AB_NotesCanBeErased(_notesCanBeErased); }
    AB_DarkModeChanges DarkModeChanges() const { return AB_DarkModeChanges(_darkModeChanges); }
    AB_SudokuStreakCounter SudokuStreakCounter() const {
        return AB_SudokuStreakCounter(_sudokuStreakCounter);
    }
    AB_NumberButtonsDesigns NumberButtonsDesigns() const {
        return AB_NumberButtonsDesigns(_numberButtonsDesigns);
    }
    AB_ScoreSystem ScoreSystem() const { return AB_ScoreSystem(_scoreSystem); }
    AB_ComboCounter ComboCounter() const { return AB_ComboCounter(_comboCounter); }
    AB_ExperienceMiniPopup ExperienceMiniPopup() const {
        return AB_ExperienceMiniPopup(_experienceMiniPopup);
    }

    // The stored variant of an experiment the store holds, whatever its property says; 0 for others.
    int32_t StoredVariant(E_ABType p_type) const;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t* VariantOf(int32_t p_test);
    int32_t Draw(const Experiment& p_experiment);
    // What a newly drawn or forced variant switches elsewhere.
    void DrawSideEffect(E_ABType p_type, int32_t p_variant);

    int32_t _simpleSudoku = 0;
    int32_t _lineBoxFillAnims = 0;
    int32_t _levelLoadAnims = 0;
    int32_t _autoCompleteTriggers = 0;
    int32_t _automaticAutoComplete = 0;
    int32_t _dailyStreakCounter = 0;
    int32_t _dailyChallengeHabitBased_new = 0;
    int32_t _resultTimerTopTag = 0;
    int32_t _cannotMakeWrongNotes = 0;
    int32_t _changeMistakesToHearts = 0;
    int32_t _interstitialsMidgame = 0;
    int32_t _removeDifficultyMenuAtResult = 0;
    int32_t _checkmarkForCompletedNumbers = 0;
    int32_t _darkerBorderAroundGrid = 0;
    int32_t _bidFloorNextRequestIncreased = 0;
    int32_t _notesCanBeErased = 0;
    int32_t _darkModeChanges = 0;
    int32_t _sudokuStreakCounter = 0;
    int32_t _numberButtonsDesigns = 0;
    int32_t _scoreSystem = 0;
    int32_t _comboCounter = 0;
    int32_t _experienceMiniPopup = 0;

    float _cachedIndex = 0;  // the last draw
    std::function<float()> _drawPercent;
    std::function<int()> _drawCoin;
};

}  // namespace gridlark

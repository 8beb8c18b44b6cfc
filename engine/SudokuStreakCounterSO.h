#pragma once
// The puzzle streak: boards solved in a row, counted while the player has the counter on and its
// experiment runs. Abandoning a normal game with entries ends it.
#include <cstdint>
#include <functional>

#include "foundation/ABTestSO.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class SudokuSavedDataSO;

class SudokuStreakCounterSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(SudokuStreakCounterSO)
    void Fields(auto& v) {
        v("_streakAmount", _streakAmount);
        v("_isStreakCounterActive", _isStreakCounterActive);
    }
    // Off with streak 0, without writing.
    void ResetData() override;

    // The saved game whose progress the streak can be lost on (set in the scene).
    void SetReferences(SudokuSavedDataSO* p_savedData) { _sudokuSavedData = p_savedData; }

    int32_t StreakAmount() const { return _streakAmount; }
    bool IsStreakCounterActive() const { return _isStreakCounterActive; }
    bool HasStreak() const { return _streakAmount > 0; }
    // Starting another game now would end a running streak: the saved game is normal and has entries.
    bool CanLoseStreak() const;

    void IncreaseStreak();
    void LoseStreak();
    void AddContinueButtonBehaviour(std::function<void()> p_action) {
        _continueButtonBehaviour = std::move(p_action);
    }
    void TriggerContinueButtonBehaviour();
    void SwitchSettingsValue();
    void Force_AB(AB_SudokuStreakCounter p_variant);

    // (new streak)
    platform::Event<int32_t> OnStreakIncreased;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t _streakAmount = 0;
    bool _isStreakCounterActive = false;
    std::function<void()> _continueButtonBehaviour;
    SudokuSavedDataSO* _sudokuSavedData = nullptr;
};

}  // namespace gridlark

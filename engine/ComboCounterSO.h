#pragma once
// The combo of the running game: board actions in a row that each complete a row, a column or a box
// not completed before in this game. From the second such action on, each earns one extra point.
// Counted only while the combo experiment runs.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ComboCouterSavedData.h"
#include "engine/SudokuBoardShape.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class ABTestSO;

class BoardMiniPopupsTriggerSO;
class ComboCounterSaveSO;

class ComboCounterSO final : public platform::DataAsset {
  public:
    // The experiment that switches it on comes with the references.
    void SetReferences(ComboCounterSaveSO* p_save, BoardMiniPopupsTriggerSO* p_miniPopups,
                       const ABTestSO* p_abTest) {
        _comboCounterSaveSO = p_save;
        _miniPopupsTriggerSO = p_miniPopups;
        _abTest = p_abTest;
    }

    void ResetData();
    void InitComboSystem(int32_t p_value);
    // Counts one board action with the completion flags of the square's row, column and box.
    // o_HasEarnedPoints: the action earns one extra experience point.
    void CheckComboCounter(int32_t p_x, int32_t p_y, bool p_rowCompleted, bool p_colCompleted,
                           bool p_boxCompleted, bool& o_HasEarnedPoints);

    int32_t CurrentCombo() const { return _currentCombo; }
    const std::vector<int32_t>& ComboRows() const { return _comboRows; }
    const std::vector<int32_t>& ComboCols() const { return _comboCols; }
    const std::vector<int32_t>& ComboBoxes() const { return _comboBoxes; }
    // The box number of a square on the running board: boxes counted row by row.
    int32_t GetBoxIndex(int32_t p_x, int32_t p_y) const;
    // The running board's geometry, which GetBoxIndex counts by; the engine sets it with the difficulty.
    void SetBoardShape(const SudokuBoardShape& p_shape) { _boardShape = p_shape; }

    void SaveComboData();
    void SaveComboDataByDate(platform::DateTime p_date);
    void LoadComboData();
    void LoadComboDataByDate(platform::DateTime p_date);
    void ResetComboSavedDataByDate(platform::DateTime p_date);
    void InitSavedData(const ComboCouterSavedData& p_record);
    void LoadSavedData();
    void DeleteSavedData();

    // (square, combo value)
    platform::Event<platform::Vector2Int, int32_t> OnShowComboPopup;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Records every new completion of the action; true when there was at least one.
    bool CanIncreaseCombo(int32_t p_x, int32_t p_y, bool p_rowCompleted, bool p_colCompleted,
                          bool p_boxCompleted);

    int32_t _currentCombo = 0;
    std::vector<int32_t> _comboRows;
    std::vector<int32_t> _comboCols;
    std::vector<int32_t> _comboBoxes;
    SudokuBoardShape _boardShape = SudokuBoardShape::Classic();
    ComboCounterSaveSO* _comboCounterSaveSO = nullptr;
    BoardMiniPopupsTriggerSO* _miniPopupsTriggerSO = nullptr;
    const ABTestSO* _abTest = nullptr;
};

}  // namespace gridlark

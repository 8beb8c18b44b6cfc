/*
 * Plain value holding a snapshot of the combo, passed between the counter and its save store. It
 * has no setters: a record is built whole by the constructor, or filled through Fields, which
 * hands out its members by reference.
 */
#pragma once
// The combo state of one saved game: the run's length and the rows, columns and boxes already counted.
#include <cstdint>
#include <vector>

namespace gridlark {

class ComboCouterSavedData {
  public:
    // An empty combo: 0 and no completions. The dated store needs this constructor for its reset
    // and as the target of a day lookup.
    ComboCouterSavedData() = default;
    ComboCouterSavedData(int32_t p_combo, std::vector<int32_t> p_rows, std::vector<int32_t> p_cols,
                         std::vector<int32_t> p_boxes)
        : _combo(p_combo),
          _comboRows(std::move(p_rows)),
          _comboCols(std::move(p_cols)),
          _comboBoxes(std::move(p_boxes)) {}

    int32_t Combo() const { return _combo; }
    const std::vector<int32_t>& ComboRows() const { return _comboRows; }
    const std::vector<int32_t>& ComboCols() const { return _comboCols; }
    const std::vector<int32_t>& ComboBoxes() const { return _comboBoxes; }

    void Fields(auto& v) {
        // The keys are part of the stored format, so they have to stay the same for existing saves
        // to be read, even if a member is renamed.
        v("_combo", _combo);
        v("_comboRows", _comboRows);
        v("_comboCols", _comboCols);
        v("_comboBoxes", _comboBoxes);
    }

  private:
    int32_t _combo = 0;
    std::vector<int32_t> _comboRows;
    std::vector<int32_t> _comboCols;
    std::vector<int32_t> _comboBoxes;
};

}  // namespace gridlark

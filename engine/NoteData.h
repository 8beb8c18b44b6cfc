#pragma once
// One pencil note of a square: made by the player, or placed by the magic-notes booster.
#include <cstdint>

namespace gridlark {

class NoteData {
  public:
    bool isManualNote = false;
    int32_t noteValue = 0;

    void AddManualNote(int32_t p_value) {
        noteValue = p_value;
        isManualNote = true;
    }
    void AddMagicNote(int32_t p_value) {
        noteValue = p_value;
        isManualNote = false;
    }

    bool operator==(const NoteData&) const = default;

    template <class V>
    void Fields(V& p_visitor) {
        p_visitor("isManualNote", isManualNote);
        p_visitor("noteValue", noteValue);
    }
};

}  // namespace gridlark

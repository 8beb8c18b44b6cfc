/*
 * Finds a note by its number and edits the square's list in place. MakeNote works as a toggle,
 * while RemoveNote never adds.
 */
#include "engine/SudokuSquareData.h"

namespace gridlark {

void SudokuSquareData::MakeNote(int32_t p_number, bool& o_added) {
    auto it = std::find_if(noteNumbersList.begin(), noteNumbersList.end(),
                           [&](const NoteData& p_note) { return p_note.noteValue == p_number; });
    if (it != noteNumbersList.end()) {
        // The other notes keep their order. From 2, 5, 7, entering 5 leaves 2, 7; entering it
        // again gives 2, 7, 5.
        noteNumbersList.erase(it);
        o_added = false;
        return;
    }
    NoteData note;
    note.AddManualNote(p_number);
    noteNumbersList.push_back(note);
    o_added = true;
}

void SudokuSquareData::RemoveNote(int32_t p_number) {
    auto it = std::find_if(noteNumbersList.begin(), noteNumbersList.end(),
                           [&](const NoteData& p_note) { return p_note.noteValue == p_number; });
    if (it != noteNumbersList.end()) noteNumbersList.erase(it);
}

}  // namespace gridlark

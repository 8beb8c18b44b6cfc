#pragma once
// One square of the board: the number shown, the solution, who fills it and its notes. Serialized in
// the saved game and in the daily-challenge day records.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/E_SquareNumberType.h"
#include "engine/NoteData.h"

namespace gridlark {

class SudokuSquareData {
  public:
    int32_t inputNumber = 0;         // 0 = empty; the given digit of a prefilled square
    int32_t inputNumberCounter = 0;  // numbers placed by the player since the board was built or loaded
    int32_t correctNumber = 0;
    E_SquareNumberType numberType = E_SquareNumberType::UserFill;
    std::vector<NoteData> noteNumbersList;  // in the order the notes were made

    bool IsInputCorrect() const { return inputNumber == correctNumber; }
    bool HasNumber() const { return inputNumber != 0; }
    bool HasNotes() const { return !noteNumbersList.empty(); }
    bool IsUserFillType() const { return numberType == E_SquareNumberType::UserFill; }
    bool IsEmpty() const { return IsUserFillType() && inputNumber == 0; }
    bool CanBeModified() const { return IsUserFillType() && !IsInputCorrect(); }
    bool CanBeErasedNormal() const { return IsUserFillType() && HasNumber(); }
    bool CanBeErasedLightning() const { return IsUserFillType() && HasNumber() && !IsInputCorrect(); }
    bool IsFirstTimeInput() const { return inputNumberCounter == 1; }
    bool HasUserFilledNumber() const { return IsUserFillType() && HasNumber(); }
    bool ExistNote(int32_t p_number) const {
        return std::any_of(noteNumbersList.begin(), noteNumbersList.end(),
                           [&](const NoteData& p_note) { return p_note.noteValue == p_number; });
    }

    // Removes the note of the number (manual or magic) if there is one, otherwise appends a manual note.
    void MakeNote(int32_t p_number, bool& o_added);
    // Appends a magic note of the number unless the square has a note of it, manual or magic.
    void MakeMagicNote(int32_t p_number) {
        if (ExistNote(p_number)) return;
        noteNumbersList.emplace_back().AddMagicNote(p_number);
    }
    // Removes the first note of the number, if any.
    void RemoveNote(int32_t p_number);
    // Places a number the player entered.
    void SetNumber(int32_t p_number) {
        inputNumber = p_number;
        ++inputNumberCounter;
    }

    bool operator==(const SudokuSquareData&) const = default;

    template <class V>
    void Fields(V& p_visitor) {
        p_visitor("inputNumber", inputNumber);
        p_visitor("inputNumberCounter", inputNumberCounter);
        p_visitor("correctNumber", correctNumber);
        p_visitor("numberType", numberType);
        p_visitor("noteNumbersList", noteNumbersList);
    }
};

}  // namespace gridlark

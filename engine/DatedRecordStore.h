#pragma once
// A running game's record (its score, or its combo) kept in a data file of the store's own: one for the
// saved game and one for each daily challenge by date. The saved game's key is the store's; the days
// are kept under "_dailyChallengeSavedScore" in either file, as they have always been written.
#include <optional>
#include <utility>

#include "engine/SavedByDate.h"
#include "foundation/SaveLoadObject.h"
#include "platform/core/DateTime.h"

namespace gridlark {

template <class Record>
class DatedRecordStore : public SaveLoadObject {
  public:
    using ByDate = SavedByDate<Record>;

    void ResetData() override {
        _saved = Record();
        _byDate.ResetData();
    }

    const Record& Saved() const { return _saved; }
    const ByDate& SavedByDay() const { return _byDate; }

  protected:
    void RecordFields(auto& v, const char* p_savedKey) {
        v(p_savedKey, _saved);
        v("_dailyChallengeSavedScore", _byDate);
    }
    // Each save writes the file.
    void SaveRecord(Record p_record) {
        _saved = std::move(p_record);
        SaveData();
    }
    void SaveDay(platform::DateTime p_date, Record p_record) {
        _byDate.SaveByDate(p_date, std::move(p_record));
        SaveData();
    }
    // The day's record; nothing when the day was never saved.
    std::optional<Record> Day(platform::DateTime p_date) const {
        Record day;
        if (!_byDate.TryLoadDateData(p_date, day)) return std::nullopt;
        return day;
    }

  private:
    Record _saved;
    ByDate _byDate;
};

}  // namespace gridlark

#pragma once
// A store's file kept as an appended log, for a store that changes a little at a time but holds a lot
// (the offline queue): a header line, then one record per line. The first record is the store's whole
// JSON text, as its file would hold it; each later record is one save's changes, which the store
// itself reads and writes. In Encrypt mode each record is encrypted on its own. A save appends about
// its change's bytes; the store rewrites the file whole (one record again) when the log has grown
// well past what it holds.
//
// A stop in the middle of an append leaves the records before it whole and a cut line after them,
// which the reader leaves out (the next append writes over it). The file keeps the store's name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridlark {

class IDataContainer;

class StoreLog {
  public:
    struct Contents {
        // The records' JSON texts, in order; empty when the file could not be read.
        std::vector<std::string> records;
        // The length of the file up to the end of the last whole record.
        uint64_t length = 0;
        // The file goes on after that: a cut or unreadable record, left out.
        bool cut = false;
    };
    // The store's log; nothing when there is no file or the file is not a log (an older whole file,
    // which DataManager::LoadFromFile reads). A log whose first record cannot be read is logged and
    // moved aside as "<file>.corrupt": then no record.
    static std::optional<Contents> Read(const IDataContainer& p_store);
    // Writes the file whole, with the store's JSON text as its one record: the new length, or nothing
    // when it was not written (the old file is kept).
    static std::optional<uint64_t> Rewrite(const IDataContainer& p_store, std::string_view p_json);
    // Appends one record to the log that is p_length long: the new length, or nothing when it did not
    // land (then the store rewrites the file whole).
    static std::optional<uint64_t> Append(const IDataContainer& p_store, uint64_t p_length,
                                          std::string_view p_json);
};

}  // namespace gridlark

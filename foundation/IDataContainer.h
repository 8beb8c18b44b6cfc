#pragma once
// The contract of every persistent data store. The default operations keep the store in its one data
// file through DataManager; a store overrides them only for its own follow-up steps.
#include <string>

#include "platform/storage/JsonFields.h"

namespace gridlark {

class IDataContainer : public platform::JsonSerializable {
  public:
    // Writes the store's data file now.
    virtual void SaveData();
    // Overwrites the persisted fields from the data file when it exists; otherwise changes nothing.
    virtual void LoadData();
    // Removes the data file, then puts the fields back to their defaults.
    virtual void DeleteData();
    // Puts the fields back to their defaults without touching the file.
    virtual void ResetData() = 0;

    // The data file's name without its extension: the type name, unless one type has several stores.
    virtual std::string FileName() const { return std::string(TypeName()); }
};

}  // namespace gridlark

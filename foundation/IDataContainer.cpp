/*
 * Each default operation hands the store itself to DataManager; deleting also resets the fields in
 * memory afterwards.
 */
#include "foundation/IDataContainer.h"

#include "foundation/DataManager.h"

namespace gridlark {

void IDataContainer::SaveData() { DataManager::SaveToFile(*this, false); }

void IDataContainer::LoadData() { DataManager::LoadFromFile(*this); }

void IDataContainer::DeleteData() {
    DataManager::DeleteFile(*this, false);
    ResetData();
}

}  // namespace gridlark

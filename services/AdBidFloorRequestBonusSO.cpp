#include "services/AdBidFloorRequestBonusSO.h"

#include "foundation/DataManager.h"

namespace gridlark {

void AdBidFloorRequestBonusSO::LoadData() {
    if (DataManager::LoadFromFile(*this)) return;
    if (DataManager::LoadFromFile(*this, TypeName())) SaveData();  // the shared file, once
}

void AdBidFloorRequestBonusSO::DeleteData() {
    DataManager::DeleteFile(*this);
    DataManager::DeleteFile(TypeName());
    ResetData();
}

}  // namespace gridlark

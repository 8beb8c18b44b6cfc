#include "services/PrivacyOptionsDataSO.h"

#include "foundation/DataManager.h"
#include "services/PrivacyOptionsSaveSO.h"

namespace gridlark {

void PrivacyOptionsDataSO::LoadLocalData() { _data->LoadData(); }

void PrivacyOptionsDataSO::DeleteLocalData() { DataManager::DeleteFile(*_data); }

}  // namespace gridlark

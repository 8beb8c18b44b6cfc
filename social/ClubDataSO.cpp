#include "social/ClubDataSO.h"

namespace gridlark {

void ClubDataSO::ResetData() { lastTabIndex = 0; }

void ClubDataSO::LoadData() {
    IDataContainer::LoadData();
    lastTabIndex = 0;
    SaveData();
}

}  // namespace gridlark

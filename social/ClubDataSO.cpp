#include "social/ClubDataSO.h"

#include "platform/core/Log.h"

namespace gridlark {

void ClubDataSO::ResetData() { lastTabIndex = 0; }

void ClubDataSO::LoadData() {
    IDataContainer::LoadData();
    lastTabIndex = 0;
    SaveData();
}

void ClubDataSO::ProcessGiveHelpError() {
    platform::Log::Info("[ClubDataSO] The help request is already full");
}

}  // namespace gridlark

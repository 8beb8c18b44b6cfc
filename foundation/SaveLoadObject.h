#pragma once
// A ready-made persistent store: its defaults come from ResetData, which the enable hook runs, and
// its file operations cannot be changed by subclasses.
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class SaveLoadObject : public platform::DataAsset, public IDataContainer {
  public:
    void SaveData() final { IDataContainer::SaveData(); }
    void LoadData() final { IDataContainer::LoadData(); }
    void DeleteData() final { IDataContainer::DeleteData(); }
    void ResetData() override {}

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark

#pragma once
// The bid-floor bonus of one kind of advertisement, in percent. There are two stores of this type
// (interstitials and rewarded advertisements); each keeps its own file, named after the type and its
// instance suffix. Older versions kept both in one shared file, which a store without a file of its
// own reads once.
#include <string>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class AdBidFloorRequestBonusSO final : public platform::DataAsset, public IDataContainer {
  public:
    // p_instanceSuffix tells the two stores apart in their file names ("_IS", "_RV").
    explicit AdBidFloorRequestBonusSO(std::string p_instanceSuffix)
        : _instanceSuffix(std::move(p_instanceSuffix)) {}

    GRIDLARK_SERIALIZABLE(AdBidFloorRequestBonusSO)
    void Fields(auto& v) { v("requestBonus", requestBonus); }
    std::string FileName() const override { return std::string(TypeName()) + _instanceSuffix; }

    void LoadData() override;
    void DeleteData() override;
    void ResetData() override { requestBonus = 0; }

    // The bonus as a fraction in the bonus groups of the experiment, 0 elsewhere.
    float GetRequestBonusValue() const;
    // Moves the bonus by the experiment group's step (never below 0); the groups that carry it into
    // the next session save it. The tag only names the ad unit in the log line.
    void IncreaseBonus(const std::string& p_AdTag);
    void DecreaseBonus(const std::string& p_AdTag);

    float requestBonus = 0;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    void MoveBonus(const std::string& p_AdTag, int p_direction);

    std::string _instanceSuffix;
};

}  // namespace gridlark

#pragma once
// The boosters offer.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RaForBoostersSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(RaForBoostersSO)
    void Fields(auto&) {}
    void ResetData() override;
    // A booster earned by a rewarded advertisement: credited to the inventory.
    void ProcessHintByAd(int32_t p_amount);
    void ProcessBombByAd(int32_t p_amount);
    // A pack bought with coins: reported, paid (never below 0 coins) and added, with the booster
    // counter refreshed 0.7 seconds later. Types other than hint and bomb do nothing.
    void ProcessBoosterGotByCoins(int32_t p_amount, int32_t p_boosterType);
    // Stores the booster of the offer and opens the offer screen.
    void OpenBoosterScreen(int32_t p_boosterType);
    // A pack's price and reported value: 100, 225, 400 coins for 2, 5, 10 hints; 600, 1350, 2400 for
    // bombs; 0 for any other amount.
    static int32_t GetHintsCoinValue(int32_t p_amount);
    static int32_t GetBombsCoinValue(int32_t p_amount);

    static constexpr int32_t NoBooster = 999;
    int32_t BoosterToBuy() const { return _boosterToBuyGroupC; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t _boosterToBuyGroupC = NoBooster;
};

}  // namespace gridlark

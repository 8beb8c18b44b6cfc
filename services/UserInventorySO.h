#pragma once
// The player's experience, coins, hints, bombs and magic notes. Every change is clamped at 0 and
// saturates at the largest 32-bit value, is saved at once and, as a rule, announced with the new
// amount. Changes shown with flying icons are saved at once but announced later.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/E_ItemType.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class UserInventorySO final : public platform::DataAsset, public IDataContainer {
  public:
    static constexpr int32_t SECOND_CHANCE_COST = 100;
    static constexpr int32_t HINTS_COIN_COST = 100;
    static constexpr int32_t BOMBS_COIN_COST = 300;
    static constexpr int32_t MAGIC_NOTE_COIN_COST = 300;

    // Each raised with the new amount.
    static inline platform::Event<int32_t> OnExperienceModified;
    static inline platform::Event<int32_t> OnCoinsModified;
    static inline platform::Event<int32_t> OnHintsModified;
    static inline platform::Event<int32_t> OnBombsModified;
    static inline platform::Event<int32_t> OnMagicNotesModified;

    GRIDLARK_SERIALIZABLE(UserInventorySO)
    void Fields(auto& v) {
        v("_experience", _experience);
        v("_coins", _coins);
        v("_hints", _hints);
        v("_bombs", _bombs);
        v("_magicNotes", _magicNotes);
    }
    // The defaults, without writing.
    void ResetData() override;

    int32_t Experience() const { return _experience; }
    int32_t Coins() const { return _coins; }
    int32_t Hints() const { return _hints; }
    int32_t Bombs() const { return _bombs; }
    int32_t MagicNotes() const { return _magicNotes; }
    bool HasCoinsToBuyHints() const { return _coins >= HINTS_COIN_COST; }
    bool HasCoinsToBuyBombs() const { return _coins >= BOMBS_COIN_COST; }
    bool HasCoinsToBuyMagicNotes() const { return _coins >= MAGIC_NOTE_COIN_COST; }
    bool HasCoinsToBuySecondChance() const { return _coins >= SECOND_CHANCE_COST; }

    // Every change writes the file.
    void SetExperienceValue(int32_t p_amount);
    void ModifyExperienceValue(int32_t p_delta);
    // Announced unless a held coin change is pending; a pending hold ends here either way.
    void SetCoinsValue(int32_t p_amount);
    // p_updateDisplay false holds the announcement for a later RunDelayedCoinsUpdate.
    void ModifyCoinsValue(int32_t p_delta, bool p_updateDisplay);
    void ConsumeSecondChance();
    void SetHintsValue(int32_t p_amount);
    void ModifyHintsValue(int32_t p_delta, bool p_updateDisplay);
    void SetBombsValue(int32_t p_amount);
    void ModifyBombsValue(int32_t p_delta, bool p_updateDisplay);
    void SetMagicNotesValue(int32_t p_amount);
    void ModifyMagicNotesValue(int32_t p_delta);
    // One booster from the stock, or bought with coins when the stock is empty; the server is told which.
    void ConsumeHint();
    void ConsumeBomb();
    void ConsumeMagicNotes();

    // Announce the amount as it stands p_delay seconds from now (at once for 0).
    void RunDelayedCoinsUpdate(float p_delay);
    void RunDelayedHintsUpdate(float p_delay);
    void RunDelayedBombsUpdate(float p_delay);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Takes one booster or buys it; false when neither was possible.
    bool ConsumeBooster(int32_t& p_stock, int32_t p_price, E_ItemType p_type);
    void RunDelayed(float p_delay, platform::Event<int32_t>& p_event, const int32_t& p_amount);

    int32_t _experience = 0;
    int32_t _coins = 1000;
    int32_t _hints = 5;
    int32_t _bombs = 3;
    int32_t _magicNotes = 5;
    bool _canUpdateUICoinsValue = true;
};

}  // namespace gridlark

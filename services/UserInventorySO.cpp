/*
 * Keeps the player's stock of experience, coins and boosters and tells listeners when an amount
 * changes. A change goes through Clamped or Added, normally raises the matching event and then
 * calls SaveData, so a listener already reads the new amount. Boosters are spent through
 * ConsumeBooster, which looks at the stock before it touches the coins. Coins carry an extra flag,
 * _canUpdateUICoinsValue: ModifyCoinsValue can hold an announcement back, and
 * RunDelayedCoinsUpdate or the next SetCoinsValue ends the hold.
 */
#include "services/UserInventorySO.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/core/Engine.h"
#include "services/InventoryAPI.h"

namespace gridlark {
namespace {

// An amount is never below 0 and saturates at the largest 32-bit value instead of wrapping.
int32_t Clamped(int64_t p_amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(p_amount, 0, std::numeric_limits<int32_t>::max()));
}
// The sum is formed in 64 bits because a 32-bit overflow would be undefined: 2147483647 + 1 stays
// 2147483647, and 3 - 5 becomes 0.
int32_t Added(int32_t p_amount, int32_t p_delta) { return Clamped(int64_t{p_amount} + p_delta); }

// Runs the announcement p_delay seconds from now, or at once for 0; it reads the amount as it stands then
// (the store lives for the whole run).
void AnnounceAfter(platform::DataAsset* p_owner, float p_delay, std::function<void()> p_announce) {
    if (p_delay == 0) {
        p_announce();
        return;
    }
    platform::Scheduler::Current().CallDelayed(p_owner, p_delay, std::move(p_announce));
}

}  // namespace

// Keep these amounts equal to the member initialisers in the header. No event is raised.
void UserInventorySO::ResetData() {
    _experience = 0;
    _coins = 1000;
    _hints = 5;
    _bombs = 3;
    _magicNotes = 5;
}

void UserInventorySO::SetExperienceValue(int32_t p_amount) {
    _experience = Clamped(p_amount);
    OnExperienceModified.Raise(_experience);
    SaveData();
}

void UserInventorySO::ModifyExperienceValue(int32_t p_delta) {
    _experience = Added(_experience, p_delta);
    OnExperienceModified.Raise(_experience);
    SaveData();
}

void UserInventorySO::SetCoinsValue(int32_t p_amount) {
    _coins = Clamped(p_amount);
    if (_canUpdateUICoinsValue) {
        OnCoinsModified.Raise(_coins);
    } else {
        // Example: 100 coins, ModifyCoinsValue(50, false) makes 150 silently, then a server value
        // of 150 also stays silent but ends the hold; a further SetCoinsValue is announced at
        // once.
        _canUpdateUICoinsValue = true;  // the held announcement follows with its delayed update
    }
    SaveData();
}

void UserInventorySO::ModifyCoinsValue(int32_t p_delta, bool p_updateDisplay) {
    // Passing true also ends an earlier hold, since the total announced below includes the held
    // change.
    _canUpdateUICoinsValue = p_updateDisplay;
    _coins = Added(_coins, p_delta);
    if (p_updateDisplay) OnCoinsModified.Raise(_coins);
    SaveData();
}

// Precondition: HasCoinsToBuySecondChance. The balance is not checked here, and a shortfall ends
// at 0.
void UserInventorySO::ConsumeSecondChance() {
    _coins = Added(_coins, -SECOND_CHANCE_COST);
    OnCoinsModified.Raise(_coins);
    SaveData();
}

void UserInventorySO::SetHintsValue(int32_t p_amount) {
    _hints = Clamped(p_amount);
    OnHintsModified.Raise(_hints);
    SaveData();
}

void UserInventorySO::ModifyHintsValue(int32_t p_delta, bool p_updateDisplay) {
    _hints = Added(_hints, p_delta);
    if (p_updateDisplay) OnHintsModified.Raise(_hints);
    SaveData();
}

void UserInventorySO::SetBombsValue(int32_t p_amount) {
    _bombs = Clamped(p_amount);
    OnBombsModified.Raise(_bombs);
    SaveData();
}

void UserInventorySO::ModifyBombsValue(int32_t p_delta, bool p_updateDisplay) {
    _bombs = Added(_bombs, p_delta);
    if (p_updateDisplay) OnBombsModified.Raise(_bombs);
    SaveData();
}

void UserInventorySO::SetMagicNotesValue(int32_t p_amount) {
    _magicNotes = Clamped(p_amount);
    OnMagicNotesModified.Raise(_magicNotes);
    SaveData();
}

void UserInventorySO::ModifyMagicNotesValue(int32_t p_delta) {
    _magicNotes = Added(_magicNotes, p_delta);
    OnMagicNotesModified.Raise(_magicNotes);
    SaveData();
}

// p_stock refers to the member itself. With 0 hints and 250 coins, a hint leaves 150 coins and the
// stock at 0. The stock path does not save, so the caller must.
bool UserInventorySO::ConsumeBooster(int32_t& p_stock, int32_t p_price, E_ItemType p_type) {
    if (p_stock > 0) {
        p_stock = Added(p_stock, -1);
        InventoryAPI::BoosterUse(p_type, false);
        return true;
    }
    if (_coins >= p_price) {
        ModifyCoinsValue(-p_price, true);
        InventoryAPI::BoosterUse(p_type, true);
        return true;
    }
    return false;
}

void UserInventorySO::ConsumeHint() {
    if (ConsumeBooster(_hints, HINTS_COIN_COST, E_ItemType::hint)) OnHintsModified.Raise(_hints);
    SaveData();
}

void UserInventorySO::ConsumeBomb() {
    if (ConsumeBooster(_bombs, BOMBS_COIN_COST, E_ItemType::bomb)) OnBombsModified.Raise(_bombs);
    SaveData();
}

void UserInventorySO::ConsumeMagicNotes() {
    ConsumeBooster(_magicNotes, MAGIC_NOTE_COIN_COST, E_ItemType::magic_note);
    OnMagicNotesModified.Raise(_magicNotes);  // also when nothing could be bought
    SaveData();
}

// The callback keeps both references until the delay ends, so pass an event and an amount that
// live that long, never a local variable.
void UserInventorySO::RunDelayed(float p_delay, platform::Event<int32_t>& p_event, const int32_t& p_amount) {
    AnnounceAfter(this, p_delay, [&p_event, &p_amount] { p_event.Raise(p_amount); });
}

void UserInventorySO::RunDelayedCoinsUpdate(float p_delay) {
    // The announcement ends a held coin change, so a server value after it is announced again.
    AnnounceAfter(this, p_delay, [this] {
        _canUpdateUICoinsValue = true;
        OnCoinsModified.Raise(_coins);
    });
}
void UserInventorySO::RunDelayedHintsUpdate(float p_delay) { RunDelayed(p_delay, OnHintsModified, _hints); }
void UserInventorySO::RunDelayedBombsUpdate(float p_delay) { RunDelayed(p_delay, OnBombsModified, _bombs); }

}  // namespace gridlark

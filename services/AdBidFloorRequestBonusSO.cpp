/*
 * Keeps a percentage that rises and falls in steps set by the player's experiment group and hands
 * it out as a fraction. Moves stay in memory except in the two groups that carry the bonus over,
 * which save after each one.
 */
#include "services/AdBidFloorRequestBonusSO.h"

#include <algorithm>

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"

namespace gridlark {

void AdBidFloorRequestBonusSO::LoadData() {
    if (DataManager::LoadFromFile(*this)) return;
    // Saving under its own name makes the next load stop at the line above.
    if (DataManager::LoadFromFile(*this, TypeName())) SaveData();  // the shared file, once
}

// The shared file goes too, or the next LoadData would bring the old bonus back from it.
void AdBidFloorRequestBonusSO::DeleteData() {
    DataManager::DeleteFile(*this);
    DataManager::DeleteFile(TypeName());
    ResetData();
}

namespace {

AB_BidFloorNextRequestIncreased Group() { return DataManager::ABTest()->BidFloorNextIncreaseRequest(); }

}  // namespace

float AdBidFloorRequestBonusSO::GetRequestBonusValue() const {
    using G = AB_BidFloorNextRequestIncreased;
    const G group = Group();
    // Relies on the bonus groups being adjacent in the enum. A bonus of 15 gives 0.15.
    return group >= G::B_Bonus5 && group <= G::E_Bonus10_NextSessionSave ? requestBonus / 100 : 0;
}

void AdBidFloorRequestBonusSO::IncreaseBonus(const std::string& p_AdTag) { MoveBonus(p_AdTag, 1); }
void AdBidFloorRequestBonusSO::DecreaseBonus(const std::string& p_AdTag) { MoveBonus(p_AdTag, -1); }

void AdBidFloorRequestBonusSO::MoveBonus(const std::string& p_AdTag, int p_direction) {
    using G = AB_BidFloorNextRequestIncreased;
    const G group = Group();
    if (group == G::A_Control) {
        requestBonus = 0;
        return;
    }
    int step = 0;
    if (group == G::B_Bonus5 || group == G::D_Bonus5_NextSessionSave) step = 5;
    if (group == G::C_Bonus10 || group == G::E_Bonus10_NextSessionSave) step = 10;
    if (step == 0) return;
    // Stops at zero: 5 lowered by 10 gives 0, not -5.
    requestBonus = std::max(0.0f, requestBonus + static_cast<float>(p_direction * step));
    platform::Log::Infof("[Ads]{} Bonus {}{}% on next Request >  NextRequestBonus: {}%", p_AdTag,
                         p_direction > 0 ? "+" : "-", step, requestBonus);
    if (group == G::D_Bonus5_NextSessionSave || group == G::E_Bonus10_NextSessionSave) SaveData();
}

}  // namespace gridlark

#pragma once
// Calls of the foundation into the subsystems that plug in around it: the backend's reports, the
// running game, the account and the analytics service. Each subsystem sets its slots when it is
// built; a slot left empty does nothing (or answers false / 0), so the foundation runs on its own in
// tests and before the other subsystems exist.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace gridlark {

struct GameHooks {
    // Backend (reports go through the offline queue unless said otherwise).
    static inline std::function<void(const std::string& p_option, const std::string& p_value)>
        ChangeSettingsOption;  // one "settings_update"
    static inline std::function<void(const std::string& p_token)> UpdatePushToken;
    static inline std::function<void(int32_t p_test, const std::string& p_group)> SetABTestValue;
    static inline std::function<void(int32_t p_test, const std::string& p_group)>
        ForceABTestValue;  // at once

    // Backend connection.
    static inline std::function<bool()> IsSocketConnected;

    // Account store.
    static inline std::function<bool()> CanUpdateLanguageFile;  // more than 23 whole hours since the last
    static inline std::function<void()> IncreaseGameSession;
    static inline std::function<void()> UpdateBetweenSessionsTimer;
    static inline std::function<void()> SetLanguageFileUpdateDate;

    // Analytics and push messages.
    static inline std::function<bool()> IsAnalyticsInitialised;
    static inline std::function<void()> EnablePushNotifications;

    // The running game and the game stores.
    static inline std::function<void()> TurnOffLightningMode;
    static inline std::function<void()> TurnOffMagicNotes;
    static inline std::function<void()> FinishGameTimer;
    static inline std::function<void(int32_t p_variant)> SudokuStreakForceAB;
    static inline std::function<void()> SudokuStreakSwitchSettingsValue;
    static inline std::function<int32_t()> CompletedGamesTotal;
    static inline std::function<void()> ResetBidFloorBonuses;  // both bonus stores: 0 and file deleted

    // Dashboard entry pop-ups.
    static inline std::function<bool()> IsDailyStreakLost;
    static inline std::function<bool()> CanClaimInviteRewards;

    // Runs a slot when it is set.
    template <class F, class... A>
    static void Call(const std::function<F>& p_slot, A&&... p_args) {
        if (p_slot) p_slot(std::forward<A>(p_args)...);
    }
    template <class R>
    static R Ask(const std::function<R()>& p_slot, R p_fallback) {
        return p_slot ? p_slot() : p_fallback;
    }
    // Empties every slot (tests).
    static void Clear();
};

}  // namespace gridlark

#pragma once
// Connects what the lower stores and managers announce to the stores and request modules above them that act
// on it: a store of the framework never reaches up, the game's composition wires it here once per registry.
namespace gridlark {

class ABTestSO;
class DataManager;
class GameManager;
class LocalizationManager;
class SettingsSO;
class SoftCloseManager;
class SudokuGameSO;
class TutorialSO;
class UserDataSO;
class UserProgressSO;

// The registry and the stores whose announcements are wired, as the registry builder made them (the
// registry has not woken yet, so its accessors do not serve them).
struct WiredStores {
    DataManager* registry = nullptr;
    SettingsSO* settings = nullptr;
    ABTestSO* abTest = nullptr;
    UserProgressSO* progress = nullptr;
    TutorialSO* tutorial = nullptr;
    UserDataSO* user = nullptr;
    SudokuGameSO* game = nullptr;
};

void WireStores(const WiredStores& p_stores);

// The kept managers' needs: the time away stamps the account, and a return to the dashboard ends the
// running game and starts the dashboard again; the language comes from the player's profile, and a
// refreshed table is stamped on the account.
void WireSoftClose(SoftCloseManager& p_softClose);
// Each start of the app counts a session of the account.
void WireAppStart(GameManager& p_game);
void WireLocalization(LocalizationManager& p_localization);

}  // namespace gridlark

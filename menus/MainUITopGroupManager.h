#pragma once
// The upper strip of the main UI. On the dashboard: the avatar (to the own profile), the coin balance
// with the shop button, the settings button and one feature button drawn among invite friends, more
// games and sign-in. During a game: the back button, the logo and the pause button. What shows follows
// the group mode, the tutorial's step counter, the balance, the avatar and the sign-in state; a button
// whose screen is not part of the game yet stays hidden.
#include <cstdint>
#include <memory>

#include "menus/MainUIGroupsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace gridlark::platform

namespace gridlark {

class UIElementHighlighter;
enum class E_ConnectStatus : int32_t;

class MainUITopGroupManager final : public platform::Component {
  public:
    // From the bar's edge to just past a corner's round button (95 in, 110 wide, a 20 gap).
    static constexpr float kBesideRoundButton = 225;
    // A corner's round button stands this far in from the bar's edge.
    static constexpr float kCornerButtonInset = 95;

    // Set in the scene.
    platform::GameObject* _TopGroupObject = nullptr;
    platform::GameObject* _profileGroupObject = nullptr;
    platform::GameObject* _profileButtonObject = nullptr;
    platform::Image* _profileAvatarImage = nullptr;
    platform::Image* _profileAvatarBackground = nullptr;
    platform::GameObject* _backButtonObject = nullptr;
    platform::GameObject* _settingsButtonObject = nullptr;
    platform::GameObject* _pauseButtonObject = nullptr;
    platform::GameObject* _featuresGroup = nullptr;
    platform::GameObject* _logoGroup = nullptr;
    platform::GameObject* _inviteFeatureOject = nullptr;
    platform::GameObject* _moreGamesFeatureObjects = nullptr;
    platform::GameObject* _signInFeatureObject = nullptr;
    platform::Image* _signInProviderLogo = nullptr;
    std::shared_ptr<const platform::Sprite> _googleLogo;
    std::shared_ptr<const platform::Sprite> _appleLogo;
    platform::GameObject* _coinsGroup = nullptr;
    platform::Text* _coinsValueLabel = nullptr;
    platform::GameObject* _shopButtonObject = nullptr;
    UIElementHighlighter* shopButtonHighlighter = nullptr;

    void Awake() override;
    void Start() override;

    void ChangeGroupMode(E_UIGroupMode p_groupMode);
    void SetRandomFeatureButton();
    void UpdateCoinsValue();
    void UpdateCoinsHandle(int32_t p_coins);
    void UpdateAvatarHandle(int32_t p_AvatarIndex, int32_t p_BackgroundIndex);
    void ShowShopButtonTimed(float p_seconds);
    void UpdateShopButtonVisibility();
    void UpdateFeatureButtonsVisibility();
    void UpdateProfileButtonVisibility();
    void UpdateSignInProviderIcon();
    void AccountConnectHandle(E_ConnectStatus p_Status);

    void BackToDashboardButton();
    void PauseButton();
    void PlayerProfileButton();
    void SettingsButton();
    void InviteButton();
    void MoreGamesButton();
    void FacebookLoginButton();
    void ShopButton();

    E_UIGroupMode LastGroupMode() const { return _lastGroupMode; }
    int32_t CachedFeature() const { return _cachedInt; }
    int32_t CachedCoinsValue() const { return _cachedCoinsValue; }

  private:
    // The coin container fits its text.
    void ResizeCoins();
    void PlaceCoinsAndLogo();
    void PlaceSettingsButton();
    platform::Routine C_ShowShopButtonTimed(float p_seconds);

    int32_t _cachedInt = 0;
    int32_t _cachedCoinsValue = 0;
    E_UIGroupMode _lastGroupMode = E_UIGroupMode::Dashboard;
    platform::RoutineHandle _shopButtonTimedCoroutineHandle;
};

}  // namespace gridlark

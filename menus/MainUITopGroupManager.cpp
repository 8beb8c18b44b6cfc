/*
 * Runs the bar above the dashboard and the game: which buttons show, the coin balance, the avatar
 * and the screens the buttons open. Visibility depends on two inputs, the last group mode and the
 * tutorial's step counter, and a change of either runs the update methods again. Layout follows
 * visibility: ResizeCoins sizes the balance for its text and the shop button, then
 * PlaceCoinsAndLogo sets its position and gives the logo the remaining width. A button must
 * therefore be switched on or off before the layout methods run.
 */
#include "menus/MainUITopGroupManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/UIElementHighlighter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/SignInOffer.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

using platform::Wait;

// The counter opens the bar step by step: the shop from 1, the feature buttons from 3 and the
// profile from 4.
int32_t Step() { return DataManager::Tutorial()->currentTutorialStep; }

// A button opens its screen only once the screen is part of the game; until then it stays hidden.
bool HasScreen(E_ScreenName p_screen) {
    if (ScreenCatalog::Find(p_screen)) return true;
    platform::Log::WarningOnce(
        fmt::format("[MainUI] The top bar's {} button stays hidden: the game has no such screen yet",
                    ScreenNameText(p_screen)));
    return false;
}

void Open(E_ScreenName p_screen) {
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(p_screen);
}

}  // namespace

void MainUITopGroupManager::Awake() {
    UserInventorySO::OnCoinsModified.Subscribe(*this,
                                               [this](int32_t p_coins) { UpdateCoinsHandle(p_coins); });
    UserProfileSO::OnChangeAvatarData.Subscribe(*this, [this](int32_t p_avatar, int32_t p_background) {
        UpdateAvatarHandle(p_avatar, p_background);
    });
    TutorialSO::OnTutorialProgression.Subscribe(*this, [this] {
        UpdateShopButtonVisibility();
        UpdateFeatureButtonsVisibility();
        UpdateProfileButtonVisibility();
    });
    // Both providers share one handler, which needs only the status and not which of them signed
    // in.
    AccountConnectAPI& accounts = *ApiManager::AccountConnect();
    accounts.OnGoogleSignIn.Subscribe(*this,
                                      [this](E_ConnectStatus p_status) { AccountConnectHandle(p_status); });
    accounts.OnAppleSignIn.Subscribe(*this,
                                     [this](E_ConnectStatus p_status) { AccountConnectHandle(p_status); });
}

void MainUITopGroupManager::Start() {
    _lastGroupMode = E_UIGroupMode::Dashboard;
    ChangeGroupMode(E_UIGroupMode::Dashboard);
    // The balance shows from the start, also while the shop button (whose showing refreshes it) is hidden.
    UpdateCoinsValue();
    // The avatar event reports changes, so the first picture has to be taken from the profile.
    const UserProfileSO* profile = DataManager::UserProfile();
    UpdateAvatarHandle(profile->avatarId, profile->avatarBackgroundId);
    UpdateFeatureButtonsVisibility();
    UpdateShopButtonVisibility();
    UpdateProfileButtonVisibility();
    UpdateSignInProviderIcon();
}

void MainUITopGroupManager::ChangeGroupMode(E_UIGroupMode p_groupMode) {
    // Stored before anything else, because the feature and profile updates called below read it.
    _lastGroupMode = p_groupMode;
    const bool dashboard = p_groupMode == E_UIGroupMode::Dashboard;
    _TopGroupObject->SetActive(p_groupMode != E_UIGroupMode::Other);
    _backButtonObject->SetActive(!dashboard);
    _logoGroup->SetActive(!dashboard);
    _pauseButtonObject->SetActive(p_groupMode == E_UIGroupMode::Game);
    _coinsGroup->SetActive(p_groupMode != E_UIGroupMode::Other);
    if (dashboard) {
        UpdateFeatureButtonsVisibility();
        // Entering the dashboard ends a timed shop highlight early. The killed routine no longer
        // reaches its own reset, so the reset is done here.
        _shopButtonTimedCoroutineHandle.Kill();
        if (shopButtonHighlighter) shopButtonHighlighter->ResetHighlight();
    } else {
        _featuresGroup->SetActive(false);
    }
    _settingsButtonObject->SetActive(HasScreen(E_ScreenName::Settings));
    // Placed only now, since the position depends on whether the pause button was switched on
    // above; the coins then need the state of both buttons.
    PlaceSettingsButton();
    ResizeCoins();
    UpdateProfileButtonVisibility();
    UpdateShopButtonVisibility();
}

void MainUITopGroupManager::UpdateShopButtonVisibility() {
    const bool shown = Step() > 0 && HasScreen(E_ScreenName::Shop);
    _shopButtonObject->SetActive(shown);
    // The pill keeps room for the shop button only while that shows, so hiding the button calls
    // for a new size too.
    ResizeCoins();
    if (shown) UpdateCoinsValue();
}

void MainUITopGroupManager::UpdateFeatureButtonsVisibility() {
    if (_lastGroupMode == E_UIGroupMode::Dashboard && Step() >= 3) {
        // Each call draws again, so the feature on offer can change whenever the dashboard returns
        // or the tutorial moves on.
        SetRandomFeatureButton();
    } else {
        _featuresGroup->SetActive(false);
    }
}

void MainUITopGroupManager::UpdateProfileButtonVisibility() {
    _profileButtonObject->SetActive(Step() >= 4 && _lastGroupMode == E_UIGroupMode::Dashboard &&
                                    HasScreen(E_ScreenName::Profile));
    // The group and the button follow different rules. On the dashboard both wait for step 4; in
    // the other modes the group is on at any step while the button is off.
    _profileGroupObject->SetActive(_lastGroupMode != E_UIGroupMode::Dashboard || Step() > 3);
}

void MainUITopGroupManager::SetRandomFeatureButton() {
    _featuresGroup->SetActive(true);
    const bool signInOffered = SignInOffer::RewardAvailable(SignInOffer::MainProvider());
    // The sign-in button has index 2 and joins the draw only while its reward is available. If the
    // drawn feature has no screen, all three buttons stay hidden.
    const int candidates = signInOffered ? 3 : 2;
    _cachedInt = platform::Random::Range(0, candidates);
    _inviteFeatureOject->SetActive(_cachedInt == 0 && HasScreen(E_ScreenName::FeatureInvite));
    _moreGamesFeatureObjects->SetActive(_cachedInt == 1 && HasScreen(E_ScreenName::FeatureMoreGames));
    _signInFeatureObject->SetActive(_cachedInt == 2 && HasScreen(E_ScreenName::FeatureFacebookLogin));
}

void MainUITopGroupManager::UpdateSignInProviderIcon() {
    const bool apple = SignInOffer::MainProvider() == E_ConnectProvider::apple;
    _signInProviderLogo->SetSprite(apple ? _appleLogo : _googleLogo);
}

void MainUITopGroupManager::AccountConnectHandle(E_ConnectStatus p_Status) {
    // A new connection draws again with the reward's availability read afresh; other statuses
    // leave the buttons alone.
    if (p_Status == E_ConnectStatus::connected) SetRandomFeatureButton();
}

void MainUITopGroupManager::UpdateCoinsValue() {
    // Sets the number at once and remembers it as the value shown; changes reported later go
    // through RollNumbers.
    _cachedCoinsValue = DataManager::UserInventory()->Coins();
    _coinsValueLabel->SetText(Notation::SpacedNumber(_cachedCoinsValue));
    ResizeCoins();
}

void MainUITopGroupManager::UpdateCoinsHandle(int32_t p_coins) {
    // The text's width can change as the number does, so the pill is sized again through the
    // callback.
    Notation::RollNumbers(p_coins, _cachedCoinsValue, _coinsValueLabel, [this] { ResizeCoins(); });
}

void MainUITopGroupManager::ResizeCoins() {
    // The coin icon takes the pill's left 108 units and the shop button, while it shows, the right 108:
    // the balance keeps a gap from each.
    constexpr float kValueLeft = 128, kValueRight = 20, kShopRoom = 96, kMinimumWidth = 260;
    const float right = kValueRight + (_shopButtonObject->activeSelf() ? kShopRoom : 0);
    platform::RectTransform& value = _coinsValueLabel->rectTransform();
    value.SetOffsetMin({kValueLeft, value.offsetMin().y});
    value.SetOffsetMax({-right, value.offsetMax().y});
    platform::RectTransform& coins = _coinsGroup->rectTransform();
    // A balance text 100 wide needs 100 + 128 + 20 = 248 without the shop button, so the minimum
    // of 260 applies. With the button the right margin is 116 and the width becomes 344.
    const float width = std::max(kMinimumWidth, _coinsValueLabel->PreferredSize().x + kValueLeft + right);
    coins.SetSizeDelta({width, coins.sizeDelta().y});
    // Comes last, because the logo's room is worked out from the width just set.
    PlaceCoinsAndLogo();
}

// In a game the settings button stands left of the pause button, which keeps the corner.
void MainUITopGroupManager::PlaceSettingsButton() {
    platform::RectTransform& settings = _settingsButtonObject->rectTransform();
    const float x = _pauseButtonObject->activeSelf() ? kBesideRoundButton : kCornerButtonInset;
    // The offset is negative because it is measured leftwards from the bar's right edge.
    settings.SetAnchoredPosition({-x, settings.anchoredPosition().y});
}

// The balance keeps to the right edge, or beside the settings and pause buttons; the logo takes the
// room left between the back button and the balance, so a long balance shrinks it instead of covering it.
void MainUITopGroupManager::PlaceCoinsAndLogo() {
    constexpr float kEdge = 40, kGap = 20;
    platform::RectTransform& coins = _coinsGroup->rectTransform();
    const int roundButtons =
        (_settingsButtonObject->activeSelf() ? 1 : 0) + (_pauseButtonObject->activeSelf() ? 1 : 0);
    // With one round button the sum comes to kBesideRoundButton. A second adds the same spacing,
    // the difference between the two constants, once more.
    const float right = roundButtons == 0
                            ? kEdge
                            : kCornerButtonInset + roundButtons * (kBesideRoundButton - kCornerButtonInset);
    coins.SetAnchoredPosition({-right, coins.anchoredPosition().y});
    platform::RectTransform& logo = _logoGroup->rectTransform();
    // What is taken off is the back button's room on the left, then the balance with its right
    // margin and a gap. The result can fall below 0 on a narrow bar, and the logo then gets width
    // 0.
    const float room = _TopGroupObject->rectTransform().rect().width - kBesideRoundButton - right -
                       coins.sizeDelta().x - kGap;
    logo.SetSizeDelta({std::max(0.0f, room), logo.sizeDelta().y});
}

void MainUITopGroupManager::UpdateAvatarHandle(int32_t p_AvatarIndex, int32_t p_BackgroundIndex) {
    const GameLocalDatabase* art = DataManager::GameLocalDatabase();
    _profileAvatarImage->SetSprite(art->GetAvatarSprite(p_AvatarIndex));
    _profileAvatarBackground->SetColor(art->GetBackgroundColor(p_BackgroundIndex));
}

void MainUITopGroupManager::ShowShopButtonTimed(float p_seconds) {
    // A second call replaces the running routine, so the highlight lasts for the new time and is
    // not cut short by the first one's reset.
    _shopButtonTimedCoroutineHandle.Start(this, C_ShowShopButtonTimed(p_seconds),
                                          platform::StartMode::Replace);
}

platform::Routine MainUITopGroupManager::C_ShowShopButtonTimed(float p_seconds) {
    shopButtonHighlighter->HighlightElement("UI", UIElementHighlighter::kHighlightOrder);
    co_await Wait::Seconds(p_seconds);
    shopButtonHighlighter->ResetHighlight();
}

void MainUITopGroupManager::BackToDashboardButton() {
    if (ScreensManager::Instance) ScreensManager::Instance->CloseAllScreens();
    SudokuGameSO* game = DataManager::GameData();
    // The game is saved and its timer finished before the mode change below, which refreshes the
    // dashboard's data.
    game->SaveCurrentGame();
    game->FinishGameTimer();
    if (MainUIGroupsManager::Instance)
        MainUIGroupsManager::Instance->ChangeGroupMode(E_UIGroupMode::Dashboard);
}

void MainUITopGroupManager::PauseButton() { Open(E_ScreenName::BackPauseGame); }
void MainUITopGroupManager::PlayerProfileButton() { Open(E_ScreenName::Profile); }
void MainUITopGroupManager::SettingsButton() { Open(E_ScreenName::Settings); }
void MainUITopGroupManager::InviteButton() { Open(E_ScreenName::FeatureInvite); }
void MainUITopGroupManager::MoreGamesButton() { Open(E_ScreenName::FeatureMoreGames); }
void MainUITopGroupManager::FacebookLoginButton() { Open(E_ScreenName::FeatureFacebookLogin); }

void MainUITopGroupManager::ShopButton() {
    TutorialSO* tutorial = DataManager::Tutorial();
    // Opening the shop from this button counts as the introduction to removing ads, but only while
    // that is the step to show. It is recorded before the screen opens.
    if (tutorial->tutorialStepToShow == E_TutorialStep::RemoveAds) tutorial->RemoveAdsIntroduced();
    Open(E_ScreenName::Shop);
}

}  // namespace gridlark

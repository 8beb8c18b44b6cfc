/*
 * Builds the loading screen and runs it as two routines: C_LoadingFlow brings up the connection,
 * and C_PostAuthBehaviour does the remaining steps and opens the dashboard. Server errors and a
 * closed socket arrive as events from outside and may kill either routine or jump from the first
 * to the second. The dialogs act as gates: consent before the first routine, the update dialog
 * around the replay, account recovery before the dashboard. The handles, the progress tween and
 * the own-wait total are the state these paths share.
 */
#include "app/LoadingSceneManager.h"

#include <cmath>
#include <string>

#include "engine/SudokuSaveSystemSO.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapEventsSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/E_SceneName.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "menus/AppUpdateDialogController.h"
#include "menus/ConsentDialogController.h"
#include "menus/LoggedSomewhereElseDialogController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/device/Device.h"
#include "platform/sdk/AdvertisingIdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsDataSO.h"
#include "services/AdsManager.h"
#include "services/ApiManager.h"
#include "services/AskForReviewManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RecoverableAccountDialogController.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {

using platform::Wait;

namespace {
// Share of the bar filled when the flow starts, and the share it grows to while the connection is
// brought up (over the answer time-out, its longest wait); the last second's wait fills the rest.
constexpr float kStartedProgress = 0.2f;
constexpr float kConnectedProgress = 0.8f;
}  // namespace

// Subscribes to the error and socket events here, ahead of the connection that C_LoadingFlow
// opens, so that a failure in its first moments is already heard. Both subscriptions are tied to
// this component.
void LoadingSceneManager::Awake() {
    if (DataManager::UserData()->IsPlayerRegistered()) {
        DataManager::ABTest()->SetOldUsersABTest();
    } else {
        // A player without a registration also gets a starting profile and device information
        // before the flow registers the account.
        DataManager::ABTest()->SetNewUsersABTest();
        DataManager::UserProfile()->SetInitialRandomInfo();
        DataManager::UserData()->SetDeviceInfo();
    }
    if (LocalizationManager* localization = LocalizationManager::Instance) localization->LoadLanguageData();
    ApiManager::OnServerError.Subscribe(*this, [this](E_APIError p_error) { ServerErrorHandle(p_error); });
    WebSocketsManager::OnSocketClosed.Subscribe(*this, [this] { SocketClosedHandle(); });
}

void LoadingSceneManager::Start() {
    DataManager::SudokuSaveSystem()->DeleteSavedGame();
    const UserDataSO& user = *DataManager::UserData();
    // Each of the conditions must hold for the dialog to come first. A registered player, or one
    // who has already consented, goes straight to InitLoadingData, and so does a scene without the
    // dialog.
    if (consentDialogController && AppSettings::ShowsConsentDialog() && !user.IsPlayerRegistered() &&
        !user.HasPlayerGaveConsentData()) {
        // Its accept button starts the loading.
        consentDialogController->ShowScreen(true);
        return;
    }
    InitLoadingData();
}

void LoadingSceneManager::OnDestroy() {
    // Both routines and the tween work on objects of this scene, the tween through a plain pointer
    // to the bar, so they are stopped before those objects go away.
    _loadingFlowHandle.Kill();
    _postAuthFlowHandle.Kill();
    _progressTween.Kill();
}

void LoadingSceneManager::InitLoadingData() {
    // Any skin other than Bright counts as dark, so exactly one of the two logos is shown.
    const bool dark = DataManager::Settings()->GameSkin() != E_SkinType::Bright;
    if (logoBrightObject) logoBrightObject->SetActive(!dark);
    if (logoDarkObject) logoDarkObject->SetActive(dark);
    ShowProgress(kStartedProgress);
    StoreAdvertisingId();
    _loadingFlowHandle.Start(this, C_LoadingFlow(), platform::StartMode::Ignore);
}

// Once per install: on iOS after the tracking prompt, whatever its answer; elsewhere at once.
void LoadingSceneManager::StoreAdvertisingId() {
    AdsDataSO& ads = *DataManager::AdsData();
    if (ads.HasIdfa()) return;
    const platform::AdvertisingIdService service(AppSettings::StandInOutcomes());
    if (platform::Device::Platform() != platform::PlatformKind::IOS) return ads.SaveGoogleIdfa();
    // The service is captured by value because the prompt may be answered long after this function
    // has returned. For the same reason the callback checks that the data manager still exists. If
    // no identifier can be read, nothing is saved.
    service.RequestTrackingAuthorization([service](bool) {
        if (!DataManager::Instance) return;
        if (const std::optional<std::string> id = service.ReadAdvertisingId())
            DataManager::AdsData()->SaveAppleIdfa(*id);
    });
}

void LoadingSceneManager::ShowProgress(float p_amount, double p_seconds) {
    if (!progressBar) return;
    // The running tween is stopped first; otherwise it would go on writing the fill amount against
    // the new value. The next tween starts from wherever the bar stands, so a connection that is
    // up early lets the bar run on from, say, 0.5 to 1 without a jump.
    _progressTween.Kill();
    if (p_seconds <= 0) {
        progressBar->SetFillAmount(p_amount);
        return;
    }
    platform::Image* bar = progressBar;
    _progressTween =
        platform::Tweens::Current()
            .To<float>([bar] { return bar->fillAmount(); },
                       [bar](float p_value) { bar->SetFillAmount(p_value); }, p_amount, p_seconds)
            .SetTarget(bar);
}

platform::Routine LoadingSceneManager::C_LoadingFlow() {
    DataManager::Ads()->InitAdsManager();
    co_await C_OwnWait(Wait::Frames(1));
    DataManager::OfflineRequestsQueue()->UpdateRequestId();
    UserAuthRegisterAPI* auth = ApiManager::UserAuthRegister();
    ShowProgress(kConnectedProgress, WebSocketsManager::RESPONSE_TIME_OUT);
    // The backend asks this predicate before it replays the offline queue. The lifetime token is
    // tested first, so that a call arriving after the component is gone does not touch it and
    // simply lets the replay go on.
    auth->ConnectAtStart(
        [this, life = Lifetime()] { return platform::IsAlive(life) && HoldReplayForUpdateDialog(); });
    co_await Wait::While([auth] { return auth->IsReconnecting(); });
    // A forced update that has left the game without a connection ends the flow here: the
    // post-authentication steps never start, so the dashboard is not reached.
    if (DataManager::UserData()->appUpdateType == E_AppUpdateType::ForcedUpdateRequired &&
        !WebSocketsManager::IsConnected()) {
        ShowForcedUpdate();
        co_return;
    }
    // The connection is part of the condition, so an offline start passes at once and a connection
    // lost during the reload does not leave the flow waiting for data that cannot come.
    co_await Wait::While([auth] { return WebSocketsManager::IsConnected() && !auth->IsPlayerDataUpdated(); });
    StartPostAuth();
}

bool LoadingSceneManager::HoldReplayForUpdateDialog() {
    if (DataManager::UserData()->appUpdateType != E_AppUpdateType::UpdateRequired || !appUpdateController)
        return false;
    // The flag outlives the dialog's closing. Without it, the call after the player closes the
    // dialog would open it again and the replay would never get its turn.
    if (!_updateDialogShown) {
        _updateDialogShown = true;
        appUpdateController->ShowScreen(true);
    }
    return appUpdateController->IsScreenOpen();
}

void LoadingSceneManager::ShowForcedUpdate() {
    // Both C_LoadingFlow and SocketClosedHandle can lead here, so an open dialog is left as it is.
    if (!appUpdateController || appUpdateController->IsScreenOpen()) return;
    platform::Log::Warning("[LoadingSceneManager] This version must be updated; the game stays here");
    appUpdateController->ShowScreen(true);
}

void LoadingSceneManager::StartPostAuth() {
    // Replace makes a second start begin the steps from the top instead of running two copies,
    // which would each load the dashboard.
    _postAuthFlowHandle.Start(this, C_PostAuthBehaviour(), platform::StartMode::Replace);
}

platform::Routine LoadingSceneManager::C_PostAuthBehaviour() {
    // A socket lost while the optional update was asked leaves the answer to the player first.
    co_await Wait::While([this] { return appUpdateController && appUpdateController->IsScreenOpen(); });
    co_await C_OwnWait(Wait::Frames(1));
    if (DataManager::UserData()->HasRecoverableAccount() && recoverableAccountController) {
        // The player's answer restarts the game.
        recoverableAccountController->ShowScreen(true);
        co_return;
    }
    co_await C_OwnWait(Wait::Frames(1));
    const bool development =
        GameManager::Instance && GameManager::Instance->gameEnvironmentType == E_GameEnvironment::Development;
    // The language file needs a connection. Development builds refresh it on each connected start,
    // other environments only when the user data says it may be updated.
    if (WebSocketsManager::IsConnected() &&
        (development || DataManager::UserData()->CanUpdateLanguageFile())) {
        if (LocalizationManager* localization = LocalizationManager::Instance)
            localization->UpdateMobileGameLanguageFile();
    }
    DataManager::RoadmapDatabase()->HaveLoadedEventImages(
        DataManager::RoadmapEvents()->EventData().currentEvent);
    co_await C_OwnWait(Wait::Frames(1));
    if (AskForReviewManager* review = AskForReviewManager::Instance) review->StartAskForReview();
    // The bar's last stretch and the wait below both take one second, so the bar is full about
    // when the dashboard opens.
    ShowProgress(1, 1);
    co_await C_OwnWait(Wait::Seconds(1));
    // A run through both routines has four one-frame waits and the final second: at 60 frames per
    // second about 4 x 16.7 + 1000, so roughly 1067 ms.
    platform::Log::Infof("[LoadingSceneManager] Its own waits took {} ms",
                         std::lround(_ownWaitSeconds * 1000));
    platform::SceneManager::Current().LoadScene(std::string(SceneNameText(E_SceneName::Scene_Dashboard)));
}

platform::Routine LoadingSceneManager::C_OwnWait(platform::WaitRequest p_wait) {
    // Unscaled time keeps the measure independent of the game's time scale. A wait whose routine
    // is killed never reaches the addition and is not counted.
    const double from = platform::Time::unscaledTime();
    co_await std::move(p_wait);
    _ownWaitSeconds += platform::Time::unscaledTime() - from;
}

// An authentication failure stops loading only if the player is no longer registered; while the
// registration stands, the flow goes on. Other errors leave it running too, as does the
// played-elsewhere error when the scene has no dialog for it.
void LoadingSceneManager::ServerErrorHandle(E_APIError p_error) {
    // The account is played on another device: the dialog (it opens itself) leads on from here, to a new
    // account or a recovered one, each with a restart.
    if (p_error == E_APIError::logged_somewhere_else && loggedSomewhereElseController) {
        platform::Log::Warning("[LoadingSceneManager] The account is played elsewhere; loading stops here");
        _loadingFlowHandle.Kill();
        _postAuthFlowHandle.Kill();
        return;
    }
    // A rejected account is forgotten by the request module, which restarts the game as a new player.
    if (p_error != E_APIError::authentication_failure || DataManager::UserData()->IsPlayerRegistered())
        return;
    _loadingFlowHandle.Kill();
    _postAuthFlowHandle.Kill();
}

void LoadingSceneManager::SocketClosedHandle() {
    // Once the first routine has ended, a lost socket changes nothing here. With a recoverable
    // account the flow is left to run on to C_PostAuthBehaviour, which opens the recovery dialog.
    if (!_loadingFlowHandle.IsRunning() || DataManager::UserData()->HasRecoverableAccount()) return;
    // Killed before the next step is chosen; left running, the flow would reach StartPostAuth
    // itself and restart the steps begun below.
    _loadingFlowHandle.Kill();
    // A forced update closed the socket itself: nothing follows it. An optional one leaves the player free
    // to go on.
    if (DataManager::UserData()->appUpdateType == E_AppUpdateType::ForcedUpdateRequired) {
        ShowForcedUpdate();
    } else {
        StartPostAuth();
    }
}

namespace {

// Attaches the skin group and switches off raycasts, so that the decoration does not catch taps.
// It returns the same pointer with its own type, which lets the builders chain calls such as
// SetBold or SetFillAmount.
template <class T>
T* Skinned(T* p_graphic, E_SkinGroup p_group) {
    p_graphic->gameObject()->template AddComponent<SkinModifier>()->skinGroup = p_group;
    p_graphic->SetRaycastTarget(false);
    return p_graphic;
}

platform::GameObject* BuildLogo(platform::GameObject* p_parent, const std::string& p_name,
                                E_SkinGroup p_group) {
    platform::Text* logo = Skinned(
        platform::ui::CreateText(p_parent, p_name, "Gridlark", 150, platform::Color::White()), p_group);
    logo->SetBold(true);
    logo->SetWrap(false);
    // Both logos get the same place and size, so switching skins swaps them without a shift.
    platform::ui::Place(logo->gameObject(), {0.5f, 0.5f}, {0, 120}, {900, 220});
    return logo->gameObject();
}

}  // namespace

LoadingSceneManager* BuildLoadingScene() {
    platform::Canvas* canvas = BuildPortraitCanvas("LoadingSceneManager");
    platform::GameObject* root = canvas->gameObject();
    platform::SceneManager::WakeBatch batch;
    Skinned(platform::ui::CreateImage(root, "Background", platform::Color::White()),
            E_SkinGroup::background_primary)
        ->rectTransform()
        .Stretch();
    auto* manager = root->AddComponent<LoadingSceneManager>();
    manager->logoBrightObject = BuildLogo(root, "LogoBright", E_SkinGroup::primary);
    manager->logoDarkObject = BuildLogo(root, "LogoDark", E_SkinGroup::text_primary);
    platform::Image* track =
        Skinned(platform::ui::CreateImage(root, "ProgressTrack", platform::Color::White()),
                E_SkinGroup::grayscale_light);
    track->SetRoundedBox(12);
    platform::ui::Place(track->gameObject(), {0.5f, 0.5f}, {0, -140}, {560, 24});
    platform::Image* bar =
        Skinned(platform::ui::CreateImage(track->gameObject(), "ProgressBar", platform::Color::White()),
                E_SkinGroup::primary);
    bar->SetRoundedBox(12);
    // The bar covers its whole track and shows progress by its fill alone: on the 560-wide track,
    // 0.2 fills 112 units and 0.8 fills 448.
    bar->rectTransform().Stretch();
    bar->SetFillMethod(platform::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    manager->progressBar = bar;
    manager->appUpdateController = BuildAppUpdateDialog(root);
    manager->recoverableAccountController = BuildRecoverableAccountDialog(root);
    manager->consentDialogController = BuildConsentDialog(root);
    manager->loggedSomewhereElseController = BuildLoggedSomewhereElseDialog(root);
    // Start returns early when it shows the consent dialog, so this callback is what gets the flow
    // going then. The dialog is built under the same root as the manager it points to.
    manager->consentDialogController->_loadingSceneManager = [manager] { manager->InitLoadingData(); };
    return manager;
}

}  // namespace gridlark

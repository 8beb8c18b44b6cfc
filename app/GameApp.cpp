/*
 * Registers the game's four scenes as builder functions for the scene manager to run when a scene
 * opens; registering builds nothing itself. The first scene's builder makes the long-lived
 * services and one surviving root object, then a fresh InitSceneManager. Order matters there:
 * platform and environment are settled before the data registry is built, and the wiring of the
 * components follows the registry. The dashboard is put together anew whenever its builder runs.
 */
#include "app/GameApp.h"

#include <string>
#include <utility>

#include "app/DataRegistry.h"
#include "app/DemoScene.h"
#include "app/LoadingSceneManager.h"
#include "app/RequestHub.h"
#include "app/StoreWiring.h"
#include "foundation/AppSettings.h"
#include "foundation/AudioManager.h"
#include "foundation/CharReplacerHindi.h"
#include "foundation/E_SceneName.h"
#include "foundation/EventExecutor.h"
#include "foundation/GameManager.h"
#include "foundation/InitSceneManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "menus/DashboardSceneManager.h"
#include "menus/MainUIBuilder.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/EmojiSprites.h"
#include "platform/render/Screen.h"
#include "platform/render/TextEngine.h"
#include "platform/sdk/AdsService.h"
#include "platform/storage/Paths.h"
#include "services/AnalyticsManager.h"
#include "services/AskForReviewManager.h"
#include "services/AttributionManager.h"
#include "services/GameServicesManager.h"
#include "social/EmojisSO.h"

namespace gridlark {
namespace {

using platform::GameObject;

// The phone the stand-ins play ("android", "ios" or "desktop"), when the stand-ins' settings name one.
void ApplyStandInPlatform() {
    const platform::Json& standIns = AppSettings::StandInOutcomes();
    // Settings without the key give an empty string, which matches none of the names below, so the
    // device's platform stays as it was. An unlisted name has the same effect.
    const std::string kind = standIns.value("platform", std::string());
    if (kind == "android") platform::Device::SetPlatform(platform::PlatformKind::Android);
    if (kind == "ios") platform::Device::SetPlatform(platform::PlatformKind::IOS);
    if (kind == "desktop") platform::Device::SetPlatform(platform::PlatformKind::Desktop);
}

// Created once per run; a later visit of the first scene finds them in place.
void BuildKeptObjects(const GameConfig& p_config) {
    if (GameManager::Instance) return;
    if (const auto& insets = AppSettings::SafeAreaInsets()) platform::Screen::SetSafeAreaInsets(*insets);
    const E_GameEnvironment environment = AppSettings::Environment();
    // Comes before the registry and the services, so that code run while they are built already
    // sees the chosen platform.
    ApplyStandInPlatform();
    BuildDataRegistry(environment);
    BuildRequestHub();
    AttributionManager::Init();
    // The screen stack's crash-report keys ("ScreenOpen") go to the crash reporter.
    ScreensManager::SetCustomKey = &AnalyticsManager::SetCustomKey;
    const auto settingsFile = platform::Paths::AssetsFolder() / "config" / "settings.json";
    platform::AdsService::Shared().LoadSettingsOutcomes(settingsFile);
    platform::RegisterEmojiSprites(platform::TextEngine::Shared());
    EmojisSO::RegisterSprites(platform::TextEngine::Shared());
    GameObject* root = GameObject::Create("GameManager");
    platform::DontDestroyOnLoad(root);
    // Held to the end of the function, across the AddComponent calls and the assignments after
    // them; gameEnvironmentType, for one, is set only after its component has been added.
    platform::SceneManager::WakeBatch batch;
    auto* game = root->AddComponent<GameManager>();
    game->gameEnvironmentType = environment;
    WireAppStart(*game);
    // Once the stores are loaded: the start reads the player id and the stored push token.
    game->OnAppStarted.AddListener([] { AnalyticsManager::InitAnalytics(); });
    WireSoftClose(*root->AddComponent<SoftCloseManager>());
    root->AddComponent<EventExecutor>();
    root->AddComponent<InternetCheck>();
    root->AddComponent<AskForReviewManager>()->Review().LoadOutcomes(settingsFile);
    root->AddComponent<GameServicesManager>()->gameEnvironment = environment;
    WireLocalization(*root->AddComponent<LocalizationManager>());
    root->AddComponent<CharReplacerHindi>();
    BuildAudioManager(root, p_config.audio);
}

// Puts both managers on one root object that, unlike the GameManager object, is not marked with
// DontDestroyOnLoad. The groups manager has to exist first, because BuildMainUI takes it as its
// argument.
void BuildDashboard() {
    GameObject* root = GameObject::Create("Dashboard");
    platform::SceneManager::WakeBatch batch;
    auto* groups = root->AddComponent<MainUIGroupsManager>();
    root->AddComponent<DashboardSceneManager>();
    BuildMainUI(groups);
}

}  // namespace

void BuildGame(platform::SceneManager& p_scenes, GameConfig p_config) {
    // The configuration is moved into the closure and lives as long as it does. A repeated visit
    // of the scene passes it to BuildKeptObjects again, where the Instance check ends the call
    // early.
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Init)),
                           [config = std::move(p_config)] {
                               BuildKeptObjects(config);
                               GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
                           });
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Loading)),
                           [] { BuildLoadingScene(); });
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Dashboard)), BuildDashboard);
    p_scenes.RegisterScene(kDemoSceneName, BuildDemoScene);
}

}  // namespace gridlark

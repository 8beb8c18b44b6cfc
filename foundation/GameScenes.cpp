/*
 * Registers one builder per scene, and each builder creates its scene's root object and components
 * in code when that scene is loaded. The init builder first makes the kept objects, unless
 * GameManager::Instance shows that they already exist. The environment and the options travel from
 * the registration call into that builder, which is the only one that needs them.
 */
#include "foundation/GameScenes.h"

#include "foundation/DashboardSceneManager.h"
#include "foundation/DataRegistry.h"
#include "foundation/E_SceneName.h"
#include "foundation/EventExecutor.h"
#include "foundation/GameManager.h"
#include "foundation/InitSceneManager.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "menus/MainUIBuilder.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace gridlark {
namespace {

using platform::GameObject;

// Created once per run; a later visit of the first scene finds them in place.
void BuildKeptObjects(E_GameEnvironment p_environment, const GameSceneOptions& p_options) {
    // A set Instance stands for the whole group: the registry, the root and its four components
    // are skipped together, and the arguments then have no effect.
    if (GameManager::Instance) return;
    BuildDataRegistry(p_environment);  // first, so the stores load before anything starts
    GameObject* root = GameObject::Create("GameManager");
    platform::DontDestroyOnLoad(root);
    // Lives to the closing brace, so it spans all four components and the two fields that are
    // assigned after AddComponent returns.
    platform::SceneManager::WakeBatch batch;
    root->AddComponent<GameManager>()->gameEnvironmentType = p_environment;
    root->AddComponent<SoftCloseManager>();
    root->AddComponent<EventExecutor>();
    root->AddComponent<LocalizationManager>()->translationHost = p_options.translationHost;
}

}  // namespace

void RegisterGameScenes(platform::SceneManager& p_scenes, E_GameEnvironment p_environment,
                        GameSceneOptions p_options) {
    // Captures copies, so the builder doesn't depend on the caller's options staying alive.
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Init)), [p_environment, p_options] {
        BuildKeptObjects(p_environment, p_options);
        GameObject::Create("InitSceneManager")->AddComponent<InitSceneManager>();
    });
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Loading)), [] {
        GameObject::Create("LoadingSceneManager")->AddComponent<LoadingSceneManager>();
    });
    p_scenes.RegisterScene(std::string(SceneNameText(E_SceneName::Scene_Dashboard)), [] {
        GameObject* root = GameObject::Create("Dashboard");
        platform::SceneManager::WakeBatch batch;
        auto* groups = root->AddComponent<MainUIGroupsManager>();
        root->AddComponent<DashboardSceneManager>();
        // Runs after both components are added and while the batch is still open.
        BuildMainUI(groups);
    });
}

}  // namespace gridlark

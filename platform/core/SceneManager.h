#pragma once
// Owns the scene tree and drives the component lifecycle. Scenes are registered by name with a
// builder function; loading one destroys every root not kept with DontDestroyOnLoad, runs the builder,
// then wakes what it built: every Awake (with OnEnable of active components) before any Start.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace gridlark::platform {

class Component;
class GameObject;

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the running engine.
    static SceneManager& Current();

    void RegisterScene(std::string name, std::function<void()> builder);
    bool HasScene(std::string_view name) const;
    // Inside a frame the load happens at the end of that frame; outside one, at once.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    Event<const std::string&> OnSceneLoaded;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // Finds an object by a "/"-separated path starting at a root's name.
    GameObject* Find(std::string_view path) const;
    size_t ObjectCount() const;

    // While a WakeBatch lives, new components wait to wake until it ends, so code that builds a tree
    // of objects can set their fields first (as a scene or a prefab would have them).
    class WakeBatch {
      public:
        WakeBatch();
        ~WakeBatch();
        WakeBatch(const WakeBatch&) = delete;
        WakeBatch& operator=(const WakeBatch&) = delete;
    };

    // Frame phases, called by Engine::Frame.
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void SendApplicationPause(bool paused);
    void EndFrame();  // deferred destroys, then a requested scene load
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    // A component waits for its Start, or a scene for its load: the next frame has work.
    bool HasPendingWork() const { return !_starting.empty() || !_pendingScene.empty(); }
    // Destroys every object now (engine shutdown).
    void DestroyEverything();

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void Register(Component* component);
    void Unregister(Component* component);
    void Wake(Component* component);  // Awake, then OnEnable when enabled; deferred inside a batch
    void FlushWakes();
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DoLoadScene(const std::string& name);
    void NoteEnabled(Component* component);  // active and enabled: Start comes next frame
    void NoteStarted(Component* component);  // Update and LateUpdate are called from now on
    void CompactRegistry();
    // Calls one per-frame callback on the started components of a list with a slot below `count`;
    // those that turn out not to override it leave the list.
    void RunCalls(std::vector<size_t>& slots, size_t count, bool Component::*skip, void (Component::*call)());

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _registry;  // creation order; null where a component was freed
    size_t _registryHoles = 0;
    // Registry slots of the components that wait for Start, and of the started ones whose Update or
    // LateUpdate may do work; a component that overrides neither leaves after its first frame, so an
    // idle tree costs nothing per frame.
    std::set<size_t> _starting;
    std::vector<size_t> _updating, _lateUpdating;
    std::vector<Component*> _pendingWakes;
    int _wakeDeferral = 0;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::map<std::string, std::function<void()>, std::less<>> _scenes;
    std::string _activeScene;
    std::string _pendingScene;
    bool _inFrame = false;
};

}  // namespace gridlark::platform

#pragma once
// Base of every scripted component. The engine calls, in this order for each component:
// Awake (once, when its object is first active), OnEnable (each time it becomes active and enabled),
// Start (once, before its first Update, in the first frame it is active), Update and LateUpdate
// (each frame while active and enabled), OnDisable, and OnDestroy (once, when it is destroyed after
// having woken). OnApplicationPause(true/false) reaches every awake component.
#include <cstddef>
#include <cstdint>

#include "platform/core/Object.h"

namespace gridlark::platform {

class GameObject;
class RectTransform;

// What a component is to the canvas walk, which visits every object each time the UI's structure
// changes and so asks each component with one virtual call instead of a cast per kind.
enum class UiRole : uint8_t { None, Canvas, Raycaster, Group, Graphic, Mask };

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    RectTransform& rectTransform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    virtual UiRole uiRole() const { return UiRole::None; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

  private:
    // Each frame while active and enabled. Most components override neither: the base versions note
    // that on their first call and the engine stops calling them, so an idle tree costs little.
    // Private so that an override cannot call them (an override is free to be public).
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }

    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    friend void Destroy(Component*);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;         // Awake has run
    bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;       // Start has run
    bool _destroyed = false;     // OnDestroy has run or the component is being torn down
    bool _noUpdate = false;      // Update is not overridden
    bool _noLateUpdate = false;  // LateUpdate is not overridden
    size_t _slot = 0;            // index in the scene manager's registry
};

}  // namespace gridlark::platform

#include "platform/core/GameObject.h"

namespace gridlark::platform {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
inline bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}
}  // namespace gridlark::platform

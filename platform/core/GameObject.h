#pragma once
// A node of the scene tree: a name, an active flag, a parent and ordered children, a RectTransform
// and components. Created with GameObject::Create and removed with Destroy, which is carried out at the
// end of the frame (pointers stay valid until then).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace gridlark::platform {

class Component;
class RectTransform;
class SceneManager;

class GameObject final : public Object {
  public:
    // A new active object under p_parent, or a new root of the current scene.
    static GameObject* Create(std::string name, GameObject* p_parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    bool IsDestroyRequested() const { return _destroyRequested; }

    GameObject* parent() const { return _parent; }
    // Moves the object (with its components and children) under another parent, last among its siblings.
    void SetParent(GameObject* p_parent);
    size_t childCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const { return _children[index].get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Finds a descendant by a "/"-separated path of names ("Board/Cell_3").
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    RectTransform& rectTransform() const { return *_rect; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Every component, those already destroyed included (IsRemoved tells them).
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    static bool IsRemoved(const Component* c);

  private:
    friend class SceneManager;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren(out, includeInactive);
    }
    // Runs the activation callbacks of this subtree after its active-in-hierarchy state changed.
    void PropagateActivation(bool nowActive);
    void ChangeActivation(bool nowActive);  // PropagateActivation, then the engine's reaction

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // cached; kept up to date by SetActive and SetParent
    bool _destroyRequested = false;
    bool _dontDestroyOnLoad = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<RectTransform> _rect;
};

// Removes the object (and its children) at the end of the frame.
void Destroy(GameObject* object);
// Removes one component at the end of the frame.
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace gridlark::platform

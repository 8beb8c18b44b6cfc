/*
 * Keeps the scene tree: a parent owns its children through unique_ptr, the current SceneManager
 * owns the roots, and creating or moving an object hands that ownership from one list to another.
 * SetActive and SetParent both work out whether the object is now effectively active and, on a
 * change, go through ChangeActivation, which runs the callbacks down the subtree before the
 * scheduler drops the routines. Destroy only hands a request to the scene manager, so nothing is
 * freed in this code at the time of the call.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/UiChanges.h"

namespace gridlark::platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    // The rect holds its object: it is made once the object's own fields are in place.
    _rect = std::make_unique<RectTransform>(this);
}

GameObject::~GameObject() {
    // Children and components go first, while this object's rect still exists for them.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* p_parent) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (p_parent) {
        raw->_parent = p_parent;
        // The cached state is copied without callbacks, since a new object has no components yet
        // to tell.
        raw->_activeInHierarchy = p_parent->_activeInHierarchy;
        p_parent->_children.push_back(std::move(owned));
    } else {
        SceneManager::Current().AddRoot(std::move(owned));
    }
    return raw;
}

// The owner is set before Register and Wake, so the component can reach its object from its first
// callback. On an inactive object the wake is left out; PropagateActivation does it when the
// object first becomes active.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    SceneManager& scenes = SceneManager::Current();
    scenes.Register(raw);
    if (_activeInHierarchy) scenes.Wake(raw);
}

bool GameObject::IsRemoved(const Component* c) { return c->_destroyed; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UiChanges::Bump();
    // Under an inactive parent, SetActive(true) only records the wish: now stays false, equals the
    // cached state and no callback runs. When the parent is activated later, the walk over its
    // children reads _activeSelf and brings this object along.
    const bool now = active && (!_parent || _parent->_activeInHierarchy);
    if (now != _activeInHierarchy) ChangeActivation(now);
}

void GameObject::ChangeActivation(bool nowActive) {
    PropagateActivation(nowActive);
    // Routines bound to the activity of their owner stop once the callbacks have run.
    if (!nowActive) {
        // There may be no current engine, and then there is no scheduler to tell.
        if (Engine* engine = Engine::CurrentOrNull()) engine->scheduler().KillDeactivated();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Set before the callbacks, so they read the new state, and so a callback that flips the
    // object back can be noticed after it returns.
    _activeInHierarchy = nowActive;
    SceneManager& scenes = SceneManager::Current();
    // Callbacks may add components or children: walk by index and re-read the sizes.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (nowActive) {
            if (!c->_awake) {
                scenes.Wake(c);
            } else if (c->_enabled && !c->_enableCalled) {
                // The flag changes before the callback. If OnEnable deactivates this object, the
                // nested walk finds the flag set and calls OnDisable, so the two callbacks stay
                // paired.
                c->_enableCalled = true;
                scenes.NoteEnabled(c);
                c->OnEnable();
            }
        } else if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
        // The nested call has already walked this subtree with the opposite state; going on would
        // give the children the outdated one.
        if (_activeInHierarchy != nowActive) return;  // a callback flipped this object again
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        GameObject* child = _children[i].get();
        // A child switched off by its own flag keeps its subtree inactive. One that already has
        // the state is passed over, such as a child a callback has just created, which copied it
        // from this object.
        if (child->_activeSelf && child->_activeInHierarchy != nowActive)
            child->PropagateActivation(nowActive);
    }
}

void GameObject::SetParent(GameObject* p_parent) {
    // Moving an object under itself or a descendant would make a cycle: the subtree would own
    // itself and IsChildOf could loop forever. The same parent is a no-op, so the sibling order
    // stays.
    if (p_parent == _parent || p_parent == this || (p_parent && p_parent->IsChildOf(this))) return;
    // Holds the object between the two lists. Erasing its slot before the move would delete it.
    std::unique_ptr<GameObject> owned;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = SceneManager::Current().TakeRoot(this);
    }
    _parent = p_parent;
    // Comes after _parent is set, since the next refresh reads the new parent. Anchors, position
    // and size keep their values, so the object's place in the world can change.
    _rect->ParentChanged();
    if (p_parent) {
        p_parent->_children.push_back(std::move(owned));
    } else {
        SceneManager::Current().AddRoot(std::move(owned));
    }
    // An active object moved from an active parent to an inactive one gets now = false, and its
    // subtree is deactivated just as by SetActive.
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now != _activeInHierarchy) ChangeActivation(now);
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : SceneManager::Current().roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    // Also the answer for an object not found in the list, so 0 does not prove that it is first.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : SceneManager::Current()._roots;
    const int from = GetSiblingIndex();
    // Out-of-range indices go to the nearest end: SetAsLastSibling passes 1 << 30, which becomes 3
    // among four siblings.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts positions after the removal. Moving A from 0 to 2 in A B C D leaves B C D,
    // and the insertion gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(owned));
    UiChanges::Bump();
}

// Takes one name per pass: "Board/Cell_3" looks for "Board" among the children, then for "Cell_3"
// below it. The first child with a matching name wins, active or not, and the search does not go
// back to try a later namesake.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->_children) {
            if (child->_name == head) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, as does a name that is not found.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent) {
        if (o == ancestor) return true;
    }
    return false;
}

void Destroy(GameObject* object) {
    if (!object || object->_destroyRequested) return;
    // Makes a second call for the same object a no-op, so it is requested only once.
    object->_destroyRequested = true;
    SceneManager::Current().RequestDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    SceneManager::Current().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Leaving an inactive parent can make the object active, so its callbacks may run inside this
    // call.
    if (object->_parent) object->SetParent(nullptr);  // only roots can be kept
    object->_dontDestroyOnLoad = true;
}

}  // namespace gridlark::platform

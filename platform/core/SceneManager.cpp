/*
 * Holds the trees of game objects and takes their components through waking, starting, per-frame
 * calls and destruction. A registered component gets a slot in _registry, and the Start, Update
 * and LateUpdate lists hold slots in ascending order, so the passes follow creation order and skip
 * the null a freed component leaves. Callbacks may build or enable things while a pass runs; new
 * slots lie past its limit, and queued destroys wait for EndFrame. EndFrame must run outside the
 * passes, because it frees objects and may renumber the slots.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gridlark::platform {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { DestroyEverything(); }

SceneManager& SceneManager::Current() { return Engine::Current().scenes(); }

void SceneManager::RegisterScene(std::string name, std::function<void()> builder) {
    _scenes[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const { return _scenes.find(name) != _scenes.end(); }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Errorf("[SceneManager] Scene {} is not registered", name);
        return;
    }
    if (_inFrame) {
        // One name is kept, so the last request made in a frame wins.
        _pendingScene = name;
    } else {
        DoLoadScene(name);
    }
}

void SceneManager::DoLoadScene(const std::string& name) {
    EndFrame();  // carry out pending destroys first; they belong to the old scene
    std::vector<GameObject*> doomed;
    for (auto& root : _roots) {
        if (!root->_dontDestroyOnLoad) doomed.push_back(root.get());
    }
    for (GameObject* root : doomed) DestroyNow(root);
    _activeScene = name;
    {
        // The inner scope ends the batch before OnSceneLoaded is raised, so unless an outer batch
        // is still open, listeners meet active components that are already awake.
        WakeBatch batch;
        _scenes[name]();
    }
    OnSceneLoaded.Raise(name);
}

GameObject* SceneManager::Find(std::string_view path) const {
    // For "A/B/C" head is "A", and "B/C" goes to that root's Find. Roots may share a name: when
    // one lacks the rest, the next is tried.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

size_t SceneManager::ObjectCount() const {
    size_t count = 0;
    std::vector<const GameObject*> stack;
    for (auto& root : _roots) stack.push_back(root.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++count;
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
    }
    return count;
}

SceneManager::WakeBatch::WakeBatch() { ++SceneManager::Current()._wakeDeferral; }

// Batches nest, and only the end of the outermost wakes anything. The counter is already 0 at the
// flush, so Wake acts at once instead of queueing again.
SceneManager::WakeBatch::~WakeBatch() {
    SceneManager& s = SceneManager::Current();
    if (--s._wakeDeferral == 0) s.FlushWakes();
}

void SceneManager::AddRoot(std::unique_ptr<GameObject> object) { _roots.push_back(std::move(object)); }

std::unique_ptr<GameObject> SceneManager::TakeRoot(GameObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [object](auto& r) { return r.get() == object; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void SceneManager::Register(Component* component) {
    component->_slot = _registry.size();
    _registry.push_back(component);
}

// Leaves a null instead of erasing, so other components keep their slots and a running pass keeps
// its place. The slot test keeps a second call from counting the hole twice.
void SceneManager::Unregister(Component* component) {
    if (component->_slot < _registry.size() && _registry[component->_slot] == component) {
        _registry[component->_slot] = nullptr;
        ++_registryHoles;
    }
    std::erase(_pendingWakes, component);
    std::erase(_componentDestroyQueue, component);
}

void SceneManager::Wake(Component* c) {
    if (_wakeDeferral > 0) {
        _pendingWakes.push_back(c);
        return;
    }
    // Each flag is set ahead of its callback, so a nested call cannot repeat it. Awake may disable
    // or destroy the component, which is why the conditions for OnEnable are read after it.
    if (c->_awake || c->_destroyed) return;
    c->_awake = true;
    c->Awake();
    if (c->_enabled && !c->_enableCalled && !c->_destroyed && c->_gameObject->activeInHierarchy()) {
        c->_enableCalled = true;
        NoteEnabled(c);
        c->OnEnable();
    }
}

void SceneManager::FlushWakes() {
    // Awake callbacks may build more objects; those wake at once since the batch is over.
    std::vector<Component*> pending;
    pending.swap(_pendingWakes);
    for (Component* c : pending) {
        if (!c->_destroyed && c->_gameObject->activeInHierarchy()) Wake(c);
    }
}

void SceneManager::NoteEnabled(Component* component) {
    if (!component->_started) _starting.insert(component->_slot);
}

// Inserting at lower_bound keeps the lists sorted, which RunCalls needs to stop at the first slot
// past its limit: 4 put into {2, 7} gives {2, 4, 7}.
void SceneManager::NoteStarted(Component* component) {
    for (std::vector<size_t>* slots : {&_updating, &_lateUpdating})
        slots->insert(std::lower_bound(slots->begin(), slots->end(), component->_slot), component->_slot);
}

void SceneManager::RunStartsAndUpdates() {
    const size_t count = _registry.size();
    // In slot order; one that a Start enables further on starts in this pass too, as it would in a walk
    // of the whole registry.
    size_t next = 0;
    // Start can change the set, so each step searches anew instead of advancing an iterator. With
    // {2, 5} waiting, if the Start in slot 2 enables slots 1 and 3, next is 3: slot 3 starts now,
    // slot 1 in a later pass.
    for (auto it = _starting.begin(); it != _starting.end(); it = _starting.lower_bound(next)) {
        const size_t slot = *it;
        if (slot >= count) break;
        // The entry goes even when the component cannot start yet; NoteEnabled has to list it
        // again.
        _starting.erase(it);
        next = slot + 1;
        Component* c = _registry[slot];
        if (c && c->_awake && !c->_started && c->isActiveAndEnabled()) {
            c->_started = true;
            NoteStarted(c);
            c->Start();
        }
    }
    RunCalls(_updating, count, &Component::_noUpdate, &Component::Update);
}

void SceneManager::RunLateUpdates() {
    RunCalls(_lateUpdating, _registry.size(), &Component::_noLateUpdate, &Component::LateUpdate);
}

void SceneManager::RunCalls(std::vector<size_t>& slots, size_t count, bool Component::*skip,
                            void (Component::*call)()) {
    const size_t listed = slots.size();
    bool dropped = false;
    for (size_t i = 0; i < listed && slots[i] < count; ++i) {
        Component* c = _registry[slots[i]];
        // A disabled or inactive component misses the call but stays listed, so it needs no new
        // NoteStarted when it comes back.
        if (c && !(c->*skip) && c->isActiveAndEnabled()) (c->*call)();
        dropped = dropped || !c || c->*skip;
    }
    if (!dropped) return;
    std::erase_if(slots, [&](size_t slot) {
        const Component* c = slot < _registry.size() ? _registry[slot] : nullptr;
        return !c || c->*skip;
    });
}

void SceneManager::SendApplicationPause(bool paused) {
    const size_t count = _registry.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _registry[i];
        if (c && c->_awake && !c->_destroyed && c->_gameObject->activeInHierarchy())
            c->OnApplicationPause(paused);
    }
}

void SceneManager::RequestDestroy(GameObject* object) { _destroyQueue.push_back(object); }
// Queued once only: EndFrame frees what it takes from the queue, and a second entry would point at
// freed memory.
void SceneManager::RequestDestroy(Component* component) {
    if (std::find(_componentDestroyQueue.begin(), _componentDestroyQueue.end(), component) ==
        _componentDestroyQueue.end()) {
        _componentDestroyQueue.push_back(component);
    }
}

namespace {
void PreOrder(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (size_t i = 0; i < root->childCount(); ++i) PreOrder(root->GetChild(i), out);
}
// Routines of objects about to be freed go first, so that none outlives what it points at.
void KillRoutinesOf(const std::vector<GameObject*>& subtree) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<const Object*> owners;
    for (GameObject* o : subtree) {
        owners.push_back(o);
        for (auto& c : o->components()) owners.push_back(c.get());
    }
    engine->scheduler().KillOwnedBy(std::move(owners));
}
bool HasDoomedAncestor(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent()) {
        if (p->IsDestroyRequested()) return true;
    }
    return false;
}
}  // namespace

// Works in passes over the whole subtree, parents first: OnDisable, then OnDestroy, then the end
// of routines and registration, and freeing last. The callbacks thus run while the subtree is
// still in memory.
void SceneManager::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    PreOrder(object, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        o->_destroyRequested = true;
        for (auto& c : o->_components) {
            if (c->_awake && !c->_destroyed) {
                c->_destroyed = true;
                c->OnDestroy();
            }
            // Components that never woke get no OnDestroy, but the mark still keeps Wake from
            // waking them.
            c->_destroyed = true;
        }
    }
    // OnDestroy may have added objects to the subtree: collect again before unregistering.
    subtree.clear();
    PreOrder(object, subtree);
    KillRoutinesOf(subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) Unregister(c.get());
        std::erase(_destroyQueue, o);  // a destroy asked for during teardown must not outlive the object
    }
    if (GameObject* parent = object->_parent) {
        auto& siblings = parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) siblings.erase(it);
    } else {
        TakeRoot(object).reset();
    }
}

void SceneManager::DestroyComponentNow(Component* c) {
    if (c->_enableCalled) {
        c->_enableCalled = false;
        c->OnDisable();
    }
    if (c->_awake && !c->_destroyed) {
        c->_destroyed = true;
        c->OnDestroy();
    }
    c->_destroyed = true;
    if (Engine* engine = Engine::CurrentOrNull()) engine->scheduler().KillOwnedBy({c});
    Unregister(c);
    auto& list = c->_gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& owned) { return owned.get() == c; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::EndFrame() {
    // Callbacks may ask for more destroys. Swapping the queues out lets those gather in the
    // emptied ones, and the loop repeats until both stay empty.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        std::vector<Component*> components;
        components.swap(_componentDestroyQueue);
        for (Component* c : components) {
            // Components of a doomed object are left to DestroyNow, which calls OnDisable for the
            // subtree before any OnDestroy.
            if (!c->_gameObject->IsDestroyRequested() && !HasDoomedAncestor(c->_gameObject))
                DestroyComponentNow(c);
        }
        std::vector<GameObject*> objects;
        objects.swap(_destroyQueue);
        // Nothing has been freed yet, so every pointer is valid: keep only the topmost of each subtree.
        std::erase_if(objects, [](GameObject* o) { return HasDoomedAncestor(o); });
        for (GameObject* o : objects) DestroyNow(o);
    }
    // Compacts when holes exceed both 64 and a quarter of the registry: 65 holes call for it among
    // 200 slots (260 > 200) but not among 300.
    if (_registryHoles > 64 && _registryHoles * 4 > _registry.size()) CompactRegistry();
    if (!_pendingScene.empty()) {
        // Emptied before the load, because DoLoadScene calls EndFrame again and would find the
        // same request without end.
        const std::string scene = std::exchange(_pendingScene, {});
        DoLoadScene(scene);
    }
}

// Slots change here, so the lists are turned into components, the nulls removed and the slots
// renumbered, and only then the lists rebuilt. With A, null, B registered, a list {0, 2} becomes
// {0, 1}; order is kept, so the lists stay sorted.
void SceneManager::CompactRegistry() {
    // The call lists hold slots: carry them over through the components.
    auto components = [this](auto& slots) {
        std::vector<Component*> out;
        for (size_t slot : slots) {
            if (_registry[slot]) out.push_back(_registry[slot]);
        }
        return out;
    };
    const std::vector<Component*> starting = components(_starting);
    const std::vector<Component*> updating = components(_updating);
    const std::vector<Component*> lateUpdating = components(_lateUpdating);
    std::erase(_registry, nullptr);
    for (size_t i = 0; i < _registry.size(); ++i) _registry[i]->_slot = i;
    _registryHoles = 0;
    _starting.clear();
    for (Component* c : starting) _starting.insert(c->_slot);
    auto slotsOf = [](const std::vector<Component*>& list) {
        std::vector<size_t> out;
        for (Component* c : list) out.push_back(c->_slot);
        return out;
    };
    _updating = slotsOf(updating);
    _lateUpdating = slotsOf(lateUpdating);
}

// Takes the last root until none is left, rather than iterating, since callbacks may add or remove
// roots.
void SceneManager::DestroyEverything() {
    while (!_roots.empty()) DestroyNow(_roots.back().get());
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _registry.clear();
    _registryHoles = 0;
    _starting.clear();
    _updating.clear();
    _lateUpdating.clear();
    _pendingWakes.clear();
}

}  // namespace gridlark::platform

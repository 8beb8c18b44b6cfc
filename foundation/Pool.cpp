/*
 * Hands out reusable objects by searching a list of entries for an inactive one and copying the
 * template when none is found. Nothing records that an object is taken: its active state alone
 * decides, so two GetObject calls with no activation between them can return the same object. Each
 * entry is checked for existence before its object is used.
 */
#include "foundation/Pool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

using platform::GameObject;
using platform::RectTransform;

namespace {
bool IsFree(const Pool::Entry& p_entry) { return p_entry.Exists() && !p_entry.object->activeInHierarchy(); }
}  // namespace

// The life token is asked before the pointer is followed, because the object may already be gone.
// One whose destruction was requested counts as gone too.
bool Pool::Entry::Exists() const {
    return object && platform::IsAlive(life) && !object->IsDestroyRequested();
}

void Pool::Start() {
    if (initialElements > 0) platform::Scheduler::Current().Start(this, C_FillInitialElements());
}

platform::Routine Pool::C_FillInitialElements() {
    // One copy at the end of each frame, from the frame the pool starts in.
    for (int made = 0; made < initialElements; ++made) {
        co_await platform::Wait::EndOfFrame();
        CreateObject(true);
    }
}

GameObject* Pool::GetObject(bool p_parentToPoolObject) {
    GameObject* found = nullptr;
    // The loop has no early exit, so a later free entry replaces an earlier one.
    for (const Entry& entry : objects)
        if (IsFree(entry)) found = entry.object;
    if (!found) found = CreateObject(false);
    if (found && p_parentToPoolObject) ReParentObjectToPool(&found->rectTransform());
    return found;
}

GameObject* Pool::CreateObject(bool p_parentToPoolObject) {
    // A missing template and a template that returns null end the same way, so GetObject can
    // return null as well.
    GameObject* copy = objectTemplate ? objectTemplate() : nullptr;
    if (!copy) {
        platform::Log::Errorf("[Pool] {} has no template to copy", gameObject()->name());
        return nullptr;
    }
    AddToPool(copy);
    if (p_parentToPoolObject) ReParentObjectToPool(&copy->rectTransform());
    return copy;
}

void Pool::AddToPool(GameObject* p_object) {
    if (p_object) objects.push_back({p_object, p_object->Lifetime()});
}

void Pool::ReParentObjectsToPool(const std::vector<RectTransform*>& p_transforms) {
    for (RectTransform* transform : p_transforms) ReParentObjectToPool(transform);
}

void Pool::ReParentObjectToPool(RectTransform* p_transform) {
    if (!p_transform || p_transform->gameObject()->parent() == gameObject()) return;
    const platform::Vector2 world = p_transform->position();
    p_transform->gameObject()->SetParent(gameObject());
    // The pivot stays where it was in the world: move it back by what the new parent shifted it.
    const RectTransform& pool = rectTransform();
    // If the pivot was at (30, 0) in the pool's space and lands at (50, 0) after the parent
    // change, the anchored position moves by (-20, 0).
    p_transform->SetAnchoredPosition(p_transform->anchoredPosition() + pool.InverseTransformPoint(world) -
                                     pool.InverseTransformPoint(p_transform->position()));
}

std::vector<GameObject*> Pool::ActiveObjects() const {
    std::vector<GameObject*> active;
    for (const Entry& entry : objects)
        if (entry.Exists() && entry.object->activeInHierarchy()) active.push_back(entry.object);
    return active;
}

size_t Pool::FreeCount() const {
    size_t free = 0;
    for (const Entry& entry : objects) free += IsFree(entry) ? 1 : 0;
    return free;
}

void Pool::DisableAll() {
    for (const Entry& entry : objects)
        if (entry.Exists()) entry.object->SetActive(false);
}

void Pool::DestroyFreeBeyond(size_t p_maxFree) {
    // With 5 free objects and a limit of 2, the surplus is 3. With 2 or fewer free it is 0, which
    // also keeps the unsigned subtraction from wrapping.
    size_t surplus = FreeCount() > p_maxFree ? FreeCount() - p_maxFree : 0;
    // The surplus is captured by reference, so copies of the predicate share one count. Dead
    // entries are dropped without using it up.
    std::erase_if(objects, [&surplus](const Entry& p_entry) {
        if (!p_entry.Exists()) return true;
        if (surplus == 0 || p_entry.object->activeInHierarchy()) return false;
        --surplus;
        platform::Destroy(p_entry.object);
        return true;
    });
}

}  // namespace gridlark

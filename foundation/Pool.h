#pragma once
// Copies of one template object kept for reuse (flying reward icons, board labels). A caller takes an
// object, activates and animates it, and deactivates it when done: an object that is inactive in the
// hierarchy counts as free. The pool makes its first copies when it starts, one per frame, so a burst
// of requests does not make them all in one frame.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace gridlark {

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

class Pool final : public platform::Component {
  public:
    // A pooled object and whether it still exists (it may be destroyed elsewhere).
    struct Entry {
        platform::GameObject* object = nullptr;
        platform::LifeToken life;
        bool Exists() const;
    };

    // Set with the scene: makes one copy of the template (placed where the template's copies live).
    std::function<platform::GameObject*()> objectTemplate;
    int initialElements = 0;
    std::vector<Entry> objects;

    void Start() override;

    // The last free object, else a new copy; put under the pool (world position kept) when asked.
    // The object comes back as it was left: the caller activates it.
    platform::GameObject* GetObject(bool p_parentToPoolObject);
    // Always a new copy, added to the pool; put under the pool when asked.
    platform::GameObject* CreateObject(bool p_parentToPoolObject);
    // An object made elsewhere joins the pool where it is.
    void AddToPool(platform::GameObject* p_object);
    void ReParentObjectsToPool(const std::vector<platform::RectTransform*>& p_transforms);
    void ReParentObjectToPool(platform::RectTransform* p_transform);
    // The pooled objects active in the hierarchy, in pool order.
    std::vector<platform::GameObject*> ActiveObjects() const;
    size_t FreeCount() const;
    void DisableAll();
    // Destroys free objects beyond the given count (the earliest first) and forgets them, with any
    // entry whose object no longer exists.
    void DestroyFreeBeyond(size_t p_maxFree);

  private:
    platform::Routine C_FillInitialElements();
};

}  // namespace gridlark

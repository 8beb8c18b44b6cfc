/*
 * Stores a component's enabled flag and runs the matching hook when that takes effect.
 */
#include "platform/core/Component.h"

#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"

namespace gridlark::platform {

Component::~Component() = default;

RectTransform& Component::rectTransform() const { return _gameObject->rectTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_awake || _destroyed || !_gameObject->activeInHierarchy()) return;
    if (enabled && !_enableCalled) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        _enableCalled = true;
        SceneManager::Current().NoteEnabled(this);
        OnEnable();
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

}  // namespace gridlark::platform

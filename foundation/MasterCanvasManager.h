#pragma once
// The root canvas of the interface, reached through its scene singleton. This is the part the game rules
// use: switching all touch input on the interface off and on.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gridlark {

class MasterCanvasManager final : public platform::Component {
public:
    // The manager of the running scene; null before it is created and after it is destroyed.
    static inline MasterCanvasManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // True stops every touch on the interface; false lets touches through again. The last call wins.
    void BlockInteraction(bool p_state) { _isInteractionBlocked = p_state; }
    bool IsInteractionBlocked() const { return _isInteractionBlocked; }

private:
    bool _isInteractionBlocked = false;
};

// The root canvas of the interface; returns its manager.
inline MasterCanvasManager* BuildMasterCanvas() {
    return platform::GameObject::Create("MasterCanvas")->AddComponent<MasterCanvasManager>();
}

}  // namespace gridlark

#pragma once
// Tween engine (being written).
namespace gridlark::platform {
class Tweens {
public:
    void Tick(float deltaTime, float unscaledDeltaTime) {}
};
}  // namespace gridlark::platform

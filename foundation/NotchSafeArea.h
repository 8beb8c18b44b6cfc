#pragma once
// Fits one container of the master canvas to the device's safe area (away from notches and rounded
// corners) when it wakes and again when the screen changes shape, and tells screens that place their
// own content where its edges lie.
#include <utility>

#include "platform/core/Component.h"
#include "platform/geometry/Rect.h"
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class CanvasScaler;
class RectTransform;
}  // namespace platform

class NotchSafeArea final : public platform::Component {
  public:
    static inline NotchSafeArea* Instance = nullptr;

    platform::CanvasScaler* masterCanvasScaler = nullptr;  // set with the scene
    // Added to the container's top-right corner, in screen pixels; iOS keeps its status bar clear.
    platform::Vector2 topMenuOffset{0, 0};

    // Edges of the container in canvas units, measured from the canvas's bottom and left.
    static float BottomSize();
    static float LeftSize();
    static float TopSize();
    static float RightSize();

    void Awake() override;
    void OnDestroy() override;
    // The scaler's reference resolution, which turns anchors into canvas units.
    platform::Vector2 ReferenceResolution() const;

  private:
    void ApplySafeArea();

    platform::RectTransform* _safeAreaContainerRect = nullptr;
    platform::Rect _lastSafeArea{};
    std::pair<platform::Vector2, platform::Vector2> _authoredAnchors;
};

}  // namespace gridlark

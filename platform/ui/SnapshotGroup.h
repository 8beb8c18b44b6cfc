#pragma once
// An object drawn, with everything under it, from one picture of itself while it moves, scales or fades
// as a whole (a screen's opening or closing): while held, its graphics are pictured once, off the frame
// loop, from the first frame drawn (which the screen does not show: it keeps the frame before, the object
// as the picture shows it), and from the next frame on that picture follows the object's transform and
// the opacity of its canvas groups, so no shape, mask, mesh or text under it is made again at each new
// size. What moves inside it meanwhile is not seen until it is released; released, it draws itself again
// as it is. Graphics under a nested canvas with a sorting of its own are drawn as usual, and so is an
// object turned or mirrored.
//
// An object that scrolls under a mask (a storey of a long list) is held the other way, `scrolls`: it is
// pictured whole, past the mask and the screen, so that one picture serves wherever it scrolls to, and no
// frame is held back for it: it draws itself until its picture is ready. A new window size pictures it
// anew.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/geometry/Rect.h"

namespace gridlark::platform {

class SnapshotGroup final : public Component {
  public:
    ~SnapshotGroup() override;
    // From the next frame drawn on, the object is drawn from its picture, until Release.
    void Hold();
    void Release();
    bool held() const { return _held; }
    // Takes a new picture of what the object shows now (its state changed): at the next frame drawn.
    void Repicture();
    bool scrolls = false;
    // A hidden object lets its picture go; shown again while held, it is pictured anew.
    void OnEnable() override;
    void OnDisable() override;

    // The held snapshots, for the canvas walk.
    static const std::vector<const SnapshotGroup*>& Held();

    // The picture, for the UI system: its pixels (null when it shows nothing) and the area it covers in
    // the object's own units.
    struct Picture {
        std::shared_ptr<SDL_Surface> surface;
        Rect local;
    };
    const Picture* picture() const { return _picture ? &*_picture : nullptr; }
    void SetPicture(Picture p_picture) const;
    void ForgetPicture() const { _picture.reset(); }
    // Counts the pictures asked for: one started before the last Repicture shows an old state.
    uint64_t generation() const { return _generation; }

  private:
    void Track(bool p_on);

    bool _held = false;
    mutable std::unique_ptr<Picture> _picture;
    uint64_t _generation = 0;
};

}  // namespace gridlark::platform

/*
 * Marks objects to be drawn from a picture and keeps the shared list of them that Held hands out.
 * Hold and Release switch the mark, while disabling takes the object off the list without clearing
 * it.
 */
#include "platform/ui/SnapshotGroup.h"

#include <algorithm>

#include "platform/core/UiChanges.h"

namespace gridlark::platform {
namespace {
std::vector<const SnapshotGroup*>& Tracked() {
    static std::vector<const SnapshotGroup*> list;
    return list;
}
}  // namespace

// The list holds raw pointers, so a destroyed group must leave it.
SnapshotGroup::~SnapshotGroup() { Track(false); }

const std::vector<const SnapshotGroup*>& SnapshotGroup::Held() { return Tracked(); }

void SnapshotGroup::Hold() {
    if (_held) return;
    _held = true;
    _picture.reset();
    Track(true);
}

void SnapshotGroup::Release() {
    if (!_held) return;
    _held = false;
    _picture.reset();
    Track(false);
}

void SnapshotGroup::Repicture() {
    if (!_held) return;
    // Lets a picture begun before this call be recognised as old.
    ++_generation;
    _picture.reset();
    UiChanges::BumpPaint();  // a frame to draw it in
}

void SnapshotGroup::OnEnable() {
    // Still held from before it was disabled, so it is listed again.
    if (_held) Track(true);
}

void SnapshotGroup::OnDisable() {
    _picture.reset();
    Track(false);
}

void SnapshotGroup::SetPicture(Picture p_picture) const { _picture = std::make_unique<Picture>(p_picture); }

void SnapshotGroup::Track(bool p_on) {
    auto& list = Tracked();
    const bool tracked = std::find(list.begin(), list.end(), this) != list.end();
    // Repeated calls neither list a group twice nor count as a UI change.
    if (tracked == p_on) return;
    if (p_on) {
        list.push_back(this);
    } else {
        std::erase(list, this);
    }
    UiChanges::Bump();  // the canvas walk takes its graphics for the picture, or back
}

}  // namespace gridlark::platform

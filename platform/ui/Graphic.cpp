/*
 * Keeps the draw commands each graphic last produced and reuses them until its own state, its
 * context, its rectangle or the global epoch changes. Setters and fades mark the commands stale
 * and report a paint or layout change, and the next Draw populates them again. Running fades sit
 * in one shared list that TickFades advances, each step changing the tint and leaving the colour
 * alone.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"

namespace gridlark::platform {
namespace {
// Holds raw pointers, each graphic at most once. The _fading flag guards entry, and the destructor
// takes a graphic out so that TickFades never meets a dead one.
std::vector<Graphic*>& Fading() {
    static std::vector<Graphic*> list;
    return list;
}
}  // namespace

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    Repainted();
}

void Graphic::SetRaycastTarget(bool on) {
    if (on == _raycastTarget) return;
    _raycastTarget = on;
    Repainted();
}

void Graphic::Changed() {
    _drawnStale = true;
    UiChanges::BumpLayout();
}

void Graphic::Repainted() {
    _drawnStale = true;
    UiChanges::BumpPaint();
}

void Graphic::RepopulateNextFrame() const {
    _drawnStale = true;
    UiChanges::BumpPaint();
}

bool Graphic::Draw(const DrawContext& context, DrawList& o_list) const {
    // Wholly hidden: nothing to draw, and no pictures kept alive meanwhile.
    if (context.alpha <= 0 && !DrawsWhileHidden()) {
        if (!_drawn.empty()) {
            _drawn.clear();
            // The commands are gone, so without this mark a later Draw in an unchanged context
            // would append nothing.
            _drawnStale = true;
        }
        return false;
    }
    bool populate = _drawnStale || _drawnFrom.epoch != _drawEpoch || !(context == _drawnFrom.context);
    // While no transform anywhere was marked stale, this rect is as it was and need not be read.
    if (!populate && _drawnFrom.staleMarks != RectTransform::staleMarks()) {
        const RectTransform& rt = rectTransform();
        populate = !(rt.rect() == _drawnFrom.rect) || !(rt.localToWorld() == _drawnFrom.localToWorld);
    }
    if (populate) {
        _drawnStale = false;  // before populating, which may ask to be populated again next frame
        DrawList own;
        Populate(context, own);
        _drawn = std::move(own.commands);
        const RectTransform& rt = rectTransform();
        _drawnFrom = {context, rt.rect(), rt.localToWorld(), _drawEpoch};
    }
    // Updated even when the old commands are reused: if some other transform moved, this rectangle
    // has now been checked and need not be read again until the next mark.
    _drawnFrom.staleMarks = RectTransform::staleMarks();
    o_list.commands.insert(o_list.commands.end(), _drawn.begin(), _drawn.end());
    return populate;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = _tint.a;
    if (duration <= 0) {
        _fading = false;
        // A fade still running has to be dropped, or its next step would overwrite the tint set
        // here.
        std::erase(Fading(), this);
        if (_tint != target) {
            _tint = target;
            Repainted();
        }
        return;
    }
    // Starts from the tint as it is now, so a fade redirected halfway goes on without a jump.
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeElapsed = 0;
    _fadeDuration = duration;
    _fadeUnscaled = ignoreTimeScale;
    if (!_fading) Fading().push_back(this);
    _fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(_tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::StepFade(float dt) {
    _fadeElapsed += dt;
    // The duration is above zero, since CrossFadeColor applies shorter ones at once. Capping at 1
    // ends exactly on the target: with 0.2 seconds and steps of 0.15, t is 0.75 and then 1, not
    // 1.5.
    const float t = std::min(1.0f, _fadeElapsed / _fadeDuration);
    _tint = Color::Lerp(_fadeFrom, _fadeTo, t);
    if (t >= 1) _fading = false;
    Repainted();
}

void Graphic::TickFades(float deltaTime, float unscaledDeltaTime) {
    auto& list = Fading();
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->StepFade(list[i]->_fadeUnscaled ? unscaledDeltaTime : deltaTime);
    // Finished fades are removed after the loop, so indices do not shift while it steps through
    // the list.
    std::erase_if(list, [](Graphic* g) { return !g->_fading; });
}

bool Graphic::AnyFading() { return !Fading().empty(); }

bool Graphic::HitTest(Vector2 local) const { return rectTransform().rect().Contains(local); }

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = _color * _tint;
    // Group opacity scales alpha alone; the colour channels stay as colour times tint.
    c.a *= context.alpha;
    return c;
}

void Graphic::OnEnable() { UiChanges::Bump(); }
void Graphic::OnDisable() {
    // A hidden graphic keeps no pictures alive.
    _drawn.clear();
    _drawnStale = true;
    UiChanges::Bump();
}
Graphic::~Graphic() {
    if (_fading) std::erase(Fading(), this);
    UiChanges::Bump();
}

}  // namespace gridlark::platform

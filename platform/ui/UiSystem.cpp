#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"
#include "platform/geometry/RectBounds.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/PictureJob.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SnapshotGroup.h"

namespace gridlark::platform {
namespace {

UiSystem* g_current = nullptr;

// The first live component of a role on an object, as GetComponent finds it, when it is enabled.
template <class T>
T* Enabled(const GameObject* o, UiRole role) {
    for (const auto& c : o->components()) {
        if (c->uiRole() == role && !GameObject::IsRemoved(c.get()))
            return c->enabled() ? static_cast<T*>(c.get()) : nullptr;
    }
    return nullptr;
}

// Calls `visit` with each live, enabled component of a role, in order.
template <class T, class F>
void ForEachEnabled(const GameObject* o, UiRole role, F&& visit) {
    for (const auto& c : o->components()) {
        if (c->uiRole() == role && !GameObject::IsRemoved(c.get()) && c->enabled())
            visit(static_cast<T*>(c.get()));
    }
}

struct WalkState {
    DrawContext context;
    int mask = -1;
    int group = -1;
    bool raycaster = false;
    bool pictured = false;  // under a held snapshot
};

struct Batch {
    int layer, order;
    std::vector<UiSystem::DrawnGraphic> items;
};

const SnapshotGroup* HeldSnapshotOn(const GameObject* o) {
    for (const SnapshotGroup* s : SnapshotGroup::Held())
        if (s->gameObject() == o && s->enabled()) return s;
    return nullptr;
}

struct Walk {
    std::vector<Batch>& batches;
    std::vector<UiSystem::Mask>& masks;
    std::vector<UiSystem::Group>& groups;
    std::vector<UiSystem::Snapshot>& snapshots;

    void Visit(GameObject* o, WalkState state, int batch) {
        if (!o->activeInHierarchy()) return;
        if (Canvas* canvas = Enabled<Canvas>(o, UiRole::Canvas)) {
            if (batch < 0 || canvas->overrideSorting()) {
                batches.push_back({canvas->sortingLayerValue(), canvas->sortingOrder(), {}});
                batch = static_cast<int>(batches.size()) - 1;
            }
            if (canvas->isRootCanvas()) {
                const float s = canvas->scaleFactor();
                const Rect view = canvas->ScreenViewport();
                state.context.worldToPixels = {s, 0, 0, -s, view.x, float(Screen::height()) - view.y};
                // A canvas narrower than the screen clips what slides past its edges.
                if (batch >= 0 && view.width < float(Screen::width())) ClipTo(o, state);
            }
            state.raycaster = Enabled<GraphicRaycaster>(o, UiRole::Raycaster) != nullptr;
        }
        int snapshot = -1;
        if (batch >= 0) {
            ForEachEnabled<CanvasGroup>(o, UiRole::Group, [&](CanvasGroup* g) {
                groups.push_back({g, state.group});
                state.group = static_cast<int>(groups.size()) - 1;
            });
            if (const SnapshotGroup* held =
                    state.pictured || SnapshotGroup::Held().empty() ? nullptr : HeldSnapshotOn(o)) {
                snapshot = static_cast<int>(snapshots.size());
                snapshots.push_back({const_cast<SnapshotGroup*>(held), batches[batch].items.size(), 0,
                                     state.context, state.mask, state.group, groups.size(), batch});
                state.pictured = true;
            }
            ForEachEnabled<Graphic>(o, UiRole::Graphic, [&](Graphic* g) {
                batches[batch].items.push_back(
                    {g, state.context, state.raycaster, state.mask, state.group, state.raycaster});
            });
            // A mask clips what it holds, not its own graphic: a rounded panel keeps its shadow.
            if (Enabled<RectMask>(o, UiRole::Mask)) ClipTo(o, state);
        }
        for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), state, batch);
        if (snapshot >= 0) snapshots[static_cast<size_t>(snapshot)].end = batches[batch].items.size();
    }

    void ClipTo(GameObject* o, WalkState& state) {
        masks.push_back({&o->rectTransform(), state.context.worldToPixels, state.mask, {}});
        state.mask = static_cast<int>(masks.size()) - 1;
        state.context.clipped = true;
    }
};

Rect PixelBounds(const RectTransform& rt, const Affine2& worldToPixels) {
    const auto corners = rt.GetWorldCorners();
    Vector2 lo = worldToPixels.Apply(corners[0]), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 p = worldToPixels.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void FitCanvases(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* canvas = Enabled<Canvas>(o, UiRole::Canvas)) {
        canvas->FitToScreen();
        return;
    }
    for (size_t i = 0; i < o->childCount(); ++i) FitCanvases(o->GetChild(i));
}

}  // namespace

UiSystem::UiSystem(Engine& engine, Renderer* renderer)
    : _engine(engine), _renderer(renderer), _events(std::make_unique<EventSystem>(*this)) {
    _previous = g_current;
    g_current = this;
    engine.SetInputPhase([this] { RunInput(); });
    engine.SetLayoutPhase([this] { RunLayout(); });
    engine.SetRenderPhase([this] { RunRender(); });
    // The first scene wakes knowing the surface it lays out on.
    if (_renderer) _renderer->UpdateScreenSize();
    engine.MarkDirty();
}

UiSystem::~UiSystem() {
    _engine.SetInputPhase({});
    _engine.SetLayoutPhase({});
    _engine.SetRenderPhase({});
    g_current = _previous;
}

UiSystem* UiSystem::Current() { return g_current; }

void UiSystem::SetRenderer(Renderer* renderer) {
    _renderer = renderer;
    _engine.MarkDirty();
}

void UiSystem::RunInput() {
    if (_pump) _pump();
    _events->Update();
}

void UiSystem::RunLayout() {
    Graphic::TickFades(_engine.clock().deltaTime(), _engine.clock().unscaledDeltaTime());
    if (Graphic::AnyFading()) _engine.RequestFrame();
    if (!_engine.IsDirty()) return;
    if (_renderer) _renderer->UpdateScreenSize();
    if (_laidOutGeneration == UiChanges::LayoutGeneration()) return;  // only colours changed
    const auto& roots = _engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) FitCanvases(roots[i].get());
    RebuildLayout();
    _laidOutGeneration = UiChanges::LayoutGeneration();
}

void UiSystem::Collect() {
    std::vector<Batch> batches;
    _masks.clear();
    _groups.clear();
    _snapshots.clear();
    Walk walk{batches, _masks, _groups, _snapshots};
    const auto& roots = _engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) walk.Visit(roots[i].get(), WalkState{}, -1);
    // The batches in drawing order, each told where its items begin in it.
    std::vector<size_t> sorted(batches.size()), offsets(batches.size());
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const Batch &x = batches[a], &y = batches[b];
        return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
    });
    _order.clear();
    for (size_t i : sorted) {
        offsets[i] = _order.size();
        _order.insert(_order.end(), batches[i].items.begin(), batches[i].items.end());
    }
    // A snapshot with nothing of its own batch to picture draws nothing.
    std::erase_if(_snapshots, [](const Snapshot& s) { return s.begin == s.end; });
    for (Snapshot& s : _snapshots) {
        s.begin += offsets[static_cast<size_t>(s.batch)];
        s.end += offsets[static_cast<size_t>(s.batch)];
    }
    std::sort(_snapshots.begin(), _snapshots.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.begin < b.begin; });
    _structureGeneration = UiChanges::StructureGeneration();
    _clipsGeneration = 0;
    _groupsGeneration = 0;
    ++_work.walks;
}

void UiSystem::RefreshClips() {
    for (Mask& m : _masks) {
        const Rect bounds = PixelBounds(*m.rect, m.worldToPixels);
        m.clip = m.parent >= 0 ? _masks[m.parent].clip.Intersect(bounds) : bounds;
    }
    for (DrawnGraphic& d : _order) {
        if (d.mask >= 0) d.context.clip = _masks[d.mask].clip;
    }
    for (Snapshot& s : _snapshots) {
        if (s.mask >= 0) s.context.clip = _masks[s.mask].clip;
    }
    _clipsGeneration = UiChanges::LayoutGeneration();
}

void UiSystem::RefreshGroups() {
    for (Group& g : _groups) {
        const CanvasGroup& own = *g.group;
        const bool alone = g.parent < 0 || own.ignoreParentGroups();
        g.alpha = alone ? own.alpha() : _groups[g.parent].alpha * own.alpha();
        g.blocks = alone ? own.blocksRaycasts() : _groups[g.parent].blocks && own.blocksRaycasts();
    }
    for (DrawnGraphic& d : _order) {
        const Group* g = d.group >= 0 ? &_groups[d.group] : nullptr;
        d.context.alpha = g ? g->alpha : 1;
        d.raycastable = d.raycaster && (!g || g->blocks);
    }
    _groupsGeneration = UiChanges::GroupsGeneration();
}

const std::vector<UiSystem::DrawnGraphic>& UiSystem::DrawOrder() {
    if (_structureGeneration != UiChanges::StructureGeneration()) Collect();
    if (_clipsGeneration != UiChanges::LayoutGeneration()) RefreshClips();
    if (_groupsGeneration != UiChanges::GroupsGeneration()) RefreshGroups();
    return _order;
}

void UiSystem::BuildDrawList(DrawList& o_list) {
    ++_drawLists;
    // Texts laid out before the text engine emptied its cache (a named style or a sprite changed) are
    // made anew.
    if (const uint64_t texts = TextEngine::Shared().cacheGeneration(); texts != _textGeneration) {
        _textGeneration = texts;
        Graphic::ForgetDrawnCommands();
    }
    o_list.Clear();
    o_list.clearColor = clearColor;
    const std::vector<DrawnGraphic>& order = DrawOrder();
    size_t snapshot = 0;  // the next one in draw order
    for (size_t i = 0; i < order.size(); ++i) {
        if (snapshot < _snapshots.size() && _snapshots[snapshot].begin == i) {
            DrawSnapshot(_snapshots[snapshot], o_list);
            i = _snapshots[snapshot++].end - 1;
            continue;
        }
        if (order[i].graphic->Draw(order[i].context, o_list)) ++_work.populatedGraphics;
    }
    AddNotchBars(o_list);
    // A picture that the list just drawn did not take belongs to an object let go meanwhile.
    std::erase_if(_pendingPictures, [this](const PendingPicture& p) { return p.list < _drawLists; });
}

float UiSystem::InnerAlpha(int p_group, size_t p_innerGroups) const {
    float alpha = 1;
    for (int g = p_group; g >= 0 && static_cast<size_t>(g) >= p_innerGroups; g = _groups[g].parent) {
        alpha *= _groups[g].group->alpha();
        if (_groups[g].group->ignoreParentGroups()) break;
    }
    return alpha;
}

void UiSystem::DrawSnapshot(const Snapshot& s, DrawList& o_list) {
    const SnapshotGroup& snapshot = *s.snapshot;
    const Affine2 toPixels = s.context.worldToPixels * snapshot.rectTransform().localToWorld();
    // A picture is upright: a turned or mirrored object is drawn as it is.
    if (!toPixels.IsAxisAligned() || toPixels.a <= 0 || toPixels.d >= 0) {
        DrawGraphics(s, o_list);
        return;
    }
    if (!snapshot.picture()) {
        auto pending = std::find_if(_pendingPictures.begin(), _pendingPictures.end(),
                                    [&](const PendingPicture& p) { return p.snapshot == &snapshot; });
        if (pending != _pendingPictures.end() && pending->generation != snapshot.generation()) {
            _pendingPictures.erase(pending);  // it shows a state the object has left
            pending = _pendingPictures.end();
        }
        if (pending == _pendingPictures.end()) {
            StartPicture(s, toPixels);
        } else if (!snapshot.scrolls || pending->job->Ready()) {
            snapshot.SetPicture({pending->job->Take(), pending->local});
            _pendingPictures.erase(pending);
        } else {
            pending->list = _drawLists;  // still being drawn
        }
        if (!snapshot.picture()) {
            // A scrolling object draws itself until its picture is ready; the next frame looks again.
            if (snapshot.scrolls) {
                DrawGraphics(s, o_list);
                _engine.MarkDirty();
            }
            return;
        }
    }
    const SnapshotGroup::Picture& picture = *snapshot.picture();
    if (!picture.surface) return;
    DrawCommand cmd;
    cmd.surface = picture.surface;
    cmd.premultiplied = true;
    cmd.stretched = true;
    cmd.local = picture.local;
    cmd.toPixels = toPixels;
    if (snapshot.scrolls) SnapToWholePixels(cmd);
    cmd.color = Color::White().WithAlpha(s.group >= 0 ? _groups[static_cast<size_t>(s.group)].alpha : 1);
    cmd.clipped = s.context.clipped;
    cmd.clip = s.context.clip;
    o_list.commands.push_back(std::move(cmd));
}

// A scrolling picture at the size it was made is put on whole pixels, as it was drawn: its pixels are
// copied as they are, not resampled between two places.
void UiSystem::SnapToWholePixels(DrawCommand& io_cmd) {
    const Vector2 lo = io_cmd.toPixels.Apply(io_cmd.local.min()),
                  hi = io_cmd.toPixels.Apply(io_cmd.local.max());
    const float w = std::abs(hi.x - lo.x), h = std::abs(hi.y - lo.y);
    constexpr float kSameSize = 0.05f;
    if (std::abs(w - float(io_cmd.surface->w)) > kSameSize ||
        std::abs(h - float(io_cmd.surface->h)) > kSameSize)
        return;
    const float left = std::min(lo.x, hi.x), top = std::min(lo.y, hi.y);
    io_cmd.toPixels.tx += std::round(left) - left;
    io_cmd.toPixels.ty += std::round(top) - top;
}

// The pixels a scrolling object's picture may cover: its rectangle and as much again on every side (for
// what reaches past it, a glow or a shelf), at most a surface's largest side.
SDL_Rect UiSystem::WholeArea(const Snapshot& s, const Affine2& toPixels) {
    const Rect pixels = TransformedBounds(toPixels, s.snapshot->rectTransform().rect());
    constexpr float kLargestSide = 4096;
    const float w = std::min(pixels.width * 3, kLargestSide), h = std::min(pixels.height * 3, kLargestSide);
    const Vector2 c = pixels.center();
    return {static_cast<int>(std::floor(c.x - w / 2)), static_cast<int>(std::floor(c.y - h / 2)),
            static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

void UiSystem::DrawGraphics(const Snapshot& s, DrawList& o_list) {
    for (size_t i = s.begin; i < s.end; ++i) {
        if (_order[i].graphic->Draw(_order[i].context, o_list)) ++_work.populatedGraphics;
    }
}

void UiSystem::StartPicture(const Snapshot& s, const Affine2& toPixels) {
    const SnapshotGroup& snapshot = *s.snapshot;
    ++_work.pictures;
    // Its graphics as they are drawn now, but for the opacity of the groups on and above the object,
    // which the picture takes as a whole.
    DrawList inner;
    for (size_t i = s.begin; i < s.end; ++i) {
        DrawContext context = _order[i].context;
        context.alpha = InnerAlpha(_order[i].group, s.innerGroups);
        // A scrolling object is pictured past the masks above it, which clip its picture instead.
        if (snapshot.scrolls && _order[i].mask == s.mask) context.clipped = false;
        _order[i].graphic->Populate(context, inner);
        ++_work.populatedGraphics;
    }
    const SDL_Rect screen =
        snapshot.scrolls ? WholeArea(s, toPixels) : SDL_Rect{0, 0, Screen::width(), Screen::height()};
    SDL_Rect area{0, 0, 0, 0};
    for (const DrawCommand& cmd : inner.commands) {
        const SDL_Rect bounds = CommandBounds(cmd, screen);
        if (bounds.w > 0 && bounds.h > 0) SDL_UnionRect(&area, &bounds, &area);
    }
    if (area.w <= 0 || area.h <= 0) {
        snapshot.SetPicture({});
        return;
    }
    const Affine2 toLocal = toPixels.Inverse();
    const Vector2 a = toLocal.Apply({float(area.x), float(area.y + area.h)}),
                  b = toLocal.Apply({float(area.x + area.w), float(area.y)});
    _pendingPictures.push_back({&snapshot, Rect::MinMax(a.x, a.y, b.x, b.y),
                                std::make_unique<PictureJob>(inner, area), _drawLists,
                                snapshot.generation()});
}

void UiSystem::RebuildFromScratch() {
    _structureGeneration = 0;
    Graphic::ForgetDrawnCommands();
    const auto& roots = _engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->rectTransform().MarkStale();
}

void UiSystem::AddNotchBars(DrawList& o_list) {
    const ScreenInsets& insets = Screen::safeAreaInsets();
    if (!insets.Any()) return;
    const float w = float(Screen::width()), h = float(Screen::height());
    for (const Rect& band : {Rect{0, 0, w, insets.top}, Rect{0, h - insets.bottom, w, insets.bottom},
                             Rect{0, 0, insets.left, h}, Rect{w - insets.right, 0, insets.right, h}}) {
        if (band.Empty()) continue;
        DrawCommand bar;
        bar.local = band;
        bar.color = Color::Black();
        o_list.commands.push_back(std::move(bar));
    }
}

void UiSystem::RunRender() {
    if (!_renderer) return;
    // One whole redraw costs less than finding what a new layout moved.
    Layout layout{Screen::width(), Screen::height(), Screen::safeAreaInsets(),
                  _engine.scenes().ActiveSceneName()};
    const bool newLayout = !(layout == _drawnLayout);
    if (newLayout) {
        RebuildFromScratch();
        for (const SnapshotGroup* held : SnapshotGroup::Held())
            if (held->scrolls) held->ForgetPicture();  // pictured again at the new scale
    }
    BuildDrawList(_drawList);
    if (newLayout) {
        _renderer->Invalidate();
        _drawnLayout = std::move(layout);
    }
    // A scrolling object drew itself meanwhile; any other held object holds the frame back.
    if (std::any_of(_pendingPictures.begin(), _pendingPictures.end(),
                    [](const PendingPicture& p) { return !p.snapshot->scrolls; })) {
        _engine.MarkDirty();  // the next frame shows the pictures
        return;
    }
    _renderer->Render(_drawList);
}

}  // namespace gridlark::platform

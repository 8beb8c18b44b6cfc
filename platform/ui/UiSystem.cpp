#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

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
};

struct Batch {
    int layer, order;
    std::vector<UiSystem::DrawnGraphic> items;
};

struct Walk {
    std::vector<Batch>& batches;
    std::vector<UiSystem::Mask>& masks;
    std::vector<UiSystem::Group>& groups;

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
        if (batch >= 0) {
            ForEachEnabled<CanvasGroup>(o, UiRole::Group, [&](CanvasGroup* g) {
                groups.push_back({g, state.group});
                state.group = static_cast<int>(groups.size()) - 1;
            });
            ForEachEnabled<Graphic>(o, UiRole::Graphic, [&](Graphic* g) {
                batches[batch].items.push_back(
                    {g, state.context, state.raycaster, state.mask, state.group, state.raycaster});
            });
            // A mask clips what it holds, not its own graphic: a rounded panel keeps its shadow.
            if (Enabled<RectMask>(o, UiRole::Mask)) ClipTo(o, state);
        }
        for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), state, batch);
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
    Walk walk{batches, _masks, _groups};
    const auto& roots = _engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) walk.Visit(roots[i].get(), WalkState{}, -1);
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    _order.clear();
    for (Batch& b : batches) _order.insert(_order.end(), b.items.begin(), b.items.end());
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
    o_list.Clear();
    o_list.clearColor = clearColor;
    for (const DrawnGraphic& d : DrawOrder()) {
        if (d.graphic->Draw(d.context, o_list)) ++_work.populatedGraphics;
    }
    AddNotchBars(o_list);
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
    if (newLayout) RebuildFromScratch();
    BuildDrawList(_drawList);
    if (newLayout) {
        _renderer->Invalidate();
        _drawnLayout = std::move(layout);
    }
    _renderer->Render(_drawList);
}

}  // namespace gridlark::platform

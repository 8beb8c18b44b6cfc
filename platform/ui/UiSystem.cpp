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

template <class T>
T* Enabled(const GameObject* o) {
    T* c = o->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

struct WalkState {
    DrawContext context;
    bool raycaster = false;
    bool blocks = true;
};

struct Batch {
    int layer, order;
    std::vector<UiSystem::DrawnGraphic> items;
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

void Walk(GameObject* o, WalkState state, int batch, std::vector<Batch>& batches) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* canvas = Enabled<Canvas>(o)) {
        if (batch < 0 || canvas->overrideSorting()) {
            batches.push_back({canvas->sortingLayerValue(), canvas->sortingOrder(), {}});
            batch = static_cast<int>(batches.size()) - 1;
        }
        if (canvas->isRootCanvas()) {
            const float s = canvas->scaleFactor();
            state.context.worldToPixels = {s, 0, 0, -s, 0, float(Screen::height())};
        }
        state.raycaster = Enabled<GraphicRaycaster>(o) != nullptr;
    }
    if (batch >= 0) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            state.context.alpha = g->ignoreParentGroups() ? g->alpha() : state.context.alpha * g->alpha();
            state.blocks =
                g->ignoreParentGroups() ? g->blocksRaycasts() : state.blocks && g->blocksRaycasts();
        }
        for (Graphic* g : o->GetComponents<Graphic>()) {
            if (g->enabled())
                batches[batch].items.push_back({g, state.context, state.raycaster && state.blocks});
        }
        // A mask clips what it holds, not its own graphic: a rounded panel keeps its shadow.
        if (Enabled<RectMask>(o)) {
            const Rect bounds = PixelBounds(o->rectTransform(), state.context.worldToPixels);
            state.context.clip = state.context.clipped ? state.context.clip.Intersect(bounds) : bounds;
            state.context.clipped = true;
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), state, batch, batches);
}

void FitCanvases(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* canvas = Enabled<Canvas>(o)) {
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
    const auto& roots = _engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) Walk(roots[i].get(), WalkState{}, -1, batches);
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    _order.clear();
    for (Batch& b : batches) _order.insert(_order.end(), b.items.begin(), b.items.end());
    _orderGeneration = UiChanges::OrderGeneration();
}

const std::vector<UiSystem::DrawnGraphic>& UiSystem::DrawOrder() {
    if (_orderGeneration != UiChanges::OrderGeneration()) Collect();
    return _order;
}

void UiSystem::BuildDrawList(DrawList& o_list) {
    o_list.Clear();
    o_list.clearColor = clearColor;
    for (const DrawnGraphic& d : DrawOrder()) d.graphic->Populate(d.context, o_list);
    AddNotchBars(o_list);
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
    BuildDrawList(_drawList);
    // One whole redraw costs less than finding what a new layout moved.
    Layout layout{Screen::width(), Screen::height(), Screen::safeAreaInsets(),
                  _engine.scenes().ActiveSceneName()};
    if (!(layout == _drawnLayout)) {
        _renderer->Invalidate();
        _drawnLayout = std::move(layout);
    }
    _renderer->Render(_drawList);
}

}  // namespace gridlark::platform

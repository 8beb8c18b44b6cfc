#pragma once
// Wires the UI into the engine's frame: pointer input, then (only when something changed) canvas fitting
// and layout, then the draw list handed to the renderer. It also keeps the draw order of every graphic,
// which the event system hit-tests from the top down.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

class Engine;
class EventSystem;
class Renderer;
class Canvas;

class UiSystem {
  public:
    explicit UiSystem(Engine& engine, Renderer* renderer = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    static UiSystem* Current();

    EventSystem& events() { return *_events; }
    Renderer* renderer() const { return _renderer; }
    void SetRenderer(Renderer* renderer);
    // Called at the start of each frame's input phase (the window's event pump).
    void SetEventPump(std::function<void()> pump) { _pump = std::move(pump); }
    Color clearColor = Color::Rgba8(245, 246, 250);

    struct DrawnGraphic {
        Graphic* graphic;
        DrawContext context;
        bool raycastable;  // its canvas has a raycaster and no group above stops hits
    };
    // Every visible graphic, bottom first (rebuilt when the UI changed).
    const std::vector<DrawnGraphic>& DrawOrder();
    void BuildDrawList(DrawList& o_list);
    const DrawList& lastDrawList() const { return _drawList; }

    // Frame phases (installed into the engine).
    void RunInput();
    void RunLayout();
    void RunRender();

  private:
    void Collect();
    // Simulated insets show as black bands, the look of a notch, so a screenshot shows them.
    static void AddNotchBars(DrawList& o_list);
    // What a frame was laid out for: when it changes, most of the screen moves.
    struct Layout {
        int width = 0, height = 0;
        ScreenInsets insets;
        std::string scene;
        bool operator==(const Layout&) const = default;
    };
    Engine& _engine;
    Renderer* _renderer;
    std::unique_ptr<EventSystem> _events;
    std::function<void()> _pump;
    std::vector<DrawnGraphic> _order;
    uint64_t _orderGeneration = 0;
    uint64_t _laidOutGeneration = 0;
    DrawList _drawList;
    Layout _drawnLayout;
    UiSystem* _previous = nullptr;
};

}  // namespace gridlark::platform

#pragma once
// Wires the UI into the engine's frame: pointer input, then (only when something changed) canvas fitting
// and layout, then the draw list handed to the renderer. It also keeps the draw order of every graphic,
// which the event system hit-tests from the top down. The tree is walked again only when its structure
// changed, and each graphic reuses its commands of the last frame unless it, its rect or what lies
// above it changed, so a frame costs what changed in it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

class Engine;
class PictureJob;
class EventSystem;
class Renderer;
class Canvas;
class CanvasGroup;
class RectTransform;
class SnapshotGroup;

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
        bool raycastable;        // its canvas has a raycaster and no group above stops hits
        int mask = -1;           // the innermost mask above it, whose bounds are the clip
        int group = -1;          // the innermost canvas group above it, whose opacity it takes
        bool raycaster = false;  // its canvas has a raycaster
    };
    // A RectMask on the walk: its bounds in pixels clip what lies below it.
    struct Mask {
        const RectTransform* rect;
        Affine2 worldToPixels;
        int parent;  // the mask above it, or -1
        Rect clip;   // its bounds within the parent's clip
    };
    // A CanvasGroup on the walk, with the opacity and hit switch it passes down.
    struct Group {
        const CanvasGroup* group;
        int parent;  // the group above it, or -1
        float alpha = 1;
        bool blocks = true;
    };
    // A held snapshot on the walk: the run of its object's graphics in the draw order, which its
    // picture stands in for.
    struct Snapshot {
        SnapshotGroup* snapshot;
        size_t begin = 0, end = 0;  // of its graphics in the draw order
        DrawContext context;        // of its object: its canvas's pixels, the clip of the masks above it
        int mask = -1;              // the innermost mask above it
        int group = -1;             // the innermost canvas group on or above it, whose opacity it takes
        size_t innerGroups = 0;     // the groups from here on lie under its object
        int batch = -1;             // of the walk, while the draw order is put together
    };
    // Every visible graphic, bottom first (walked again when the structure changed; clips follow the
    // layout, opacities the groups).
    const std::vector<DrawnGraphic>& DrawOrder();
    void BuildDrawList(DrawList& o_list);
    const DrawList& lastDrawList() const { return _drawList; }
    // The next draw list is built as if no frame came before it: the walk, every rect and every
    // graphic's commands (a new layout does this, so nothing of the old one can stay on screen).
    void RebuildFromScratch();
    // What the frames so far did, for tests that count it.
    struct Work {
        int64_t walks = 0;              // of the whole tree
        int64_t populatedGraphics = 0;  // graphics whose commands were made anew
        int64_t pictures = 0;           // of held snapshots
    };
    const Work& work() const { return _work; }

    // Frame phases (installed into the engine).
    void RunInput();
    void RunLayout();
    void RunRender();

  private:
    void Collect();
    void RefreshClips();
    void RefreshGroups();
    // Draws a held snapshot's picture in place of its graphics. Where it has none, its graphics are
    // pictured off the frame loop: the frame that starts the picture is not shown (the screen keeps the
    // last one, which shows the object as the picture will) and the next frame draws from it.
    void DrawSnapshot(const Snapshot& s, DrawList& o_list);
    // Draws a snapshot's graphics themselves, as if it were not held.
    void DrawGraphics(const Snapshot& s, DrawList& o_list);
    // Starts the picture of a held snapshot's graphics; one of nothing is set at once.
    void StartPicture(const Snapshot& s, const Affine2& toPixels);
    static SDL_Rect WholeArea(const Snapshot& s, const Affine2& toPixels);
    static void SnapToWholePixels(DrawCommand& io_cmd);
    // The opacity the groups from `p_innerGroups` on give a graphic under the group `p_group`.
    float InnerAlpha(int p_group, size_t p_innerGroups) const;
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
    std::vector<Mask> _masks;
    std::vector<Group> _groups;
    std::vector<Snapshot> _snapshots;  // in draw order
    // Pictures being drawn, each taken in the next draw list or let go with it.
    struct PendingPicture {
        const SnapshotGroup* snapshot;
        Rect local;  // the area the picture covers, in the object's own units
        std::unique_ptr<PictureJob> job;
        uint64_t list;            // the draw list that started it, or last asked for it
        uint64_t generation = 0;  // of the snapshot's pictures
    };
    std::vector<PendingPicture> _pendingPictures;
    uint64_t _drawLists = 0;
    uint64_t _structureGeneration = 0;
    uint64_t _clipsGeneration = 0;
    uint64_t _groupsGeneration = 0;
    Work _work;
    uint64_t _laidOutGeneration = 0;
    uint64_t _textGeneration = 0;  // of the text engine's cache when the last list was built
    DrawList _drawList;
    Layout _drawnLayout;
    UiSystem* _previous = nullptr;
};

}  // namespace gridlark::platform

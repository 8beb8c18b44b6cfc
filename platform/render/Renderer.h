#pragma once
// Renderers turn a frame's draw list into pixels: a window (SdlRenderer), a surface in memory that can
// be saved as PNG (OffscreenRenderer), or nothing at all (NullRenderer, for logic tests).
#include <cstdint>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Tells Screen the size of the drawing surface in pixels.
    virtual void UpdateScreenSize() = 0;
    // Draws what changed since the previous list; presents nothing when nothing did.
    virtual void Render(const DrawList& list) = 0;
    // The next frame is drawn whole: the layout changed, or the window lost its picture.
    virtual void Invalidate() = 0;
    // Frames presented.
    int64_t renderedFrames() const { return _frames; }

  protected:
    int64_t _frames = 0;
};

class NullRenderer final : public Renderer {
  public:
    NullRenderer(int width = 1080, int height = 1920) : _width(width), _height(height) {}
    // A resized window: the next frame's screen size.
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void UpdateScreenSize() override;
    void Render(const DrawList& list) override {
        ++_frames;
        _lastCommandCount = list.commands.size();
    }
    // Nothing is kept between frames, so a whole redraw is only counted.
    void Invalidate() override { ++_invalidations; }
    size_t lastCommandCount() const { return _lastCommandCount; }
    int64_t invalidations() const { return _invalidations; }

  private:
    int _width, _height;
    size_t _lastCommandCount = 0;
    int64_t _invalidations = 0;
};

}  // namespace gridlark::platform

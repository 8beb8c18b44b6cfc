#pragma once
// Simple 2D particles drawn as small shapes: bursts (confetti) and a steady rate, with gravity, spin,
// a fade at the end of life, and a colour picked per particle. Positions are in the object's local units.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

class ParticleSystem : public Graphic {
  public:
    struct Settings {
        float duration = 1.5f;  // seconds of emission after Play
        bool looping = false;
        float rateOverTime = 0;                 // particles per second while emitting
        int burstCount = 60;                    // particles emitted at once on Play
        float speedMin = 600, speedMax = 1400;  // units per second
        float angleMin = 60, angleMax = 120;    // launch direction, degrees (90 = up)
        float gravity = -1800;                  // units per second squared (negative pulls down)
        float drag = 0.8f;                      // share of speed lost per second
        float lifetimeMin = 1.2f, lifetimeMax = 2.0f;
        Vector2 sizeMin{14, 8}, sizeMax{28, 14};
        float spinMin = -720, spinMax = 720;  // degrees per second
        float fadeOutShare = 0.3f;            // last share of life spent fading out
        Vector2 emitArea{0, 0};               // emission rectangle size around the pivot
        ShapeSpec shape{ShapeKind::Rect, 0, 0};
        std::vector<Color> colors{Color::White()};
        bool unscaledTime = false;
    };
    Settings settings;

    void Play();
    // Stops emitting; live particles finish on their own.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }
    size_t particleCount() const { return _particles.size(); }

    void Update() override;
    void Populate(const DrawContext& context, DrawList& o_list) const override;
    bool HitTest(Vector2) const override { return false; }

  private:
    struct Particle {
        Vector2 position, velocity, size;
        float rotation, spin, age, lifetime;
        Color color;
    };
    std::vector<Particle> _particles;
    bool _playing = false;
    float _elapsed = 0, _emitCarry = 0;
};

}  // namespace gridlark::platform

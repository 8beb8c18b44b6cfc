/*
 * Simulates and draws short-lived particles. Play and Update feed Emit, which appends randomised
 * particles to one vector; Update then moves and ages them and drops the expired ones, and
 * Populate turns the rest into draw commands. Update asks for another frame only while emission or
 * particles remain.
 */
#include "platform/ui/ParticleSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"

namespace gridlark::platform {

// Restarts the emission clock but keeps live particles, so playing again adds a fresh burst to
// them.
void ParticleSystem::Play() {
    _playing = true;
    _elapsed = 0;
    _emitCarry = 0;
    Emit(settings.burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() {
    _particles.clear();
    Repainted();
}

void ParticleSystem::Emit(int count) {
    const Settings& s = settings;
    for (int i = 0; i < count; ++i) {
        const float angle = Random::Range(s.angleMin, s.angleMax) * 3.14159265f / 180;
        const float speed = Random::Range(s.speedMin, s.speedMax);
        Particle p;
        p.position = {Random::Range(-s.emitArea.x / 2, s.emitArea.x / 2),
                      Random::Range(-s.emitArea.y / 2, s.emitArea.y / 2)};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        const float t = Random::Value();
        p.size = Vector2::Lerp(s.sizeMin, s.sizeMax, t);
        p.rotation = Random::Range(0.0f, 360.0f);
        p.spin = Random::Range(s.spinMin, s.spinMax);
        p.age = 0;
        // The floor keeps the division by lifetime in Populate away from zero.
        p.lifetime = std::max(0.01f, Random::Range(s.lifetimeMin, s.lifetimeMax));
        p.color = s.colors.empty() ? Color::White() : s.colors[Random::Range(0, int(s.colors.size()))];
        _particles.push_back(p);
    }
    if (count > 0) Repainted();
    Engine::Current().RequestFrame();  // emitted after this frame's updates, they still move from the next
}

void ParticleSystem::Update() {
    if (!isAlive()) return;
    const float dt = settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (_playing) {
        _elapsed += dt;
        // The fraction left over waits for later frames: 30 per second at dt 1/60 adds 0.5, so one
        // particle appears every second frame.
        _emitCarry += settings.rateOverTime * dt;
        const int n = static_cast<int>(_emitCarry);
        _emitCarry -= n;
        Emit(n);
        if (_elapsed >= settings.duration) {
            if (settings.looping) {
                _elapsed = 0;
                Emit(settings.burstCount);
            } else {
                _playing = false;
            }
        }
    }
    // Clamped so that a long frame stops particles rather than reversing them; drag 0.8 at dt 0.1
    // keeps 0.92 of the velocity.
    const float keep = std::max(0.0f, 1 - settings.drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y += settings.gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Follows the removal and precedes the alive check, so the frame in which the last particle
    // dies still repaints.
    Repainted();
    if (isAlive()) Engine::Current().RequestFrame();
}

void ParticleSystem::Populate(const DrawContext& context, DrawList& o_list) const {
    const Affine2 toPixels = context.worldToPixels * rectTransform().localToWorld();
    const Color base = color() * tint();
    for (const Particle& p : _particles) {
        // With a fade share of 0.3, a particle with 0.15 of its life left gets a fade of 0.5.
        const float remaining = 1 - p.age / p.lifetime;
        const float fade =
            settings.fadeOutShare > 0 ? std::min(1.0f, remaining / settings.fadeOutShare) : 1.0f;
        DrawCommand cmd;
        cmd.shape = settings.shape;
        // Centred on the origin so that rotation turns the particle about its middle.
        cmd.local = {-p.size.x / 2, -p.size.y / 2, p.size.x, p.size.y};
        cmd.toPixels = toPixels * Affine2::TRS(p.position, p.rotation, {1, 1});
        cmd.color = p.color * base;
        cmd.color.a *= fade * context.alpha;
        cmd.clipped = context.clipped;
        cmd.clip = context.clip;
        o_list.commands.push_back(cmd);
    }
}

}  // namespace gridlark::platform

/*
 * Plays the particle system and stops it after a timed wait inside a scheduled routine, so
 * TriggerByTime returns without waiting for the effect to end.
 */
#include "foundation/ParticlesManager.h"

#include "platform/core/Scheduler.h"
#include "platform/ui/ParticleSystem.h"

namespace gridlark {

void ParticlesManager::TriggerByTime(float p_seconds) {
    if (!_particleSystem) return;
    platform::Scheduler::Current().Start(this, C_PlayFor(p_seconds));
}

platform::Routine ParticlesManager::C_PlayFor(float p_seconds) {
    _particleSystem->Play();
    co_await platform::Wait::Seconds(p_seconds);
    _particleSystem->Stop();
}

}  // namespace gridlark

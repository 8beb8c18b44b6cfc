#pragma once
// Plays a particle effect (confetti) for a given time; particles already out finish on their own.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gridlark {

namespace platform {
class ParticleSystem;
}

class ParticlesManager final : public platform::Component {
  public:
    platform::ParticleSystem* _particleSystem = nullptr;  // set with the scene

    // Calls may overlap; each stops the system when its own time is up.
    void TriggerByTime(float p_seconds);

  private:
    platform::Routine C_PlayFor(float p_seconds);
};

}  // namespace gridlark

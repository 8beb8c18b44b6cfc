#pragma once
// The first scene's only job: at the end of its first frame it hands over to the loading scene.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gridlark {

class InitSceneManager final : public platform::Component {
  public:
    void Start() override;

  private:
    platform::Routine C_LoadLoadingScene();
};

}  // namespace gridlark

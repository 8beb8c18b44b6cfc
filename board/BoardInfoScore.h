#pragma once
// The running score beside the info bar, rolling to each new score.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class GameObject;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ScoreSystemSO;

class BoardInfoScore final : public platform::Component {
  public:
    platform::GameObject* _groupObject = nullptr;
    platform::Text* _scoreValueText = nullptr;
    ScoreSystemSO* _scoreSystem = nullptr;
    const std::string _rollAnimId = "gameplay_score_roll_anim";

    void Awake() override;
    void InitGroup();

  private:
    void ShowScore(int32_t p_score);
};

}  // namespace gridlark

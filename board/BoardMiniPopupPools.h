#pragma once
// The pools of the board's rising labels, one per kind. Each listens to its system's event, leaves the
// label out when its experiment or setting says so, and plays a label taken from its pool above the
// square. Labels are made under the pool's parent only when no idle one is left; up to 100 idle ones
// are kept.
#include <cstdint>
#include <functional>

#include "board/BoardMiniPopupElements.h"
#include "foundation/Pool.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/geometry/Vector2.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class ComboCounterSO;
class ExperienceSystemSO;
class GameScreenController;
class ScoreSystemSO;

template <class Element>
class BoardMiniPopupPool : public platform::Component {
  public:
    static constexpr size_t kInitialCapacity = 5, kMaxIdle = 100;

    // Set in the scene: the template label, made under the pool's parent; and the board.
    std::function<Element*(platform::GameObject* p_parent)> _template;
    platform::Vector2 _templateSize;
    platform::GameObject* _poolParent = nullptr;
    GameScreenController* _gameBoard = nullptr;

    void Awake() override {
        _popupPool = gameObject()->template AddComponent<Pool>();
        _popupPool->objects.reserve(kInitialCapacity);
        _popupPool->objectTemplate = [this] { return MakeLabel()->gameObject(); };
    }

    // Clears the label and frees it; idle labels beyond the maximum are destroyed. A label given back
    // twice is refused.
    void ReturnToPool(Element* p_label) {
        if (!p_label->gameObject()->activeSelf()) {
            platform::Log::Error(
                "[BoardMiniPopupPool] A label was given back twice; the second return is ignored");
            return;
        }
        p_label->ResetPopup();
        p_label->gameObject()->SetActive(false);
        _popupPool->DestroyFreeBeyond(kMaxIdle);
    }
    const Pool& PopupPool() const { return *_popupPool; }

  protected:
    // A label from the pool and its spawn point above the square.
    Element* TakeLabel(platform::Vector2Int p_square, platform::Vector2& o_spawn) const;

  private:
    Element* MakeLabel() {
        Element* label = _template(_poolParent);
        label->_pool = [this](BoardMiniPopupElement* p_label) {
            ReturnToPool(static_cast<Element*>(p_label));
        };
        return label;
    }

    Pool* _popupPool = nullptr;
};

class BoardMiniPopupExperiencePool final : public BoardMiniPopupPool<BoardMiniPopupExperienceElement> {
  public:
    ExperienceSystemSO* _experienceSystemSO = nullptr;  // set in the scene

    void Awake() override;
    void ExperienceUpdatedHandler(platform::Vector2Int p_square);
    void ShowExperiencePopup(platform::Vector2Int p_square);
};

class BoardMiniPopupScorePool final : public BoardMiniPopupPool<BoardMiniPopupScoreElement> {
  public:
    ScoreSystemSO* _scoreSystemSO = nullptr;  // set in the scene

    void Awake() override;
    void ShowScorePopupHandler(platform::Vector2Int p_square, int32_t p_score);
    void ShowScorePopup(platform::Vector2Int p_square, int32_t p_score);
};

class BoardMiniPopupComboPool final : public BoardMiniPopupPool<BoardMiniPopupComboElement> {
  public:
    ComboCounterSO* _comboCounterSO = nullptr;  // set in the scene

    void Awake() override;
    void ShowComboPopupHandler(platform::Vector2Int p_square, int32_t p_combo);
    void ShowComboPopup(platform::Vector2Int p_square, int32_t p_combo);
};

}  // namespace gridlark

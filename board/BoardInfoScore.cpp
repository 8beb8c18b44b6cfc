/*
 * Keeps the score text in step with the score system and hides the group when the score is not to
 * be shown. InitGroup decides visibility and writes the current score at once; later changes
 * arrive as events and roll the number through ShowScore.
 */
#include "board/BoardInfoScore.h"

#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Text.h"

namespace gridlark {

void BoardInfoScore::Awake() {
    SettingsSO::OnDisplayScoreChanged.Subscribe(*this, [this](bool) { InitGroup(); });
    if (_scoreSystem) {
        _scoreSystem->OnScoreChange.Subscribe(*this, [this](int32_t p_previous, int32_t p_current) {
            auto& tweens = platform::Tweens::Current();
            // Ends a roll still under way, so two tweens never write the label in turn.
            tweens.Kill(_rollAnimId);
            // Shared by the two lambdas below, which outlive this handler.
            auto value = std::make_shared<float>(static_cast<float>(p_previous));
            tweens
                .To<float>([value] { return *value; },
                           [this, value](float p_value) {
                               *value = p_value;
                               // The cast drops the fraction: rolling from 100 to 150, a tween
                               // value of 120.7 shows 120.
                               ShowScore(static_cast<int32_t>(p_value));
                           },
                           static_cast<float>(p_current), 0.5)
                .SetId(_rollAnimId)
                .SetTarget(this);
        });
    }
}

void BoardInfoScore::ShowScore(int32_t p_score) {
    std::string text = LocalizationManager::GetKeyValue("score_value");
    if (const size_t at = text.find("{value}"); at != std::string::npos)
        text.replace(at, 7, Notation::SpacedNumber(p_score));
    _scoreValueText->SetText(text);
}

void BoardInfoScore::InitGroup() {
    // A missing score system hides the group, which also guards the read of CurrentScore below.
    const bool shown = DataManager::ABTest()->ScoreSystem() != AB_ScoreSystem::A_Control &&
                       DataManager::Settings()->DisplayScore() && _scoreSystem;
    _groupObject->SetActive(shown);
    if (shown) ShowScore(_scoreSystem->CurrentScore());
}

}  // namespace gridlark

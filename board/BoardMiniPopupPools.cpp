/*
 * Turns the events of the experience, score and combo systems into rising labels. Each handler
 * checks whether its kind is switched on, then the matching Show method takes a label from the
 * pool and starts it at the square. The Show methods make no such check, so calling one directly
 * shows the label whatever the experiment or settings say.
 */
#include "board/BoardMiniPopupPools.h"

#include "board/GameScreenController.h"
#include "engine/ComboCounterSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"

namespace gridlark {

using platform::Vector2;
using platform::Vector2Int;

// Defined here rather than in the header, so only code in this file can instantiate it.
template <class Element>
Element* BoardMiniPopupPool<Element>::TakeLabel(Vector2Int p_square, Vector2& o_spawn) const {
    _gameBoard->GetSquareMiniPopupPosition(p_square, _templateSize, o_spawn);
    platform::GameObject* label = _popupPool->GetObject(false);
    // Has to be active before it plays: ReturnToPool refuses an inactive label as already given
    // back, and PlaceOnBoard passes over inactive ones.
    label->SetActive(true);
    return label->GetComponent<Element>();
}

void BoardMiniPopupExperiencePool::Awake() {
    // The base creates the pool, so it runs before an event can ask for a label.
    BoardMiniPopupPool::Awake();
    _experienceSystemSO->OnShowExperienceMiniPopup.Subscribe(
        *this, [this](Vector2Int p_square) { ExperienceUpdatedHandler(p_square); });
}

void BoardMiniPopupExperiencePool::ExperienceUpdatedHandler(Vector2Int p_square) {
    if (DataManager::ABTest()->ExperienceMiniPopup() == AB_ExperienceMiniPopup::A_Control ||
        !DataManager::Settings()->DisplayExperience())
        return;
    ShowExperiencePopup(p_square);
}

void BoardMiniPopupExperiencePool::ShowExperiencePopup(Vector2Int p_square) {
    Vector2 spawn;
    // TakeLabel fills spawn before the argument is read, as the object of a call is evaluated
    // before its arguments.
    TakeLabel(p_square, spawn)->ShowPopup(spawn);
}

void BoardMiniPopupScorePool::Awake() {
    BoardMiniPopupPool::Awake();
    _scoreSystemSO->OnShowScorePopup.Subscribe(
        *this, [this](Vector2Int p_square, int32_t p_score) { ShowScorePopupHandler(p_square, p_score); });
}

void BoardMiniPopupScorePool::ShowScorePopupHandler(Vector2Int p_square, int32_t p_score) {
    // Two switches must both allow the label: the experiment, and the player's display setting.
    if (DataManager::ABTest()->ScoreSystem() == AB_ScoreSystem::A_Control ||
        !DataManager::Settings()->DisplayScore())
        return;
    ShowScorePopup(p_square, p_score);
}

void BoardMiniPopupScorePool::ShowScorePopup(Vector2Int p_square, int32_t p_score) {
    Vector2 spawn;
    TakeLabel(p_square, spawn)->ShowPopup(spawn, p_score);
}

void BoardMiniPopupComboPool::Awake() {
    BoardMiniPopupPool::Awake();
    _comboCounterSO->OnShowComboPopup.Subscribe(
        *this, [this](Vector2Int p_square, int32_t p_combo) { ShowComboPopupHandler(p_square, p_combo); });
}

void BoardMiniPopupComboPool::ShowComboPopupHandler(Vector2Int p_square, int32_t p_combo) {
    // Unlike the other two kinds, only the experiment is asked; no setting is involved.
    if (DataManager::ABTest()->ComboCounter() == AB_ComboCounter::A_Control) return;
    ShowComboPopup(p_square, p_combo);
}

void BoardMiniPopupComboPool::ShowComboPopup(Vector2Int p_square, int32_t p_combo) {
    Vector2 spawn;
    TakeLabel(p_square, spawn)->ShowPopup(spawn, p_combo);
}

}  // namespace gridlark

/*
 * Fades in one line of text after a level, drawn at random from six keys, of which the first takes
 * a players-completed figure from the game data. ShowMessage draws a number, MessageText turns it
 * into text, and the fade runs under an id by which the next call stops it.
 */
#include "board/PostGameMessageController.h"

#include <array>
#include <string>

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void PostGameMessageController::InitGroup() {
    if (_groupObject) _groupObject->SetActive(false);
}

std::string PostGameMessageController::MessageText(int p_draw, const std::string& p_playersCompleted) {
    static constexpr std::array<const char*, 6> kKeys{"message_after_level_one",   "message_after_level_two",
                                                      "message_after_level_three", "message_after_level_four",
                                                      "message_after_level_five",  "message_after_level_six"};
    if (p_draw == 0) return boardui::KeyValueWith(kKeys[0], "{amount}", p_playersCompleted);
    // The modulo keeps the index inside the array; a draw of 3 picks the fourth key.
    return LocalizationManager::GetKeyValue(kKeys[static_cast<size_t>(p_draw) % kKeys.size()]);
}

void PostGameMessageController::ShowMessage() {
    // A fade still running would go on driving the same alpha alongside the new one.
    platform::Tweens::Current().Kill(_afterLevelAnimId);
    _groupObject->SetActive(true);
    const std::string& players = DataManager::GameData()->PlayersCompletedPercentage();
    // An empty figure raises the lower bound to 1, which rules out key 0, whose {amount} would
    // have nothing to fill it.
    const int draw = platform::Random::Range(players.empty() ? 1 : 0, 6);
    _messageText->SetText(MessageText(draw, players));
    _messageCanvasGroup->SetAlpha(0);
    platform::tween::Fade(_messageCanvasGroup, 1, 0.3)
        .SetEase(platform::Ease::OutQuad)
        .SetId(_afterLevelAnimId);
}

}  // namespace gridlark

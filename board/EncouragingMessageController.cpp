/*
 * Listens for correct numbers and decides whether one earns a praise message. An entry passes the
 * counter first and the deduction test second; only then does TriggerMessage reset the counter,
 * draw a word and start the animation. The counter goes on rising while entries fail the test, so
 * once it is high enough the next entry that passes is praised at once.
 */
#include "board/EncouragingMessageController.h"

#include <fmt/format.h>

#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/ListExtensions.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using T = E_EncouragingMessageType;

constexpr int32_t kBoardSize = 9, kBoxSize = 3;
// More distinct numbers than this around the entry leave nothing to deduce.
constexpr size_t kMaxSeenNumbers = 6;

std::string KeyOf(T p_type) {
    switch (p_type) {
        case T::super:
            return "super";
        case T::great:
            return "great";
        case T::excellent:
            return "excellent";
        case T::brilliant:
            return "brilliant";
        case T::smart:
            return "smart";
        case T::none:
            break;
    }
    return "";
}

}  // namespace

void EncouragingMessageController::Awake() {
    SudokuGameSO::OnCorrectNumberSet.Subscribe(*this, [this](Position p_position, int32_t p_number) {
        CorrectNumberSetHandler(p_position, p_number);
    });
}

void EncouragingMessageController::CorrectNumberSetHandler(Position p_position, int32_t p_number) {
    // The counter must stay on the left of the &&, so that it also counts entries the deduction
    // test turns down.
    if (HasEnoughTries() && CanTriggerByDeduction(p_position, p_number)) TriggerMessage();
}

// After a message the counter is 0: entries one to three give false, the fourth true. InitGroup
// sets it to 3, which lets the very next entry through.
bool EncouragingMessageController::HasEnoughTries() { return ++_triggerCounter > kEntriesBetweenMessages; }

int32_t EncouragingMessageController::GetBoxInitialPosX(int32_t p_value) {
    // Integer division drops the remainder: 7 / 3 * 3 is 6, the start of the last box. A value off
    // the board gives 0.
    return p_value >= 0 && p_value < kBoardSize ? p_value / kBoxSize * kBoxSize : 0;
}

bool EncouragingMessageController::CanTriggerByDeduction(Position p_position, int32_t p_number) {
    const SudokuGameSO* game = DataManager::GameData();
    // The test is one of 9x9 boxes and lines.
    if (game->BoardGridSize() != Position{kBoardSize, kBoardSize}) return false;
    const SudokuSquareData* entry = game->SquareByPos(p_position.x, p_position.y);
    if (!entry || !entry->IsFirstTimeInput()) return false;
    _deductionSeenByNumbers.clear();
    _deductionOnlyOptionCells.clear();
    // Fills a set, so a number met in both the row and the box counts once; 0 marks an empty cell.
    const auto see = [&](int32_t x, int32_t y) {
        if (const int32_t number = game->SquareByPos(x, y)->inputNumber; number != 0)
            _deductionSeenByNumbers.insert(number);
    };
    for (int32_t x = 0; x < kBoardSize; ++x)
        if (x != p_position.x) see(x, p_position.y);
    for (int32_t y = 0; y < kBoardSize; ++y)
        if (y != p_position.y) see(p_position.x, y);
    const int32_t boxX = GetBoxInitialPosX(p_position.x), boxY = GetBoxInitialPosY(p_position.y);
    for (int32_t y = boxY; y < boxY + kBoxSize; ++y) {
        for (int32_t x = boxX; x < boxX + kBoxSize; ++x) {
            if (Position{x, y} == p_position) continue;
            if (game->SquareByPos(x, y)->inputNumber != 0) {
                see(x, y);
            } else {
                _deductionOnlyOptionCells.push_back({x, y});
            }
        }
    }
    if (_deductionSeenByNumbers.size() > kMaxSeenNumbers) return false;
    // Empty cells that their own row or column closes to the number drop out. One cell left over
    // is enough: the number could have gone there too.
    std::erase_if(_deductionOnlyOptionCells,
                  [&](Position p_empty) { return HasCellNumberNeighbours(p_position, p_empty, p_number); });
    return !_deductionOnlyOptionCells.empty();
}

bool EncouragingMessageController::HasCellNumberNeighbours(Position p_entry, Position p_empty,
                                                           int32_t p_number) const {
    const SudokuGameSO* game = DataManager::GameData();
    const auto holds = [&](int32_t x, int32_t y) {
        // Without leaving out the entry's cell, its own number would rule out the box's empty
        // cells on the same row or column.
        return Position{x, y} != p_entry && game->SquareByPos(x, y)->inputNumber == p_number;
    };
    for (int32_t i = 0; i < kBoardSize; ++i)
        if (holds(i, p_empty.y) || holds(p_empty.x, i)) return true;
    return false;
}

void EncouragingMessageController::TriggerMessage() {
    _triggerCounter = 0;
    // Words are taken from the back until none is left, then all five are shuffled anew. The last
    // word of one round can therefore come first in the next.
    if (_messagesList.empty()) {
        _messagesList = {T::super, T::great, T::excellent, T::brilliant, T::smart};
        ListExtensions::Shuffle(_messagesList);
    }
    _lastMessage = _messagesList.back();
    _messagesList.pop_back();
    _messageText->SetText(LocalizationManager::GetKeyValue(KeyOf(_lastMessage)));
    // The enum starts at 1 with super, the emoji list at 0: smart, 5, takes entry 4. The value
    // none would wrap round here, but it is never put in the list.
    const auto emoji = static_cast<size_t>(_lastMessage) - 1;
    _emojiImage->SetText(fmt::format("<sprite name=\"{}\">", _emojiList[emoji]));

    // Both tweens below carry this id, so those of an earlier message are stopped before scale and
    // alpha are reset; an old fade would otherwise dim the new word.
    platform::Tweens::Current().Kill(_animId);
    _messagePivot->gameObject()->SetActive(true);
    _messagePivot->SetLocalScale({0, 0});
    _messageCanvasGroup->SetAlpha(1);
    platform::tween::Scale(*_messagePivot, 1, kPopTime).SetEase(platform::Ease::OutBack).SetId(_animId);
    // The fade waits out the pop of 0.8 and lasts 0.2, so the object is switched off 1.0 after the
    // start.
    platform::tween::Fade(_messageCanvasGroup, 0, kFadeTime)
        .SetEase(platform::Ease::OutQuad)
        .SetDelay(kPopTime)
        .SetId(_animId)
        .OnComplete([this] { _messagePivot->gameObject()->SetActive(false); });
}

bool EncouragingMessageController::IsMessageShowing() const {
    return _messagePivot->gameObject()->activeSelf();
}

}  // namespace gridlark

/*
 * Shows a timed message with a percentage computed from the difficulty and the level index.
 * InitStartMessage runs three steps in a fixed order: the figure is computed and formatted, then
 * put into the localized text, then the box is animated. The steps hand their results on through
 * _messageData and _tmpValue, so the text step needs the data step before it.
 */
#include "board/PreGameMessageController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/SudokuGameSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

// The search resumes after the inserted text, so a replacement that contains the token is not
// expanded again. p_from must not be empty, since an empty token matches at each position and the
// loop would not end.
void ReplaceAll(std::string& p_text, std::string_view p_from, std::string_view p_to) {
    for (size_t at = p_text.find(p_from); at != std::string::npos; at = p_text.find(p_from, at + p_to.size()))
        p_text.replace(at, p_from.size(), p_to);
}

// A fraction in [0, 1] fixed by the level: a level's figure does not change from one game to the next.
float LevelFraction(E_SudokuDifficulty p_difficulty, int32_t p_levelIndex) {
    // The difficulty takes the high 32 bits and the index the low 32, so different pairs give
    // different inputs. The index passes through uint32_t because a negative one would otherwise
    // sign-extend over the difficulty's bits.
    uint64_t mixed =
        (uint64_t{static_cast<uint32_t>(p_difficulty)} << 32) | static_cast<uint32_t>(p_levelIndex);
    mixed += 0x9E3779B97F4A7C15ull;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    // The top 53 bits fit a double exactly and give a value below 1; narrowing to float can round
    // the largest ones up to 1.
    return static_cast<float>(static_cast<double>(mixed >> 11) / static_cast<double>(uint64_t{1} << 53));
}

}  // namespace

StartMessageData PreGameMessageController::SetMessageData(E_SudokuDifficulty p_difficulty,
                                                          int32_t p_levelIndex) {
    struct Range {
        float from, to;
    };
    // A difficulty without a case below keeps the value 100.
    StartMessageData data{"start_message_fails_sudoku", 100};
    const float fraction = LevelFraction(p_difficulty, p_levelIndex);
    // The ranges hold the complement of the shown figure. For easy, a fraction of 0.5 gives 66 +
    // 0.5 * 29 = 80.5, so the value is 19.5.
    const auto draw = [&](Range r) { data.value = 100 - (r.from + fraction * (r.to - r.from)); };
    switch (p_difficulty) {
        case E_SudokuDifficulty::easy:
            draw({66, 95});
            break;
        case E_SudokuDifficulty::medium:
            draw({50, 85});
            break;
        case E_SudokuDifficulty::hard:
            draw({30, 70});
            break;
        case E_SudokuDifficulty::expert:
            draw({8, 65});
            break;
        case E_SudokuDifficulty::simple:
            draw({75, 100});
            break;
        default:
            break;
    }
    return data;
}

void PreGameMessageController::InitStartMessage() {
    InitMessageData();
    InitMessageText();
    StartMessageAnim();
}

void PreGameMessageController::InitMessageData() {
    SudokuGameSO* game = DataManager::GameData();
    game->SetPreGameMessageValue("");
    _messageData = SetMessageData(game->GameDifficulty(), game->BaseLevelData().levelIndex);
    _tmpValue = fmt::format("{:.2f}", _messageData.value);
    game->SetPreGameMessageValue(_tmpValue);
}

void PreGameMessageController::InitMessageText() {
    _tmpString = LocalizationManager::GetKeyValue(_messageData.messageKey);
    ReplaceAll(_tmpString, "{value}", _tmpValue);
    ReplaceAll(_tmpString, "{style_open}",
               "<b><color=#" + boardui::SkinColorHex(E_SkinGroup::text_highlight) + ">");
    ReplaceAll(_tmpString, "{style_close}", "</color></b>");
    _messageText->SetRichText(true);
    _messageText->SetText(_tmpString);
}

void PreGameMessageController::StartMessageAnim() {
    using platform::Ease;
    _underlayObject->SetActive(true);
    _messageBoxRectTransform->SetAnchoredPosition({0, 0});
    _messageBoxCanvasGroup->SetAlpha(0);
    _messageBoxObject->SetActive(true);
    // The handle is overwritten next, so a sequence left from an earlier call must stop here, or
    // its callbacks would hide the box during the new message.
    _messageBoxAnimSequence.Kill();
    // In seconds: fade in until 0.75, hold until 4, then move and fade out until 4.5, when both
    // objects go off.
    _messageBoxAnimSequence = platform::Tweens::Current()
                                  .Sequence()
                                  .Insert(0, platform::tween::Fade(_messageBoxCanvasGroup, 1, 0.75))
                                  .Insert(4, platform::tween::MoveY(*_messageBoxRectTransform, -150, 0.5))
                                  .Insert(4, platform::tween::Fade(_messageBoxCanvasGroup, 0, 0.5))
                                  .InsertCallback(4.5, [this] { _underlayObject->SetActive(false); })
                                  .InsertCallback(4.5, [this] { _messageBoxObject->SetActive(false); })
                                  .SetEase(Ease::OutQuart)
                                  .SetId(SEQUENCE_ID)
                                  .Pause();
    _messageBoxAnimSequence.Rewind();
    platform::Scheduler::Current().CallDelayed(this, platform::Time::deltaTime(),
                                               [this] { _messageBoxAnimSequence.Restart(); });
}

}  // namespace gridlark

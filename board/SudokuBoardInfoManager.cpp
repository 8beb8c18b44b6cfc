/*
 * Keeps the bar in step with the engine and the settings: Awake subscribes to their events, and
 * InitData fills everything from the current game. Visibility and position are separate steps, so
 * a change in what is shown is followed by AlignElementsUpdate, which picks fixed x positions from
 * the settings and the puzzle type. PlayPauseButton only asks the engine to pause or resume; the
 * icons and the play overlay change in GamePauseHandle, which listens to the pause event.
 */
#include "board/SudokuBoardInfoManager.h"

#include "board/BoardInfoMistakesManager.h"
#include "board/BoardInfoScore.h"
#include "board/BoardInfoSudokuStreak.h"
#include "board/EventLevelNumber.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

// Shared by the fade-in and the fade-out of the play overlay, so that either one can be killed
// before the other starts.
constexpr const char* kBoardPlayTweenId = "BoardPlayButton";

SudokuGameSO* Game() { return DataManager::GameData(); }
SettingsSO* Settings() { return DataManager::Settings(); }

std::string Replace(std::string p_text, std::string_view p_key, std::string_view p_value) {
    // Only the first occurrence of the key is replaced, and a text without the key comes back
    // unchanged. For example, "Level {level_number}" with the value "12" becomes "Level 12".
    if (const size_t at = p_text.find(p_key); at != std::string::npos)
        p_text.replace(at, p_key.size(), p_value);
    return p_text;
}

void PlaceX(platform::RectTransform* p_rect, float p_x) { p_rect->SetAnchoredPosition({p_x, 0}); }

}  // namespace

void SudokuBoardInfoManager::Awake() {
    SudokuGameSO::OnExperienceUpdated.Subscribe(
        *this, [this](int32_t p_experience) { _experienceText->SetText(std::to_string(p_experience)); });
    SudokuGameSO::OnGameTimeUpdate.Subscribe(
        *this, [this](int32_t p_seconds) { _timerText->SetText(Notation::DigitalClock(p_seconds)); });
    SudokuGameSO::OnGamePause.Subscribe(*this, [this](bool p_paused) { GamePauseHandle(p_paused); });
    // The experience setting also decides where the mistakes group belongs. With the timer and the
    // mistake limit on, an ordinary game has it at 150 beside the experience and at 0 without it.
    SettingsSO::OnDisplayExperienceChanged.Subscribe(*this, [this](bool p_on) {
        _experienceGroup->SetActive(p_on);
        _mistakesManager->UpdateGroup();
        AlignElementsUpdate();
    });
    SettingsSO::OnAllowMistakeLimitChanged.Subscribe(*this, [this](bool) {
        UpdateMistakesVisibility();
        AlignElementsUpdate();
    });
    SettingsSO::OnUseTimerChanged.Subscribe(*this, [this](bool p_on) {
        ShowTimer(p_on);
        _mistakesManager->UpdateGroup();
        AlignElementsUpdate();
    });
    // A language change redraws the texts only; the game timer is left as it is.
    LocalizationManager::OnLanguageUpdate.Subscribe(*this, [this] {
        UpdateLabel();
        _mistakesManager->UpdateGroup();
        _scoreManager->InitGroup();
        _sudokuStreakManager->InitGroup();
    });
}

bool SudokuBoardInfoManager::IsMistakesBoxShown() const {
    const SudokuGameSO* game = Game();
    // The win streak event shows the mistakes whatever the setting says; other puzzle types need
    // the limit allowed and mistakes not blocked by the game.
    return game->SudokuType() == E_SudokuType::win_streak_event ||
           (Settings()->AllowMistakeLimit() && !game->AreMistakesBlocked());
}

void SudokuBoardInfoManager::UpdateMistakesVisibility() {
    _mistakesGroup->SetActive(IsMistakesBoxShown());
    _mistakesManager->UpdateGroup();
}

void SudokuBoardInfoManager::UpdateLabel() {
    const SudokuGameSO* game = Game();
    std::string label;
    switch (game->SudokuType()) {
        case E_SudokuType::daily_challenges: {
            const platform::DateTime date = game->ChallengeDate();
            label = LocalizationManager::GetKeyValue("daily_challenge_month_day_value");
            label = Replace(label, "{month_name}", LocalizationManager::GetMonthNameInDate(date.Month()));
            label = Replace(label, "{day_number}", std::to_string(date.Day()));
            break;
        }
        case E_SudokuType::roadmap_event:
        case E_SudokuType::win_streak_event:
            label = Replace(LocalizationManager::GetKeyValue("level_number"), "{level_number}",
                            std::to_string(EventLevelNumber(game->SudokuType())));
            break;
        default:
            label = LocalizationManager::GetKeyValue(DifficultyName(game->GameDifficulty()));
            break;
    }
    _difficultyLabel->SetText(label);
}

void SudokuBoardInfoManager::InitData() {
    SudokuGameSO* game = Game();
    _sudokuStreakManager->InitGroup();
    _scoreManager->InitGroup();
    UpdateLabel();
    _experienceGroup->SetActive(Settings()->DisplayExperience() && !game->IsBoardAlreadyCompleted());
    _experienceText->SetText(std::to_string(game->GameExperience()));
    // Hides a bonus left from an earlier board and gives the growth in ShowBonusTimer a start from
    // nothing.
    _bonusExperienceTooltip->SetLocalScale({0, 0});
    UpdateMistakesVisibility();
    ShowTimer(Settings()->UseTimer());
    _timerText->SetText(Notation::DigitalClock(game->GameTime()));
    game->StartGameTimer();
    // Puts the icons in their running state and fades out a play overlay that the previous board
    // may have left on.
    GamePauseHandle(false);
    AlignElementsUpdate();
}

void SudokuBoardInfoManager::ShowTimer(bool p_state) { _timerGroup->SetActive(p_state); }

void SudokuBoardInfoManager::AlignElementsUpdate() {
    const SudokuGameSO* game = Game();
    const bool experience = Settings()->DisplayExperience();
    const bool limit = Settings()->AllowMistakeLimit();
    const bool winStreak = game->SudokuType() == E_SudokuType::win_streak_event;
    // Without the timer the groups use their own pair of positions, 90 for the experience and 450
    // for the mistakes, and the rules below do not apply.
    if (!Settings()->UseTimer()) {
        if (experience) PlaceX(_experienceGroupRect, 90);
        if (IsMistakesBoxShown()) PlaceX(_mistakesGroupRect, 450);
        return;
    }
    // Handled before the limit checks, because this event shows its mistakes even when the limit
    // setting is off. They sit at 150 next to the experience, or at 0 alone.
    if (winStreak) {
        if (experience) PlaceX(_experienceGroupRect, -150);
        PlaceX(_mistakesGroupRect, experience ? 150 : 0);
        return;
    }
    if (experience && limit) {
        PlaceX(_experienceGroupRect, -150);
        // InitData hides the experience on a board already completed, so in a replayed challenge
        // the mistakes take x 0, as they do when the experience setting is off.
        const bool replayedChallenge =
            game->SudokuType() == E_SudokuType::daily_challenges && game->IsBoardAlreadyCompleted();
        PlaceX(_mistakesGroupRect, replayedChallenge ? 0 : 150);
    } else if (experience) {
        PlaceX(_experienceGroupRect, 90);
    } else if (limit) {
        PlaceX(_mistakesGroupRect, 0);
    }
}

void SudokuBoardInfoManager::GamePauseHandle(bool p_paused) {
    _timerPlayIcon->SetActive(p_paused);
    _timerPauseIcon->SetActive(!p_paused);
    // Without this, a fade-out still running when the player pauses again would reach its
    // OnComplete and switch off the play button just shown.
    platform::Tweens::Current().Kill(kBoardPlayTweenId);
    if (p_paused) {
        // Alpha goes to zero before the object is activated, so the button does not appear at full
        // strength ahead of its fade.
        _boardPlayCanvasGroup->SetAlpha(0);
        _boardPlayButton->SetActive(true);
        platform::tween::Fade(_boardPlayCanvasGroup, 1, 0.2)
            .SetEase(platform::Ease::OutQuad)
            .SetId(kBoardPlayTweenId);
    } else if (_boardPlayButton->activeSelf()) {
        // The button stays active until the fade ends, then is switched off. When it was not
        // showing, this branch is skipped and nothing fades.
        platform::tween::Fade(_boardPlayCanvasGroup, 0, 0.2)
            .SetEase(platform::Ease::OutQuad)
            .SetId(kBoardPlayTweenId)
            .OnComplete([this] { _boardPlayButton->SetActive(false); });
    }
}

void SudokuBoardInfoManager::PlayPauseButton() {
    SudokuGameSO* game = Game();
    if (game->IsGamePaused()) {
        game->ResumeGameTimer();
    } else {
        game->PauseGameTimer();
    }
}

void SudokuBoardInfoManager::ShowBonusTimer() {
    SudokuGameSO* game = Game();
    // The bonus appears only with both the timer and the experience displayed and an experience
    // system present; a bonus of zero or less is dropped below as well.
    if (!Settings()->UseTimer() || !Settings()->DisplayExperience() || !game->ExperienceSystem()) return;
    const int32_t bonus =
        game->ExperienceSystem()->GetTimeExperienceBonus(game->GameDifficulty(), game->GameTime());
    if (bonus <= 0) return;
    _bonusExperienceLabel->SetText(
        Replace(LocalizationManager::GetKeyValue("time_bonus_value"), "{value}", std::to_string(bonus)));
    platform::tween::Scale(*_bonusExperienceTooltip, 1, 0.6).SetEase(platform::Ease::OutBack);
    // The count-up runs on a float member, which the tween reads and writes after this method has
    // returned. With 300 experience and a bonus of 50 it goes from 300 to 350 in 1.4 seconds, and
    // 312.7 on the way is shown as 312. Only the text changes here, not the engine's experience.
    _currentPoints = static_cast<float>(game->GameExperience());
    platform::Tweens::Current()
        .To<float>([this] { return _currentPoints; },
                   [this](float p_value) {
                       _currentPoints = p_value;
                       _experienceText->SetText(std::to_string(static_cast<int32_t>(p_value)));
                   },
                   static_cast<float>(game->GameExperience() + bonus), 1.4)
        .SetTarget(this);
}

}  // namespace gridlark

/*
 * Runs the screen after a solved board, from the first celebration to the button that leaves it.
 * Opening chooses the buttons, puts the parts into their starting poses and starts C_Celebration;
 * AfterCelebration then goes through the daily streak part or straight to the reveal, C_Reveal.
 * Both routines read the shared result data and block input while their main steps play. When a
 * chapter's coins are due, a collect button comes first and RunCollectSequence swaps it for the
 * way on. The order in SetUpElements matters: buttons before coins, and the column's layout last.
 */
#include "board/GameResultScreenController.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "board/DailyStreakCounterResult.h"
#include "board/LevelFeedbackManager.h"
#include "board/NewGameButtonsManager.h"
#include "board/ResultTimerTopTag.h"
#include "engine/GameResultSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/MotivationalMessagesSO.h"
#include "engine/NewGameSO.h"
#include "events/DailyChallengeScreenController.h"
#include "events/DailyStreakCounterResultSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/SidebarEventsManager.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ParticlesManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SnapshotGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/AskForReviewManager.h"
#include "services/InventoryAPI.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
namespace tween = platform::tween;

// Rounds to no opacity at all on an 8-bit screen.
constexpr float kUnseenRayAlpha = 0.001f;

GameResultSO* Result() { return DataManager::GameResultData(); }

void BlockInteraction(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

// Asked by both SetUpElements and C_Reveal, so a row is animated exactly when it was switched on.
// The same holds for the score row below.
bool ShowsExperienceRow() {
    return DataManager::Settings()->DisplayExperience() && Result()->HasEarnedExperience();
}

bool ShowsScoreRow() {
    return DataManager::ABTest()->ScoreSystem() == AB_ScoreSystem::B_Active &&
           DataManager::Settings()->DisplayScore();
}

// Animates to full size from whatever pose SetUpElements left: the heading shrinks from 2 to 1,
// the sun and the chapter card grow from 0. The group may be null, in which case only the scale
// moves.
void PopIn(platform::RectTransform* p_rect, platform::CanvasGroup* p_group) {
    tween::Scale(*p_rect, 1, 0.4).SetEase(Ease::OutBack).SetId(GameResultScreenController::TWEEN_ID);
    if (p_group)
        tween::Fade(p_group, 1, 0.4).SetEase(Ease::OutQuad).SetId(GameResultScreenController::TWEEN_ID);
}

// Rows built without a badge pass null here. The delay of 0.8 lets the row's slide of one second
// almost finish before the badge pops.
void Badge(platform::RectTransform* p_badge) {
    if (!p_badge) return;
    tween::Scale(*p_badge, 1, 0.4)
        .SetDelay(0.8)
        .SetEase(Ease::OutBack)
        .SetId(GameResultScreenController::TWEEN_ID);
}

void ChangeMode(E_UIGroupMode p_mode) {
    if (ScreensManager::Instance) ScreensManager::Instance->SetGroupMode(p_mode);
}

// A way to a screen is offered only once the game has that screen; until then it says so once.
bool HasScreen(E_ScreenName p_screen, std::string_view p_way) {
    if (ScreenCatalog::Find(p_screen)) return true;
    platform::Log::WarningOnce(
        fmt::format("[GameResult] The {} is not offered: the game has no {} screen yet", p_way,
                    ScreenNameText(p_screen)));
    return false;
}

}  // namespace

void GameResultScreenController::Awake() {
    ScreenBase::Awake();
    // Leaving the result is its buttons' business.
    SetCanBackButtonCloseScreen(false);
}

void GameResultScreenController::ShowScreen(bool p_open) {
    if (!p_open) {
        // Lets go of the coin updates before the closing starts, so the number no longer rolls on
        // a screen that is fading out.
        _coinsSubscription = {};
        PlayClosing();
        _sidebarEvents->HideEventsSidebar();
        return;
    }
    // Has to come before SetUpElements: SetUpCoins may announce held-back coins at once, and the
    // listener must be there to show them.
    _coinsSubscription =
        UserInventorySO::OnCoinsModified.Subscribe([this](int32_t p_coins) { UpdateCoinsHandle(p_coins); });
    _designPicture->Release();  // a screen opened again while it closed is drawn as it is
    ActivateScreen(true);
    FitToScreen();
    // Both parts start hidden. AfterCelebration decides which of them appears first.
    _resultScreenGroup->SetActive(false);
    _dailyStreakCounterGroup->SetActive(false);
    SetUpElements();
    _celebrationHandle.Start(this, C_Celebration(), platform::StartMode::Replace);
    _sidebarEvents->InitEventsSidebar();
}

void GameResultScreenController::FitToScreen() {
    // The bottom menu stays over a full screen, so the column fits the room above it: scaled down where
    // that room is shorter than the design and centred in it.
    const MainUIGroups* mainUi = ScreensManager::Instance ? ScreensManager::Instance->MainUi() : nullptr;
    const float menuHeight = mainUi ? mainUi->BottomMenuHeight() : 0;
    const float room = screenObject->rectTransform().rect().height - menuHeight;
    // Never enlarges: a room nine tenths as tall as the design gives 0.9, a taller one stays at 1.
    // When the room is zero or less the scale falls back to 1, as the design would otherwise
    // vanish or turn over.
    const float scale = room > 0 ? std::min(1.0f, room / DESIGN_HEIGHT) : 1.0f;
    screenRectTransform->SetLocalScale({scale, scale});
    // The design is anchored at the centre of the screen, and the middle of the room above the
    // menu lies half a menu higher: 100 units up for a menu of 200.
    screenRectTransform->SetAnchoredPosition({0, menuHeight / 2});
}

void GameResultScreenController::SetUpCoins() {
    // The balance as it stands now, not as it stood when the board was solved: coins that came in since
    // (a server's reload, a reply) arrived before this screen listened. Only a chapter's coins still to
    // fly in on a collect button are left out; with no collect offered they are announced at once.
    UserInventorySO* inventory = DataManager::UserInventory();
    const GameResultSO* result = Result();
    // Reads which group is active, so ChooseButtonGroup must have run before.
    const bool collectOffered = collectRewardGroup->activeSelf() || collectDoubleRewardGroup->activeSelf();
    const int32_t toCollect = collectOffered ? result->completedSudokusRewardValue : 0;
    // With a balance of 1200 and 50 still to collect the label starts at 1150, and the collect
    // sequence rolls it up to 1200. The lower bound keeps a balance smaller than the reward from
    // showing as a negative number.
    _cachedCoinsValue = std::max(0, inventory->Coins() - toCollect);
    coinsValueLabel->SetText(Notation::SpacedNumber(_cachedCoinsValue));
    if (result->hasCompletedChapterProgressGames && !collectOffered) inventory->RunDelayedCoinsUpdate(0);
}

// Puts a row into the pose from which RowIn starts: transparent, label 400 units to the left and
// value 400 to the right. Only x is touched, and hidden rows are reset as well, so no row keeps
// the end state of an earlier showing.
void GameResultScreenController::ResetRow(StatRow& p_row, bool p_shown) {
    p_row.group->gameObject()->SetActive(p_shown);
    p_row.group->SetAlpha(0);
    p_row.label->SetAnchoredPosition({-400, p_row.label->anchoredPosition().y});
    p_row.value->SetAnchoredPosition({400, p_row.value->anchoredPosition().y});
    if (p_row.badge) p_row.badge->SetLocalScale({0, 0});
}

void GameResultScreenController::SetUpElements() {
    const GameResultSO* result = Result();
    SettingsSO* settings = DataManager::Settings();
    _hasFinishedAnimFlow = false;
    shopButtonObject->SetActive(HasScreen(E_ScreenName::Shop, "shop button"));
    // First of the two, because SetUpCoins looks at the chosen group to decide whether the
    // chapter's coins are left out of the balance.
    ChooseButtonGroup();
    SetUpCoins();

    _canvasGroup->SetAlpha(0);
    // Drawn from the start but too faint to show, so that the rays' pictures are made before they fade in.
    for (platform::CanvasGroup* ray : sunraysCanvasGroupList) ray->SetAlpha(kUnseenRayAlpha);
    for (platform::RectTransform* garland : garlandsRectTransformList) garland->SetAnchoredPosition({0, 600});
    challengeMedalRectTransform->SetAnchoredPosition({0, 600});
    challengeMedalRectTransform->gameObject()->SetActive(result->sudokuType ==
                                                         E_SudokuType::daily_challenges);
    goodJobCanvasGroup->SetAlpha(0);
    goodJobRectTransform->SetLocalScale({2, 2});
    experienceSunCanvasGroup->SetAlpha(0);
    experienceSunRectTransform->SetLocalScale({0, 0});

    const bool experienceRowShown = ShowsExperienceRow();
    const bool scoreRowShown = ShowsScoreRow();
    // Difficulty, experience, time and score make four rows; the card gets one more row's height
    // only for this combination, and otherwise keeps its base height.
    const bool tall = DataManager::ABTest()->ScoreSystem() == AB_ScoreSystem::B_Active &&
                      experienceRowShown && settings->UseTimer();
    _statsGroupRectTransform->SetSizeDelta({_statsGroupRectTransform->sizeDelta().x,
                                            STATS_GROUP_BASE_HEIGHT + (tall ? STAT_ELEMENT_HEIGHT : 0)});
    ResetRow(difficultyRow, true);
    ResetRow(experienceRow, experienceRowShown);
    ResetRow(timeRow, settings->UseTimer());
    _resultTimerTopTag->ShowTag(false);
    ResetRow(scoreRow, scoreRowShown);
    scoreRow.text->SetText(Notation::SpacedNumber(result->levelScore));

    // C_Reveal tests the same condition before it animates the card, and LayOutColumn gives the
    // card no room when it is off.
    gamesCompletedGroup->SetActive(result->HasEarnedExperience());
    gamesCompletedCanvasGroup->SetAlpha(0);
    gamesCompleteRectTransform->SetLocalScale({0, 0});
    rewardBarCanvasGroup->SetAlpha(1);
    // A result without a chapter target has no segments (and never shows its bar).
    barProgressRewardSegmentWidth = result->chapterProgressGamesTarget > 0
                                        ? BAR_PROGRESS_REWARD_TOTAL_WIDTH / result->chapterProgressGamesTarget
                                        : 0;
    // gamesCompleted does not yet include this game. With 3 of 10 the bar starts at three tenths,
    // and the reveal lets it grow to four.
    rewardBarRectTransform->SetSizeDelta(
        {barProgressRewardSegmentWidth * result->gamesCompleted, rewardBarRectTransform->sizeDelta().y});
    // The gift scene of C_Reveal moves, scales, opens and fades these parts, so each showing first
    // puts them back to rest.
    giftBoxCanvasGroup->SetAlpha(1);
    giftBoxRectTransform->SetLocalScale({1, 1});
    giftBoxRectTransform->SetAnchoredPosition({GIFT_BOX_REST_X, -10});
    giftTopRectTransform->SetRotation(0);
    rewardCoinsCanvasGroup->SetAlpha(0);
    rewardCoinsRectTransform->SetLocalScale({0.5f, 0.5f});
    rewardCoinsRectTransform->SetAnchoredPosition({0, 0});
    motivationalMessageCG->SetAlpha(0);
    motivationalMessageText->SetText("");
    buttonsCanvasGroup->SetAlpha(0);
    // Starts 80 units low; the reveal slides the row up to 0 while it fades in.
    buttonsRectTransform->SetAnchoredPosition({0, -80});
    levelFeedbackManager->InitFeedback();
    // A pending introduction leads on only through the proceed button.
    const bool mainShown = !DataManager::Tutorial()->MustShowTutorialAtResult() &&
                           !DataManager::LevelFeedback()->MustShowFeedback() &&
                           result->sudokuType != E_SudokuType::daily_challenges;
    // The rating occupies the same place at the bottom and brings its own home button, so the two
    // exclude each other. After a daily challenge the continue button is the way on.
    mainButtonGroup->SetActive(mainShown);
    mainButtonCanvasGroup->SetAlpha(0);

    switch (result->sudokuType) {
        case E_SudokuType::daily_challenges:
            screenMessageLabel->SetText(LocalizationManager::GetKeyValue("daily_challenge_completed"));
            break;
        case E_SudokuType::roadmap_event:
            screenMessageLabel->SetText(boardui::KeyValueWith("level_completed", "{level_value}",
                                                              std::to_string(result->roadmapLevel)));
            break;
        case E_SudokuType::win_streak_event:
            // The streak level counts from zero while the heading counts from one: level 0 reads
            // as 1.
            screenMessageLabel->SetText(boardui::KeyValueWith(
                "level_completed", "{level_value}",
                std::to_string(DataManager::WinStreakEvent()->CurrentStreaklevel() + 1)));
            break;
        default:
            screenMessageLabel->SetText(LocalizationManager::GetKeyValue("good_job_upper"));
            break;
    }
    experienceLabel->SetText(Notation::SpacedNumber(result->currentExperience));
    difficultyRow.text->SetText(
        LocalizationManager::GetKeyValue(std::string(DifficultyName(result->sudokuDifficulty))));
    experienceRow.text->SetText(std::to_string(result->earnedExperience));
    timeRow.text->SetText(Notation::DigitalClock(result->playedTime));
    // Still the count before this game; the reveal replaces it with one more once the bar has
    // grown.
    rewardCounterLabel->SetText(boardui::KeyValueWith(
        "games_completed", "{value}",
        fmt::format("{}/{}", result->gamesCompleted, result->chapterProgressGamesTarget)));
    rewardCoinsValueLabel->SetText(fmt::format("x{}", result->completedSudokusRewardValue));
    // Must stay last: it reads the active flags and the card's height set above.
    LayOutColumn();
}

// Stacks the visible parts from the statistics card downwards. Positions are negative going down,
// and a hidden part leaves no gap.
void GameResultScreenController::LayOutColumn() {
    constexpr float kGap = 30;
    float y = 0;
    for (const StatRow* row : {&difficultyRow, &experienceRow, &timeRow, &scoreRow}) {
        platform::RectTransform& rect = row->group->rectTransform();
        // A hidden row does not use up a place: without experience the time moves up to the second
        // line.
        if (!row->group->gameObject()->activeSelf()) continue;
        rect.SetAnchoredPosition({0, y});
        y -= STAT_ELEMENT_HEIGHT;
    }
    // The card's position is its upper edge. With the top at -690 and a card 500 high, the next
    // part begins at -690 - 500 - 30 = -1220.
    float below =
        _statsGroupRectTransform->anchoredPosition().y - _statsGroupRectTransform->sizeDelta().y - kGap;
    if (gamesCompletedGroup->activeSelf()) {
        // The chapter card is placed by its centre, hence the half height: in the example above,
        // 210 units of card put it at -1220 - 105 = -1325. The message then follows at -1460, or
        // at -1220 when the card is hidden.
        gamesCompleteRectTransform->SetAnchoredPosition(
            {0, below - gamesCompleteRectTransform->sizeDelta().y / 2});
        below -= gamesCompleteRectTransform->sizeDelta().y + kGap;
    }
    motivationalMessageCG->rectTransform().SetAnchoredPosition({0, below});
}

// Picks one group in order of rank: a waiting introduction, then a chapter's coins, then the way
// on for the type of game. All groups are switched off first, since the last showing may have left
// another one active.
void GameResultScreenController::ChooseButtonGroup() {
    for (platform::GameObject* group :
         {newGameGroup, collectRewardGroup, collectDoubleRewardGroup, continueChallengeGroup,
          continueRoadmapGroup, continueWinStreakGroup, proceedButtonGroup})
        group->SetActive(false);
    // A collect leaves its buttons locked, so they have to be released for the next result.
    LockCollectButtons(false);
    const TutorialSO* tutorial = DataManager::Tutorial();
    // The clubs introduction waits: nothing but the proceed button, not even a chapter's coins.
    if (tutorial->MustShowTutorialAtResult() && !tutorial->CanShowDailyChallengeIntroduction()) {
        proceedButtonGroup->SetActive(true);
        return;
    }
    // Whether an ad is available is asked once, at this moment. The offer does not change if an ad
    // arrives while the screen is open.
    if (Result()->hasCompletedChapterProgressGames) {
        (DataManager::Ads()->IsRewardedAdAvailable() ? collectDoubleRewardGroup : collectRewardGroup)
            ->SetActive(true);
        return;
    }
    ChooseTypeGroup();
}

// Also called by RunCollectSequence, once the coins are collected. The daily challenge
// introduction is therefore tested here: it does not hold back a chapter's coins, it only replaces
// the button that follows them.
void GameResultScreenController::ChooseTypeGroup() {
    if (DataManager::Tutorial()->CanShowDailyChallengeIntroduction()) {
        proceedButtonGroup->SetActive(true);
        return;
    }
    platform::GameObject* group = nullptr;
    switch (Result()->sudokuType) {
        case E_SudokuType::normal:
            group = newGameGroup;
            break;
        case E_SudokuType::daily_challenges:
            group = continueChallengeGroup;
            break;
        case E_SudokuType::roadmap_event:
            group = EventGroupOr(DataManager::RoadmapEvents()->IsEventActive(), E_ScreenName::RoadmapEvent,
                                 continueRoadmapGroup);
            break;
        // The event may be over and still hold a reward; in that case the button leads there as
        // well.
        case E_SudokuType::win_streak_event: {
            const WinStreakEventSO* winStreak = DataManager::WinStreakEvent();
            group = EventGroupOr(winStreak->IsEventActive() || winStreak->HasRewardToClaim(),
                                 E_ScreenName::WinStreakEvent, continueWinStreakGroup);
            break;
        }
        // No group is chosen for an unknown type, so the row stays empty.
        case E_SudokuType::unknown:
            break;
    }
    if (group) group->SetActive(true);
}

// Falls back to the new-game group when the event is over or its screen does not exist, so the
// player is not left without a button. The screen is looked up only while the event runs, which
// keeps the warning quiet otherwise.
platform::GameObject* GameResultScreenController::EventGroupOr(bool p_eventRuns, E_ScreenName p_screen,
                                                               platform::GameObject* p_group) {
    return p_eventRuns && HasScreen(p_screen, "event's continue button") ? p_group : newGameGroup;
}

// Locks both groups, whichever is shown. The check skips a group without a canvas group.
void GameResultScreenController::LockCollectButtons(bool p_locked) {
    for (platform::GameObject* group : {collectRewardGroup, collectDoubleRewardGroup})
        if (auto* canvas = group->GetComponent<platform::CanvasGroup>()) {
            canvas->SetInteractable(!p_locked);
            canvas->SetBlocksRaycasts(!p_locked);
        }
}

// Takes about a second and a half: half a second of fading in, then a second in which rays,
// garlands and confetti start. The tweens are not awaited, so the slower ones run on beneath what
// follows.
platform::Routine GameResultScreenController::C_Celebration() {
    BlockInteraction(true);
    tween::Fade(_canvasGroup, 1, 0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    platform::Scheduler::Current().CallDelayed(this, 0.5, [] {
        if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_game_won);
    });
    co_await Wait::Seconds(0.5);
    for (platform::CanvasGroup* ray : sunraysCanvasGroupList)
        tween::Fade(ray, 1, 2).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    struct Swing {
        float y, delay, punch;
    };
    // One entry for each garland, in the order in which the builder added them: the full one drops
    // to -200, the two halves to the top edge, each 0.2 seconds after the one before. The loop's
    // bounds allow for a shorter list.
    constexpr Swing kGarlands[] = {{-200, 0, -10}, {0, 0.2f, 4}, {0, 0.4f, -2}};
    for (size_t i = 0; i < garlandsRectTransformList.size() && i < 3; ++i) {
        platform::RectTransform& garland = *garlandsRectTransformList[i];
        tween::MoveY(garland, kGarlands[i].y, 0.6)
            .SetDelay(kGarlands[i].delay)
            .SetEase(Ease::OutBounce)
            .SetId(TWEEN_ID);
        tween::PunchRotation(garland, kGarlands[i].punch, 1.2, 8, 1)
            .SetDelay(kGarlands[i].delay)
            .SetEase(Ease::OutBounce)
            .SetId(TWEEN_ID);
    }
    confettiParticles->TriggerByTime(1.5f);
    if (Result()->sudokuType == E_SudokuType::daily_challenges) {
        tween::MoveY(*challengeMedalRectTransform, 0, 0.8)
            .SetDelay(0.2)
            .SetEase(Ease::OutBounce)
            .SetId(TWEEN_ID);
        // Angle, duration and delay. Each swing starts when the last one ends: 0.2 + 0.6 = 0.8,
        // 0.8 + 0.8 = 1.6, and so on, until the medal hangs straight at 4.2 + 0.8 = 5 seconds. A
        // changed duration shifts all the delays after it.
        constexpr float kSwings[][3] = {{6, 0.6f, 0.2f},  {-6, 0.8f, 0.8f}, {4, 1, 1.6f},
                                        {-2, 0.8f, 2.6f}, {1, 0.8f, 3.4f},  {0, 0.8f, 4.2f}};
        for (const auto& swing : kSwings)
            tween::Rotate(*challengeMedalRectTransform, swing[0], swing[1])
                .SetDelay(swing[2])
                .SetEase(Ease::InOutSine)
                .SetId(TWEEN_ID);
    }
    co_await Wait::Seconds(1);
    // Pairs with the block at the start. Input must be free again here, because the daily streak
    // part waits for the player; the reveal blocks it anew for itself.
    BlockInteraction(false);
    co_await Wait::Frames(1);
    AfterCelebration();
}

void GameResultScreenController::AfterCelebration() {
    if (DataManager::ABTest()->DailyStreakCounter() != AB_DailyStreakCounter::A_Control &&
        _dailyStreakCounterResultSO->HasCompletedTodayStreak()) {
        // The part hands back to the reveal when the player leaves it.
        _dailyStreakCounterGroup->SetActive(true);
        _dailyStreakCounterResult->ShowGroup();
        return;
    }
    ForceResultScreenBehaviour();
}

// The one place where the reveal starts, with or without the daily streak part before it. The
// group is activated first, as it was switched off when the screen opened.
void GameResultScreenController::ForceResultScreenBehaviour() {
    _resultScreenGroup->SetActive(true);
    _resultScreenAnimHandle.Start(this, C_Reveal(), platform::StartMode::Replace);
}

void GameResultScreenController::RowIn(const StatRow& p_row) {
    tween::Fade(p_row.group, 1, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveX(*p_row.label, 0, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
    tween::MoveX(*p_row.value, 0, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
}

// Shows the result step by step and blocks input until the buttons appear. The waits are shorter
// than the tweens they follow, so the steps overlap: rows come 0.4 seconds apart although each
// slides for a second.
platform::Routine GameResultScreenController::C_Reveal() {
    GameResultSO* result = Result();
    SettingsSO* settings = DataManager::Settings();
    BlockInteraction(true);
    co_await Wait::Frames(2);
    PopIn(goodJobRectTransform, goodJobCanvasGroup);
    PopIn(experienceSunRectTransform, experienceSunCanvasGroup);
    co_await Wait::Seconds(0.4);
    // The roll works on a local copy, and what it leaves there is written back to the shared
    // result data.
    int32_t shownExperience = result->currentExperience;
    Notation::RollNumbers(result->currentExperience + result->earnedExperience, shownExperience,
                          experienceLabel);
    result->currentExperience = shownExperience;
    co_await Wait::Seconds(0.4);
    RowIn(difficultyRow);
    if (ShowsExperienceRow()) {
        co_await Wait::Seconds(0.4);
        RowIn(experienceRow);
        if (DataManager::UserProgress()->IsANewHighScore(result->sudokuType, result->sudokuDifficulty))
            Badge(experienceRow.badge);
    }
    if (settings->UseTimer()) {
        co_await Wait::Seconds(0.4);
        RowIn(timeRow);
        // Gives the value the same goal as RowIn did, this time with a completion step: the tag
        // appears only when the time has come to rest beside it.
        tween::MoveX(*timeRow.value, 0, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID).OnComplete([this] {
            _resultTimerTopTag->ShowTag(DataManager::ABTest()->ResultTimerTopTag() ==
                                        AB_ResultTimerTopTag::B_ShowTimerTag);
        });
        if (DataManager::UserProgress()->IsANewBestTime(result->sudokuType, result->sudokuDifficulty))
            Badge(timeRow.badge);
    }
    if (ShowsScoreRow()) {
        co_await Wait::Seconds(0.4);
        RowIn(scoreRow);
    }
    co_await Wait::Seconds(0.5);
    if (result->HasEarnedExperience()) {
        PopIn(gamesCompleteRectTransform, gamesCompletedCanvasGroup);
        co_await Wait::Seconds(0.4);
        // Grows the bar by one segment, from gamesCompleted to gamesCompleted + 1. Without a
        // chapter target the segment is zero and the bar stays empty.
        tween::Size(*rewardBarRectTransform,
                    {barProgressRewardSegmentWidth * (result->gamesCompleted + 1),
                     rewardBarRectTransform->sizeDelta().y},
                    0.6)
            .SetEase(Ease::OutQuad)
            .SetId(TWEEN_ID)
            .OnComplete([this, result] {
                // Waits for the bar to arrive, so number and bar change together. The captured
                // pointer refers to the shared result data, not to this routine, which may have
                // moved on or ended by then.
                rewardCounterLabel->SetText(boardui::KeyValueWith(
                    "games_completed", "{value}",
                    fmt::format("{}/{}", result->gamesCompleted + 1, result->chapterProgressGamesTarget)));
            });
        // The gift's timeline, counted after the bar has filled: it slides to the centre until
        // 0.5, grows from 0.2 to 0.7, and its lid opens from 0.7 to 1.0. The sound comes at 0.85
        // and the coins at 1.0, just as the lid is open.
        if (result->hasCompletedChapterProgressGames) {
            co_await Wait::Seconds(0.6);
            tween::Fade(rewardBarCanvasGroup, 0, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            tween::MoveX(*giftBoxRectTransform, 0, 0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            tween::Scale(*giftBoxRectTransform, 1.5f, 0.5)
                .SetDelay(0.2)
                .SetEase(Ease::OutSine)
                .SetId(TWEEN_ID);
            tween::Rotate(*giftTopRectTransform, 120, 0.3)
                .SetDelay(0.7)
                .SetEase(Ease::OutBack)
                .SetId(TWEEN_ID);
            co_await Wait::Seconds(0.85);
            if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_reward);
            co_await Wait::Seconds(0.15);
            tween::Fade(rewardCoinsCanvasGroup, 1, 0.8).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            tween::Scale(*rewardCoinsRectTransform, 1, 0.8).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            // Two moves in a row make the leap: up to 200 in 0.4 seconds, then, delayed by the
            // same 0.4, down to 0 with a bounce. The gift fades out as the coins begin to fall.
            tween::MoveY(*rewardCoinsRectTransform, 200, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            tween::MoveY(*rewardCoinsRectTransform, 0, 0.6)
                .SetDelay(0.4)
                .SetEase(Ease::OutBounce)
                .SetId(TWEEN_ID);
            tween::Fade(giftBoxCanvasGroup, 0, 0.4).SetDelay(0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
            co_await Wait::Seconds(0.9);
        } else {
            co_await Wait::Seconds(0.5);
        }
    }
    motivationalMessageText->SetText(DataManager::MotivationalMessages()->GetMessage());
    tween::Fade(motivationalMessageCG, 1, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    // The screen is looked up last, so its warning appears only when a prompt is really due.
    if (AskForReviewManager::Instance && AskForReviewManager::Instance->CanShowAskForReview() &&
        HasScreen(E_ScreenName::RateApp, "review prompt"))
        ScreensManager::Instance->ShowScreen(E_ScreenName::RateApp);
    BlockInteraction(false);
    tween::Fade(buttonsCanvasGroup, 1, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveY(*buttonsRectTransform, 0, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
    _sidebarEvents->FadeResultsSidebar();
    // Read by the sidebar through HasFinishedAnimFlow; SetUpElements clears it on each opening.
    _hasFinishedAnimFlow = true;
    co_await Wait::Seconds(0.6);
    // Rating and main button share one place, so only one is brought in. If SetUpElements has
    // switched the main button off, fading its group shows nothing.
    if (DataManager::LevelFeedback()->MustShowFeedback()) {
        levelFeedbackManager->ShowFeedback();
    } else {
        tween::Fade(mainButtonCanvasGroup, 1, 0.6).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    }
}

// Rolls from the number the label last stood at to the new balance. SetUpCoins gives
// _cachedCoinsValue its first value.
void GameResultScreenController::UpdateCoinsHandle(int32_t p_Coins) {
    Notation::RollNumbers(p_Coins, _cachedCoinsValue, coinsValueLabel);
}

void GameResultScreenController::NewGameButton() {
    // The menu and the buttons read where they were opened from: a result never counts as abandoned.
    DataManager::NewGameSO()->SetNewGamePositionType(E_NewGamePositionType::result,
                                                     &newGameGroup->rectTransform());
    // The control variant opens the menu of difficulties; the other one starts a new game at once,
    // with the difficulty just played.
    if (DataManager::ABTest()->RemoveDifficultyMenuAtResult() == AB_RemoveDifficultyMenuAtResult::A_Control) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::NewGameWithProgress);
        return;
    }
    GetComponent<NewGameButtonsManager>()->TriggerNewGameByDifficulty(Result()->sudokuDifficulty);
}

void GameResultScreenController::CollectButton() {
    // Locked before anything else, so a second tap cannot start the sequence again while the
    // buttons fade out.
    LockCollectButtons(true);
    RunCollectSequence();
}

void GameResultScreenController::ButtonCollectDouble() {
    LockCollectButtons(true);
    // The close action gives the buttons back (an ad without a reward leaves them in place); the reward
    // action pays the reward once more and collects.
    DataManager::Ads()->ShowRewardedAd([this] { LockCollectButtons(false); },
                                       [this] {
                                           // The balance already holds the reward once, so
                                           // doubling adds it only one more time: for 50 the label
                                           // reads x100, and 50 is added.
                                           const int32_t reward = Result()->completedSudokusRewardValue;
                                           // The close action may have unlocked the buttons
                                           // already, so they are locked again before the coins
                                           // fly.
                                           LockCollectButtons(true);
                                           rewardCoinsValueLabel->SetText(fmt::format("x{}", reward * 2));
                                           DataManager::UserInventory()->ModifyCoinsValue(reward, false);
                                           InventoryAPI::LevelRewardDouble(reward);
                                           RunCollectSequence();
                                       });
}

// Lets the coins fly to the balance and exchanges the buttons. The row fades and sinks for one
// second, is swapped while it cannot be seen, and comes back with the tweens that are delayed by
// that same second.
void GameResultScreenController::RunCollectSequence() {
    if (MasterCanvasManager::Instance)
        MasterCanvasManager::Instance->ShowFlyingItems(E_ItemType::coins, 10, rewardCoinsRectTransform,
                                                       coinsIconRectTransform, 0.01f);
    // The balance is held back for 0.8 seconds, so that it starts to roll while the coins are on
    // their way.
    DataManager::UserInventory()->RunDelayedCoinsUpdate(0.8f);
    tween::Fade(buttonsCanvasGroup, 0, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveY(*buttonsRectTransform, -80, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID).OnComplete([this] {
        // Both collect groups go, whichever was shown, before ChooseTypeGroup switches on the way
        // on. Doing this earlier would change the buttons while they are still visible.
        collectRewardGroup->SetActive(false);
        collectDoubleRewardGroup->SetActive(false);
        ChooseTypeGroup();
    });
    tween::Fade(rewardCoinsCanvasGroup, 0, 0.8).SetDelay(0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    // With its bar and its gift gone, the chapter's card has nothing left to show: it goes with the coins.
    tween::Fade(gamesCompletedCanvasGroup, 0, 0.8).SetDelay(0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::Fade(buttonsCanvasGroup, 1, 1).SetDelay(1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveY(*buttonsRectTransform, 0, 1).SetDelay(1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
}

void GameResultScreenController::ContinueChallengeButton() {
    ScreensManager::Instance->CloseAllScreens();
    ChangeMode(E_UIGroupMode::Dashboard);
    const GameResultSO* result = DataManager::GameResultData();
    // The calendar gets its data before it is shown. The second argument is the negated flag: it
    // is true when this game completed the day for the first time. If the screen cannot be found,
    // it is still requested, without the data.
    if (auto* calendar =
            ScreensManager::Instance->GetScreen<DailyChallengeScreenController>(E_ScreenName::DailyChallenge))
        calendar->InitScreenData(result->challengeDate, !result->isDayAlreadyCompleted,
                                 result->monthWasCompleted);
    ScreensManager::Instance->ShowScreen(E_ScreenName::DailyChallenge);
}

void GameResultScreenController::ButtonContinueRoadmap() {
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapEvent);
}

void GameResultScreenController::ButtonContinueWinStreak() {
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
}

void GameResultScreenController::MainButton() {
    ScreensManager::Instance->CloseAllScreens();
    ChangeMode(E_UIGroupMode::Dashboard);
}

void GameResultScreenController::ShopButton() { ScreensManager::Instance->ShowScreen(E_ScreenName::Shop); }

// Leaves for the dashboard in the same way as the main button and then updates the tutorial.
void GameResultScreenController::ProceedButton() {
    MainButton();
    DataManager::Tutorial()->MarkTutorialAsCompleted(static_cast<int32_t>(E_TutorialStep::none));
}

void GameResultScreenController::PlayClosing() {
    // The design grows and fades as a whole: drawn from one picture of itself meanwhile.
    _designPicture->Hold();
    tween::Fade(_canvasGroup, 0, 0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    // Multiplied by the present scale, because FitToScreen may have shrunk the design: from 0.9 it
    // grows to 1.26. A fixed 1.4 would make it grow more on short screens. The next opening sets
    // the scale anew.
    tween::Scale(*screenRectTransform, 1.4f * screenRectTransform->localScale().x, 0.5)
        .SetEase(Ease::OutQuad)
        .SetId(TWEEN_ID)
        .OnComplete([this] {
            // Only after the fade is the picture given up and the screen switched off; doing so at
            // once would cut the animation short.
            _designPicture->Release();
            ActivateScreen(false);
        });
}

}  // namespace gridlark

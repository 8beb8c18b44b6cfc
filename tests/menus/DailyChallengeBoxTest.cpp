// The dashboard's daily challenge box: hidden before the first introduction, it shows today's date and
// starts today's challenge; a solved day shows its completed face and opens the calendar on that day.
#include <gtest/gtest.h>

#include "board/ContinueGameButtonElement.h"
#include "board/SudokuBoardInfoManager.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyChallengeScreenController.h"
#include "foundation/SettingsSO.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUIDailyChallengeBox.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "tests/menus/MainUIFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;

class DailyChallengeBoxTest : public testing::MainUIFixture {
  protected:
    MainUIDailyChallengeBox* Box() {
        return MainUIGroupsManager::Instance->_centerGroupManager->_dailyChallengeBox;
    }
    std::string Face() {
        if (Box()->_notCompletedChallengeGroup->activeSelf()) return "play";
        if (Box()->_continueChallengeGroup->activeSelf()) return "continue";
        if (Box()->_completedChallengeGroup->activeSelf()) return "completed";
        return "none";
    }
};

TEST_F(DailyChallengeBoxTest, TheBoxStartsTodaysChallengeAndASolvedDayOpensTheCalendar) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    app().clock().SetLocalOffset({});
    app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
    StartApp();
    EXPECT_FALSE(Box()->gameObject()->activeInHierarchy()) << "hidden before the first win";
    WinGameNumber(1);
    ASSERT_TRUE(Box()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Box()->_dailyDateLabelsList.front()->text(), "December 16");
    EXPECT_EQ(Face(), "play");

    // Two days away: the first tap starts the game at once and clears the flag.
    DataManager::UserData()->Set48hSessionTrigger(true);
    ASSERT_TRUE(app().Click(Box()->gameObject()));
    app().RunFrames(3);
    ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game));
    EXPECT_EQ(game()->SudokuType(), E_SudokuType::daily_challenges);
    EXPECT_EQ(DataManager::DailyChallenge()->SelectedDate(), DateTime(2026, 12, 16));
    EXPECT_FALSE(DataManager::UserData()->HasPassed48hFromLastSession());

    FillBoard();
    ASSERT_TRUE(game()->IsBoardSolved());
    auto* result = ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    ASSERT_TRUE(
        RunUntil([] { return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult); }, 10));
    ASSERT_TRUE(RunUntil(
        [result] { return testing::ContinuePastDailyStreak(result) && result->HasFinishedAnimFlow(); }, 20));
    // The solve goes on to the calendar; the menu's Main item leads back to the dashboard.
    result->ContinueChallengeButton();
    app().Advance(3);  // the star flies into its day
    ASSERT_TRUE(app().Click(ItemObject(E_MainMenu::Main)));
    app().Advance(0.6);
    ReadIntroduction();
    ASSERT_TRUE(Box()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Face(), "completed");

    ASSERT_TRUE(app().Click(Box()->gameObject()));
    app().RunFrames(3);
    auto* calendar =
        ScreensManager::Instance->GetScreen<DailyChallengeScreenController>(E_ScreenName::DailyChallenge);
    ASSERT_TRUE(calendar->IsScreenOpen());
    EXPECT_EQ(calendar->CurrentDate(), DateTime(2026, 12, 16));
    EXPECT_FALSE(platform::AdsService::Shared().IsShowing());
}

// The box, the daily board and the continue button's short date write the month as the language writes
// it next to a day: Russian and Polish in the genitive after the day, Lithuanian in the genitive before it;
// the calendar's title puts the year where the language does.
TEST_F(DailyChallengeBoxTest, TheDateNamesTheMonthAsTheLanguageWritesItNextToADay) {
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    app().clock().SetLocalOffset({});
    app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
    StartApp();
    WinGameNumber(1);
    struct Case {
        const char* code;
        const char* date;
        const char* continueDate;  // a daily of 16 May left unfinished
        const char* calendarTitle;
    };
    for (const Case& c : {Case{"ru", "16 декабря", "16 мая", "Декабрь 2026"},
                          Case{"pl", "16 grudnia", "16 maj", "Grudzień 2026"},
                          Case{"lt", "Gruodžio 16 d.", "Geg 16 d.", "Gruodis 2026"},
                          Case{"ja", "12月16日", "5月16日", "2026年12月"},
                          Case{"en", "December 16", "May 16", "December 2026"}}) {
        platform::Device::SetLocaleOverride(c.code, "");
        RecreateApp();
        app().clock().SetLocalOffset({});
        app().clock().SetUtcNow(DateTime(2026, 12, 16, 10, 0, 0));
        StartApp();
        ReadIntroduction();
        ASSERT_TRUE(Box()->gameObject()->activeInHierarchy()) << c.code;
        EXPECT_EQ(Box()->_dailyDateLabelsList.front()->text(), c.date);
        DataManager::UserData()->Set48hSessionTrigger(true);
        ASSERT_TRUE(app().Click(Box()->gameObject())) << c.code;
        app().RunFrames(3);
        ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game)) << c.code;
        EXPECT_EQ(screen()->boardInfoManager->_difficultyLabel->text(), c.date);

        if (DataManager::Settings()->UseTimer()) DataManager::Settings()->SwitchUseTimer();
        SavedGameState unfinished;
        unfinished.sudokuType = E_SudokuType::daily_challenges;
        unfinished.SetChallengeDate(DateTime(2026, 5, 16));
        DataManager::SudokuSavedData()->SaveGameData(unfinished);
        auto* continueButton = Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")
                                   ->GetComponent<ContinueGameButtonElement>();
        continueButton->UpdateButtonData();
        EXPECT_EQ(continueButton->_infoText->text(), c.continueDate);

        ScreensManager::Instance->ShowScreen(E_ScreenName::DailyChallenge);
        app().RunFrames(3);
        EXPECT_EQ(
            ScreensManager::Instance->GetScreen<DailyChallengeScreenController>(E_ScreenName::DailyChallenge)
                ->monthAndYearLabel->text(),
            c.calendarTitle);
    }
    platform::Device::SetLocaleOverride("", "");
}

}  // namespace
}  // namespace gridlark

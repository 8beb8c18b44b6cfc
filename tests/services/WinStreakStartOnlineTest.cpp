// The win-streak info card's start in the game as it ships against the in-process game server: a
// player without a tower taps Start once, and the server's prompt answer leads on to the tower.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board/WinStreakInfoScreenController.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

class WinStreakStartOnlineTest : public testing::OnlineGameFixture {};

TEST_F(WinStreakStartOnlineTest, OneTapOnStartOpensTheTowerAsSoonAsTheServerHasAnswered) {
    StartServer();
    StartOnlineAllAnswered();
    InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    WinStreakEventSO& event = *DataManager::WinStreakEvent();
    ASSERT_TRUE(event.IsEventActive()) << "the reload brings the running event";
    ASSERT_FALSE(event.HasTowerGeneratedData());
    ScreensManager& screens = *ScreensManager::Instance;
    screens.GetScreen<WinStreakInfoScreenController>(E_ScreenName::WinStreakInfo)
        ->SetScreenType(E_WinStreakInfoScreenType::Start);
    screens.ShowScreen(E_ScreenName::WinStreakInfo);
    app().Advance(1.2);  // the card's entrance

    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/WinStreakInfoScreen/Content/Card/Start")));
    // The network's frames take no game time, so the request's 2-second time-out cannot be what opens it.
    ASSERT_TRUE(NetworkUntil([&] { return screens.IsPlayerAtScreen(E_ScreenName::WinStreakEvent); }))
        << "the answer leads on to the tower";
    EXPECT_TRUE(event.HasTowerGeneratedData());
    EXPECT_FALSE(screens.IsPlayerAtScreen(E_ScreenName::WinStreakInfo));

    app().Advance(3);  // the spent time-out opens nothing a second time
    EXPECT_TRUE(screens.IsPlayerAtScreen(E_ScreenName::WinStreakEvent));
}

}  // namespace
}  // namespace gridlark

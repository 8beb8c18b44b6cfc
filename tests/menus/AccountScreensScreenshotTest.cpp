// The account screens drawn at phone and tablet sizes for a person to look at: the settings page's
// account rows (one linked, one not), its unlink and mistake-limit pop-ups, the sign-in screen, the
// logged-somewhere-else dialog and the first start's terms dialog. Each card stays on the screen.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "board/GameScreenFixture.h"
#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/ScreensManager.h"
#include "menus/SettingsScreenController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "support/ScreenBox.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

// A screen size in pixels. It also goes into the picture's file name and the test's name.
struct Size {
    int width, height;
};

class AccountScreensScreenshotTest : public testing::GameScreenFixture,
                                     public ::testing::WithParamInterface<Size> {
  protected:
    AccountScreensScreenshotTest() : GameScreenFixture(true, GetParam().width, GetParam().height) {
        // Gives both providers an empty object as their sign-in outcome. This goes through a
        // static call, so it reaches beyond this fixture.
        AppSettings::SetStandInOutcomes(
            {{"signIn", {{"google", platform::Json::object()}, {"apple", platform::Json::object()}}}});
    }
    // Takes back the outcomes set above and the consent switch set in the test, so that tests
    // running later in the same process don't inherit them.
    ~AccountScreensScreenshotTest() override { AppSettings::Reload(); }

    // The thirty frames let a screen settle before it is drawn. The size in the name keeps the
    // runs apart, as in account-consent-768x1024.png. A failed assertion here leaves only this
    // helper: the failure is recorded, but the calling test goes on.
    void Shot(const std::string& p_name) {
        app().RunFrames(30);
        app().engine().MarkDirty();
        const std::string file =
            fmt::format("account-{}-{}x{}.png", p_name, GetParam().width, GetParam().height);
        ASSERT_TRUE(app().Screenshot(testing::ScreenshotPath(file).string())) << file;
    }
    // Allows one pixel of overhang on each side for rounding: on a 540-pixel screen a right edge
    // at 541 passes and one at 542 fails. The checks aren't fatal, so one run reports each side
    // that sticks out.
    void ExpectOnScreen(platform::GameObject* p_object) {
        const testing::ScreenBox box = testing::ScreenBoxOf(p_object);
        EXPECT_GE(box.left, -1);
        EXPECT_GE(box.top, -1);
        EXPECT_LE(box.right, GetParam().width + 1);
        EXPECT_LE(box.bottom, GetParam().height + 1);
    }
    // A pop-up of the page, drawn over it as the page shows it.
    void ShowOverSettings(ScreenBase* p_popup) {
        // The order is read from the page at the time of the call, so the pop-up lands above it
        // whatever order the page was given. The caller closes the pop-up.
        const int order = Settings()->GetComponent<platform::Canvas>()->sortingOrder();
        p_popup->GetComponent<platform::Canvas>()->SetSortingOrder(order + 2);
        p_popup->ShowScreen(true);
    }
    SettingsScreenController* Settings() {
        return ScreensManager::Instance->GetScreen<SettingsScreenController>(E_ScreenName::Settings);
    }
};

TEST_P(AccountScreensScreenshotTest, TheAccountScreensFitTheScreen) {
    // Set before the first scene loads, so that the start already finds the dialog switched on.
    AppSettings::SetShowsConsentDialog(true);
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Loading"; }, 2));
    app().RunFrames(2);
    platform::GameObject* consent = Find("LoadingSceneManager/ConsentDialog/Content/Card");
    ASSERT_TRUE(consent->activeInHierarchy());
    ExpectOnScreen(consent);
    Shot("consent");
    // The start waits at the dialog until it is accepted. The later steps use the dashboard's
    // screens, so its scene is awaited first.
    ASSERT_TRUE(app().Click(consent->Find("AcceptAndPlay")));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 10));

    // Stored before the settings page opens, so that the page finds Google linked and shows its
    // revoke row, while Apple stays unlinked.
    DataManager::UserData()->SaveGoogleAuthData("g-1", "token", "kim@example.com", "code");
    ScreensManager::Instance->ShowScreen(E_ScreenName::Settings);
    for (const char* row : {"GoogleAuth", "GoogleRevoke", "AppleAuth"}) {
        platform::GameObject* object =
            Settings()->gameObject()->Find(std::string("Content/Body/Scroll/Content/") + row);
        ASSERT_TRUE(object->activeInHierarchy()) << row;
        ExpectOnScreen(object);
    }
    Shot("settings");
    // The pop-up is shown directly and not through the page's unlink row, so the test fills the
    // provider's name into the message itself.
    Settings()->_revokePopupMessage->SetText(
        boardui::KeyValueWith("dialog_message_revoke_account", "{provider}", "Google"));
    // One pop-up is closed before the next opens, so that neither picture shows both.
    for (ScreenBase* popup : {Settings()->_revokePopup, Settings()->mistakesBlockedPopup}) {
        ShowOverSettings(popup);
        ExpectOnScreen(popup->gameObject()->Find("Content/Card"));
        Shot(popup == Settings()->_revokePopup ? "unlink" : "mistakes");
        popup->ShowScreen(false);
    }

    // Clears the settings page away, so that the sign-in card is drawn without it.
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::FeatureFacebookLogin);
    platform::GameObject* signIn = ScreensManager::Instance->GetScreen(E_ScreenName::FeatureFacebookLogin)
                                       ->gameObject()
                                       ->Find("Content/Body/Card");
    ExpectOnScreen(signIn);
    Shot("signin");

    ScreensManager::Instance->CloseAllScreens();
    // This dialog lies directly under the safe area, so it is found by its path and not asked of
    // the screens manager.
    platform::GameObject* dialog = Find("MasterCanvas/SafeArea/LoggedSomewhereElseDialog");
    dialog->GetComponent<ScreenBase>()->ShowScreen(true);
    ExpectOnScreen(dialog->Find("Content/Card"));
    Shot("elsewhere");
}

// Two phone shapes, then a tablet upright and on its side. GoogleTest takes only letters, digits
// and underscores in these names, which "540x960" keeps to.
INSTANTIATE_TEST_SUITE_P(Sizes, AccountScreensScreenshotTest,
                         ::testing::Values(Size{540, 960}, Size{540, 1170}, Size{768, 1024}, Size{1024, 768}),
                         [](const auto& p_info) {
                             return fmt::format("{}x{}", p_info.param.width, p_info.param.height);
                         });

}  // namespace
}  // namespace gridlark

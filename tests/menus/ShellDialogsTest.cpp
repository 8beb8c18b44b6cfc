// The shell's small screens in the shipped game: the loading overlay shows the logo of the skin in
// force, the more-games page opens each sibling game's link, and the settings page's contact and terms
// rows open the maker's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/LoadOverlayScreenController.h"
#include "foundation/SettingsSO.h"
#include "platform/core/RectTransform.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

// Checks small shell screens by what they show and which links they open. A handler put in by the
// constructor records each address in a list instead of leaving it to the device, and the
// destructor takes the handler out again. Tests tap real objects and then compare the recorded
// list, so the order of taps is part of what is checked.
class ShellDialogsTest : public GameScreenFixture {
  protected:
    ShellDialogsTest() {
        platform::Device::SetUrlHandler([this](std::string_view p_url) {
            opened.emplace_back(p_url);
            return true;
        });
    }
    // The handler holds a pointer to this fixture, so it must not outlive it.
    ~ShellDialogsTest() override { platform::Device::SetUrlHandler(nullptr); }
    // Takes a path below the screens' root. The two frames after the tap let its effect happen
    // before the test looks.
    void Tap(const std::string& p_path) {
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/" + p_path)));
        app().RunFrames(2);
    }
    std::vector<std::string> opened;
};

TEST_F(ShellDialogsTest, TheLoadingOverlayShowsTheLogoOfTheSkinInForce) {
    StartApp();
    LoadOverlayScreenController* overlay = ScreensManager::Instance->GameLoadOverlay;
    // Bright, dark and bright again, so the logo must follow the skin in both directions.
    for (const bool dark : {false, true, false}) {
        // The switch only toggles, so it is used just when the current skin differs from the
        // wanted one.
        if ((DataManager::Settings()->GameSkin() == E_SkinType::Dark) != dark)
            DataManager::Settings()->SwitchSkins();
        ScreensManager::Instance->ActivateGameLoadOverlay(true);
        app().RunFrames(2);
        EXPECT_EQ(overlay->logoDarkObject->activeInHierarchy(), dark) << dark;
        EXPECT_EQ(overlay->logoBrightObject->activeInHierarchy(), !dark) << dark;
        ScreensManager::Instance->ActivateGameLoadOverlay(false);
        app().RunFrames(2);
        EXPECT_FALSE(ScreensManager::Instance->IsGameLoadOverlayShown());
    }
}

TEST_F(ShellDialogsTest, EachMoreGamesCardOpensItsGamesLinkAndTheBackKeyCloses) {
    StartApp();
    ScreensManager::Instance->ShowScreen(E_ScreenName::FeatureMoreGames);
    app().RunFrames(3);
    // The cards are tapped in the order of the configured links, because the two lists are
    // compared element by element.
    for (const char* card : {"Pelliard", "Brackwyn", "Fennmark"})
        Tap(std::string("MoreGamesScreen/Content/Body/") + card);
    EXPECT_EQ(opened, AppSettings::MoreGamesUrls());
    EXPECT_EQ(opened.size(), 3u);
    app().PressBack();
    app().RunFrames(3);
    EXPECT_TRUE(ScreensManager::Instance->AreAllScreensClosed());
}

TEST_F(ShellDialogsTest, TheContactAndTermsRowsOpenTheMakersPages) {
    StartApp();
    // Set before the page opens, since the footer and the contact link both show this number.
    DataManager::UserData()->userId = 123456;
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Settings")));
    app().RunFrames(3);
    const std::string rows = "SettingsScreen/Content/Body/Scroll/Content/";
    for (const char* row : {"Contact", "Terms"}) {
        platform::GameObject* object = Find("MasterCanvas/SafeArea/Screens/" + rows + row);
        // Moves the list that holds the row until the row lies 200 below the top, where the tap
        // can reach it.
        object->rectTransform().parent()->SetAnchoredPosition(
            {0, -object->rectTransform().anchoredPosition().y - 200});
        app().RunFrames(2);
        Tap(rows + row);
    }
    ASSERT_EQ(opened.size(), 2u);
    // The user number goes in the query, ahead of the fragment; behind the # it would not be sent
    // to the server.
    EXPECT_EQ(opened[0], AppSettings::ContactPageUrl() + "?userid=123456#block-contact");
    EXPECT_EQ(opened[1], AppSettings::WebSiteUrl() + "legal/tos-sudoku.pdf");
    // The footer groups the digits by three with a space: 123456 becomes 123 456.
    EXPECT_EQ(Find("MasterCanvas/SafeArea/Screens/" + rows + "Footer/UserId")
                  ->GetComponent<platform::Text>()
                  ->text(),
              "ID: 123 456");
}

}  // namespace
}  // namespace gridlark::testing

// The language page in the shipped game: reached from the settings page, the 30 languages under their
// own names in the root collation's order with the chosen one marked; only the confirm button stores a
// choice, which reloads the texts on screen, is reported and survives a restart; a shipped table takes
// over at once; a language without a table of its own shows the English texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/LocalizationManager.h"
#include "menus/ChangeLanguageScreenController.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/UserProfileSO.h"
#include "support/LinkedAssets.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

using L = E_GameLanguage;

// Both prefixes end with a slash, so a child's path is appended as it stands.
const std::string kSettings = "MasterCanvas/SafeArea/Screens/SettingsScreen/Content/";
const std::string kLanguage = "MasterCanvas/SafeArea/Screens/ChangeLanguageScreen/Content/";

class ChangeLanguageScreenTest : public GameScreenFixture {
  protected:
    // Only one test sets the variable, but it is removed after each: it belongs to the process,
    // and later tests would otherwise take their assets from that test's folder. Removing an unset
    // variable does nothing.
    ~ChangeLanguageScreenTest() override { unsetenv("GRIDLARK_ASSETS_DIR"); }
    ChangeLanguageScreenController* Page() {
        return ScreensManager::Instance->GetScreen<ChangeLanguageScreenController>(
            E_ScreenName::ChangeLanguage);
    }
    void OpenLanguagePage() {
        ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/TopBar/Settings")));
        app().RunFrames(3);
        platform::GameObject* row = Find(kSettings + "Body/Scroll/Content/Language");
        // Scrolls the list by moving its content, so that the row can be clicked even if it starts
        // below the visible part. A row at y -1500 gives -(-1500) - 200 = 1300: the content moves
        // up by 1300 and the row comes to lie 200 units below where the content's top started.
        row->rectTransform().parent()->SetAnchoredPosition(
            {0, -row->rectTransform().anchoredPosition().y - 200});
        app().RunFrames(2);
        ASSERT_TRUE(app().Click(row));
        app().RunFrames(3);
        ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::ChangeLanguage));
    }
    // Holds the cells the scroller has active at the moment, not the whole list; Position works on
    // the full data instead. The cast relies on this scroller making no other kind of cell.
    std::vector<LanguageCellview*> Rows() {
        std::vector<LanguageCellview*> rows;
        for (platform::CellView* cell : Page()->changeLanguageScroller->languageScroller->activeCells())
            rows.push_back(static_cast<LanguageCellview*>(cell));
        return rows;
    }
    // Callers use the result directly, so the language they ask for has to be in an active row.
    LanguageCellview* RowOf(L p_language) {
        for (LanguageCellview* row : Rows())
            if (row->Language() == p_language) return row;
        ADD_FAILURE() << "no visible row for " << GameLanguageName(p_language);
        return nullptr;
    }
    // Returns a list and not a single language, so that a second mark left behind, or no mark at
    // all, fails the comparison.
    std::vector<L> Marked() {
        std::vector<L> marked;
        for (LanguageCellview* row : Rows())
            if (row->selectedBorderObject->activeSelf()) marked.push_back(row->Language());
        return marked;
    }
    // The index in the full data list, whether or not the row is on screen. A language that isn't
    // in the list gives the list's size.
    size_t Position(L p_language) {
        const auto& list = Page()->changeLanguageScroller->DataList();
        return std::find_if(list.begin(), list.end(),
                            [p_language](const auto& d) { return d.languageType == p_language; }) -
               list.begin();
    }
    // The frames after the click give the page time to close and the texts time to reload before a
    // test reads them.
    void Confirm() {
        ASSERT_TRUE(app().Click(Find(kLanguage + "Body/Confirm")));
        app().RunFrames(3);
    }
    // The title serves as the witness for the table in force, since confirming a language leads
    // back to this page.
    std::string SettingsTitle() {
        return Find(kSettings + "Header/Title")->GetComponent<platform::Text>()->text();
    }
};

TEST_F(ChangeLanguageScreenTest, TheLanguagesShowUnderTheirOwnNamesInCollationOrder) {
    StartApp();
    OpenLanguagePage();
    const auto& list = Page()->changeLanguageScroller->DataList();
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list[Position(L::German)].languageName, "Deutsch");
    // Accented and non-Latin names take their places by letter, not by their bytes.
    EXPECT_LT(Position(L::Czech), Position(L::Danish)) << "Čeština among the C names";
    // The order goes by the languages' own names, not the English ones: English, Español,
    // Français. By English names French would come before Spanish.
    EXPECT_LT(Position(L::English), Position(L::Spanish));
    EXPECT_LT(Position(L::Spanish), Position(L::French));
    EXPECT_LT(Position(L::Turkish), Position(L::Greek)) << "Latin names before Greek";
    EXPECT_LT(Position(L::Greek), Position(L::Russian)) << "Greek before Cyrillic";
    EXPECT_LT(Position(L::Ukrainian), Position(L::Hindi)) << "Cyrillic before Devanagari";
    EXPECT_EQ(Marked(), std::vector{L::English}) << "the language in force is marked";
}

TEST_F(ChangeLanguageScreenTest, OnlyTheConfirmButtonStoresTheChoiceWhichSurvivesARestart) {
    StartApp();
    OpenLanguagePage();
    ASSERT_TRUE(app().Click(RowOf(L::German)->gameObject()));
    app().RunFrames(2);
    EXPECT_EQ(Marked(), std::vector{L::German}) << "a tap moves the mark";
    app().PressBack();
    app().RunFrames(3);
    // An empty code means that no choice has been stored yet; English is then in force.
    EXPECT_TRUE(DataManager::UserProfile()->GameLanguageIsoCode().empty()) << "leaving stores nothing";
    EXPECT_EQ(LocalizationManager::currentLanguageType, L::English);

    // A German table of its own, as a refresh would have left it in the data folder.
    std::filesystem::create_directories(DataFolder() / "Languages");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the page is opened again. The folder is made first because a file stream
    // doesn't create one.
    std::ofstream(DataFolder() / "Languages" / "German.json")
        << R"({"settings": "Einstellungen", "language_de": "Deutsch", "settings_language": "Sprache"})";
    // The back press returned to the settings page, so its row is clicked directly, without the
    // way through the top bar.
    ASSERT_TRUE(app().Click(Find(kSettings + "Body/Scroll/Content/Language")));
    app().RunFrames(3);
    EXPECT_EQ(Marked(), std::vector{L::English}) << "opened afresh on the stored language";
    ASSERT_TRUE(app().Click(RowOf(L::German)->gameObject()));
    app().RunFrames(2);
    Confirm();
    EXPECT_EQ(DataManager::UserProfile()->GameLanguageIsoCode(), "de");
    // The last report is the one that counts, as earlier settings updates may be queued before it.
    const std::vector<platform::Json> reports = QueuedRequests(E_WssEndPoint::settings_update);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()["language"], "de") << "reported";
    EXPECT_EQ(LocalizationManager::currentLanguageType, L::German);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Settings)) << "the page closes";
    EXPECT_EQ(SettingsTitle(), "Einstellungen") << "the visible texts follow the new table";

    // No settings page is open after the restart, so the text is asked of the localization
    // directly and not read from a title.
    RestartApp();
    EXPECT_EQ(LocalizationManager::currentLanguageType, L::German) << "kept after a restart";
    EXPECT_EQ(LocalizationManager::GetKeyValue("settings"), "Einstellungen");
}

TEST_F(ChangeLanguageScreenTest, AShippedTableTakesOverAtOnceAndStaysAfterARestart) {
    StartApp();
    OpenLanguagePage();
    // Unlike the German test, this one puts no table in the data folder, so the Dutch texts have
    // to come from the shipped assets.
    ASSERT_TRUE(app().Click(RowOf(L::Dutch)->gameObject()));
    app().RunFrames(2);
    Confirm();
    EXPECT_EQ(SettingsTitle(), "Instellingen");
    RestartApp();
    EXPECT_EQ(LocalizationManager::currentLanguageType, L::Dutch) << "kept after a restart";
    EXPECT_EQ(LocalizationManager::GetKeyValue("new_game"), "Nieuw spel");
}

TEST_F(ChangeLanguageScreenTest, ALanguageWithoutItsTableShowsTheEnglishTexts) {
    // The shipped assets without the Dutch table.
    const std::filesystem::path assets = LinkShippedAssets(Root() / "assets", {"Languages/Dutch.json"});
    // Has to be set before the app is created again, so that the new app starts on the folder
    // without the Dutch table. The fixture's destructor removes it.
    setenv("GRIDLARK_ASSETS_DIR", assets.c_str(), 1);
    RecreateApp();
    StartApp();
    OpenLanguagePage();
    // Starts after the page is open, so the single expected message belongs to the choice and not
    // to the start.
    LogCapture log;
    ASSERT_TRUE(app().Click(RowOf(L::Dutch)->gameObject()));
    app().RunFrames(2);
    Confirm();
    // The choice itself holds: Dutch is in force and stored as "nl", and only the texts fall back
    // to English.
    EXPECT_EQ(LocalizationManager::currentLanguageType, L::Dutch);
    EXPECT_EQ(DataManager::UserProfile()->GameLanguageIsoCode(), "nl");
    EXPECT_EQ(log.Count("[Localization Manager] No usable Dutch table; the English texts are shown"), 1u);
    EXPECT_EQ(SettingsTitle(), "Settings");
}

}  // namespace
}  // namespace gridlark::testing

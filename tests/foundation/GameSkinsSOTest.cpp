/*
 * Tests the skin colours from the file to the screen. LoadSkins fills skinsDataList, GetSkinColor
 * turns a group into a colour using the skin in the settings and the player's experiment variant,
 * and SkinModifier paints that colour on the image, text or camera beside it. The first fixture
 * checks the lookup against the raw list; the second derives from it and checks painting, fades
 * and skin switches. Both rely on the registry being started first, because the tests reach the
 * skins, settings and experiments through DataManager.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/ABTestSO.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using platform::Color;
using G = E_SkinGroup;
using V = AB_DarkModeChanges;

class GameSkinsSOTest : public testing::FoundationFixture {
  protected:
    // Started in the constructor, so the registry is up before the members of a derived fixture
    // are built and before a test body runs.
    GameSkinsSOTest() { StartRegistry(); }
    GameSkinsSO& skins() { return *DataManager::GameSkin(); }
    // Reads a colour by its field name straight from the loaded list, so the expected value does
    // not come from GetSkinColor, the method under test. SkinFields() and colors share one index,
    // and the skin's enum value is its place in skinsDataList.
    Color Field(E_SkinType p_skin, std::string_view p_field) {
        for (size_t i = 0; i < kSkinColorCount; ++i) {
            if (SkinFields()[i].name == p_field)
                return skins().skinsDataList[static_cast<size_t>(p_skin)].colors[i];
        }
        // A misspelt field name fails the test here, even if the default colour returned happens
        // to satisfy the caller's comparison.
        ADD_FAILURE() << "no field " << p_field;
        return {};
    }
    // Takes the letter that begins a variant's name: "H" stands for H_Blues_Gridlines_Contrast.
    void SetVariant(const char* p_group) { DataManager::ABTest()->ForceAB(89, p_group); }
};

TEST_F(GameSkinsSOTest, TheShippedSkinsHoldEveryColour) {
    // Capturing must begin before LoadSkins, which logs a "lacks" line when a skin has colours
    // missing.
    testing::LogCapture log;
    skins().LoadSkins(platform::Paths::AssetsFolder() / "skins.json");
    EXPECT_FALSE(log.Contains("lacks"));
    // Fatal on a mismatch, because the next line indexes the second skin.
    ASSERT_EQ(skins().skinsDataList.size(), 2u);
    EXPECT_EQ(skins().skinsDataList[1].skinType, E_SkinType::Dark);
    // The two skins differ where a reader sees them: page, text and board.
    for (std::string_view field : {"backgroundPrimary", "textPrimary", "boardBackground", "boardText"}) {
        EXPECT_NE(Field(E_SkinType::Bright, field), Field(E_SkinType::Dark, field)) << field;
    }
    // Several fields may share a group, as a normal colour and its experiment swap do, so the set
    // counts distinct groups and not fields.
    std::set<int32_t> groups;
    for (const SkinField& f : SkinFields()) groups.insert(static_cast<int32_t>(f.group));
    EXPECT_EQ(groups.size(), 57u);
}

TEST_F(GameSkinsSOTest, TheSkinInForceIsThePlayersSetting) {
    // The registry start has already loaded the skins and the bright one is in force, so the same
    // call after SwitchSkins must give another colour.
    EXPECT_EQ(skins().GetSkinColor(G::primary), *Color::FromHex("#4F6BED"));
    DataManager::Settings()->SwitchSkins();
    EXPECT_EQ(skins().GetSkinColor(G::primary), *Color::FromHex("#7C93F5"));
    EXPECT_EQ(skins().GetSkinColor(G::board_background), Field(E_SkinType::Dark, "boardBackground"));
    // A number that belongs to no group must give white, whether it is small like 7 or large like
    // 500.
    EXPECT_EQ(skins().GetSkinColor(static_cast<G>(7)), Color::White()) << "7 is no group";
    EXPECT_EQ(skins().GetSkinColor(static_cast<G>(500)), Color::White());
}

TEST_F(GameSkinsSOTest, TheExperimentSwapsSixBoardColoursInBothSkins) {
    struct Swap {
        G group;
        const char* normal;
        const char* swapped;
        std::set<V> variants;
    };
    // The three sets overlap, since a variant may combine changes: E_Blues_Gridlines swaps the
    // border and the three blues fields but leaves boardPrimary and boardText normal.
    const std::set<V> gridlines{V::C_Gridlines, V::E_Blues_Gridlines, V::G_Gridlines_Contrast,
                                V::H_Blues_Gridlines_Contrast};
    const std::set<V> contrast{V::D_Contrast, V::F_Blues_Contrast, V::G_Gridlines_Contrast,
                               V::H_Blues_Gridlines_Contrast};
    const std::set<V> blues{V::B_Blues, V::E_Blues_Gridlines, V::F_Blues_Contrast,
                            V::H_Blues_Gridlines_Contrast};
    const Swap swaps[] = {
        {G::board_border_secondary, "boardBorderSecondary", "boardBorderSecondaryBrighter", gridlines},
        {G::board_primary, "boardPrimary", "boardPrimaryContrast", contrast},
        {G::board_text, "boardText", "boardTextContrast", contrast},
        {G::board_text_correct, "boardTextCorrect", "boardTextCorrectBrighter", blues},
        {G::board_action_button, "boardActionButton", "boardActionButtonBrighter", blues},
        {G::board_action_number, "boardActionNumber", "boardActionNumberBrighter", blues},
    };
    for (E_SkinType skin : {E_SkinType::Bright, E_SkinType::Dark}) {
        // The sets name seven variants, B to H, so at least three of these ten numbers must show
        // the normal colours.
        for (int32_t v = 0; v <= 9; ++v) {
            for (const Swap& s : swaps) {
                const bool swapped = s.variants.contains(static_cast<V>(v));
                // This overload is given the skin and the variant, so the loop needs no change to
                // the settings or the experiment.
                EXPECT_EQ(skins().GetSkinColor(s.group, skin, static_cast<V>(v)),
                          Field(skin, swapped ? s.swapped : s.normal))
                    << s.normal << " variant " << v << " skin " << static_cast<int>(skin);
            }
        }
    }
    // The player's own variant is read at each lookup.
    SetVariant("H");
    EXPECT_EQ(skins().GetSkinColor(G::board_text), Field(E_SkinType::Bright, "boardTextContrast"));
    // Going back to A proves that the swapped colour was not kept from the lookup before.
    SetVariant("A");
    EXPECT_EQ(skins().GetSkinColor(G::board_text), Field(E_SkinType::Bright, "boardText"));
}

TEST_F(GameSkinsSOTest, AFileWithoutSomeColoursShowsThemWhite) {
    testing::LogCapture log;
    const auto file = Root() / "skins.json";
    // One skin with one colour: the log must count the other 62, and both a missing colour and a
    // missing skin must show as white.
    testing::WriteText(file, R"({"skins": [{"name": "Bright", "colors": {"primaryColor": "#102030"}}]})");
    skins().LoadSkins(file);
    EXPECT_TRUE(log.Contains("lacks 62 colours"));
    EXPECT_EQ(skins().GetSkinColor(G::primary), *Color::FromHex("#102030"));
    EXPECT_EQ(skins().GetSkinColor(G::error), Color::White());
    DataManager::Settings()->SwitchSkins();
    EXPECT_EQ(skins().GetSkinColor(G::primary), Color::White()) << "no dark skin in the file";
}

class SkinModifierTest : public GameSkinsSOTest {
  protected:
    // The camera test reads the page colour from this system's clearColor.
    platform::UiSystem ui{engine()};
    // Builds the object inactive, so the modifier first starts with its components and its group
    // in place. Activated earlier, it could start with another group than the one asked for.
    SkinModifier* Modified(G p_group, bool p_image, bool p_text, bool p_camera = false) {
        auto* object = platform::GameObject::Create("Element");
        object->SetActive(false);
        if (p_image) object->AddComponent<platform::Image>();
        if (p_text) object->AddComponent<platform::Text>();
        if (p_camera) object->AddComponent<platform::Camera>();
        auto* modifier = object->AddComponent<SkinModifier>();
        modifier->skinGroup = p_group;
        object->SetActive(true);
        engine().Frame();  // starts it
        return modifier;
    }
    // Only for a modifier built with p_image, as the image is not checked for null.
    Color ImageColor(SkinModifier* p_m) { return p_m->GetComponent<platform::Image>()->color(); }
    // Looked up at each call, so after SwitchSkins the expected colour is that of the new skin.
    Color Skin(G p_group) { return skins().GetSkinColor(p_group); }
};

TEST_F(SkinModifierTest, ASkinSwitchRecoloursAtOnceAndStopsAFade) {
    SkinModifier* cell = Modified(G::board_primary, true, false);
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary));
    cell->FadeColor(G::board_primary_highlight, 1);
    // 0.3 of the fade's 1 second: the colour must still be on its way to the target.
    RunSeconds(0.3);
    EXPECT_NE(ImageColor(cell), Skin(G::board_primary_highlight));
    DataManager::Settings()->SwitchSkins();
    // No frame has run since the switch, so the colour was set by the switch itself.
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary_highlight)) << "the fade's group is the bound one";
    // A fade still alive would have 0.7 seconds left, so a full second would let it write its
    // colour again.
    RunSeconds(1);
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary_highlight)) << "the fade does not come back";
}

// A new colour stops the fade before it, for each fade in turn.
TEST_F(SkinModifierTest, EachNewColourStopsTheFadeBeforeIt) {
    SkinModifier* cell = Modified(G::board_primary, true, false);
    // The second round starts a fade after an earlier one was stopped, so stopping must work more
    // than once on the same modifier.
    for (const G group : {G::board_primary_dark, G::board_primary_wrong}) {
        cell->FadeColor(G::board_primary_highlight, 1);
        RunSeconds(0.3);
        cell->ChangeColor(group);
        RunSeconds(1);
        EXPECT_EQ(ImageColor(cell), Skin(group));
    }
}

TEST_F(SkinModifierTest, AForcedColourGivesWayToTheBoundGroupAtTheNextSwitch) {
    SkinModifier* cell = Modified(G::board_primary, true, false);
    // ForceChangeColor paints without changing the bound group, while ChangeColor binds the group
    // it paints.
    cell->ForceChangeColor(G::board_primary_wrong);
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary_wrong));
    DataManager::Settings()->SwitchSkins();
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary));
    cell->ChangeColor(G::board_primary_dark);
    EXPECT_EQ(ImageColor(cell), Skin(G::board_primary_dark));
}

// Bound while its object waits inactive (a part of a screen shown later), it colours its image as the
// object shows: the first frame it is drawn in is not drawn white.
TEST_F(SkinModifierTest, OneBoundWhileInactiveColoursItsImageAsItShows) {
    auto* object = platform::GameObject::Create("Later");
    object->SetActive(false);
    auto* image = object->AddComponent<platform::Image>();
    object->AddComponent<SkinModifier>()->ChangeColor(G::board_primary_dark);
    object->SetActive(true);
    // Checked without running a frame, so the colour has to be set during activation.
    EXPECT_EQ(image->color(), Skin(G::board_primary_dark));
}

TEST_F(SkinModifierTest, ALabelAndACameraOnOneObjectFollowOneGroup) {
    SkinModifier* page = Modified(G::background_primary, false, true, true);
    EXPECT_EQ(page->GetComponent<platform::Text>()->color(), Skin(G::background_primary));
    EXPECT_EQ(ui.clearColor, Skin(G::background_primary));
    DataManager::Settings()->SwitchSkins();
    EXPECT_EQ(page->GetComponent<platform::Text>()->color(), Skin(G::background_primary));
    EXPECT_EQ(ui.clearColor, Skin(G::background_primary));
    page->FadeColor(G::underlay, 0.5);
    // Slightly longer than the fade of 0.5 seconds, so the label has reached its target.
    RunSeconds(0.6);
    EXPECT_EQ(page->GetComponent<platform::Text>()->color(), Skin(G::underlay));
    EXPECT_NE(ui.clearColor, Skin(G::underlay)) << "the camera is not faded";
}

}  // namespace
}  // namespace gridlark

/*
 * Changes the options and follows each change to the places it can reach: the getter, an event,
 * the queue of reports to the server and the saved file. Changes come from the switches, from the
 * forced score display and from the server's reply, and these differ in what they announce and
 * report. NewReports() gives only what was queued since its last call, so a test that wants a
 * clean start calls it once and drops the result. The registry has to be started first, as the
 * settings are reached through DataManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SudokuGameSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/SettingsSO.h"
#include "platform/device/Device.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using Json = platform::Json;

class SettingsSOTest : public testing::FoundationFixture {
  protected:
    SettingsSOTest() { StartRegistry(); }
    // The settings reports queued since the last call, as "report <option>=<value>".
    std::vector<std::string> NewReports() {
        std::vector<std::string> reports;
        const std::vector<Json> queued = testing::QueuedRequests(E_WssEndPoint::settings_update);
        // The queue is returned whole each time, so reading starts where the last call stopped:
        // after two reports are read, the next call starts at index 2.
        for (size_t i = _reportsSeen; i < queued.size(); ++i) {
            for (const auto& [key, value] : queued[i].items()) {
                // Leaves out the request's own keys, so that only pairs of option and value
                // remain.
                if (!key.starts_with("request"))
                    reports.push_back("report " + key + "=" + value.get<std::string>());
            }
        }
        // Moves on even if the caller drops the result, which is how a test skips reports it does
        // not care about.
        _reportsSeen = queued.size();
        return reports;
    }
    SettingsSO& settings() { return *DataManager::Settings(); }

    std::vector<std::string> trail;
    size_t _reportsSeen = 0;
};

TEST_F(SettingsSOTest, FirstStartHoldsTheDefaults) {
    const SettingsSO& s = settings();
    EXPECT_EQ(s.GameSkin(), E_SkinType::Bright);
    EXPECT_FALSE(s.LightningMode());
    EXPECT_FALSE(s.MagicNote());
    EXPECT_FALSE(s.PushNotifications());
    EXPECT_FALSE(s.DisplayScore());
    // The nine options that start switched on. They are checked as one, so a failure does not tell
    // which of them is off.
    EXPECT_TRUE(s.AllowSFX() && s.Vibrations() && s.UseTimer() && s.DisplayExperience() &&
                s.AllowMistakeLimit() && s.HideUsedNumbers() && s.HighlightAreas() &&
                s.HighlightIdenticalNumbers() && s.AutoRemoveNotes());
    EXPECT_TRUE(s.PushToken().empty());
}

// Each switch flips its field, announces it, reports it under its option and saves it.
TEST_F(SettingsSOTest, EverySwitchAnnouncesReportsAndSaves) {
    struct Case {
        // Pointers to members, so that one loop can run each switch and its getter on the same
        // settings object.
        void (SettingsSO::*flip)();
        bool (SettingsSO::*read)() const;
        // The key in the saved file, which differs from the name the option has in the report.
        const char* field;
        const char* option;  // empty: not reported
        // Null for a switch that announces nothing.
        platform::Event<bool>* event;
    };
    // Mind the pair at the end of the names: _displayExperience is reported as show_scores, while
    // _displayScore is not reported at all. A new switch needs its row here.
    const Case cases[] = {
        {&SettingsSO::SwitchSoundEffects, &SettingsSO::AllowSFX, "_allowSFX", "sound_fx", nullptr},
        {&SettingsSO::SwitchVibrations, &SettingsSO::Vibrations, "_vibrations", "vibrations", nullptr},
        {&SettingsSO::SwitchUseTimer, &SettingsSO::UseTimer, "_useTimer", "show_time",
         &SettingsSO::OnUseTimerChanged},
        {&SettingsSO::SwitchLightningMode, &SettingsSO::LightningMode, "_lightningMode", "lightning_mode",
         nullptr},
        {&SettingsSO::SwitchMagicNote, &SettingsSO::MagicNote, "_magicNote", "magic_note", nullptr},
        {&SettingsSO::SwitchDisplayExperience, &SettingsSO::DisplayExperience, "_displayExperience",
         "show_scores", &SettingsSO::OnDisplayExperienceChanged},
        {&SettingsSO::SwitchMistakeLimit, &SettingsSO::AllowMistakeLimit, "_allowMistakeLimit",
         "limit_mistakes", &SettingsSO::OnAllowMistakeLimitChanged},
        {&SettingsSO::SwitchHideNumbers, &SettingsSO::HideUsedNumbers, "_hideUsedNumbers", "hide_candidates",
         &SettingsSO::OnHideUsedNumbersChanged},
        {&SettingsSO::SwitchHighlightAreas, &SettingsSO::HighlightAreas, "_highlightAreas", "highlight_cells",
         nullptr},
        {&SettingsSO::SwitchHighlightIdenticalNumbers, &SettingsSO::HighlightIdenticalNumbers,
         "_highlightIdenticalNumbers", "highlight_numbers", nullptr},
        {&SettingsSO::SwitchAutoRemove, &SettingsSO::AutoRemoveNotes, "_autoRemoveNotes", "autoremove_notes",
         nullptr},
        {&SettingsSO::SwitchPushNotifications, &SettingsSO::PushNotifications, "_pushNotifications",
         "push_notifications", nullptr},
        {&SettingsSO::Switch_DisplayScore, &SettingsSO::DisplayScore, "_displayScore", "",
         &SettingsSO::OnDisplayScoreChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Two rounds flip the option there and back, so both values are checked and it ends as it
        // began, whatever its default.
        for (int round = 0; round < 2; ++round) {
            // With the old file gone, the values read below can only come from the save made by
            // this flip.
            std::filesystem::remove(StoreFolder() / "SettingsSO.zqgl.dev");
            trail.clear();
            // Lives for one round. If it outlasted the round, the second flip would be recorded
            // twice.
            platform::Subscription sub;
            if (c.event)
                sub =
                    c.event->Subscribe([&](bool p_on) { trail.push_back(p_on ? "event on" : "event off"); });
            const bool before = (settings().*c.read)();
            (settings().*c.flip)();
            const bool now = (settings().*c.read)();
            EXPECT_EQ(now, !before);
            std::vector<std::string> expected;
            if (c.event) expected.push_back(now ? "event on" : "event off");
            EXPECT_EQ(trail, expected);
            std::vector<std::string> reported;
            // An empty option name starts with the terminating zero and is therefore skipped,
            // which leaves the expected list empty.
            if (*c.option) reported.push_back(std::string("report ") + c.option + "=" + (now ? "1" : "0"));
            EXPECT_EQ(NewReports(), reported);
            // The fallback is the wrong value on purpose, so a missing key fails as well.
            EXPECT_EQ(StoreJson("SettingsSO").value(c.field, !now), now);
        }
    }
}

TEST_F(SettingsSOTest, SkinSwitchReportsDarkAsOneAndRaisesItsEvent) {
    int raised = 0;
    auto sub = SettingsSO::OnSkinChanged.Subscribe([&] { ++raised; });
    settings().SwitchSkins();
    EXPECT_EQ(settings().GameSkin(), E_SkinType::Dark);
    settings().SwitchSkins();
    EXPECT_EQ(settings().GameSkin(), E_SkinType::Bright);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(NewReports(), (std::vector<std::string>{"report dark_mode=1", "report dark_mode=0"}));
    // The skin is saved as a number, with Bright as 0.
    EXPECT_EQ(StoreJson("SettingsSO")["_gameSkin"], 0);
}

TEST_F(SettingsSOTest, SwitchingInputModesOffTurnsThemOffInTheRunningGame) {
    SudokuGameSO& game = *DataManager::GameData();
    // Count only the announcements that say off: !p_on adds 1 for false and 0 for true.
    int lightningOff = 0, magicOff = 0;
    auto lightning = SudokuGameSO::OnLightningModeSwitch.Subscribe([&](bool p_on) { lightningOff += !p_on; });
    auto magic = SudokuGameSO::OnShowMagicNotes.Subscribe([&](bool p_on) { magicOff += !p_on; });
    settings().SwitchLightningMode();  // on
    settings().SwitchMagicNote();      // on
    // Both modes are off at first, so the first pair of switches turned them on and no off may
    // have been announced yet.
    EXPECT_EQ(lightningOff + magicOff, 0);
    settings().SwitchLightningMode();
    settings().SwitchMagicNote();
    EXPECT_EQ(lightningOff, 1);
    EXPECT_EQ(magicOff, 1);
    // Besides the events, the running game's own state must be off too.
    EXPECT_FALSE(game.IsLightningModeActive() || game.IsMagicNoteActive());
}

TEST_F(SettingsSOTest, PushMessagesAreEnabledAfterTheSaveWhenSwitchedOn) {
    // Only an Android device has a push service to enable.
    testing::LogCapture log;
    // The platform is static, so it is put back to Desktop below for whatever runs next.
    platform::Device::SetPlatform(platform::PlatformKind::Android);
    settings().SwitchPushNotifications();
    // Switches the option off again. Both calls run on Android, yet a single log line is expected,
    // because only switching on enables the service.
    settings().SwitchPushNotifications();
    platform::Device::SetPlatform(platform::PlatformKind::Desktop);
    EXPECT_EQ(log.Count("[PUSH]"), 1u);
    EXPECT_FALSE(StoreJson("SettingsSO").value("_pushNotifications", true));
}

TEST_F(SettingsSOTest, ForwardingSwitchesReachTheirStores) {
    int streakEvents = 0;
    auto sub = SettingsSO::OnSudokuStreakCounterChanged.Subscribe([&] { ++streakEvents; });
    // The state is kept by the streak counter's own store and not among the settings, so it is
    // read there before and after.
    const bool before = DataManager::SudokuStreakCounter()->IsStreakCounterActive();
    settings().Switch_SudokuStreakCounter();
    EXPECT_NE(DataManager::SudokuStreakCounter()->IsStreakCounterActive(), before);
    EXPECT_EQ(streakEvents, 1);
    // The switch raises an event of the settings but sends no report.
    EXPECT_TRUE(NewReports().empty());
}

TEST_F(SettingsSOTest, ForcedScoreDisplayFollowsTheExperimentAndIsSaved) {
    std::vector<bool> events;
    auto sub = SettingsSO::OnDisplayScoreChanged.Subscribe([&](bool p_on) { events.push_back(p_on); });
    // B_Active turns the display on and C_ActivePlusBoosters turns it off. Each call raises the
    // event and saves.
    settings().Force_DisplayScore(AB_ScoreSystem::B_Active);
    EXPECT_TRUE(settings().DisplayScore());
    EXPECT_EQ(StoreJson("SettingsSO")["_displayScore"], true);
    settings().Force_DisplayScore(AB_ScoreSystem::C_ActivePlusBoosters);
    EXPECT_FALSE(settings().DisplayScore());
    EXPECT_EQ(StoreJson("SettingsSO")["_displayScore"], false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_TRUE(NewReports().empty()) << "the score display is never reported";
}

TEST_F(SettingsSOTest, ServerSettingsReplaceTheOptionsWithoutEventsOrReports) {
    int events = 0;
    auto s1 = SettingsSO::OnUseTimerChanged.Subscribe([&](bool) { ++events; });
    auto s2 = SettingsSO::OnSkinChanged.Subscribe([&] { ++events; });
    // The score display starts off. It is turned on so that the check below can tell that the
    // reply left it alone.
    settings().Switch_DisplayScore();
    events = 0;
    // Called only to move past whatever is queued so far; reports found later would come from the
    // server's reply.
    NewReports();
    // Leaves out vibrations and gives three options a value that looks like on but is not the
    // integer 1: the text "1", true and 2. All four must end up off.
    settings().UpdateSettingsFromServer(Json::parse(R"({"settings":{
        "dark_mode":1,"sound_fx":1,"show_time":0,"show_scores":"1","limit_mistakes":1,"hide_candidates":true,
        "highlight_cells":1,"highlight_numbers":1,"autoremove_notes":2,"lightning_mode":1,"magic_note":1,
        "push_notifications":1}})"));
    const SettingsSO& s = settings();
    EXPECT_EQ(s.GameSkin(), E_SkinType::Dark);
    EXPECT_TRUE(s.AllowSFX());
    EXPECT_FALSE(s.Vibrations()) << "a missing option turns off";
    EXPECT_FALSE(s.UseTimer());
    EXPECT_FALSE(s.DisplayExperience()) << "only the integer 1 turns on";
    EXPECT_FALSE(s.HideUsedNumbers());
    EXPECT_FALSE(s.AutoRemoveNotes());
    EXPECT_TRUE(s.AllowMistakeLimit() && s.HighlightAreas() && s.HighlightIdenticalNumbers() &&
                s.LightningMode() && s.MagicNote() && s.PushNotifications());
    EXPECT_TRUE(s.DisplayScore()) << "the score display is not the server's";
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(NewReports().empty());
    // The options taken from the server are saved as well, although nothing is announced.
    EXPECT_EQ(StoreJson("SettingsSO")["_vibrations"], false);
}

// Only whole numbers are taken for the skin; a stored value other than Dark reads as Bright.
TEST_F(SettingsSOTest, ServerSkinValuesAreCheckedAtTheBoundaryAndAtLookup) {
    testing::LogCapture log;
    struct Case {
        const char* value;
        // The number in the file after the reply, which may be one that stands for no skin.
        int stored;
        E_SkinType reads;
    };
    // The order of the rows matters: the last four values are refused, so the -3 stored by the
    // fourth row must still be there. 99999999999 is a whole number but beyond a 32-bit int, and
    // is refused like the text and the fraction.
    const Case cases[] = {
        {"1", 1, E_SkinType::Dark},        {"0", 0, E_SkinType::Bright},
        {"7", 7, E_SkinType::Bright},      {"-3", -3, E_SkinType::Bright},
        {"\"1\"", -3, E_SkinType::Bright}, {"1.5", -3, E_SkinType::Bright},
        {"null", -3, E_SkinType::Bright},  {"99999999999", -3, E_SkinType::Bright},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is pasted in as raw JSON, so the quoted row arrives as text and null as a real
        // null.
        settings().UpdateSettingsFromServer(
            Json::parse(std::string(R"({"settings":{"dark_mode":)") + c.value + "}}"));
        EXPECT_EQ(StoreJson("SettingsSO")["_gameSkin"], c.stored);
        EXPECT_EQ(settings().GameSkin(), c.reads);
    }
    EXPECT_TRUE(log.Contains("is not a whole number"));
    // A stored odd value switches to Dark, as from Bright.
    settings().SwitchSkins();
    EXPECT_EQ(settings().GameSkin(), E_SkinType::Dark);
}

TEST_F(SettingsSOTest, AReplyWithoutSettingsChangesNothing) {
    testing::LogCapture log;
    // The first reply has no settings key and the second has an array in its place. Both must be
    // refused and logged.
    settings().UpdateSettingsFromServer(Json::parse(R"({"response":"user_reload"})"));
    settings().UpdateSettingsFromServer(Json::parse(R"({"settings":[1,2]})"));
    // On by default. Had a reply been applied, the missing option would have turned it off.
    EXPECT_TRUE(settings().Vibrations());
    EXPECT_EQ(log.Count("no settings object"), 2u);
}

TEST_F(SettingsSOTest, PushTokenIsStoredSavedAndSent) {
    settings().UpdatePushToken("tok-1");
    EXPECT_EQ(settings().PushToken(), "tok-1");
    EXPECT_EQ(StoreJson("SettingsSO")["_pushToken"], "tok-1");
    // Reads the queue directly to see the whole request, which must be the only one of its kind.
    const std::vector<Json> sent = testing::QueuedRequests(E_WssEndPoint::settings_update);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["firebase_token"], "tok-1");
    // Deleting the data must also clear the token held in memory.
    settings().DeleteData();
    EXPECT_TRUE(settings().PushToken().empty());
}

TEST_F(SettingsSOTest, FileKeepsTheFieldOrder) {
    settings().SaveData();
    std::vector<std::string> keys;
    const Json file = StoreJson("SettingsSO");
    for (auto& [key, value] : file.items()) keys.push_back(key);
    // This order is not alphabetical, so it holds only while Json keeps keys in the order they
    // were added. A new or moved field has to be changed here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"_gameSkin", "_allowSFX", "_vibrations", "_useTimer",
                                              "_lightningMode", "_magicNote", "_displayExperience",
                                              "_allowMistakeLimit", "_hideUsedNumbers", "_highlightAreas",
                                              "_highlightIdenticalNumbers", "_autoRemoveNotes",
                                              "_pushNotifications", "_pushToken", "_displayScore"}));
}

}  // namespace
}  // namespace gridlark

// Every translated text fits the label the game shows it in. The shipped game opens each registered
// screen (and a board) in English; each label showing a localized text is recognised by its key (its
// LocalizeString, else the English text it shows), and then every language's text of that key, its
// placeholders filled with long values, is laid out in that label's rectangle and style (auto-sized
// where the game auto-sizes it). What does not fit is listed by language, key and label.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedAssetsDir.h"
#include "board/BoardMiniPopupPools.h"
#include "board/EncouragingMessageController.h"
#include "board/GameResultScreenController.h"
#include "board/PostGameMessageController.h"
#include "board/RoadmapMedalScreenController.h"
#include "board/WinStreakInfoScreenController.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeScreenController.h"
#include "foundation/AppSettings.h"
#include "foundation/BoardUi.h"
#include "foundation/E_GameLanguage.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizeString.h"
#include "foundation/RoadmapEventData.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "menus/AppUpdateDialogController.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUIGroupsManager.h"
#include "menus/SettingsScreenController.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/TextEngine.h"
#include "platform/storage/JsonFields.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "services/RecoverableAccountDialogController.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubJoinCreateScreen.h"
#include "support/DailyStreakPart.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/services/OtherPlayer.h"

namespace gridlark {
namespace {

using platform::Json;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

Json ReadTable(std::string_view p_language) {
    const auto file =
        std::filesystem::path(GRIDLARK_ASSETS_DIR) / "Languages" / (std::string(p_language) + ".json");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    if (body.starts_with(kBom)) body.erase(0, kBom.size());
    return platform::ParseJson(body).value_or(Json());
}

size_t CodePoints(std::string_view p_text) {
    return static_cast<size_t>(
        std::count_if(p_text.begin(), p_text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The longest of a language's texts of the keys.
std::string Longest(const Json& p_table, std::initializer_list<const char*> p_keys) {
    std::string longest;
    for (const char* key : p_keys) {
        const std::string text = p_table.value(key, std::string());
        if (CodePoints(text) > CodePoints(longest)) longest = text;
    }
    return longest;
}

// A long but real value of a placeholder in a language; what the English label showed when that is longer.
std::string LongValue(const std::string& p_name, const Json& p_table, const std::string& p_shown) {
    std::string value = "888";
    if (p_name == "style_open" || p_name == "style_close") return p_shown;
    // A month the English label abbreviates ("Sep 28") is the short form a date writes.
    if ((p_name == "month" || p_name == "month_name") && CodePoints(p_shown) <= 4)
        value =
            Longest(p_table, {"january_short_in_date", "february_short_in_date", "march_short_in_date",
                              "april_short_in_date", "may_short_in_date", "june_short_in_date",
                              "july_short_in_date", "august_short_in_date", "september_short_in_date",
                              "october_short_in_date", "november_short_in_date", "december_short_in_date"});
    else if (p_name == "month" || p_name == "month_name")
        value = Longest(p_table, {"january", "february", "march", "april", "may", "june", "july", "august",
                                  "september", "october", "november", "december"});
    if (p_name == "difficulty") value = Longest(p_table, {"easy", "medium", "hard", "expert", "simple"});
    if (p_name == "medal") value = Longest(p_table, {"bronze_medal", "silver_medal", "gold_medal"});
    if (p_name == "event_name") {
        // In capitals where the English label writes the name so.
        const bool capitals =
            std::none_of(p_shown.begin(), p_shown.end(), [](unsigned char c) { return std::islower(c); });
        for (const auto& [key, text] : p_table.items()) {
            if (key.starts_with("event_") && key.ends_with("_upper") == capitals &&
                CodePoints(text.get<std::string>()) > CodePoints(value))
                value = text.get<std::string>();
        }
    }
    if (p_name == "username") value = "Puzzlemaster99";
    if (p_name == "provider_name") value = "Google";
    if (p_name == "time") value = "88:88";
    if (p_name == "timer_value")
        value = "23" + p_table.value("hours_short", std::string()) + " 59" +
                p_table.value("minutes_short", std::string());
    if (p_name == "year") value = "2027";
    if (p_name == "day" || p_name == "day_number" || p_name == "days" || p_name == "num") value = "28";
    if (p_name == "games_amount") value = "8888";
    static const std::regex kTag("<[^>]*>");
    return CodePoints(std::regex_replace(p_shown, kTag, "")) > CodePoints(value) ? p_shown : value;
}

// An English text as a pattern: its placeholders match any text and are captured by name.
struct Template {
    std::string key;
    std::regex pattern;
    std::vector<std::string> names;
    std::string literal;  // the longest fixed part, to rule out most texts cheaply
};

std::vector<Template> Templates(const Json& p_english) {
    static const std::regex kPlaceholder(R"(\{([a-z_0-9]+)\})");
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    std::vector<Template> templates;
    for (const auto& [key, value] : p_english.items()) {
        const std::string text = value.get<std::string>();
        Template entry{key, {}, {}, {}};
        std::string pattern;
        size_t at = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
             it != std::sregex_iterator(); ++it) {
            const std::string fixed = text.substr(at, static_cast<size_t>(it->position()) - at);
            if (fixed.size() > entry.literal.size()) entry.literal = fixed;
            const std::string name = (*it)[1];
            const bool style = name == "style_open" || name == "style_close";
            pattern +=
                std::regex_replace(fixed, kSpecial, R"(\$&)") + (style ? "((?:<[^>]*>)*)" : R"(([\s\S]*?))");
            entry.names.push_back(name);
            at = static_cast<size_t>(it->position() + it->length());
        }
        const std::string tail = text.substr(at);
        if (tail.size() > entry.literal.size()) entry.literal = tail;
        pattern += std::regex_replace(tail, kSpecial, R"(\$&)");
        // A text made only of placeholders and spaces or signs would match about any label.
        if (!entry.names.empty() && std::none_of(entry.literal.begin(), entry.literal.end(),
                                                 [](unsigned char c) { return std::isalpha(c); }))
            continue;
        entry.pattern = std::regex(pattern);
        templates.push_back(std::move(entry));
    }
    return templates;
}

std::string PathOf(const platform::GameObject* p_object) {
    std::string path = p_object->name();
    for (const platform::GameObject* up = p_object->parent(); up; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

// A label showing a key, as the game laid it out.
struct Sample {
    std::string key;
    std::string path;
    platform::TextStyle style;
    platform::Vector2 box;
    std::map<std::string, std::string> shown;  // the placeholders' values in the English label
    std::string prefix, suffix;                // numbers the game writes around the key's text
    bool freeWidth = false;                    // the game sizes the label (or its frame) to its text
    bool freeHeight = false;
};

// Whether the game sizes the label to its text along each axis: a size fitter resizes it or its frame,
// or a layout group gives it its preferred size.
std::pair<bool, bool> SizedToText(const platform::Text& p_label) {
    bool width = false, height = false;
    for (const platform::GameObject* up = p_label.gameObject(); up; up = up->parent()) {
        for (const auto* fitter : up->GetComponents<platform::TextContainerSizeFitter>()) {
            if (fitter->_textLabel != &p_label) continue;
            width = width || fitter->_fitHorizontally;
            height = height || fitter->_fitVertically;
        }
    }
    if (const platform::GameObject* parent = p_label.gameObject()->parent()) {
        if (const auto* group = parent->GetComponent<platform::HorizontalOrVerticalLayoutGroup>()) {
            width = width || group->childControlWidth();
            height = height || group->childControlHeight();
        }
    }
    return {width, height};
}

class LanguageFitTest : public testing::OnlineGameFixture {
  protected:
    void Collect() {
        for (const auto& root : app().engine().scenes().roots()) Collect(*root);
    }
    void Collect(const platform::GameObject& p_root) {
        for (platform::Text* label : p_root.GetComponentsInChildren<platform::Text>()) Collect(*label);
    }
    void Collect(const platform::Text& p_label) {
        const std::string& text = p_label.text();
        const platform::Vector2 box = p_label.rectTransform().rect().size();
        if (text.empty() || box.x <= 0 || box.y <= 0) return;
        platform::TextStyle style = p_label.style();
        const auto* localized = p_label.gameObject()->GetComponent<LocalizeString>();
        if (localized && localized->useAutoSize) style.autoSize = true;
        const std::string path = PathOf(p_label.gameObject());
        const auto [freeWidth, freeHeight] = SizedToText(p_label);
        if (localized && _english.contains(localized->localizationKey) && localized->replacerList.empty()) {
            Add({localized->localizationKey, path, style, box, {}, {}, {}, freeWidth, freeHeight});
            return;
        }
        // A label that shows its key's text as it is: that key, not another key with the same English.
        const auto* keyed = p_label.gameObject()->GetComponent<LocalizedLabel>();
        if (keyed && keyed->label == &p_label && _english.value(keyed->key, std::string()) == text) {
            Add({keyed->key, path, style, box, {}, {}, {}, freeWidth, freeHeight});
            return;
        }
        bool matched = false;
        for (const Template& entry : _templates) {
            if (!entry.literal.empty() && text.find(entry.literal) == std::string::npos) continue;
            std::smatch match;
            if (!std::regex_match(text, match, entry.pattern)) continue;
            Sample sample{entry.key, path, style, box, {}, {}, {}, freeWidth, freeHeight};
            for (size_t i = 0; i < entry.names.size(); ++i) sample.shown[entry.names[i]] = match[i + 1];
            Add(std::move(sample));
            matched = true;
        }
        if (!matched) CollectWithNumbers(text, {{}, path, style, box, {}, {}, {}, freeWidth, freeHeight});
    }
    // A label the game writes as a key's text with numbers around it ("December 2026").
    void CollectWithNumbers(const std::string& p_text, const Sample& p_label) {
        static const std::regex kNumbers(R"([0-9 .,:/+\-]*)");
        for (const auto& [key, value] : _english.items()) {
            const std::string english = value.get<std::string>();
            const size_t at = english.size() < 2 ? std::string::npos : p_text.find(english);
            if (at == std::string::npos || english.find('{') != std::string::npos) continue;
            Sample sample = p_label;
            sample.key = key;
            sample.prefix = p_text.substr(0, at);
            sample.suffix = p_text.substr(at + english.size());
            if (sample.prefix.size() + sample.suffix.size() == 0 ||
                !std::regex_match(sample.prefix, kNumbers) || !std::regex_match(sample.suffix, kNumbers))
                continue;
            Add(std::move(sample));
        }
    }
    void Add(Sample p_sample) {
        // The result screen's message is drawn from ten, one a game: the label stands for all ten.
        if (p_sample.key.starts_with("motivational_message_")) {
            for (int i = 1; i <= 10; ++i) {
                Sample drawn = p_sample;
                drawn.key = fmt::format("motivational_message_{}", i);
                AddOnce(std::move(drawn));
            }
            return;
        }
        AddOnce(std::move(p_sample));
    }
    void AddOnce(Sample p_sample) {
        const std::string id = p_sample.key + "@" + p_sample.path;
        if (_seen.insert(id).second) _samples.push_back(std::move(p_sample));
    }
    // The text of a key in a language with its placeholders filled.
    static std::string Filled(const Json& p_table, const std::string& p_key, const Sample& p_sample) {
        std::string text = p_table.value(p_key, std::string());
        static const std::regex kPlaceholder(R"(\{([a-z_0-9]+)\})");
        std::string filled;
        size_t at = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
             it != std::sregex_iterator(); ++it) {
            filled += text.substr(at, static_cast<size_t>(it->position()) - at);
            const std::string name = (*it)[1];
            const auto shown = p_sample.shown.find(name);
            filled += LongValue(name, p_table, shown == p_sample.shown.end() ? std::string() : shown->second);
            at = static_cast<size_t>(it->position() + it->length());
        }
        return p_sample.prefix + filled + text.substr(at) + p_sample.suffix;
    }
    // The laid-out height of a text in the label.
    static float Height(const std::string& p_text, const Sample& p_sample) {
        return platform::TextEngine::Shared().Layout(p_text, p_sample.style, p_sample.box, 0)->size.y;
    }
    // "(width x height in box width x box height)" of a text laid out in the label.
    static std::string Sizes(const std::string& p_text, const Sample& p_sample) {
        const platform::Vector2 size =
            platform::TextEngine::Shared().Layout(p_text, p_sample.style, p_sample.box, 0)->size;
        return fmt::format(" ({:.0f}x{:.0f} in {:.0f}x{:.0f})", size.x, size.y, p_sample.box.x,
                           p_sample.box.y);
    }
    // Fits: no wider than the label, and no taller than the label or than English already is (a title
    // line a few units taller than its tight box is not cut, the renderer does not clip it).
    static bool Fits(const std::string& p_text, const Sample& p_sample, float p_englishHeight) {
        // A line is broken where it fits, with half a unit to spare; the rest is rounding.
        const float kTolerance = 1.0f;
        const platform::TextStyle& s = p_sample.style;
        const platform::Vector2 size =
            platform::TextEngine::Shared().Layout(p_text, s, p_sample.box, 0)->size;
        const float width = p_sample.box.x - s.marginLeft - s.marginRight;
        const float height = std::max(p_sample.box.y - s.marginTop - s.marginBottom, p_englishHeight);
        return (p_sample.freeWidth || size.x <= width + kTolerance) &&
               (p_sample.freeHeight || size.y <= height + 1);
    }

    void Visit(E_ScreenName p_screen) {
        ScreensManager::Instance->ShowScreen(p_screen);
        app().Advance(1.5);
        Collect();
        if (ScreenBase* screen = ScreensManager::Instance->GetScreen(p_screen)) CollectScrolled(*screen);
        ScreensManager::Instance->CloseAllScreens();
        app().Advance(1);
    }
    // A list lays out only the rows in view: it is scrolled from its start to its end, its rows collected.
    void CollectScrolled(ScreenBase& p_screen) {
        for (platform::RecyclingList* list :
             p_screen.gameObject()->GetComponentsInChildren<platform::RecyclingList>()) {
            if (list->ScrollSize() <= 0) continue;
            for (const float at : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                list->SetNormalizedScrollPosition(at);
                app().Advance(0.1);
                Collect(*p_screen.gameObject());
            }
        }
    }
    // A screen opened, put in a state by p_state, and collected.
    template <class T>
    void VisitIn(E_ScreenName p_name, const std::function<void(T&)>& p_state) {
        ScreensManager& screens = *ScreensManager::Instance;
        screens.ShowScreen(p_name);
        app().Advance(1);
        auto* screen = screens.GetScreen<T>(p_name);
        ASSERT_NE(screen, nullptr) << ScreenNameText(p_name);
        p_state(*screen);
        app().Advance(1.5);
        Collect();
        screens.CloseAllScreens();
        app().Advance(1);
    }
    template <class T>
    std::vector<T*> Components() {
        std::vector<T*> found;
        for (const auto& root : app().engine().scenes().roots())
            for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
        return found;
    }
    // The start's own dialogs: a forced update stops the start, and the optional update and the offer of
    // an earlier account are shown over it.
    void CollectStartDialogs() {
        DataManager::UserData()->appUpdateType = E_AppUpdateType::ForcedUpdateRequired;
        DataManager::UserData()->SaveData();
        app().engine().scenes().LoadScene("Scene_Init");
        const auto dialog = [this]() -> AppUpdateDialogController* {
            const auto found = Components<AppUpdateDialogController>();
            return found.empty() ? nullptr : found.front();
        };
        ASSERT_TRUE(RunUntil([&] { return dialog() && dialog()->IsScreenOpen(); }, 10));
        app().Advance(1);
        Collect();
        dialog()->ShowScreen(false);
        DataManager::UserData()->appUpdateType = E_AppUpdateType::UpdateRequired;
        dialog()->ShowScreen(true);
        app().Advance(1);
        Collect();
        dialog()->ShowScreen(false);
        DataManager::UserData()->UpdateServerAuthData(
            Json{{"user_id", 7},
                 {"access_token", "token"},
                 {"recoverable_account",
                  {{"user_id", 5}, {"username", "Puzzlemaster99"}, {"games_played", 8888}}}});
        for (RecoverableAccountDialogController* offer : Components<RecoverableAccountDialogController>()) {
            offer->ShowScreen(true);
            app().Advance(1);
            Collect();
            offer->ButtonNo();  // its confirmation
            app().Advance(1);
            Collect();
        }
    }
    // Every language's text of every key a label showed, laid out in that label.
    void ExpectEveryLanguageFits(size_t p_keysAtLeast) {
        std::set<std::string> keys;
        for (const Sample& sample : _samples) keys.insert(sample.key);
        std::cout << _samples.size() << " labels show " << keys.size() << " of the " << _english.size()
                  << " keys\n";
        ASSERT_GE(keys.size(), p_keysAtLeast) << "the screens showed their texts";
        std::string unseen;
        for (const auto& [key, value] : _english.items()) {
            if (!keys.contains(key) && !key.starts_with("country_")) unseen += " " + key;
        }
        std::cout << "Keys no opened screen shows:" << unseen << "\n";

        std::string englishCut;
        for (const Sample& sample : _samples) {
            if (!Fits(Filled(_english, sample.key, sample), sample, 0))
                englishCut += "\n  " + sample.key + " in " + sample.path + ": \"" +
                              Filled(_english, sample.key, sample) + "\"" +
                              Sizes(Filled(_english, sample.key, sample), sample);
        }
        // The English layout is the design's own; what it overflows is told, the translations are held to it.
        std::cout << "English texts taller or wider than their labels:" << englishCut << "\n";
        for (std::string_view language : kGameLanguageNames) {
            const Json table = ReadTable(language);
            if (!table.is_object() || language == "English") continue;
            std::string cut;
            for (const Sample& sample : _samples) {
                if (!table.contains(sample.key)) continue;
                const std::string text = Filled(table, sample.key, sample);
                if (!Fits(text, sample, Height(Filled(_english, sample.key, sample), sample)))
                    cut += "\n  " + sample.key + " in " + sample.path + ": \"" + text + "\"" +
                           Sizes(text, sample);
            }
            EXPECT_TRUE(cut.empty()) << language << " texts that do not fit:" << cut;
        }
    }

    ~LanguageFitTest() override { AppSettings::Reload(); }

    const Json _english = ReadTable("English");
    const std::vector<Template> _templates = Templates(_english);
    std::vector<Sample> _samples;
    std::set<std::string> _seen;
};

TEST_F(LanguageFitTest, EveryLanguagesTextsFitTheLabelsOfEveryScreen) {
    StartApp();
    app().Advance(1);
    Collect();
    // The dashboard's continue button with a daily, an event level and a plain game left unfinished, its
    // clock shown and not.
    MainUICenterGroupManager& center = *MainUIGroupsManager::Instance->_centerGroupManager;
    for (const bool timer : {false, true}) {
        if (DataManager::Settings()->UseTimer() != timer) DataManager::Settings()->SwitchUseTimer();
        for (const E_SudokuType type :
             {E_SudokuType::daily_challenges, E_SudokuType::roadmap_event, E_SudokuType::normal}) {
            SavedGameState game;
            game.sudokuType = type;
            game.sudokuDifficulty = E_SudokuDifficulty::expert;
            game.gameTime = 5999;
            game.SetChallengeDate(platform::DateTime(2026, 9, 28));
            DataManager::SudokuSavedData()->SaveGameData(game);
            center.UpdateButtonsState();
            app().Advance(0.1);
            Collect();
        }
    }
    DataManager::SudokuSavedData()->SaveGameData(SavedGameState());
    center.UpdateButtonsState();
    StartNewGame();
    app().Advance(1);
    Collect();
    // The board's cheers, each of the five words once.
    for (EncouragingMessageController* cheer : Components<EncouragingMessageController>()) {
        for (int i = 0; i < 5; ++i) {
            cheer->TriggerMessage();
            app().Advance(0.3);
            Collect(*cheer->gameObject());
        }
    }
    // A combo's pill over the board.
    for (BoardMiniPopupComboPool* combos : Components<BoardMiniPopupComboPool>()) {
        combos->ShowComboPopup({4, 4}, 8);
        app().Advance(0.3);
        Collect();
    }
    SolveByTaps();
    // The message under the solved board, drawn from six: enough draws to meet each.
    for (PostGameMessageController* message : Components<PostGameMessageController>()) {
        for (int i = 0; i < 60; ++i) {
            message->ShowMessage();
            app().Advance(0.05);
            Collect(*message->gameObject());
        }
    }
    // Its result screen as it builds up.
    for (int step = 0; step < 80; ++step) {
        app().Advance(0.25);
        Collect();
        auto* result =
            ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
        if (result && ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult) &&
            testing::ContinuePastDailyStreak(result) && result->HasFinishedAnimFlow())
            break;
    }
    app().Advance(1.2);
    Collect();
    ScreensManager& screens = *ScreensManager::Instance;
    for (const auto& [name, entry] : ScreenCatalog::Entries()) {
        if (name != E_ScreenName::Game) Visit(name);  // the game's screen is opened above, with a board
    }
    // The introductions' cards, one step at a time.
    for (const E_TutorialStep step :
         {E_TutorialStep::dailyChallenge, E_TutorialStep::dailyReward, E_TutorialStep::RemoveAds,
          E_TutorialStep::clubsIntro, E_TutorialStep::bombIntro}) {
        DataManager::Tutorial()->tutorialStepToShow = step;
        screens.ShowScreen(E_ScreenName::Tutorial);
        app().Advance(1);
        Collect();
        screens.CloseAllScreens();
        app().Advance(1);
    }
    // The win-streak introduction's other two faces.
    for (const E_WinStreakInfoScreenType type :
         {E_WinStreakInfoScreenType::StartAgain, E_WinStreakInfoScreenType::Closed}) {
        VisitIn<WinStreakInfoScreenController>(E_ScreenName::WinStreakInfo,
                                               [type](auto& p_info) { p_info.SetScreenType(type); });
    }
    // Every month of the calendar.
    VisitIn<DailyChallengeScreenController>(E_ScreenName::DailyChallenge, [this](auto& p_calendar) {
        for (int month = 1; month <= 12; ++month) {
            p_calendar.InitScreenData(platform::DateTime(2026, month, 15), false, false);
            app().Advance(0.2);
            Collect(*p_calendar.gameObject());
        }
    });
    // The roadmap's three medals.
    for (const E_RoadmapLevelType medal : {E_RoadmapLevelType::bronze_medal, E_RoadmapLevelType::silver_medal,
                                           E_RoadmapLevelType::gold_medal}) {
        VisitIn<RoadmapMedalScreenController>(E_ScreenName::RoadmapMedal, [medal](auto& p_screen) {
            RoadmapEventData event;
            event.currentEvent = E_RoadmapEvent::winter;
            p_screen.SetScreenData(event, medal);
        });
    }
    // The club page's tab for founding a club.
    VisitIn<ClubJoinCreateScreen>(E_ScreenName::ClubJoinCreate,
                                  [](auto& p_clubs) { p_clubs.ChangeTab(ClubJoinCreateScreen::FoundTab); });
    CollectStartDialogs();
    ExpectEveryLanguageFits(200);
}

// A new player's first start: the terms to accept, the empty streak, then the account dialogs of a
// Google-linked player (unlinking, and the account played on another device).
TEST_F(LanguageFitTest, EveryLanguagesTextsFitTheFirstStartAndTheAccountDialogs) {
    StartServer();
    AppSettings::SetShowsConsentDialog(true);
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Loading"; }, 2));
    app().Advance(1);
    Collect();
    platform::GameObject* accept = Find("LoadingSceneManager/ConsentDialog/Content/Card/AcceptAndPlay");
    ASSERT_TRUE(accept && app().Click(accept));
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    Visit(E_ScreenName::DailyStreakCounter);

    DataManager::UserData()->SaveGoogleAuthData("g-1", "token", "kim@example.com", "code");
    ScreensManager& screens = *ScreensManager::Instance;
    screens.ShowScreen(E_ScreenName::Settings);
    auto* settings = screens.GetScreen<SettingsScreenController>(E_ScreenName::Settings);
    ASSERT_NE(settings, nullptr);
    settings->ButtonRevokeGoogle();
    ASSERT_TRUE(NetworkUntil([&] { return settings->_revokePopup->IsScreenOpen(); }));
    app().Advance(1);
    Collect();
    settings->ButtonDeclineRevoke();
    screens.CloseAllScreens();
    app().Advance(1);
    auto* elsewhere = Find("MasterCanvas/SafeArea/LoggedSomewhereElseDialog")->GetComponent<ScreenBase>();
    elsewhere->ShowScreen(true);
    app().Advance(1);
    Collect();
    elsewhere->ShowScreen(false);
    ExpectEveryLanguageFits(20);
}

// The club screens as the local server fills them: the list with an open and a by-request club and a
// request under way, then the player's own club with a join request, members, chat, help and departures.
TEST_F(LanguageFitTest, EveryLanguagesClubTextsFitTheClubScreensAsTheServerFillsThem) {
    StartServer();
    StartOnlineAllAnswered();
    InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    Collect();
    ClubDataSO& club = *DataManager::ClubData();
    const auto answered = [this] { return NetworkUntil([] { return AllProcessed(); }); };
    testing::OtherPlayer bo(*server, "device-bo", "Puzzlemaster99");
    testing::OtherPlayer cy(*server, "device-cy", "Crosswordqueen");
    const int64_t closed = bo.Found("Closed", "by_request");
    cy.Found("Open", "anyone");
    club.GetClubsList();
    ASSERT_TRUE(NetworkUntil([&] { return !club.ClubsList().empty(); }));
    Visit(E_ScreenName::ClubJoinCreate);
    club.RequestClubProfile(static_cast<int32_t>(closed));
    ASSERT_TRUE(NetworkUntil([&] { return !club.ClubProfileRequestedData().name.empty(); }));
    club.JoinClub(static_cast<int32_t>(closed));
    ASSERT_TRUE(answered());
    club.GetClubsList();
    ASSERT_TRUE(answered());
    Visit(E_ScreenName::ClubJoinCreate);
    club.CancelRequest();
    ASSERT_TRUE(answered());

    club.SetClubCreateData("Ours", "A club for quick solvers", 3, 4, 0, E_ClubJoinType::by_request, 7);
    club.CreateClub();
    ASSERT_TRUE(NetworkUntil([&] { return club.SelfClubId() > 0; }));
    const std::string ours = std::to_string(club.SelfClubId());
    testing::OtherPlayer dee(*server, "device-dee", "Puzzlemaster99");
    testing::OtherPlayer eve(*server, "device-eve", "Crosswordqueen");
    dee.Call("club_join", {{"club_id", ours}});
    eve.Call("club_join", {{"club_id", ours}});
    const auto chats = [&] {
        bool obtained = false;
        platform::Subscription subscription = club.OnClubChatsObtained.Subscribe([&] { obtained = true; });
        club.RequestClubChats();
        return NetworkUntil([&] { return obtained; });
    };
    ASSERT_TRUE(chats());
    Visit(E_ScreenName::ClubOverviewChat);
    club.AcceptJoinRequest(static_cast<int32_t>(dee.userId));
    club.AcceptJoinRequest(static_cast<int32_t>(eve.userId));
    ASSERT_TRUE(answered());
    dee.Call("club_chat", {{"text", "Who is up for a daily challenge race?"}});
    dee.Call("club_help_request");
    club.RequestHelp();
    ASSERT_TRUE(answered());
    ASSERT_TRUE(chats());
    Visit(E_ScreenName::ClubOverviewChat);
    Visit(E_ScreenName::ClubOverviewMyClub);
    eve.Call("club_leave");
    club.KickPlayerFromClub(static_cast<int32_t>(dee.userId));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(chats());
    Visit(E_ScreenName::ClubOverviewChat);
    ExpectEveryLanguageFits(30);
}

}  // namespace
}  // namespace gridlark

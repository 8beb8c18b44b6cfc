/*
 * Builds the widgets of a player's profile and fills them with data: a header card, a confirm
 * dialog, two tabs, pages of statistics and a shelf of awards. The Build functions create the
 * object trees and keep pointers into it, leaving most texts empty until a draw or update method
 * runs. In the awards part, the arrows and the first showing change the selected kind or year and
 * then go through Redraw, which stops a running celebration and lays out the slots again. The slot
 * vectors there run in parallel, so one index names the same slot in each of them, and its cached
 * date is what a tap or the celebration looks up.
 */
#include "menus/ProfileParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/ProfileStatisticsListSO.h"
#include "social/ClubUi.h"

namespace gridlark {

using namespace platform;
using G = E_SkinGroup;

namespace {

// Indexed by month minus one, so January is entry 0. The entries are localization keys, not texts
// to show.
constexpr std::array<const char*, 12> kMonthKeys = {"january",   "february", "march",    "april",
                                                    "may",       "june",     "july",     "august",
                                                    "september", "october",  "november", "december"};
// Indexed by the numeric value of a medal's eventName, so the order must match that enum; a name
// inserted in the middle would shift the labels after it. Each entry gets the prefix "event_" to
// form its localization key.
constexpr std::array<const char*, 27> kEventNames = {
    "none",    "new_year",     "winter",     "snowflake",    "valentine",   "ramadan",  "st_patricks",
    "easter",  "spring",       "earth_day",  "mothers_day",  "flowers",     "summer",   "fathers_day",
    "blossom", "summer_vibes", "wanderlust", "sunset",       "beach_party", "autumn",   "oktoberfest",
    "harvest", "halloween",    "pumpkin",    "thanksgiving", "hanukkah",    "christmas"};
// One slot for each name in kEventNames except "none". UpdateTrophiesContent fills up to twelve
// slots without a bounds check, so this must not drop below 12.
constexpr size_t kAwardSlots = 26;
constexpr float kRowHeight = 92;  // a statistics row  // every event of a year; twelve months fit in them too

std::string Key(const std::string& p_key) { return LocalizationManager::GetKeyValue(p_key); }

// A player-written text: never read as markup.
Text* PlainLabel(GameObject* p_parent, const std::string& p_name, float p_size, G p_group, bool p_bold) {
    Text* text = boardui::SkinText(p_parent, p_name, "", p_size, p_group, p_bold);
    text->SetRichText(false);
    return text;
}

// The text key is empty and the text size 0 because the icon is the whole face. The caller still
// has to place the button and add its listener.
Button* ArrowButton(GameObject* p_parent, const std::string& p_name, const char* p_glyph) {
    Button* button =
        boardui::SkinButton(p_parent, p_name, "", G::dialog_background_primary, G::text_primary, 45, 0);
    boardui::Icon(button->gameObject(), "Icon", p_glyph, 70, G::primary);
    return button;
}

// p_top keeps the top strip of the parent free for the controls above the list. The statistics
// pass 140 for a control bar 120 high, which leaves a gap of 20.
ScrollRect* ScrollArea(GameObject* p_parent, const std::string& p_name, float p_top) {
    return clubui::VerticalList(p_parent, p_name, 0, p_top);
}

// The country's name in the current language; its code while the language has no name for it.
std::string CountryText(const std::string& p_code) {
    std::string key = "country_";
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char c : p_code) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name = LocalizationManager::GetKeyValue(key);
    // A lookup that finds nothing is recognised by its result, the key in braces. For "de" the key
    // is "country_de", and a result of "{country_de}" leads to the fallback "DE".
    if (name != "{" + key + "}") return name;
    std::string upper;
    for (char c : p_code) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The difficulty's own name serves as the localization key, so a new difficulty needs a text under
// that name.
std::string DifficultyTitle(int32_t p_difficulty) {
    return Key(std::string(DifficultyName(static_cast<E_SudokuDifficulty>(p_difficulty))));
}

}  // namespace

// ---- header ----

ProfileHeader ProfileHeader::Build(GameObject* p_parent) {
    // The struct keeps plain pointers to objects created under p_parent, so it must not be used
    // after that tree is destroyed. Draw has to run before the header shows a player.
    ProfileHeader header;
    Image* card = boardui::SkinImage(p_parent, "ProfileHeader", G::dialog_background_primary, 40);
    header.root = card->gameObject();
    ui::SetRect(header.root, {0, 1}, {1, 1}, {40, -kHeight}, {-40, -20});
    // The player's own colour, not the skin's.
    header.avatarBackground = ui::CreateImage(header.root, "AvatarBackground", Color::White());
    header.avatarBackground->SetCircle();
    header.avatarBackground->SetRaycastTarget(false);
    // The labels to the right start at 300, which keeps them clear of this 230 wide circle.
    ui::Place(header.avatarBackground->gameObject(), {0, 0.5f}, {40, 0}, {230, 230});
    header.avatar = ui::CreateImage(header.avatarBackground->gameObject(), "Avatar", Color::White());
    header.avatar->rectTransform().Stretch();
    header.usernameLabel = PlainLabel(header.root, "Username", 58, G::text_primary, true);
    ui::SetRect(header.usernameLabel->gameObject(), {0, 1}, {1, 1}, {300, -110}, {-40, -30});
    header.usernameLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    header.usernameLabel->SetAutoSize(true, 32, 58);
    header.countryLabel = boardui::SkinText(header.root, "Country", "", 38, G::text_secondary);
    ui::SetRect(header.countryLabel->gameObject(), {0, 1}, {1, 1}, {300, -170}, {-40, -115});
    header.countryLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    header.experienceLabel = boardui::SkinText(header.root, "Experience", "", 38, G::text_secondary);
    ui::SetRect(header.experienceLabel->gameObject(), {0, 1}, {1, 1}, {300, -225}, {-40, -170});
    header.experienceLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    header.clubButton =
        boardui::SkinButton(header.root, "ClubInfo", "", G::background_secondary, G::text_primary, 30, 0);
    // The group is the button's own object, so hiding the group for a player without a club also
    // takes the button away.
    header.clubInfoGroup = header.clubButton->gameObject();
    ui::SetRect(header.clubInfoGroup, {0, 0}, {1, 0}, {290, 20}, {-40, 90});
    header.clubEmblem = ui::CreateImage(header.clubInfoGroup, "Emblem", Color::White());
    ui::Place(header.clubEmblem->gameObject(), {0, 0.5f}, {10, 0}, {60, 60});
    header.clubIcon = ui::CreateImage(header.clubEmblem->gameObject(), "Icon", Color::White());
    header.clubIcon->rectTransform().Stretch();
    header.clubNameLabel = PlainLabel(header.clubInfoGroup, "ClubName", 36, G::text_primary, true);
    ui::SetRect(header.clubNameLabel->gameObject(), {0, 0}, {1, 1}, {90, 0}, {-20, 0});
    header.clubNameLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    header.clubNameLabel->SetAutoSize(true, 24, 36);
    return header;
}

// Kept apart from Draw so that a new picture or colour can be shown without the rest of the
// player's data.
void ProfileHeader::DrawAvatar(int32_t p_avatarId, int32_t p_backgroundId) {
    const GameLocalDatabase* art = DataManager::GameLocalDatabase();
    avatar->SetSprite(art->GetAvatarSprite(p_avatarId));
    avatarBackground->SetColor(art->GetBackgroundColor(p_backgroundId));
}

void ProfileHeader::Draw(const ProfileHeaderData& p_data) {
    DrawAvatar(p_data.avatarId, p_data.avatarBackgroundId);
    usernameLabel->SetText(p_data.username);
    // An empty code hides the line, since CountryText would have no country to name.
    countryLabel->gameObject()->SetActive(!p_data.countryCode.empty());
    countryLabel->SetText(CountryText(p_data.countryCode));
    experienceLabel->SetText(
        fmt::format("{}: {}", Key("experience"), Notation::SpacedNumber(p_data.experience)));
    // Only a positive id counts as a club. Without one the emblem, icon and name keep their
    // earlier content, which stays unseen while the group is inactive.
    clubInfoGroup->SetActive(p_data.clubId > 0);
    if (p_data.clubId > 0) {
        const GameLocalDatabase* art = DataManager::GameLocalDatabase();
        clubEmblem->SetSprite(art->GetClubEmblemSprite(p_data.clubEmblemIndex));
        clubIcon->SetSprite(art->GetClubIconSprite(p_data.clubIconIndex));
        clubNameLabel->SetText(p_data.clubName);
    }
}

ConfirmDialog ConfirmDialog::Build(GameObject* p_parent, const std::string& p_titleKey,
                                   const std::string& p_acceptKey) {
    // The dialog comes back hidden, with an empty message and no listeners on its two buttons. The
    // caller supplies these before activating the object.
    ConfirmDialog dialog;
    Image* underlay = boardui::SkinImage(p_parent, "ConfirmDialog", G::underlay);
    underlay->rectTransform().Stretch();
    // The underlay covers the whole parent and takes the touches, so controls behind the dialog
    // can't be pressed while it is open.
    underlay->SetRaycastTarget(true);
    dialog.object = underlay->gameObject();
    Image* card = boardui::SkinImage(dialog.object, "Card", G::dialog_background_primary, 50);
    ui::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, {900, 560});
    Text* title = boardui::KeyText(card->gameObject(), "Title", p_titleKey, 56, G::text_primary, true);
    ui::SetRect(title->gameObject(), {0, 1}, {1, 1}, {40, -130}, {-40, -40});
    title->SetAutoSize(true, 32, 56);
    dialog.message = boardui::SkinText(card->gameObject(), "Message", "", 42, G::dialog_message_text);
    ui::SetRect(dialog.message->gameObject(), {0, 0}, {1, 1}, {50, 170}, {-50, -140});
    dialog.message->SetWrap(true);
    dialog.accept = boardui::SkinButton(card->gameObject(), "Accept", p_acceptKey, G::error,
                                        G::dialog_background_primary, 40, 44);
    // Accept takes the right half of the card and cancel the left. The offsets of 15 on each side
    // of the centre leave a gap of 30 between them.
    ui::SetRect(dialog.accept->gameObject(), {0.5f, 0}, {1, 0}, {15, 40}, {-40, 150});
    dialog.cancel = boardui::SkinButton(card->gameObject(), "Cancel", "cancel",
                                        G::dialog_background_secondary, G::text_primary, 40, 44);
    ui::SetRect(dialog.cancel->gameObject(), {0, 0}, {0.5f, 0}, {40, 40}, {-15, 150});
    dialog.object->SetActive(false);
    return dialog;
}

// ---- tabs ----

ProfileTabs ProfileTabs::Build(GameObject* p_area) {
    // Both content areas get the same rectangle below the bar, so Show must run before the tabs
    // are seen, to leave just one of them active. The tab buttons get no listeners here.
    ProfileTabs tabs;
    GameObject* bar = ui::CreateObject(p_area, "Tabs");
    ui::SetRect(bar, {0, 1}, {1, 1}, {40, -kHeight}, {-40, -20});
    tabs.statisticsTab = boardui::SkinButton(bar, "StatisticsTab", "profile_statistics", G::tab_selected,
                                             G::text_primary_dark, 30, 44);
    ui::SetRect(tabs.statisticsTab->gameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {-10, 0});
    tabs.awardTab =
        boardui::SkinButton(bar, "AwardsTab", "profile_awards", G::tab_unselected, G::grayscale_dark, 30, 44);
    tabs.awardTabObject = tabs.awardTab->gameObject();
    ui::SetRect(tabs.awardTabObject, {0.5f, 0}, {1, 1}, {10, 0}, {0, 0});
    tabs.statisticsContent = ui::CreateObject(p_area, "StatisticsContent");
    ui::SetRect(tabs.statisticsContent, {0, 0}, {1, 1}, {0, 0}, {0, -kHeight - 20});
    tabs.awardsContent = ui::CreateObject(p_area, "AwardsContent");
    ui::SetRect(tabs.awardsContent, {0, 0}, {1, 1}, {0, 0}, {0, -kHeight - 20});
    return tabs;
}

void ProfileTabs::Show(E_ProfileTab p_tab, bool p_hasAnyAward) {
    // Asking for awards the player doesn't have falls back to the statistics, so a hidden awards
    // tab can never be the selected one.
    const bool awards = p_tab == E_ProfileTab::Awards && p_hasAnyAward;
    awardTabObject->SetActive(p_hasAnyAward);
    statisticsContent->SetActive(!awards);
    awardsContent->SetActive(awards);
    // Inside the lambda p_tab is the button to paint, not the tab that was asked for. The face and
    // the label are skinned separately, and a part without a SkinModifier is left as it is.
    // Changing the colour group instead of setting a colour keeps the tab tied to the skin.
    auto paint = [](Button* p_tab, bool p_selected) {
        if (SkinModifier* face = boardui::SkinOf(p_tab->targetGraphic()))
            face->ChangeColor(p_selected ? G::tab_selected : G::tab_unselected);
        if (Text* label = p_tab->gameObject()->GetComponentInChildren<Text>())
            if (SkinModifier* skin = boardui::SkinOf(label))
                skin->ChangeColor(p_selected ? G::text_primary_dark : G::grayscale_dark);
    };
    paint(statisticsTab, !awards);
    paint(awardTab, awards);
}

// ---- statistics ----

StatisticsTabManager* StatisticsTabManager::Build(GameObject* p_parent, ProfileStatisticsListSO* p_list,
                                                  bool p_withReset) {
    // The rows stay blank until UpdateStatisticsContent is called with a page index, which also
    // settles the arrows and the scroll height.
    GameObject* area = ui::CreateStretched(p_parent, "Statistics");
    auto* tab = area->AddComponent<StatisticsTabManager>();
    tab->_statisticsList = p_list;
    GameObject* control = ui::CreateObject(area, "Control");
    ui::SetRect(control, {0, 1}, {1, 1}, {40, -120}, {-40, 0});
    tab->leftButton = ArrowButton(control, "Left", "chevron_left");
    ui::Place(tab->leftButton->gameObject(), {0, 0.5f}, {0, 0}, {110, 110});
    tab->rightButton = ArrowButton(control, "Right", "chevron_right");
    ui::Place(tab->rightButton->gameObject(), {1, 0.5f}, {0, 0}, {110, 110});
    tab->statisticsControlLabel = boardui::SkinText(control, "Title", "", 52, G::text_primary, true);
    ui::SetRect(tab->statisticsControlLabel->gameObject(), {0, 0}, {1, 1}, {130, 0}, {-130, 0});
    // The listeners hold a bare pointer to the component. It sits on the object that is also the
    // ancestor of the buttons, so they belong to one tree.
    tab->leftButton->onClick.AddListener([tab] { tab->ButtonLeftStatistics(); });
    tab->rightButton->onClick.AddListener([tab] { tab->ButtonRightStatistics(); });

    tab->scroll = ScrollArea(area, "Pages", 140);
    GameObject* content = tab->scroll->content->gameObject();
    // The rows are created once and reused for each page; a page with fewer values hides the rest.
    // The daily challenge page needs ten, the other pages eight.
    for (size_t i = 0; i < kDailyChallengeLabels; ++i) {
        Image* row =
            boardui::SkinImage(content, "Row", i % 2 ? G::background_primary : G::background_secondary, 24);
        // Rows are 92 apart and 84 high, with a gap of 8 above each. Row 1, for example, reaches
        // from 100 down to 184 below the top of the content.
        ui::SetRect(row->gameObject(), {0, 1}, {1, 1}, {40, -kRowHeight * static_cast<float>(i + 1)},
                    {-40, -kRowHeight * static_cast<float>(i) - 8});
        Text* name = boardui::SkinText(row->gameObject(), "Name", "", 40, G::text_secondary);
        ui::SetRect(name->gameObject(), {0, 0}, {0.65f, 1}, {30, 0}, {0, 0});
        name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        name->SetAutoSize(true, 26, 40);
        Text* value = boardui::SkinText(row->gameObject(), "Value", "", 44, G::text_primary, true);
        ui::SetRect(value->gameObject(), {0.65f, 0}, {1, 1}, {0, 0}, {-30, 0});
        value->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
        // The three vectors grow together, so index i means the same row in each of them.
        tab->rows.push_back(row->gameObject());
        tab->rowNames.push_back(name);
        tab->rowValues.push_back(value);
    }
    // The button gets no rectangle here, because its place depends on how many rows the page
    // shows. UpdateStatisticsContent moves it below the last one.
    if (p_withReset) {
        tab->resetButton = boardui::SkinButton(content, "Reset", "reset_statistics", G::error,
                                               G::dialog_background_primary, 40, 40);
    }
    return tab;
}

void StatisticsTabManager::UpdateStatisticsContent(int32_t p_index) {
    const int32_t last = _statisticsList->MaxIndex();
    // An index out of range is pulled to the nearest page. The inner max keeps the upper bound
    // from falling below 0 when the list reports a negative last index, as std::clamp requires low
    // <= high.
    _statIndex = std::clamp(p_index, 0, std::max(0, last));
    leftButton->SetInteractable(_statIndex != 0);
    rightButton->SetInteractable(_statIndex < last);
    const StatisticsInfo& info = _statisticsList->GetStatisticsInfo(_statIndex);
    _shownDifficulty = static_cast<int32_t>(info.difficulty);
    statisticsControlLabel->SetText(DifficultyTitle(_shownDifficulty));
    struct Row {
        const char* key;
        // Points into the page's StatisticsInfo instead of copying the text, so the rows must be
        // written before that info can change or go away.
        const std::string* value;
    };
    // The order of insertion is the order on screen. The daily challenge adds trophies at the top
    // and the day streak before the win streaks.
    std::vector<Row> shown;
    const bool daily = info.difficulty == E_SudokuDifficulty::daily_challenge;
    if (daily) shown.push_back({"statistics_trophies_won", &info.trophiesWon});
    shown.insert(shown.end(), {{"statistics_games_started", &info.gamesStarted},
                               {"statistics_games_won", &info.gamesWon},
                               {"statistics_win_rate", &info.winRate},
                               {"statistics_wins_without_mistakes", &info.winsWithoutMistakes},
                               {"statistics_best_time", &info.bestTime},
                               {"statistics_average_time", &info.averageTime}});
    if (daily) shown.push_back({"statistics_days_streak", &info.daysStreak});
    shown.insert(shown.end(), {{"statistics_current_win_streak", &info.currentWinStreak},
                               {"statistics_best_win_streak", &info.bestWinStreak}});
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows beyond the page's values are switched off, otherwise they would keep the texts of a
        // longer page shown before.
        rows[i]->SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        rowNames[i]->SetText(Key(shown[i].key));
        rowValues[i]->SetText(*shown[i].value);
    }
    // Eight rows give 8 * 92 + 20 = 756. With a reset button, that button covers 776 to 886 and
    // the content grows to 916, which leaves 30 below it.
    float height = kRowHeight * static_cast<float>(shown.size()) + 20;
    if (resetButton) {
        ui::SetRect(resetButton->gameObject(), {0.5f, 1}, {0.5f, 1}, {-300, -height - 130},
                    {300, -height - 20});
        height += 160;
    }
    scroll->content->SetSizeDelta({0, height});
    // Each page opens at its top, whatever the scroll position of the page before.
    scroll->SetVerticalNormalizedPosition(1);
}

void StatisticsTabManager::ButtonLeftStatistics() {
    // The index is checked here as well as through the arrow's interactable state, so a direct
    // call on the first page does nothing.
    if (_statIndex > 0) UpdateStatisticsContent(_statIndex - 1);
}

void StatisticsTabManager::ButtonRightStatistics() {
    if (_statIndex < _statisticsList->MaxIndex()) UpdateStatisticsContent(_statIndex + 1);
}

// ---- awards ----

AwardTabManager* AwardTabManager::Build(GameObject* p_parent, AwardsSource p_source) {
    // Builds the controls and a fixed set of slots, but draws no award yet. InitAwardsTabData or
    // PlayMonthCompletedAnimation does the first drawing, and both rely on the callbacks in
    // p_source.
    GameObject* area = ui::CreateStretched(p_parent, "Awards");
    auto* tab = area->AddComponent<AwardTabManager>();
    tab->source = std::move(p_source);
    // The shown years start at today's when the profile is built, not when the awards tab first shows,
    // so that a date handed over before the first showing stays.
    tab->_trophiesDateTime = Time::Now();
    tab->_medalsYear = tab->_trophiesDateTime.Year();
    GameObject* type = ui::CreateObject(area, "AwardType");
    ui::SetRect(type, {0, 1}, {1, 1}, {40, -100}, {-40, 0});
    Button* left = ArrowButton(type, "LeftType", "chevron_left");
    ui::Place(left->gameObject(), {0, 0.5f}, {0, 0}, {90, 90});
    Button* right = ArrowButton(type, "RightType", "chevron_right");
    ui::Place(right->gameObject(), {1, 0.5f}, {0, 0}, {90, 90});
    left->onClick.AddListener([tab] { tab->ButtonLeftAwardType(); });
    right->onClick.AddListener([tab] { tab->ButtonRightAwardType(); });
    tab->leftAwardButtonGO = left->gameObject();
    tab->rightAwardButtonGO = right->gameObject();
    tab->typeLabel = boardui::SkinText(type, "Title", "", 48, G::text_primary, true);
    ui::SetRect(tab->typeLabel->gameObject(), {0, 0}, {1, 1}, {110, 0}, {-110, 0});

    GameObject* year = ui::CreateObject(area, "Year");
    ui::SetRect(year, {0, 1}, {1, 1}, {140, -210}, {-140, -110});
    tab->leftControlBTN = ArrowButton(year, "LeftYear", "chevron_left");
    ui::Place(tab->leftControlBTN->gameObject(), {0, 0.5f}, {0, 0}, {90, 90});
    tab->rightControlBTN = ArrowButton(year, "RightYear", "chevron_right");
    ui::Place(tab->rightControlBTN->gameObject(), {1, 0.5f}, {0, 0}, {90, 90});
    tab->leftControlBTN->onClick.AddListener([tab] { tab->ButtonLeftControl(); });
    tab->rightControlBTN->onClick.AddListener([tab] { tab->ButtonRightControl(); });
    tab->yearLabel = boardui::SkinText(year, "Label", "", 48, G::text_primary, true);
    ui::SetRect(tab->yearLabel->gameObject(), {0, 0}, {1, 1}, {100, 0}, {-100, 0});

    platform::Text* noMedals = boardui::KeyText(area, "NoMedals", "profile_no_medals", 42, G::text_secondary);
    noMedals->SetWrap(true);
    tab->noMedalsGroup = noMedals->gameObject();
    ui::SetRect(tab->noMedalsGroup, {0, 1}, {1, 1}, {60, -420}, {-60, -230});
    tab->scroll = ScrollArea(area, "Slots", 230);
    // Replaces the rectangle set by ScrollArea to add side margins of 20; the top stays at 230,
    // below the year control.
    ui::SetRect(tab->scroll->gameObject(), {0, 0}, {1, 1}, {20, 0}, {-20, -230});
    GameObject* content = tab->scroll->content->gameObject();
    for (size_t i = 0; i < kAwardSlots; ++i) {
        // The whole slot is a button for both kinds of award. GoToMonthOverviewButton decides
        // whether a tap means anything.
        Button* slotButton =
            boardui::SkinButton(content, "Slot", "", G::tab_awards_shelf, G::text_primary, 30, 0);
        slotButton->onClick.AddListener([tab, i] { tab->GoToMonthOverviewButton(i); });
        // The cast relies on SkinButton using an Image as its target graphic.
        Image* slot = static_cast<Image*>(slotButton->targetGraphic());
        // The trophy picture and the medal share one rectangle in the slot. The update methods
        // activate one and hide the other, so a slot can change kind without being rebuilt.
        Image* picture = ui::CreateImage(slot->gameObject(), "Picture", Color::White());
        ui::SetRect(picture->gameObject(), {0.1f, 0.35f}, {0.9f, 0.95f}, {0, 0}, {0, 0});
        picture->SetPreserveAspect(true);
        // Tinted by the medal it shows, not by the skin.
        Image* medal = ui::CreateImage(slot->gameObject(), "Medal", Color::White());
        medal->SetSprite(SpriteRegistry::Shared().Icon("military_tech"));
        ui::SetRect(medal->gameObject(), {0.1f, 0.35f}, {0.9f, 0.95f}, {0, 0}, {0, 0});
        medal->SetPreserveAspect(true);
        tab->slotMedals.push_back(medal);
        Text* label = boardui::SkinText(slot->gameObject(), "Name", "", 34, G::text_primary_dark, true);
        ui::SetRect(label->gameObject(), {0, 0.15f}, {1, 0.35f}, {8, 0}, {-8, 0});
        label->SetAutoSize(true, 20, 34);
        Text* detail = boardui::SkinText(slot->gameObject(), "Detail", "", 28, G::text_secondary);
        ui::SetRect(detail->gameObject(), {0, 0}, {1, 0.15f}, {8, 0}, {-8, 0});
        tab->slots.push_back(slot->gameObject());
        tab->slotImages.push_back(picture);
        tab->slotLabels.push_back(label);
        tab->slotDetails.push_back(detail);
        // One date per slot, so that the slot index captured by the click listener is also a valid
        // index here.
        tab->_cachedDates.emplace_back();
    }
    // A child of the area and not of the scroll content, so that scrolling the slots doesn't carry
    // it along. Spark and picture are stretched over it, so resizing this one object resizes both.
    GameObject* flying = ui::CreateObject(area, "CompletedMonthTrophy");
    tab->completedMonthTrophyObject = flying;
    Image* spark = boardui::Icon(flying, "Spark", "flare", 600, G::secondary);
    spark->rectTransform().Stretch();
    tab->completedMonthTrophySparkRT = &spark->rectTransform();
    tab->completedMonthTrophyIMG = ui::CreateImage(flying, "Trophy", Color::White());
    tab->completedMonthTrophyIMG->rectTransform().Stretch();
    tab->completedMonthTrophyIMG->SetPreserveAspect(true);
    flying->SetActive(false);
    return tab;
}

// Reads the clock at each call, so the limits of the year arrows follow a change of year while the
// profile is open.
int32_t AwardTabManager::CurrentYear() const { return Time::Now().Year(); }

// Trophies and medals keep separate years, so switching the kind and back returns to the year last
// viewed.
int32_t AwardTabManager::ShownYear() const {
    return _selectedAwardTab == E_AwardTabType::DailyChallenge ? _trophiesDateTime.Year() : _medalsYear;
}

void AwardTabManager::InitAwardsTabData() {
    const bool trophies = source.hasAnyTrophy();
    const bool medals = !source.medalYears().empty();
    // The kind asked for wins when the player holds it; else the kind held.
    if (_selectedAwardTab == E_AwardTabType::DailyChallenge && !trophies)
        _selectedAwardTab = E_AwardTabType::Roadmap;
    if (_selectedAwardTab == E_AwardTabType::Roadmap && !medals && trophies)
        _selectedAwardTab = E_AwardTabType::DailyChallenge;
    Redraw();
}

void AwardTabManager::SwitchAwardType() {
    _selectedAwardTab = _selectedAwardTab == E_AwardTabType::DailyChallenge ? E_AwardTabType::Roadmap
                                                                            : E_AwardTabType::DailyChallenge;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_tap_button);
    Redraw();
}

// Only stores the month and draws nothing, so it belongs before InitAwardsTabData or
// PlayMonthCompletedAnimation. Day 1 matches the dates the trophy slots cache, and a later draw
// limits the year.
void AwardTabManager::ForceTrophiesDate(DateTime p_date) {
    _trophiesDateTime = DateTime(p_date.Year(), p_date.Month(), 1);
}

float AwardTabManager::GetPositionForScroller(int32_t p_month) {
    // The factor follows the number of rows, three months to a row, and 1 is the top of the list.
    // December gives 12 / 3 * 0.25 = 1, May gives 5 / 3 * 0.5 = 0.83, and January to March give 0,
    // the bottom.
    const float factor = p_month >= 10 ? 0.25f : p_month >= 7 ? 0.33f : p_month >= 4 ? 0.5f : 0.0f;
    return static_cast<float>(p_month) / 3.0f * factor;
}

void AwardTabManager::PlayMonthCompletedAnimation() {
    // Replace lets a second call start the celebration over instead of running two on the same
    // trophy object.
    _monthCompletedHandle.Start(this, C_MonthCompleted(), StartMode::Replace);
}

Routine AwardTabManager::C_MonthCompleted() {
    _selectedAwardTab = E_AwardTabType::DailyChallenge;
    // Calls DrawShownTab directly because Redraw would kill the handle of this very routine.
    DrawShownTab();
    co_await Wait::Frames(1);

    // Read after the drawing, which may have changed the date to fit the allowed years. The scroll
    // position also has to follow it, since the drawing resets the list to the top.
    const int32_t month = _trophiesDateTime.Month();
    scroll->SetVerticalNormalizedPosition(GetPositionForScroller(month));
    completedMonthTrophyIMG->SetSprite(DataManager::GameLocalDatabase()->GetTrophySprite(month));
    RectTransform& trophy = completedMonthTrophyObject->rectTransform();
    // The object is reused. An earlier run leaves it shrunk to 350 with the spark turned, so size,
    // place, scale and rotation are all set again before it appears.
    ui::Place(completedMonthTrophyObject, {0.5f, 0.5f}, {0, -190}, {600, 600});
    completedMonthTrophySparkRT->SetLocalScale({0, 0});
    completedMonthTrophySparkRT->SetRotation(0);
    completedMonthTrophyObject->SetActive(true);
    co_await Wait::Frames(1);

    // Only the first _shownSlots dates are searched, because the entries after them may be left
    // over from a longer year drawn earlier.
    const auto slot =
        static_cast<size_t>(std::find_if(_cachedDates.begin(), _cachedDates.begin() + _shownSlots,
                                         [this](DateTime p_date) {
                                             return p_date.Year() == _trophiesDateTime.Year() &&
                                                    p_date.Month() == _trophiesDateTime.Month();
                                         }) -
                            _cachedDates.begin());
    // A month outside the shown year has no slot to land in.
    if (slot >= static_cast<size_t>(_shownSlots)) {
        completedMonthTrophyObject->SetActive(false);
        co_return;
    }
    // Dims the month again even though it is completed, so that it lights up when the trophy lands
    // on it.
    DrawCompleted(slot, false);
    co_await Wait::Seconds(0.2);

    RectTransform& target = slotImages[slot]->rectTransform();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_medal_won_flying);
    // The slot's position is converted to the trophy's parent space once, as the flight starts.
    // The list must therefore have been scrolled to the month before this point.
    tween::Move(trophy, trophy.parent()->InverseTransformPoint(target.position()), 0.6)
        .SetEase(Ease::InBack)
        .SetId(TWEEN_ID)
        .OnComplete([this, slot] {
            DrawCompleted(slot, true);
            if (AudioManager::Instance)
                AudioManager::Instance->PlaySound(E_AudioClipType::sfx_medal_won_tinkle);
        });
    tween::Size(trophy, {350, 350}, 0.6).SetEase(Ease::InBack).SetId(TWEEN_ID);
    RectTransform& spark = *completedMonthTrophySparkRT;
    // The delay equals the flight time of 0.6 seconds, so the spark bursts on landing. Its end
    // hides the whole flying object, about 1.6 seconds after the start.
    tween::PunchScale(spark, {1, 1}, 1, 1, 1)
        .SetDelay(0.6)
        .SetEase(Ease::OutCirc)
        .SetId(TWEEN_ID)
        .OnComplete([this] { completedMonthTrophyObject->SetActive(false); });
    tween::Rotate(spark, -60.0f, 1).SetDelay(0.6).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
}

void AwardTabManager::GoToMonthOverviewButton(size_t p_slot) {
    // Medal slots use the same buttons but have no month to open, and openMonth may be left unset
    // by the owner of the profile.
    if (_selectedAwardTab != E_AwardTabType::DailyChallenge || !source.openMonth ||
        p_slot >= _cachedDates.size())
        return;
    source.openMonth(_cachedDates[p_slot]);
}

void AwardTabManager::ButtonLeftControl() {
    if (_selectedAwardTab == E_AwardTabType::DailyChallenge)
        _trophiesDateTime = _trophiesDateTime.AddYears(-1);
    else
        --_medalsYear;
    Redraw();
}

void AwardTabManager::ButtonRightControl() {
    if (_selectedAwardTab == E_AwardTabType::DailyChallenge)
        _trophiesDateTime = _trophiesDateTime.AddYears(1);
    else
        ++_medalsYear;
    Redraw();
}

void AwardTabManager::Redraw() {
    // The routine must stop before the slots change, or it would wake from a wait and fly the
    // trophy to a slot that now shows something else.
    _monthCompletedHandle.Kill();
    DrawShownTab();
}

void AwardTabManager::DrawShownTab() {
    // The routine ends as soon as it has started its tweens, so killing its handle doesn't stop a
    // flight under way. The shared id does, and the trophy is hidden here because the spark's
    // tween may no longer get to do it.
    Tweens::Current().Kill(TWEEN_ID);
    completedMonthTrophyObject->SetActive(false);
    const bool trophies = source.hasAnyTrophy();
    const bool medals = !source.medalYears().empty();
    // The arrows between the kinds make sense only when the player holds both.
    leftAwardButtonGO->SetActive(trophies && medals);
    rightAwardButtonGO->SetActive(trophies && medals);
    // Clears the slots first, so the update methods only have to activate the ones they fill.
    for (GameObject* slot : slots) slot->SetActive(false);
    noMedalsGroup->SetActive(false);
    scroll->SetVerticalNormalizedPosition(1);
    const int32_t current = CurrentYear();
    if (_selectedAwardTab == E_AwardTabType::DailyChallenge) {
        // The shown year stays within the challenge's years.
        const int32_t year = std::clamp(_trophiesDateTime.Year(), int32_t{TROPHIES_START_YEAR}, current);
        // A year out of range loses its month too and becomes January of the nearest allowed year.
        // A year in range keeps the month, which the celebration needs.
        if (year != _trophiesDateTime.Year()) _trophiesDateTime = DateTime(year, 1, 1);
        typeLabel->SetText(Key("profile_trophies"));
        leftControlBTN->SetInteractable(year != TROPHIES_START_YEAR);
        rightControlBTN->SetInteractable(year != current);
        UpdateTrophiesContent();
    } else {
        // The inner max keeps the bounds in order when the clock is behind the roadmap's first
        // year. With a start of 2025 and a clock in 2024 the year becomes 2025, and both arrows
        // are disabled because 2025 < 2024 is false.
        _medalsYear =
            std::clamp(_medalsYear, source.roadmapStartYear, std::max(source.roadmapStartYear, current));
        typeLabel->SetText(Key("profile_medals"));
        leftControlBTN->SetInteractable(_medalsYear != source.roadmapStartYear);
        rightControlBTN->SetInteractable(_medalsYear < current);
        UpdateMedalsContent();
    }
}

void AwardTabManager::UpdateTrophiesContent() {
    const int32_t year = _trophiesDateTime.Year();
    yearLabel->SetText(std::to_string(year));
    const DateTime now = Time::Now();
    // The current month (or December) first, down to January (or the challenge's first month).
    const int32_t first = year == now.Year() ? now.Month() : 12;
    const int32_t last = year == TROPHIES_START_YEAR ? TROPHIES_START_MONTH : 1;
    const GameLocalDatabase* art = DataManager::GameLocalDatabase();
    int32_t shown = 0;
    for (int32_t month = first; month >= last; --month, ++shown) {
        const DateTime date(year, month, 1);
        const bool completed = source.isMonthCompleted(date);
        const auto slot = static_cast<size_t>(shown);
        // The month behind this slot, used by a tap to open it and by the celebration to find
        // where the trophy lands.
        _cachedDates[slot] = date;
        slots[slot]->SetActive(true);
        slotImages[slot]->gameObject()->SetActive(true);
        slotMedals[slot]->gameObject()->SetActive(false);
        slotImages[slot]->SetSprite(art->GetTrophySprite(month));
        slotLabels[slot]->SetText(Key(kMonthKeys[static_cast<size_t>(month - 1)]));
        DrawCompleted(slot, completed);
        // Removes the week text that a medal may have left in this slot.
        slotDetails[slot]->SetText("");
    }
    SetContentSize(shown, 3);
}

// White leaves the sprite's own colours alone, and an alpha of 0.2 fades a month not yet
// completed. The celebration uses the same method to dim and then light its slot.
void AwardTabManager::DrawCompleted(size_t p_slot, bool p_completed) {
    slotImages[p_slot]->SetColor(p_completed ? Color::White() : Color{1, 1, 1, 0.2f});
    if (SkinModifier* skin = boardui::SkinOf(slotLabels[p_slot]))
        skin->ChangeColor(p_completed ? G::text_primary_dark : G::grayscale);
}

void AwardTabManager::UpdateMedalsContent() {
    yearLabel->SetText(std::to_string(_medalsYear));
    const std::vector<RoadmapEventsYearData>& years = source.medalYears();
    // With no record at all the player gets the explaining text, and the content size of 0 slots
    // also resets _shownSlots.
    if (years.empty()) {
        noMedalsGroup->SetActive(true);
        SetContentSize(0, 4);
        return;
    }
    // A year without a record (around New Year, when the local year runs ahead) shows nothing.
    auto it = std::find_if(years.begin(), years.end(),
                           [this](const RoadmapEventsYearData& p_y) { return p_y.year == _medalsYear; });
    int32_t shown = 0;
    if (it != years.end()) {
        for (const RoadmapEventMedalData& medal : it->eventsList) {
            // Events beyond the number of slots are left out instead of writing past the slot
            // vectors.
            if (static_cast<size_t>(shown) >= slots.size()) break;
            const auto slot = static_cast<size_t>(shown++);
            const auto event = static_cast<size_t>(medal.eventName);
            slots[slot]->SetActive(true);
            slotImages[slot]->gameObject()->SetActive(false);
            slotMedals[slot]->gameObject()->SetActive(true);
            // One medal sprite serves all types, so the tint alone tells them apart. Any type
            // other than gold, silver or bronze shows as a faint white outline of what could be
            // won.
            slotMedals[slot]->SetColor(medal.medalType == E_MedalType::gold     ? Color{1.0f, 0.8f, 0.2f}
                                       : medal.medalType == E_MedalType::silver ? Color{0.78f, 0.8f, 0.84f}
                                       : medal.medalType == E_MedalType::bronze ? Color{0.8f, 0.5f, 0.25f}
                                                                                : Color{1, 1, 1, 0.2f});
            slotLabels[slot]->SetText(
                Key(fmt::format("event_{}", event < kEventNames.size() ? kEventNames[event] : "none")));
            slotDetails[slot]->SetText(boardui::KeyValueWith(
                "week_value", "{value}", fmt::format("{}/{}", medal.weekOne, medal.weekTwo)));
        }
    }
    SetContentSize(shown, 4);
}

void AwardTabManager::SetContentSize(int32_t p_amount, int32_t p_perRow) {
    // Records how many slots are in use, which the celebration needs to limit its search, so both
    // update methods must end by calling this.
    _shownSlots = p_amount;
    // Rounds up, so a partly filled row counts: 5 slots at 3 per row give (5 + 2) / 3 = 2 rows,
    // and 0 slots give 0.
    const int32_t rows = (p_amount + p_perRow - 1) / p_perRow;
    // Slots share the width, p_perRow a row, each row ROW_HEIGHT high.
    for (int32_t i = 0; i < p_amount; ++i) {
        const float left = static_cast<float>(i % p_perRow) / static_cast<float>(p_perRow);
        const float right = static_cast<float>(i % p_perRow + 1) / static_cast<float>(p_perRow);
        // Slot 4 at 3 per row lies in column 1 of row 1, so it spans 1/3 to 2/3 of the width and
        // starts one ROW_HEIGHT below the first row. The margins of 20 on each side leave it
        // ROW_HEIGHT - 40 high.
        const float y = CONTENT_OFFSET / 2 + ROW_HEIGHT * static_cast<float>(i / p_perRow);
        ui::SetRect(slots[static_cast<size_t>(i)], {left, 1}, {right, 1}, {20, -y - ROW_HEIGHT + 20},
                    {-20, -y - 20});
    }
    // Half of CONTENT_OFFSET lies above the first row and the other half remains below the last.
    scroll->content->SetSizeDelta({0, CONTENT_OFFSET + static_cast<float>(rows) * ROW_HEIGHT});
}

// The height set by the latest SetContentSize, so it is meaningful only after the tab has been
// drawn.
float AwardTabManager::ContentHeight() const { return scroll->content->sizeDelta().y; }

}  // namespace gridlark

/*
 * Lets the player pick a language from a recycled list and applies it only on confirmation. The
 * controller holds the pending choice, the scroller holds the sorted names and feeds the list, and
 * the rows report taps back to the controller. A tap changes the pending choice and reloads the
 * list, and each row then compares itself with that choice to show or hide its mark. Confirming
 * stores the choice in the profile, closes the screen, loads the language's table and then asks
 * for a newer one.
 */
#include "menus/ChangeLanguageScreenController.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/EnumExtensionMethods.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/ShellPage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserProfileSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr float kSideMargin = 40;
constexpr float kConfirmHeight = 180;

// Names compared as the root collation orders them (the same order on every device), so that "Ελληνικά"
// and "Русский" follow the Latin names instead of sorting by their bytes.
class NameOrder {
  public:
    NameOrder() {
        // ICU calls do nothing when handed a failed status, so it must start as U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        _collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            Log::Warningf("[ChangeLanguage] No root collation ({}); names sort by their code points",
                          u_errorName(status));
            // An empty pointer is what the comparison tests to choose the fallback.
            _collator.reset();
        }
    }
    bool operator()(const SortedLanguageData& p_a, const SortedLanguageData& p_b) const {
        // Comparing UTF-8 bytes gives the same order as comparing code points.
        if (!_collator) return p_a.languageName < p_b.languageName;
        UErrorCode status = U_ZERO_ERROR;
        return _collator->compareUTF8(p_a.languageName, p_b.languageName, status) == UCOL_LESS;
    }

  private:
    std::unique_ptr<icu::Collator> _collator;
};

// A row: a card with the language's name; the mark (an accent strip and a tick) lies over it.
LanguageCellview* MakeRow(GameObject* p_content, ChangeLanguageScreenController* p_screen) {
    Image* card = boardui::SkinImage(p_content, "Language", G::dialog_background_primary, 30);
    card->SetRaycastTarget(true);
    auto* view = card->gameObject()->AddComponent<LanguageCellview>();
    view->screen = p_screen;
    view->languageText = boardui::SkinText(card->gameObject(), "Name", "", 46, G::text_primary);
    // The right inset of 130 keeps the name off the tick, which takes 40 + 64 = 104 from that
    // edge.
    ui::SetRect(view->languageText->gameObject(), {0, 0}, {1, 1}, {50, 0}, {-130, 0});
    view->languageText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    view->languageText->SetAutoSize(true, 28, 46);
    GameObject* mark = ui::CreateStretched(card->gameObject(), "Selected");
    Image* strip = boardui::SkinImage(mark, "Strip", G::primary, 6);
    ui::SetRect(strip->gameObject(), {0, 0}, {0, 1}, {14, 24}, {26, -24});
    Image* check = boardui::Icon(mark, "Check", "check_circle", 64, G::primary);
    ui::Place(check->gameObject(), {1, 0.5f}, {-40, 0}, {64, 64});
    view->selectedBorderObject = mark;
    auto* button = card->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(card);
    // The listener is added once per row object, though the row is reused for other languages. It
    // captures the view and not a language, so a tap reports whatever SetData stored last.
    button->onClick.AddListener([view] { view->LanguageSelectedButton(); });
    return view;
}

ScreenBase* BuildChangeLanguageScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "ChangeLanguageScreen", "settings_language");
    GameObject* viewport = ui::CreateObject(page.body, "List");
    // The list ends 180 + 20 = 200 above the page's bottom; the confirm button reaches 20 + 150 =
    // 170, so 30 stay free between them.
    ui::SetRect(viewport, {0, 0}, {1, 1}, {kSideMargin, kConfirmHeight + 20}, {-kSideMargin, -10});
    viewport->AddComponent<Image>()->SetColor(Color::Clear());  // catches drags between rows
    auto* list = viewport->AddComponent<RecyclingList>();
    list->spacing = 12;
    auto* scroller = viewport->AddComponent<ChangeLanguageScroller>();
    scroller->languageScroller = list;
    list->delegate = scroller;

    Button* confirm = boardui::SkinButton(page.body, "Confirm", "confirm", G::primary,
                                          G::dialog_background_primary, 60, 52);
    ui::Place(confirm->gameObject(), {0.5f, 0}, {0, 20}, {760, 150});

    auto* screen = page.frame.Finish<ChangeLanguageScreenController>(E_ScreenName::ChangeLanguage);
    screen->changeLanguageScroller = scroller;
    // MakeRow copies this pointer into every row, so it has to be set before the list asks for its
    // first cell.
    scroller->screen = screen;
    confirm->onClick.AddListener([screen] { screen->ConfirmButton(); });
    return screen;
}

}  // namespace

namespace {

// A language's own name, as the table in force writes it.
std::string LanguageName(E_GameLanguage p_language) {
    return LocalizationManager::GetKeyValue("language_" +
                                            std::string(EnumExtensionMethods::GetDescription(p_language)));
}

}  // namespace

void LanguageCellview::SetData(E_GameLanguage p_language) {
    _cachedGameLanguage = p_language;
    languageText->SetText(LanguageName(p_language));
    // A row without a screen is never marked.
    selectedBorderObject->SetActive(screen && screen->SelectedLanguage() == p_language);
}

void LanguageCellview::LanguageSelectedButton() {
    if (screen) screen->ChangeSelectedLanguage(_cachedGameLanguage);
}

void ChangeLanguageScroller::UpdateData(E_GameLanguage p_GameLanguage, bool p_resetScrollPosition,
                                        bool p_jumpToCurrentLanguage) {
    // Names are looked up and sorted afresh at each update, because they come from the table in
    // force and can change with it. The loop relies on the enum's values running from 0 to
    // kGameLanguageCount - 1 without gaps.
    _dataList.clear();
    for (int32_t i = 0; i < kGameLanguageCount; ++i) {
        const auto language = static_cast<E_GameLanguage>(i);
        _dataList.push_back({language, LanguageName(language)});
    }
    const NameOrder order;
    // The sort takes its comparator by value, and NameOrder cannot be copied because it owns the
    // collator, so a reference wrapper is passed. Languages with equal names keep their enum
    // order.
    std::stable_sort(_dataList.begin(), _dataList.end(), std::cref(order));

    // A reset wins over a jump: with both flags set the position stays 0 and the delayed reload
    // below starts at the top. With neither, the list reloads where it stands, so a tap does not
    // move it.
    if (p_resetScrollPosition) {
        _currentScrollPercentage = 0;
        if (!p_jumpToCurrentLanguage) languageScroller->ReloadData(0);
    } else if (!p_jumpToCurrentLanguage) {
        _currentScrollPercentage = languageScroller->normalizedScrollPosition();
        languageScroller->ReloadData(_currentScrollPercentage);
    } else {
        const auto found = std::find_if(_dataList.begin(), _dataList.end(), [p_GameLanguage](const auto& d) {
            return d.languageType == p_GameLanguage;
        });
        // A language that is not in the list counts as the first row.
        const auto index = found == _dataList.end() ? 0 : found - _dataList.begin();
        // Turns the row's index into a share of the scroll range: of 11 rows, index 0 gives 0,
        // index 5 gives 0.5 and index 10 gives 1. The division needs at least two languages.
        _currentScrollPercentage = static_cast<float>(index) / static_cast<float>(_dataList.size() - 1);
    }
    if (p_jumpToCurrentLanguage) {
        // Once the page's layout is in place.
        Scheduler::Current().CallDelayed(this, Time::deltaTime(),
                                         [this] { languageScroller->ReloadData(_currentScrollPercentage); });
    }
}

int ChangeLanguageScroller::GetNumberOfCells(RecyclingList&) { return static_cast<int>(_dataList.size()); }

float ChangeLanguageScroller::GetCellViewSize(RecyclingList&, int) { return kRowHeight; }

CellView* ChangeLanguageScroller::GetCellView(RecyclingList& p_list, int p_dataIndex, int) {
    // MakeRow supplies the cells for this identifier and returns LanguageCellview, which is what
    // makes the cast valid.
    auto* row = static_cast<LanguageCellview*>(
        p_list.DequeueCell("language", [this](GameObject* p_content) { return MakeRow(p_content, screen); }));
    // A reused row still carries its former language, so name and mark are written every time.
    row->SetData(_dataList[static_cast<size_t>(p_dataIndex)].languageType);
    return row;
}

void ChangeLanguageScreenController::ShowScreen(bool p_open) {
    // Read before the base call, which may change the answer. Showing a screen that is already
    // open must not replace the player's unconfirmed choice with the stored language.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_open);
    if (p_open && !wasOpen) InitScreen();
}

void ChangeLanguageScreenController::InitScreen() {
    // A player who never chose sees the language in force (the device's) marked.
    const UserProfileSO* profile = DataManager::UserProfile();
    _selectedLanguage = profile->GameLanguageIsoCode().empty() ? LocalizationManager::currentLanguageType
                                                               : profile->GameLanguage();
    changeLanguageScroller->UpdateData(_selectedLanguage, false, true);
}

void ChangeLanguageScreenController::ChangeSelectedLanguage(E_GameLanguage p_language) {
    // Set before the reload, since the rows ask SelectedLanguage() while they are filled.
    _selectedLanguage = p_language;
    changeLanguageScroller->UpdateData(p_language, false, false);
}

void ChangeLanguageScreenController::ConfirmButton() {
    // The choice leaves this screen only through the profile: LoadLanguageData takes no argument,
    // so it must be stored first.
    DataManager::UserProfile()->ChangeGameLanguage(_selectedLanguage);
    ScreensManager::Instance->CloseCurrentScreen();
    LocalizationManager* localization = LocalizationManager::Instance;
    // Without a localization manager the choice is still stored and the screen still closes; only
    // the loading is skipped.
    if (!localization) return;
    localization->LoadLanguageData();
    // The table is loaded first, so the new language does not wait for the network; the refresh is
    // requested afterwards. Its callback looks the manager up again because it may run after this
    // method has returned.
    if (InternetCheck::Instance) {
        InternetCheck::Instance->InternetRequiredAction(
            E_CheckURI::Google,
            [] {
                if (LocalizationManager::Instance)
                    LocalizationManager::Instance->UpdateMobileGameLanguageFile();
            },
            {});
    }
}

void RegisterChangeLanguageScreen() {
    ScreenCatalog::Register(E_ScreenName::ChangeLanguage, BuildChangeLanguageScreen);
}

}  // namespace gridlark

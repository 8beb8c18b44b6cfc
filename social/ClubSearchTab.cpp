/*
 * Searches clubs by name and draws the results as rows. A search goes from the field through
 * SearchButton to the club store; when the store reports results, the tab redraws its rows from
 * the stored list, and a withdrawn request triggers the same redraw. The rows hold no live link to
 * the store: each is drawn from a copy and replaced as a whole. Build has to run first, since the
 * other methods use the objects it creates.
 */
#include "social/ClubSearchTab.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/Notation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserInventorySO.h"
#include "social/ClubChatText.h"
#include "social/ClubDataSO.h"
#include "social/ClubEmblemView.h"
#include "social/ClubForm.h"
#include "social/ClubProfileScreen.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

ClubDataSO& Club() { return *DataManager::ClubData(); }

// The choice rests on the record the row was drawn with, the same one that chose the button's
// label, so label and action agree until the row is redrawn.
void JoinOrCancel(const ClubListData& p_club) {
    if (p_club.pending) return Club().CancelRequest();
    OpenClubProfile(p_club.clubId);
}

}  // namespace

// The right 300 units of the row are kept free of text for the badge or the button, which take up
// at most 30 + 260 = 290 of them.
GameObject* ClubListRow(GameObject* p_parent, const ClubListData& p_club, float p_top) {
    Image* row = boardui::SkinImage(p_parent, "Club", G::background_secondary, 24);
    // Rows are 160 high, which leaves a gap of 16 within each ROW_STEP of 176.
    ui::Place(row->gameObject(), {0.5f, 1}, {0, -p_top}, {980, ClubSearchTab::ROW_STEP - 16});
    ClubEmblemView::Build(row->gameObject(), {0, 0.5f}, {85, 0}, 120).Draw(p_club.clubColor, p_club.clubIcon);
    Text* name = boardui::SkinText(row->gameObject(), "Name", "", 44, G::text_primary, true);
    // Rich text is on, so the name goes through LiteralText; otherwise markup typed into a club's
    // name would be interpreted instead of shown.
    name->SetRichText(true);
    name->SetText(LiteralText(p_club.name));
    ui::SetRect(name->gameObject(), {0, 0.5f}, {1, 1}, {165, 0}, {-300, -10});
    name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    name->SetAutoSize(true, 28, 44);
    Text* info = boardui::SkinText(
        row->gameObject(), "Info",
        boardui::KeyValueWith("club_list_members", "{count}", std::to_string(p_club.membersCount)) + "  ·  " +
            JoinTypeText(p_club.joinType),
        32, G::text_secondary);
    ui::SetRect(info->gameObject(), {0, 0}, {1, 0.5f}, {165, 10}, {-300, 0});
    info->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    info->SetAutoSize(true, 22, 32);

    const bool own = p_club.clubId == Club().SelfClubId();
    // The comparison is strict: for a club that requires 5000, a player with 4999 sees the badge
    // and one with 5000 gets the button.
    const bool tooLittle = DataManager::UserInventory()->Experience() < p_club.experienceRequired;
    if (tooLittle) {
        Text* badge =
            boardui::SkinText(row->gameObject(), "RequiredExperience",
                              boardui::KeyValueWith("club_needs_experience", "{value}",
                                                    Notation::SpacedNumber(p_club.experienceRequired)),
                              34, G::error, true);
        ui::Place(badge->gameObject(), {1, 0.5f}, {-30, 0}, {260, 110});
        badge->SetAutoSize(true, 22, 34);
    }
    // The badge takes the button's place, and the own club gets no button either.
    if (own || tooLittle) return row->gameObject();
    Button* button = boardui::SkinButton(
        row->gameObject(), p_club.pending ? "Cancel" : "Join", p_club.pending ? "cancel" : "club_join",
        p_club.pending ? G::grayscale_light : G::primary,
        p_club.pending ? G::text_primary : G::dialog_background_primary, 40, 40);
    ui::Place(button->gameObject(), {1, 0.5f}, {-30, 0}, {250, 110});
    // The club is captured by value because p_club refers to an element of the caller's list,
    // which may be gone by the time of the click; UpdateData passes a local vector.
    button->onClick.AddListener([p_club] { JoinOrCancel(p_club); });
    return row->gameObject();
}

void FillClubList(GameObject* p_content, std::vector<GameObject*>& io_rows,
                  const std::vector<ClubListData>& p_clubs) {
    // The old rows are destroyed and their pointers dropped before new ones are added, so io_rows
    // holds just the rows now shown.
    for (GameObject* row : io_rows) Destroy(row);
    io_rows.clear();
    float y = 20;
    for (const ClubListData& club : p_clubs) {
        io_rows.push_back(ClubListRow(p_content, club, y));
        y += ClubSearchTab::ROW_STEP;
    }
    // Three clubs stand at 20, 196 and 372 and give a height of 588; an empty list gives 60. The
    // width of 0 is relative to the stretched anchors set by VerticalList, so the content stays as
    // wide as its viewport.
    p_content->rectTransform().SetSizeDelta({0, y + 40});
}

void ClubSearchTab::Build(GameObject* p_tab, float p_bottom, float p_top) {
    _tab = p_tab;
    searchInput = clubui::InputField(p_tab, "Search", "club_search_placeholder", 30);
    ui::Place(searchInput->gameObject(), {0.5f, 1}, {-130, -p_top}, {700, 110});
    // Editing can end for other reasons than submitting; those must not start a search.
    searchInput->onEndEdit.AddListener([this](const std::string&, InputField::EndReason p_reason) {
        if (p_reason == InputField::EndReason::Submit) SearchButton();
    });
    Button* search = boardui::SkinButton(p_tab, "SearchButton", "club_search", G::primary,
                                         G::dialog_background_primary, 40, 40);
    ui::Place(search->gameObject(), {0.5f, 1}, {360, -p_top}, {240, 110});
    search->onClick.AddListener([this] { SearchButton(); });
    // The list starts 130 below the field's top: the field's height of 110 and a gap of 20.
    content = clubui::VerticalList(p_tab, "Results", p_bottom, p_top + 130)->content->gameObject();
    Text* none = boardui::KeyText(p_tab, "NoClubsFound", "club_no_clubs_found", 40, G::text_secondary);
    ui::Place(none->gameObject(), {0.5f, 1}, {0, -p_top - 170}, {900, 80});
    noClubsFoundTextObject = none->gameObject();
    noClubsFoundTextObject->SetActive(false);

    // Both handlers capture this, so the tab must stay at the same address after Build. A hidden
    // tab skips the event and catches up through InitManager, which matters because several tabs
    // share one store.
    _search = Club().OnClubsSearchObtained.Subscribe([this] {
        if (!_tab->activeInHierarchy()) return;
        UpdateData();
        // Judged by the drawn rows, after UpdateData has filtered them, so a search that finds
        // only the player's own club also counts as finding none.
        noClubsFoundTextObject->SetActive(_rows.empty());
    });
    _canceled = Club().OnClubRequestCanceled.Subscribe([this] {
        if (_tab->activeInHierarchy()) UpdateData();
    });
}

// Draws from the store alone and sends no request.
void ClubSearchTab::InitManager() { UpdateData(); }

void ClubSearchTab::SearchButton() {
    // Emojis are removed before the test for emptiness, so a field holding nothing else starts no
    // search.
    const std::string text = ClubChatText::EraseEmojis(searchInput->text());
    if (text.empty()) return;
    // Hidden until the answer arrives, so the line from an earlier search does not seem to belong
    // to this one.
    noClubsFoundTextObject->SetActive(false);
    Club().GetClubsSearchList(text);
    UpdateData();
}

// Filters into a separate list and leaves the store's results untouched, since other tabs draw
// from them too.
void ClubSearchTab::UpdateData() {
    std::vector<ClubListData> found;
    for (const ClubListData& club : Club().ClubsSearchList()) {
        if (club.clubId != Club().SelfClubId()) found.push_back(club);
    }
    FillClubList(content, _rows, found);
}

}  // namespace gridlark

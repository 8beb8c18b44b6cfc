#include "social/ClubJoinCreateScreen.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubChatText.h"
#include "social/ClubDataSO.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr size_t kDescriptionLength = 150;

ClubDataSO& Club() { return *DataManager::ClubData(); }

InputField* Field(GameObject* p_parent, const std::string& p_name, const std::string& p_placeholderKey,
                  int p_limit, Vector2 p_at, Vector2 p_size) {
    InputField* field = clubui::InputField(p_parent, p_name, p_placeholderKey, p_limit);
    ui::Place(field->gameObject(), {0.5f, 1}, p_at, p_size);
    return field;
}

}  // namespace

void ClubJoinCreateScreen::Start() {
    _list = ClubDataSO::OnClubsListObtained.Subscribe([this] { ShowList(Club().ClubsList()); });
    _search = ClubDataSO::OnClubsSearchObtained.Subscribe([this] { ShowList(Club().ClubsSearchList()); });
    _canceled = ClubDataSO::OnClubRequestCanceled.Subscribe([this] { ShowList(Club().ClubsList()); });
    // A join is confirmed on the club's profile: it is asked first, then the join goes out.
    _profile = ClubDataSO::OnClubProfileForProfileScreen.Subscribe([this] {
        const int32_t clubId = _joinAfterProfile;
        _joinAfterProfile = 0;
        if (clubId > 0 && Club().ClubProfileRequestedData().clubId == clubId) Club().JoinClub(clubId);
    });
}

void ClubJoinCreateScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return;
    foundPanel->SetActive(false);
    if (Club().ShowClubKickedPopUp()) Club().ShowKickedFromClubDialog();
    ShowList(Club().ClubsList());
    Club().GetClubsList();
}

void ClubJoinCreateScreen::ShowList(const std::vector<ClubListData>& p_clubs) {
    for (GameObject* row : _rows) Destroy(row);
    _rows.clear();
    float y = 20;
    for (const ClubListData& club : p_clubs) {
        Image* row = boardui::SkinImage(listContent, "Club", G::background_secondary, 24);
        ui::Place(row->gameObject(), {0.5f, 1}, {0, -y - 80}, {960, 160});
        Text* name = boardui::SkinText(row->gameObject(), "Name", "", 44, G::text_primary, true);
        name->SetRichText(true);
        name->SetText(LiteralText(club.name));
        ui::SetRect(name->gameObject(), {0, 0.5f}, {1, 1}, {40, 0}, {-320, -10});
        name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        Text* info = boardui::SkinText(
            row->gameObject(), "Info",
            boardui::KeyValueWith("club_list_members", "{count}", std::to_string(club.membersCount)) +
                "  ·  " +
                LocalizationManager::GetKeyValue(
                    club.joinType == E_ClubJoinType::anyone ? "club_join_open" : "club_join_by_request"),
            34, G::text_secondary);
        ui::SetRect(info->gameObject(), {0, 0}, {1, 0.5f}, {40, 10}, {-320, 0});
        info->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        Button* join =
            boardui::SkinButton(row->gameObject(), "Join", club.pending ? "club_pending" : "club_join",
                                club.pending ? G::grayscale_light : G::primary,
                                club.pending ? G::text_primary : G::dialog_background_primary, 40, 40);
        ui::Place(join->gameObject(), {1, 0.5f}, {-160, 0}, {260, 110});
        const int32_t clubId = club.clubId;
        const bool pending = club.pending;
        join->onClick.AddListener([this, clubId, pending] {
            if (pending) return Club().CancelRequest();
            JoinButton(clubId);
        });
        _rows.push_back(row->gameObject());
        y += 180;
    }
    listContent->rectTransform().SetSizeDelta({0, y + 40});
}

void ClubJoinCreateScreen::JoinButton(int32_t p_clubId) {
    _joinAfterProfile = p_clubId;
    Club().RequestClubProfile(p_clubId);
}

void ClubJoinCreateScreen::SearchButton() {
    const std::string text = ClubChatText::EraseEmojis(searchInput->text());
    if (text.empty()) return ShowList(Club().ClubsList());
    Club().GetClubsSearchList(text);
}

void ClubJoinCreateScreen::FoundButton() { foundPanel->SetActive(!foundPanel->activeSelf()); }

void ClubJoinCreateScreen::CreateButton() {
    const std::string name = ClubChatText::EraseEmojis(nameInput->text());
    if (name.empty()) return;
    const std::string description = ClubChatText::TruncateToCodePoints(
        ClubChatText::EraseEmojis(descriptionInput->text()), kDescriptionLength);
    Club().SetClubCreateData(name, description, 0, 0, 0,
                             byRequest ? E_ClubJoinType::by_request : E_ClubJoinType::anyone, 7);
    Club().CreateClub();
}

namespace {

ScreenBase* BuildClubJoinCreate(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "ClubJoinCreate", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<ClubJoinCreateScreen>();
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::ClubJoinCreate;

    Text* title = boardui::KeyText(content, "Title", "clubs_title", 64, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -80}, {800, 90});
    screen->searchInput = Field(content, "Search", "club_search_placeholder", 30, {-130, -200}, {700, 110});
    Button* search = boardui::SkinButton(content, "SearchButton", "club_search", G::primary,
                                         G::dialog_background_primary, 40, 40);
    ui::Place(search->gameObject(), {0.5f, 1}, {360, -200}, {240, 110});
    search->onClick.AddListener([screen] { screen->SearchButton(); });
    screen->searchInput->onEndEdit.AddListener([screen](const std::string&, InputField::EndReason p_reason) {
        if (p_reason == InputField::EndReason::Submit) screen->SearchButton();
    });

    screen->listContent = clubui::VerticalList(content, "List", 330, 280)->content->gameObject();

    Button* found =
        boardui::SkinButton(content, "Found", "club_found", G::primary, G::dialog_background_primary, 40, 44);
    ui::Place(found->gameObject(), {0.5f, 0}, {0, 240}, {520, 120});
    found->onClick.AddListener([screen] { screen->FoundButton(); });

    Image* panel = boardui::SkinImage(content, "FoundPanel", G::background_secondary, 40);
    panel->SetRaycastTarget(true);
    ui::Place(panel->gameObject(), {0.5f, 0.5f}, {0, 100}, {980, 700});
    screen->foundPanel = panel->gameObject();
    screen->nameInput =
        Field(panel->gameObject(), "Name", "club_name_placeholder", 20, {0, -110}, {880, 110});
    screen->descriptionInput =
        Field(panel->gameObject(), "Description", "club_description_placeholder", 150, {0, -250}, {880, 110});
    Button* joinType = boardui::SkinButton(panel->gameObject(), "JoinType", "club_join_open",
                                           G::background_primary, G::text_primary, 40, 40);
    ui::Place(joinType->gameObject(), {0.5f, 1}, {0, -400}, {520, 110});
    screen->joinTypeLabel = joinType->gameObject()->GetComponentInChildren<Text>();
    joinType->onClick.AddListener([screen] {
        screen->byRequest = !screen->byRequest;
        screen->joinTypeLabel->SetText(
            LocalizationManager::GetKeyValue(screen->byRequest ? "club_join_by_request" : "club_join_open"));
    });
    Button* create = boardui::SkinButton(panel->gameObject(), "Create", "club_create", G::primary,
                                         G::dialog_background_primary, 40, 44);
    ui::Place(create->gameObject(), {0.5f, 0}, {0, 70}, {460, 120});
    create->onClick.AddListener([screen] { screen->CreateButton(); });
    return screen;
}

}  // namespace

void RegisterClubJoinCreateScreen() {
    ScreenCatalog::Register(E_ScreenName::ClubJoinCreate, BuildClubJoinCreate);
}

}  // namespace gridlark

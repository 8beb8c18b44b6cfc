/*
 * Builds the profile editor and runs it on a working copy of the player's choice. The builder
 * creates fixed sets of avatar and colour slots once and wires their taps to the controller;
 * turning a page only refills those slots. InitScreen copies the profile into the selected ids and
 * page indexes, taps change the ids, and the two content updates redraw from them. The profile
 * itself is written in ConfirmButton alone, so closing the screen by another way drops the
 * changes.
 */
#include "menus/EditProfileScreenController.h"

#include <algorithm>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/ShellPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserDataAPI.h"
#include "services/UserProfileSO.h"
#include "social/ClubChatText.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

const GameLocalDatabase& Art() { return *DataManager::GameLocalDatabase(); }

// The position set here is provisional: each of the four page buttons is placed again by the
// builder with its own offset.
Button* PageButton(GameObject* p_parent, const std::string& p_name, const char* p_glyph, Vector2 p_anchor) {
    Button* button =
        boardui::SkinButton(p_parent, p_name, "", G::dialog_background_primary, G::text_primary, 40, 0);
    ui::Place(button->gameObject(), p_anchor, {0, 0}, {90, 90});
    boardui::Icon(button->gameObject(), "Icon", p_glyph, 64, G::primary);
    return button;
}

// A round slot that takes taps; its colour is the slot's own, not the skin's.
Button* RoundSlot(GameObject* p_parent, Image*& o_face) {
    // The reference sets the caller's slot field, so the content updates can recolour this face
    // later.
    o_face = ui::CreateImage(p_parent, "Face", Color::White());
    o_face->SetCircle();
    o_face->SetRaycastTarget(true);
    o_face->rectTransform().Stretch();
    auto* button = o_face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(o_face);
    return button;
}

// Reaches 10 units past the cell on each side and stands first among its children, so the round
// face covers the middle and only a ring shows around it.
GameObject* Border(GameObject* p_parent) {
    Image* border = boardui::SkinCircle(p_parent, "Selected", G::primary);
    ui::SetRect(border->gameObject(), {0, 0}, {1, 1}, {-10, -10}, {10, 10});
    border->gameObject()->SetAsFirstSibling();
    return border->gameObject();
}

// p_top is the distance down from the top of the parent, and the title is 60 units tall: 240 gives
// a strip from 240 to 300 below the top.
Text* SectionTitle(GameObject* p_parent, const char* p_key, float p_top) {
    Text* title = boardui::KeyText(p_parent, p_key, p_key, 44, G::text_secondary, true);
    ui::SetRect(title->gameObject(), {0, 1}, {1, 1}, {60, -p_top - 60}, {-60, -p_top});
    title->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    return title;
}

ScreenBase* BuildEditProfileScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "EditProfileScreen", "edit_profile");
    auto* screen = page.frame.Finish<EditProfileScreenController>(E_ScreenName::EditProfile);
    // Scrolls where the window is shorter than the editor (a landscape window).
    ScrollRect* scroll = page.AddScrollBody();
    // The pieces below are placed by fixed distances from the top, the lowest being the confirm
    // button, which ends at 1330. This height leaves 30 units under it and must grow if anything
    // is added further down.
    scroll->content->SetSizeDelta({0, 1360});
    GameObject* body = scroll->content->gameObject();
    SectionTitle(body, "edit_profile_name", 20);
    screen->nicknameInputField =
        clubui::InputField(body, "Nickname", "", EditProfileScreenController::NAME_LIMIT);
    ui::SetRect(screen->nicknameInputField->gameObject(), {0, 1}, {1, 1}, {60, -210}, {-60, -90});
    // The placeholder shows the stored player name, so markup typed into a name must appear as
    // plain characters.
    screen->nicknameInputField->placeholder->SetRichText(false);
    screen->nicknameInputField->onValueChanged.Subscribe(
        *screen, [screen](const std::string&) { screen->CleanInputText(); });

    SectionTitle(body, "edit_profile_avatar", 240);
    GameObject* avatars = ui::CreateObject(body, "Avatars");
    ui::SetRect(avatars, {0, 1}, {1, 1}, {150, -310 - 560}, {-150, -310});
    // Twelve cells in four columns and three rows, filled from the top left. For i = 6, column 2
    // and row 1 give anchors from 0.5 to 0.75 across and from 1/3 to 2/3 up, less a margin of 15
    // on each side.
    for (int32_t i = 0; i < EditProfileScreenController::AVATARS_PER_PAGE; ++i) {
        const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        GameObject* cell = ui::CreateObject(avatars, "Avatar");
        ui::SetRect(cell, {column / 4, 1 - (row + 1) / 3}, {(column + 1) / 4, 1 - row / 3}, {15, 15},
                    {-15, -15});
        EditProfileAvatarSlot slot;
        slot.groupObject = cell;
        slot.selectedBorder = Border(cell);
        Button* button = RoundSlot(cell, slot.backgroundImage);
        slot.avatarImage = ui::CreateImage(button->gameObject(), "Picture", Color::White());
        slot.avatarImage->rectTransform().Stretch();
        // Captures the slot's position and not its avatar, because the avatar behind a slot
        // changes with the page. The lookup at the time of the tap finds the index that
        // AvatarsContentUpdate wrote last. The local slot is copied into the list, so a reference
        // to it would dangle.
        button->onClick.AddListener([screen, i] {
            screen->ChangeSelectedAvatarID(screen->avatarButtonsList[static_cast<size_t>(i)]._avatarIndex);
        });
        screen->avatarButtonsList.push_back(slot);
    }
    screen->avatarsLeftButton = PageButton(body, "AvatarsLeft", "chevron_left", {0, 1});
    ui::Place(screen->avatarsLeftButton->gameObject(), {0, 1}, {40, -590}, {90, 90});
    screen->avatarsRightButton = PageButton(body, "AvatarsRight", "chevron_right", {1, 1});
    ui::Place(screen->avatarsRightButton->gameObject(), {1, 1}, {-40, -590}, {90, 90});
    screen->avatarsLeftButton->onClick.AddListener([screen] { screen->AvatarsLeftButton(); });
    screen->avatarsRightButton->onClick.AddListener([screen] { screen->AvatarsRightButton(); });

    SectionTitle(body, "edit_profile_color", 900);
    GameObject* colors = ui::CreateObject(body, "Colors");
    ui::SetRect(colors, {0, 1}, {1, 1}, {150, -970 - 180}, {-150, -970});
    for (int32_t i = 0; i < EditProfileScreenController::COLORS_PER_PAGE; ++i) {
        const float column = static_cast<float>(i);
        GameObject* cell = ui::CreateObject(colors, "Color");
        // A single row this time: i = 1 takes the width from 0.25 to 0.5 at full height.
        ui::SetRect(cell, {column / 4, 0}, {(column + 1) / 4, 1}, {20, 20}, {-20, -20});
        EditProfileColorSlot slot;
        slot.selectedBorder = Border(cell);
        Button* button = RoundSlot(cell, slot.backgroundImage);
        button->onClick.AddListener([screen, i] {
            screen->ChangeSelectedBackgroundId(
                screen->colorButtonsList[static_cast<size_t>(i)]._backgroundIndex);
        });
        screen->colorButtonsList.push_back(slot);
    }
    screen->colorsLeftButton = PageButton(body, "ColorsLeft", "chevron_left", {0, 1});
    ui::Place(screen->colorsLeftButton->gameObject(), {0, 1}, {40, -1060}, {90, 90});
    screen->colorsRightButton = PageButton(body, "ColorsRight", "chevron_right", {1, 1});
    ui::Place(screen->colorsRightButton->gameObject(), {1, 1}, {-40, -1060}, {90, 90});
    screen->colorsLeftButton->onClick.AddListener([screen] { screen->ColorsLeftButton(); });
    screen->colorsRightButton->onClick.AddListener([screen] { screen->ColorsRightButton(); });

    Button* confirm =
        boardui::SkinButton(body, "Confirm", "confirm", G::primary, G::dialog_background_primary, 50, 50);
    ui::SetRect(confirm->gameObject(), {0.5f, 1}, {0.5f, 1}, {-300, -1330}, {300, -1190});
    confirm->onClick.AddListener([screen] { screen->ConfirmButton(); });
    return screen;
}

}  // namespace

// The open state is read before the base class changes it. Only a change from closed to open
// reloads the profile; showing an editor that is already open keeps the player's unsaved choice.
void EditProfileScreenController::ShowScreen(bool p_Open) {
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_Open);
    if (p_Open && !wasOpen) InitScreen();
}

// The current name goes into the placeholder and the field starts empty, so a player who changes
// only the picture types nothing and keeps the name.
void EditProfileScreenController::InitScreen() {
    const UserProfileSO& profile = *DataManager::UserProfile();
    nicknameInputField->SetText("");
    nicknameInputField->placeholder->SetText(profile.username);
    SelectedAvatarId = profile.avatarId;
    SelectedBackgroundId = profile.avatarBackgroundId;
    // Opens on the page that holds the current avatar: id 29 gives 29 / 12 = 2. The clamp keeps an
    // id outside the paged range on an existing page, so id 130 gives 10 and lands on page 9.
    _cachedAvatarsGroupIndex = std::clamp(SelectedAvatarId / AVATARS_PER_PAGE, 0, _maxAvatarsGroupIndex);
    _cachedColorsGroupIndex = std::clamp(SelectedBackgroundId / COLORS_PER_PAGE, 0, _maxColorsGroupIndex);
    UpdateAvatarsButtons();
    UpdateColorsButtons();
}

// Maps the fixed slots to the avatars of the current page: slot 5 on page 2 shows avatar 5 + 2 *
// 12 = 29. It also runs after a selection change, since the border and the background both depend
// on the selected ids.
void EditProfileScreenController::AvatarsContentUpdate() {
    const Color background = Art().GetBackgroundColor(SelectedBackgroundId);
    for (size_t i = 0; i < avatarButtonsList.size(); ++i) {
        EditProfileAvatarSlot& slot = avatarButtonsList[i];
        const int32_t index = static_cast<int32_t>(i) + _cachedAvatarsGroupIndex * AVATARS_PER_PAGE;
        slot.backgroundImage->SetColor(background);
        const bool exists = index < Art().AvatarsMaxAmount();
        slot.groupObject->SetActive(exists);
        // Past the last avatar the slot is hidden and no sprite is asked for. Its _avatarIndex
        // stays as it was until a page fills the slot again.
        if (!exists) continue;
        slot._avatarIndex = index;
        slot.avatarImage->SetSprite(Art().GetAvatarSprite(index));
        slot.selectedBorder->SetActive(index == SelectedAvatarId);
    }
}

// The right arrow needs both a page below the cap and at least one avatar beyond this page. With
// 30 avatars, page 1 allows it (24 < 30) and page 2 does not (36 < 30). The content is refilled
// here too, so page changes need only this call.
void EditProfileScreenController::UpdateAvatarsButtons() {
    avatarsLeftButton->SetInteractable(_cachedAvatarsGroupIndex != 0);
    avatarsRightButton->SetInteractable(_cachedAvatarsGroupIndex != _maxAvatarsGroupIndex &&
                                        (_cachedAvatarsGroupIndex + 1) * AVATARS_PER_PAGE <
                                            Art().AvatarsMaxAmount());
    AvatarsContentUpdate();
}

void EditProfileScreenController::ColorsContentUpdate() {
    for (size_t i = 0; i < colorButtonsList.size(); ++i) {
        EditProfileColorSlot& slot = colorButtonsList[i];
        const int32_t index = static_cast<int32_t>(i) + _cachedColorsGroupIndex * COLORS_PER_PAGE;
        slot._backgroundIndex = index;
        // A colour slot keeps no group object, so the cell is reached as the parent of the face.
        // Hiding the cell takes the selection border with it.
        slot.backgroundImage->gameObject()->parent()->SetActive(index < Art().AvatarBackgroundsMaxAmount());
        slot.backgroundImage->SetColor(Art().GetBackgroundColor(index));
        slot.selectedBorder->SetActive(index == SelectedBackgroundId);
    }
}

// Same rule as for the avatars, four to a page: with 10 colours, page 1 has a next page (8 < 10)
// and page 2 has none (12 < 10).
void EditProfileScreenController::UpdateColorsButtons() {
    colorsLeftButton->SetInteractable(_cachedColorsGroupIndex != 0);
    colorsRightButton->SetInteractable(_cachedColorsGroupIndex != _maxColorsGroupIndex &&
                                       (_cachedColorsGroupIndex + 1) * COLORS_PER_PAGE <
                                           Art().AvatarBackgroundsMaxAmount());
    ColorsContentUpdate();
}

// Turning a page leaves the selection alone, so the chosen avatar may be out of view and still be
// the one that is confirmed.
void EditProfileScreenController::AvatarsLeftButton() {
    _cachedAvatarsGroupIndex = std::max(0, _cachedAvatarsGroupIndex - 1);
    UpdateAvatarsButtons();
}

// The limit here is the page cap; the end of the available avatars is kept by
// UpdateAvatarsButtons, which disables the arrow.
void EditProfileScreenController::AvatarsRightButton() {
    _cachedAvatarsGroupIndex = std::min(_maxAvatarsGroupIndex, _cachedAvatarsGroupIndex + 1);
    UpdateAvatarsButtons();
}

void EditProfileScreenController::ColorsLeftButton() {
    _cachedColorsGroupIndex = std::max(0, _cachedColorsGroupIndex - 1);
    UpdateColorsButtons();
}

void EditProfileScreenController::ColorsRightButton() {
    _cachedColorsGroupIndex = std::min(_maxColorsGroupIndex, _cachedColorsGroupIndex + 1);
    UpdateColorsButtons();
}

// The page stays the same, so the arrows need no update and only the slots are redrawn.
void EditProfileScreenController::ChangeSelectedAvatarID(int32_t p_index) {
    SelectedAvatarId = p_index;
    AvatarsContentUpdate();
}

// Both grids depend on the colour: the avatars show it behind their pictures as a preview, and the
// colour grid moves its border.
void EditProfileScreenController::ChangeSelectedBackgroundId(int32_t p_index) {
    SelectedBackgroundId = p_index;
    AvatarsContentUpdate();
    ColorsContentUpdate();
}

// Runs on each change of the field. Text is written back only when cleaning altered it, so a pass
// over clean text sets nothing and the change listener cannot keep itself going.
void EditProfileScreenController::CleanInputText() {
    const std::string cleaned = ClubChatText::EraseEmojis(nicknameInputField->text());
    if (cleaned != nicknameInputField->text()) nicknameInputField->SetText(cleaned);
}

// Cleans once more so that the stored name does not depend on the change listener having run. An
// empty field leaves the name in the profile as it is.
void EditProfileScreenController::ConfirmButton() {
    CleanInputText();
    const std::string name = nicknameInputField->text();
    UserProfileSO& profile = *DataManager::UserProfile();
    if (!name.empty()) profile.SetUsername(name);
    profile.SetAvatarIds(SelectedAvatarId, SelectedBackgroundId);
    // The ids are read back from the profile after SetAvatarIds, so the request carries what the
    // profile now holds.
    UserDataAPI::PlayerProfileEdit(name, profile.avatarId, profile.avatarBackgroundId);
    if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
}

void RegisterEditProfileScreen() {
    ScreenCatalog::Register(E_ScreenName::EditProfile, BuildEditProfileScreen);
}

}  // namespace gridlark

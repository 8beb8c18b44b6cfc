/*
 * Lets a club's values be edited in a form and sends them on. The catalog gets BuildClubEdit,
 * which makes the page, the form and the save button. Opening the screen fills the form from the
 * club store; saving passes the form's values back to the store, which then sends the edit if the
 * connection check succeeds.
 */
#include "social/ClubEditScreen.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubDataSO.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// The save button sits above the bottom menu.
constexpr float kFooter = clubui::BOTTOM_MENU_HEIGHT + 160;

ClubDataSO& Club() { return *DataManager::ClubData(); }

}  // namespace

void ClubEditScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // Filled anew on each opening, so edits left unsaved last time are discarded.
    if (p_Open) form.Fill(Club().SelfClubData());
}

void ClubEditScreen::EditButton() {
    const std::string name = form.Name();
    if (name.empty()) return;
    // Must come before EditClub, which takes no arguments and relies on the values prepared here.
    Club().SetClubEditData(name, form.Description(), form.Emblem(), form.Icon(), form.RequiredExperience(),
                           form.JoinType(), form.AutoLeaveDays());
    // Without a connection checker the edit is sent straight away.
    if (!InternetCheck::Instance) return Club().EditClub();
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google, [] { Club().EditClub(); },
        [] {
            if (ScreensManager::Instance)
                ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_NoInternet);
        });
}

namespace {

ScreenBase* BuildClubEdit(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = clubui::Page(p_parent, "ClubEdit", "club_edit_title");
    auto* screen = frame.Finish<ClubEditScreen>(E_ScreenName::ClubEdit);
    // The list stops kFooter above the bottom, 160 over the menu, which leaves room for the 120
    // high button placed 20 over it.
    screen->form.Build(frame.content, true, kFooter, clubui::HEADER_HEIGHT);
    Button* save = boardui::SkinButton(frame.content, "Save", "club_save", G::primary,
                                       G::dialog_background_primary, 40, 44);
    ui::Place(save->gameObject(), {0.5f, 0}, {0, clubui::BOTTOM_MENU_HEIGHT + 20}, {460, 120});
    save->onClick.AddListener([screen] { screen->EditButton(); });
    return screen;
}

}  // namespace

void RegisterClubEditScreen() { ScreenCatalog::Register(E_ScreenName::ClubEdit, BuildClubEdit); }

}  // namespace gridlark

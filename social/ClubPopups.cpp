/*
 * Builds a family of message pop-ups from one table: each row names a screen, its badge and its
 * text keys, and a single builder turns a row into a card with an OK button. Registration only
 * stores a builder per screen in the catalog; the card is made when the catalog calls that builder
 * with a parent. A plain ScreenBase drives each pop-up, since showing and closing is all it has to
 * do.
 */
#include "social/ClubPopups.h"

#include "foundation/BoardUi.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

struct ClubPopup {
    E_ScreenName screen;
    const char* name;
    E_SkinGroup badge;
    const char* glyph;
    const char* titleKey;
    const char* messageKey;
};

// Must keep static storage: the registered builders hold references to these rows and read them
// long after registration has returned.
const ClubPopup kPopups[] = {
    {E_ScreenName::Popup_ClubIWasKicked, "ClubIWasKickedPopup", G::error, "person_remove",
     "club_kicked_title", "club_kicked_popup"},
    {E_ScreenName::Popup_ClubPromotedToLeader, "ClubPromotedToLeaderPopup", G::primary, "military_tech",
     "club_promoted_title", "club_promoted_message"},
    {E_ScreenName::Popup_ClubHelpIsFull, "ClubHelpIsFullPopup", G::primary, "volunteer_activism",
     "club_help_full_title", "club_help_full_message"},
    {E_ScreenName::Popup_ClubRequestJoinSent, "ClubRequestJoinSentPopup", G::primary, "mark_email_read",
     "club_request_sent_title", "club_request_sent_message"},
    {E_ScreenName::Popup_ClubRequestCanceled, "ClubRequestCanceledPopup", G::grayscale_dark,
     "cancel_schedule_send", "club_request_canceled_title", "club_request_canceled_message"},
    // Shown when an action needs the server and the connection check fails.
    {E_ScreenName::Popup_NoInternet, "NoInternetPopup", G::error, "wifi_off", "no_internet_title",
     "no_internet_message"},
};

ScreenBase* BuildClubPopup(GameObject* p_parent, const ClubPopup& p_popup) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, p_popup.name, {860, 720});
    GameObject* card = frame.card->gameObject();
    // The blocks stack down the card without overlapping: the badge takes 50 to 200, the title 230
    // to 310 and the message 330 to 500, which leaves the lower part of the 720 high card to OK.
    boardui::MessagePopupHead(card, {.badgeColor = p_popup.badge,
                                     .glyph = p_popup.glyph,
                                     .badgeTop = -50,
                                     .badgeSize = 150,
                                     .iconSize = 96,
                                     .titleKey = p_popup.titleKey,
                                     .titleTop = -230,
                                     .titleFontSize = 54,
                                     .titleHeight = 80,
                                     .messageKey = p_popup.messageKey,
                                     .messageTop = -330,
                                     .messageWidth = 760,
                                     .messageHeight = 170});
    Button* ok = boardui::SkinButton(card, "Ok", "ok", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 60}, {480, 120});
    auto* screen = frame.root->AddComponent<ScreenBase>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = p_popup.screen;
    // CloseCurrentScreen names no screen, so the open check keeps a tap on a pop-up that is no
    // longer open from closing a different one.
    ok->onClick.AddListener([screen] {
        if (screen->IsScreenOpen() && ScreensManager::Instance)
            ScreensManager::Instance->CloseCurrentScreen();
    });
    return screen;
}

}  // namespace

void RegisterClubPopups() {
    // The loop variable is a reference, so the lambda's capture refers to the table row itself and
    // stays valid after the loop.
    for (const ClubPopup& popup : kPopups)
        ScreenCatalog::Register(popup.screen,
                                [&popup](GameObject* p_parent) { return BuildClubPopup(p_parent, popup); });
}

}  // namespace gridlark

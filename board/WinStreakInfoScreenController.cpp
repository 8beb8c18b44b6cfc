/*
 * Runs one card that serves three messages and leads either to the tower or back out.
 * SetScreenType picks the text and the one button that fits, and ShowScreen starts or stops the
 * pencil's entrance. ButtonStart opens the tower at once when its data exists; otherwise it goes
 * through an internet probe and a server request, and ContinueToTower finishes the job. The
 * builder at the end creates the objects, fills the screen's fields and wires the buttons to these
 * methods.
 */
#include "board/WinStreakInfoScreenController.h"

#include "events/WinStreakEventSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {

using platform::Ease;
using platform::Wait;

// The type's number is the index into kMessages, so the messages must stay in the enum's order:
// Closed is 2 and picks "winstreak_info_closed_message". A new type needs a message at its own
// index. Closed shows only the OK button, the other types only the start button.
void WinStreakInfoScreenController::SetScreenType(E_WinStreakInfoScreenType p_ScreenType) {
    _screenType = p_ScreenType;
    _startButtonObject->SetActive(p_ScreenType != E_WinStreakInfoScreenType::Closed);
    _okButtonObject->SetActive(p_ScreenType == E_WinStreakInfoScreenType::Closed);
    static constexpr const char* kMessages[] = {"winstreak_info_message", "winstreak_again_info_message",
                                                "winstreak_info_closed_message"};
    _messageText->SetText(LocalizationManager::GetKeyValue(kMessages[static_cast<int32_t>(p_ScreenType)]));
}

void WinStreakInfoScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) {
        _screenAnimHandle.Start(this, C_PencilEntrance(), platform::StartMode::Replace);
    } else {
        // Both kills are needed: the routine ends soon after it has started the tweens, which then
        // run on their own and can be reached only by their id.
        _screenAnimHandle.Kill();
        platform::Tweens::Current().Kill(_animId);
    }
}

// The pencil comes up from below, overshoots, bounces into place and grows meanwhile.
platform::Routine WinStreakInfoScreenController::C_PencilEntrance() {
    // Tweens left from an earlier opening would fight over the same transform, so they go before
    // the pose is reset to zero size, 100 below its place.
    platform::Tweens::Current().Kill(_animId);
    _pencilRT->SetLocalScale({0, 0});
    _pencilRT->SetAnchoredPosition({0, -100});
    co_await Wait::Frames(1);
    // The rise to 50 takes 0.5 and the drop back to 0 starts at 0.6, so the two moves never drive
    // the height together. The drop ends at 1.1, just after the growth, which ends at 1.0.
    platform::tween::MoveY(*_pencilRT, 50, 0.5).SetEase(Ease::InQuad).SetId(_animId);
    platform::tween::MoveY(*_pencilRT, 0, 0.5).SetDelay(0.6).SetEase(Ease::OutBounce).SetId(_animId);
    platform::tween::Scale(*_pencilRT, 1.0f, 1.0).SetEase(Ease::InOutQuad).SetId(_animId);
}

void WinStreakInfoScreenController::OpenTower() {
    // The close must come first: it acts on whichever screen is current, which after ShowScreen
    // could be the tower itself.
    ScreensManager::Instance->CloseCurrentScreen();
    ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
}

void WinStreakInfoScreenController::ButtonStart() {
    if (DataManager::WinStreakEvent()->HasTowerGeneratedData()) {
        OpenTower();
        return;
    }
    // The tower comes from the server: a probe first, so an offline player hears why nothing happens.
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google,
        [this, alive = Lifetime()] {
            // The probe may answer after the screen is gone, so the token is checked before any
            // member is touched.
            if (!platform::IsAlive(alive)) return;
            // A prompt answer settles the request without its time-out action, so the answer leads on too.
            _towerFetched =
                DataManager::WinStreakEvent()->OnEventDataProcessed.Subscribe([this] { ContinueToTower(); });
            // The subscription above is in place before the request goes out, so even an immediate
            // answer is heard. The action passed here covers the wait running out and checks the
            // token again, since more time has passed.
            WinStreakEventAPI::EventData([this, alive] {
                if (platform::IsAlive(alive)) ContinueToTower();
            });
        },
        [] {
            // The popup is optional in the catalogue; without it the player's press only leaves a
            // warning in the log.
            if (ScreenCatalog::Find(E_ScreenName::Popup_NoInternet)) {
                ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_NoInternet);
            } else {
                platform::Log::Warning("[WinStreakInfo] No internet to fetch the tower; the card stays open");
            }
        });
}

// Dropping the subscription first keeps later event replies from leading to the tower again. If
// the player has closed the card while waiting, nothing opens.
void WinStreakInfoScreenController::ContinueToTower() {
    _towerFetched = {};
    if (IsScreenOpen()) OpenTower();
}

void WinStreakInfoScreenController::ButtonOkEventOver() { ScreensManager::Instance->CloseCurrentScreen(); }

WinStreakInfoScreenController* BuildWinStreakInfoScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "WinStreakInfoScreen", {900, 1000});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<WinStreakInfoScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::WinStreakInfo;

    // The slot holds the place at the card's top edge, so the badge inside rests at 0 and the
    // entrance can move it between -100, 50 and 0 without knowing the card's layout.
    GameObject* pencilSlot = ui::CreateObject(card, "PencilSlot");
    ui::Place(pencilSlot, {0.5f, 1}, {0, -50}, {220, 220});
    Image* badge = boardui::SkinCircle(pencilSlot, "Pencil", G::primary);
    ui::Place(badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 220});
    boardui::Icon(badge->gameObject(), "Glyph", "edit", 130, G::dialog_background_primary);
    screen->_pencilRT = &badge->rectTransform();

    Text* title = boardui::KeyText(card, "Title", "win_streak_title", 68, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -300}, {800, 96});  // the bold face's whole line
    Text* message = boardui::SkinText(card, "Message", "", 44, G::dialog_message_text);
    message->SetWrap(true);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -420}, {800, 260});
    screen->_messageText = message;

    MultiTargetButton* start = boardui::MultiButton(card, "Start", "winstreak_start", G::primary,
                                                    G::dialog_background_primary, 50, 50);
    ui::Place(start->gameObject(), {0.5f, 0}, {0, 70}, {640, 140});
    start->onClick.AddListener([screen] { screen->ButtonStart(); });
    screen->_startButtonObject = start->gameObject();
    // OK takes the same place and size as Start; SetScreenType keeps just one of them active.
    MultiTargetButton* ok =
        boardui::MultiButton(card, "Ok", "ok", G::primary, G::dialog_background_primary, 50, 50);
    ui::Place(ok->gameObject(), {0.5f, 0}, {0, 70}, {640, 140});
    ok->onClick.AddListener([screen] { screen->ButtonOkEventOver(); });
    screen->_okButtonObject = ok->gameObject();
    // This comes last because it writes to the message text and both button objects, which must be
    // set by now.
    screen->SetScreenType(E_WinStreakInfoScreenType::Start);
    return screen;
}

}  // namespace gridlark

/*
 * Offers to rescue a streak in danger for coins, for a rewarded video, or for free when no video
 * loads in time. ShowScreen writes the message and picks the one offer that fits the test variant
 * and the player's coins. If the video is missing, a routine waits for it and then swaps in the
 * free button, while the ad-loaded event can swap the video button back. Every accepted offer ends
 * in Recovered, which restores the streak and moves on to the streak screen. _isWaitingForAd ties
 * the routine and the event together.
 */
#include "events/DailyStreakCounterRecoverScreen.h"

#include <string>

#include "events/DailyStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsManager.h"

namespace gridlark {

using platform::Wait;

void DailyStreakCounterRecoverScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    // Closing stops the wait and clears the flag, so neither the timeout nor a video loading later
    // changes the buttons of a closed dialog.
    if (!p_Open) {
        _adLoaderHandle.Kill();
        _isWaitingForAd = false;
        return;
    }
    std::string message = boardui::KeyValueWith("streak_in_danger_message", "{style_open}",
                                                "<style=\"streak_in_danger_message\">");
    // {style_open} is already filled in; this replaces the first occurrence of each remaining
    // placeholder. A translation that lacks one is left unchanged there.
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"{value}",
                                              Notation::SpacedNumber(_dailyStreakCounter->StreakAmount())},
          {"{style_close}", "</style>"}})
        if (const size_t at = message.find(key); at != std::string::npos)
            message.replace(at, key.size(), value);
    // The streak at stake in the skin's warning colour.
    platform::TextEngine::Shared().SetNamedStyle(
        "streak_in_danger_message",
        {"<b><color=#" + boardui::SkinColorHex(E_SkinGroup::error) + ">", "</color></b>"});
    // Set after the named style, which is registered anew on each opening so that the number takes
    // the colour of the present skin.
    _dangerMessageText->SetText(message);
    // The previous opening may have ended while waiting or with the free button out, so loader,
    // video button and the three offers return to a known state before one is chosen.
    _adLoaderObject->SetActive(false);
    _buttonAdRecover->SetInteractable(true);
    for (platform::GameObject* button :
         {_buttonAdRecoverObject, _buttonAdFreeRecoverObject, _buttonCoinsRecoverObject})
        button->SetActive(false);
    // In the coin variant a player without enough coins gets the video offer instead. Any variant
    // other than these two shows no recovery button, which leaves only the refusal.
    const AB_DailyStreakCounter variant = DataManager::ABTest()->DailyStreakCounter();
    if (variant == AB_DailyStreakCounter::C_CoinsSaveStreak && _dailyStreakCounter->HasCoinsToUseRecovery()) {
        _buttonCoinsRecoverObject->SetActive(true);
    } else if (variant == AB_DailyStreakCounter::C_CoinsSaveStreak ||
               variant == AB_DailyStreakCounter::B_AdSaveStreak) {
        _buttonAdRecoverObject->SetActive(true);
        CheckAdAvailability();
    }
}

// With a video at hand the button stays as ShowScreen left it. Replace makes sure that only one
// wait runs at a time.
void DailyStreakCounterRecoverScreen::CheckAdAvailability() {
    if (DataManager::Ads()->IsRewardedAdAvailable()) return;
    _adLoaderHandle.Start(this, C_WaitForAd(), platform::StartMode::Replace);
}

// Shows the video button disabled with its loader for kAdWaitSeconds, then puts the free button in
// its place. The flag stays set after the timeout on purpose of the event handler: a video that
// loads later still brings the paid-by-video offer back.
platform::Routine DailyStreakCounterRecoverScreen::C_WaitForAd() {
    _isWaitingForAd = true;
    _buttonAdRecover->SetInteractable(false);
    _adLoaderObject->SetActive(true);
    co_await Wait::Seconds(kAdWaitSeconds);
    _adLoaderObject->SetActive(false);
    _buttonAdRecoverObject->SetActive(false);
    _buttonAdFreeRecoverObject->SetActive(true);
}

void DailyStreakCounterRecoverScreen::Awake() {
    ScreenBase::Awake();
    // A video loading while the dialog waits (or after it gave up) brings the video button back.
    DataManager::Ads()->OnRewardedAdLoaded.Subscribe(*this, [this] {
        if (_isWaitingForAd) RewardedAdLoadedHandler();
    });
}

// Undoes each change C_WaitForAd may have made, whichever half of it has run. Killing the routine
// matters when the video arrives early, as its second half would otherwise swap in the free
// button. With the flag cleared, further load events are ignored until a new wait begins.
void DailyStreakCounterRecoverScreen::RewardedAdLoadedHandler() {
    _isWaitingForAd = false;
    _adLoaderHandle.Kill();
    _buttonAdRecoverObject->SetActive(true);
    _buttonAdRecover->SetInteractable(true);
    _buttonAdFreeRecoverObject->SetActive(false);
    _adLoaderObject->SetActive(false);
}

// The streak is restored before the streak screen opens, so that screen finds the recovered state.
// If no such screen is registered, the dialog just closes.
void DailyStreakCounterRecoverScreen::Recovered(bool p_UseCoins) {
    _dailyStreakCounter->RecoverStreak(p_UseCoins);
    ScreensManager::Instance->CloseCurrentScreen();
    if (ScreenCatalog::Find(E_ScreenName::DailyStreakCounter))
        ScreensManager::Instance->ShowScreen(E_ScreenName::DailyStreakCounter);
}

void DailyStreakCounterRecoverScreen::Button_RecoverWithCoins() { Recovered(true); }
void DailyStreakCounterRecoverScreen::Button_RecoverWithAdFree() { Recovered(false); }
// Recovery hangs on the callback given to the ads service, not on the tap itself.
void DailyStreakCounterRecoverScreen::Button_RecoverWithAd() {
    DataManager::Ads()->ShowRewardedAd(nullptr, [this] { Recovered(false); });
}
void DailyStreakCounterRecoverScreen::Button_NoThanks() { ScreensManager::Instance->CloseCurrentScreen(); }

// Builds the popup and wires its fields. ShowScreen uses these pointers without null checks, so
// each one has to be set here before the first opening.
DailyStreakCounterRecoverScreen* BuildDailyStreakCounterRecoverScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame =
        boardui::MessagePopup(p_parent, "DailyStreakCounterRecover", {900, 1000});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<DailyStreakCounterRecoverScreen>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::DailyStreakCounterRecover;
    screen->_dailyStreakCounter = DataManager::DailyStreakCounter();
    screen->_dangerMessageText = boardui::MessagePopupHead(card, {.badgeColor = G::error,
                                                                  .glyph = "local_fire_department",
                                                                  .badgeTop = -50,
                                                                  .badgeSize = 150,
                                                                  .iconSize = 100,
                                                                  .titleKey = "streak_in_danger_title",
                                                                  .titleTop = -230,
                                                                  .titleFontSize = 56,
                                                                  .titleHeight = 80,
                                                                  .messageTop = -320,
                                                                  .messageWidth = 800,
                                                                  .messageHeight = 200})
                                     .message;
    // The three offers share one position and size, which works because ShowScreen and the ad
    // handling show one at a time. The listener copies the screen and the method pointer, since
    // the parameters are gone when the button is tapped.
    const auto recoverButton = [&](const char* p_name, const char* p_key,
                                   void (DailyStreakCounterRecoverScreen::*p_action)()) {
        Button* button =
            boardui::SkinButton(card, p_name, p_key, G::primary, G::dialog_background_primary, 50, 44);
        ui::Place(button->gameObject(), {0.5f, 0}, {0, 200}, {760, 140});
        button->onClick.AddListener([screen, p_action] { (screen->*p_action)(); });
        return button;
    };
    screen->_buttonCoinsRecoverObject =
        recoverButton("RecoverWithCoins", "recover_streak_coins",
                      &DailyStreakCounterRecoverScreen::Button_RecoverWithCoins)
            ->gameObject();
    screen->_buttonAdRecover = recoverButton("RecoverWithAd", "recover_streak_video",
                                             &DailyStreakCounterRecoverScreen::Button_RecoverWithAd);
    screen->_buttonAdRecoverObject = screen->_buttonAdRecover->gameObject();
    screen->_buttonAdFreeRecoverObject =
        recoverButton("RecoverWithAdFree", "recover_streak_free",
                      &DailyStreakCounterRecoverScreen::Button_RecoverWithAdFree)
            ->gameObject();
    // The loader is a child of the video button, so it disappears along with it when the free
    // button takes over.
    Image* loader = boardui::Icon(screen->_buttonAdRecoverObject, "Loader", "hourglass_empty", 60,
                                  G::dialog_background_primary);
    ui::Place(loader->gameObject(), {1, 0.5f}, {-60, 0}, {60, 60});
    screen->_adLoaderObject = loader->gameObject();
    Button* no =
        boardui::SkinButton(card, "NoThanks", "no_thanks", G::background_secondary, G::text_primary, 50, 44);
    ui::Place(no->gameObject(), {0.5f, 0}, {0, 50}, {760, 120});
    no->onClick.AddListener([screen] { screen->Button_NoThanks(); });
    return screen;
}

}  // namespace gridlark

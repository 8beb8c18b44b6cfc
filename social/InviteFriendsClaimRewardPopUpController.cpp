/*
 * Builds the reward pop-up and runs its payout. Opening it writes the current total into the
 * message, and the claim button and the back key both end in ClaimButton. That method adds the
 * coins locally, closes the screen and last of all sends the claims, which empties the friends'
 * list that the total is computed from.
 */
#include "social/InviteFriendsClaimRewardPopUpController.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/E_ItemType.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/UserInventorySO.h"
#include "social/FriendsInviteSO.h"
#include "social/InvitePopupHead.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

ScreenBase* BuildClaimPopUp(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "InviteFriendsClaimReward", {860, 760});
    GameObject* card = frame.card->gameObject();
    const boardui::PopupHead head =
        InvitePopupHead(card, G::primary, "group_add", "invite_friends_claim_reward_title", "", 170);
    Button* claim = boardui::SkinButton(card, "Claim", "invite_friends_claim", G::primary,
                                        G::dialog_background_primary, 50, 48);
    ui::Place(claim->gameObject(), {0.5f, 0}, {0, 70}, {460, 130});

    auto* screen = frame.root->AddComponent<InviteFriendsClaimRewardPopUpController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->screenType = E_ScreenType::Overlay;
    screen->cachedScreenName = E_ScreenName::Popup_InviteFriendsClaimReward;
    screen->messageLabel = head.message;
    // Kept because the flying coins start from the button's place.
    screen->claimButtonRectTransform = &claim->rectTransform();
    claim->onClick.AddListener([screen] { screen->ClaimButton(); });
    return screen;
}

}  // namespace

void InviteFriendsClaimRewardPopUpController::Awake() {
    ScreenBase::Awake();
    // Replaces a plain close on the back key, so leaving the pop-up that way pays out as well.
    OnBackButtonClose = [this] { ClaimButton(); };
}

void InviteFriendsClaimRewardPopUpController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    // The rest is for opening only: the total is read afresh each time, so two friends with an
    // available reward show 1000, grouped by SpacedNumber.
    if (!p_open) return;
    SetCanBackButtonCloseScreen(true);
    messageLabel->SetText(
        boardui::KeyValueWith("invite_friends_claim_reward_message", "{reward_value}",
                              Notation::SpacedNumber(DataManager::FriendsInvite()->RewardAmount())));
}

void InviteFriendsClaimRewardPopUpController::ClaimButton() {
    // Paid once: a second press (or the back key) while the pop-up closes finds nothing to claim.
    FriendsInviteSO& friends = *DataManager::FriendsInvite();
    // The claim empties the list, so CanClaimRewards turns false after the first press and stops
    // the next one.
    if (!IsScreenOpen() || !friends.CanClaimRewards()) return;
    SetCanBackButtonCloseScreen(false);
    // The animation is optional: without a canvas the coins are still paid below.
    if (MasterCanvasManager* canvas = MasterCanvasManager::Instance)
        canvas->ShowFlyingItems(E_ItemType::coins, FriendsInviteSO::INVITE_FRIEND_REWARD_VALUE,
                                claimButtonRectTransform, canvas->coinsIconRectTransform, 0.01f);
    UserInventorySO& inventory = *DataManager::UserInventory();
    // Has to run before SendRewardClaimToServer, after which RewardAmount would be 0. Three
    // available friends add 1500 coins here.
    inventory.ModifyCoinsValue(friends.RewardAmount(), false);
    inventory.RunDelayedCoinsUpdate(0.8f);
    if (ScreensManager::Instance) ScreensManager::Instance->CloseCurrentScreen();
    friends.SendRewardClaimToServer();
}

void RegisterInviteFriendsClaimRewardPopUp() {
    // Hands over the builder function, not a finished pop-up, so nothing is created at this point.
    ScreenCatalog::Register(E_ScreenName::Popup_InviteFriendsClaimReward, BuildClaimPopUp);
}

}  // namespace gridlark

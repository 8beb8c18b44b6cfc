#pragma once
// Which platform sign-ins this device offers, and the one-time coin reward of a first connection.
// Google is offered on Android and Sign in with Apple on iOS where the platform supports it. A desktop
// build has neither; there each provider whose stand-in the settings script (the "signIn" object of
// the stand-ins) is offered, so the flows can be played and tested on a desktop.
#include <cstdint>

#include "services/AccountConnectAPI.h"

namespace gridlark {

class SignInOffer {
  public:
    static constexpr int32_t FIRST_CONNECTION_COINS = 200;

    static bool Offers(E_ConnectProvider p_provider);
    // The provider of the sign-in screen: Google where it is offered, else Apple; none when neither.
    static E_ConnectProvider MainProvider();
    // Offered and never connected to this game account before (its first connection pays the reward).
    static bool RewardAvailable(E_ConnectProvider p_provider);
    static bool IsConnected(E_ConnectProvider p_provider);
    // Starts the provider's interactive sign-in; its result comes through the request module's events.
    static void SignIn(E_ConnectProvider p_provider);
    // Leaves the provider's sign-in on this device (the server link stays).
    static void SignOut(E_ConnectProvider p_provider);
    // Leaves it and asks the server to unlink it.
    static void Revoke(E_ConnectProvider p_provider);
    // Stores the first connection and pays the reward once; false when the provider was connected before.
    static bool TakeFirstConnectionReward(E_ConnectProvider p_provider);
};

}  // namespace gridlark

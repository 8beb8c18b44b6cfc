#pragma once
// The request module of linking, recovering and unlinking platform sign-in accounts. The game's
// composition hands it the two sign-ins, which a recovery leaves where it did not go through them.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

enum class E_ConnectStatus : int32_t { connected = 0, duplicate = 1 };
enum class E_ConnectProvider : int32_t { none = 0, apple = 1, google = 2 };

// "apple", "google"; "none" for none.
std::string_view ConnectProviderName(E_ConnectProvider p_provider);

class AppleManager;
class GoogleManager;

class AccountConnectAPI : public ApiModule {
  public:
    // The outcome of a Google or an Apple sign-in.
    platform::Event<E_ConnectStatus> OnGoogleSignIn;
    platform::Event<E_ConnectStatus> OnAppleSignIn;
    // The Google account or the Apple ID was unlinked.
    platform::Event<> OnGoogleRevoke;
    platform::Event<> OnAppleRevoke;

    // The provider of the last account_connect or account_disconnect, and of the last account_recover.
    E_ConnectProvider CachedProvider = E_ConnectProvider::none;
    E_ConnectProvider RecoverProvider = E_ConnectProvider::none;

    void SetSignIns(GoogleManager* p_google, AppleManager* p_apple) {
        _google = p_google;
        _apple = p_apple;
    }
    GoogleManager* Google() const { return _google; }
    AppleManager* Apple() const { return _apple; }

    void Start() override;

    void AccountConnect(E_ConnectProvider p_ConnectProvider, const std::string& p_UserId,
                        const std::string& p_Token, const std::string& p_Email);
    void AccountRecover(E_ConnectProvider p_RecoverProvider, const std::string& p_UserId,
                        const std::string& p_Token, const std::string& p_Email);
    void AccountDisconnect(E_ConnectProvider p_ConnectProvider);
    // The stored provider's account_recover with its stored id, token and e-mail; false (nothing sent)
    // for no provider.
    bool RecoverWithStored(E_ConnectProvider p_provider);

    // Leaves this device's platform sign-in: Google's on Android, the stored Apple ID on iOS. A
    // recovery through that provider keeps it.
    void LeavePlatformSignIn(E_ConnectProvider p_keep = E_ConnectProvider::none);

  private:
    void ConnectReplyHandler(const platform::Json& p_reply);
    void DisconnectReplyHandler(const platform::Json& p_reply);
    void RecoverReplyHandler(const platform::Json& p_reply);

    GoogleManager* _google = nullptr;
    AppleManager* _apple = nullptr;
};

}  // namespace gridlark

#pragma once
// The request module of linking, recovering and unlinking platform sign-in accounts.
#include <cstdint>

#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

enum class E_ConnectStatus : int32_t { connected = 0, duplicate = 1 };

class AccountConnectAPI : public ApiModule {
  public:
    // The outcome of a Google or an Apple sign-in.
    static inline platform::Event<E_ConnectStatus> OnGoogleSignIn;
    static inline platform::Event<E_ConnectStatus> OnAppleSignIn;
};

}  // namespace gridlark

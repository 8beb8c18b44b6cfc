/*
 * Simulates one sign-in provider, whose answers come from its own object under "signIn" in the
 * settings. LoadOutcomes sets the provider name that Record puts into each log entry, so it
 * belongs before the other calls. SignIn and GetCredentialState copy their answer at the call and
 * queue it, while RevokeCredentials changes the state that later queries report and calls its
 * handler directly.
 */
#include "platform/sdk/SignInService.h"

#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {
namespace {

// An unknown or empty name gives the fallback, so a missing "result" keeps the current kind.
SignInResultKind KindNamed(const std::string& p_name, SignInResultKind p_fallback) {
    if (p_name == "ok") return SignInResultKind::Ok;
    if (p_name == "error") return SignInResultKind::Error;
    if (p_name == "exception") return SignInResultKind::Exception;
    if (p_name == "cancel") return SignInResultKind::Cancel;
    return p_fallback;
}

// Copies a field only when its JSON type fits T, so a missing or mistyped field leaves o_value
// alone.
template <typename T>
void Take(const Json& p_object, const char* p_key, T& o_value) {
    const auto found = p_object.find(p_key);
    if (found == p_object.end()) return;
    // bool has to come before the integral branch, because it is an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) o_value = found->template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (found->is_number_integer()) o_value = found->template get<T>();
    } else {
        if (found->is_string()) o_value = found->template get<std::string>();
    }
}

}  // namespace

std::string MaskEmail(std::string_view p_email) {
    if (p_email.empty()) return {};
    const size_t at = p_email.find('@');
    if (at == std::string_view::npos || at == 0) return "***";
    return std::string(p_email.substr(0, 1)) + "***" + std::string(p_email.substr(at));
}

void SignInService::LoadOutcomes(std::string p_provider, const Json& p_settings) {
    // Stored before the early returns, so log entries carry the provider's name even when the
    // settings have nothing for it.
    _provider = std::move(p_provider);
    const auto all = p_settings.find("signIn");
    if (all == p_settings.end() || !all->is_object()) return;
    const auto mine = all->find(_provider);
    if (mine == all->end() || !mine->is_object()) return;
    Take(*mine, "supported", outcomes.supported);
    std::string kind;
    Take(*mine, "result", kind);
    outcomes.next.kind = KindNamed(kind, outcomes.next.kind);
    Take(*mine, "accountId", outcomes.next.accountId);
    Take(*mine, "email", outcomes.next.email);
    Take(*mine, "idToken", outcomes.next.idToken);
    Take(*mine, "authCode", outcomes.next.authCode);
    Take(*mine, "errorCode", outcomes.next.errorCode);
    Take(*mine, "errorMessage", outcomes.next.errorMessage);
    // Goes through an integer so the range can be checked before the cast: 7 is ignored and the
    // earlier state stays.
    int32_t state = static_cast<int32_t>(outcomes.credentialState);
    Take(*mine, "credentialState", state);
    if (state >= 0 && state <= 3) outcomes.credentialState = static_cast<CredentialState>(state);
}

void SignInService::Record(std::string_view p_call, std::string_view p_detail) const {
    RecordSdkCall("signin_" + _provider, p_call, p_detail);
}

void SignInService::SignIn(std::function<void(const SignInResult&)> p_onResult) {
    const SignInResult result = outcomes.next;
    // Indexed by the result kind, so the order must match the values of SignInResultKind.
    static constexpr const char* kNames[] = {"ok", "error", "exception", "cancel"};
    // Success logs the account id and the masked email, for example "ok 42 a***@example.com";
    // other kinds log only their name. The ID token and authorization code stay out of the log.
    Record("sign_in",
           std::string(kNames[static_cast<int32_t>(result.kind)]) +
               (result.kind == SignInResultKind::Ok ? " " + result.accountId + " " + MaskEmail(result.email)
                                                    : std::string()));
    // The platform answers from its own thread; the game hears it between frames.
    MainThreadQueue::Shared().Post([result, done = std::move(p_onResult)] {
        if (done) done(result);
    });
}

void SignInService::SignOut() { Record("sign_out"); }

void SignInService::Disconnect() { Record("disconnect"); }

void SignInService::GetCredentialState(const std::string& p_accountId,
                                       std::function<void(CredentialState, bool)> p_onState) {
    // The account id is only logged; the answer is the same for whichever account is asked about.
    Record("credential_state", p_accountId);
    const CredentialState state = outcomes.credentialState;
    const bool ok = !outcomes.credentialStateFails;
    MainThreadQueue::Shared().Post([state, ok, done = std::move(p_onState)] {
        if (done) done(state, ok);
    });
}

void SignInService::RevokeCredentials() {
    Record("credentials_revoked");
    // Set before the handler runs, so a state query made from inside it already gets Revoked.
    outcomes.credentialState = CredentialState::Revoked;
    // Runs within this call rather than through the queue, so the handler has finished when
    // RevokeCredentials returns.
    if (_revoked) _revoked("revoked");
}

}  // namespace gridlark::platform

#pragma once
// Base of every request module: registers reply callbacks with the hub and offers five ways to send.
// A module is a component next to ApiManager; it registers its callbacks when it starts.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/storage/JsonFields.h"
#include "services/E_WssEndPoint.h"
#include "services/RequestJsonWriter.h"

namespace gridlark {

using ApiListener = std::function<void(const platform::Json&)>;

class ApiModule : public platform::Component {
  protected:
    // The callback gets every reply of the end point, whole, after earlier registered ones, for as long
    // as this module lives.
    void RegisterAPIListener(E_WssEndPoint p_WssEndPoint, ApiListener p_ListenerCallback);

    // Queued first; written at once when connected and authenticated, else a reconnect sends it later.
    // Gives the request's id, which its reply names.
    static int32_t SendAPIRequest(E_WssEndPoint p_endPoint,
                                  const std::optional<WssContent>& p_content = std::nullopt);
    // The same with the 2-second answer time-out; the action runs when it expires or the reconnect fails.
    static void SendTimedOutAPIRequest(E_WssEndPoint p_endPoint, const std::optional<WssContent>& p_content,
                                       std::function<void()> p_TimeOutAction);
    // Queued only; it leaves with the next replay.
    static void QueueApiRequest(E_WssEndPoint p_endPoint,
                                const std::optional<WssContent>& p_content = std::nullopt);
    // Never queued; written at once. The caller makes sure that the socket is open.
    static void SendDirectAPIRequest(E_WssEndPoint p_endPoint,
                                     const std::optional<WssContent>& p_content = std::nullopt);
    // Never queued; written when a socket exists (2-second time-out with the action), else the action runs.
    static void SendInternetRequiredAPIRequest(E_WssEndPoint p_endPoint,
                                               const std::optional<WssContent>& p_content,
                                               std::function<void()> p_TimeOutAction);
};

}  // namespace gridlark

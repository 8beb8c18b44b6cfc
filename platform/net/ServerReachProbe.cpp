/*
 * Runs the probe loop on its own thread: a pause on the wait clock, then a bounded TCP attempt,
 * until one succeeds or a stop is requested. The caller's steps choose the target and the pauses.
 */
#include "platform/net/ServerReachProbe.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <latch>
#include <utility>

namespace gridlark::platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

void ServerReachProbe::Start(WaitClock& p_clock, double p_firstPause, int32_t p_failedTries, Steps p_steps) {
    Stop();
    // The new thread is created before the assignment below could join the old one, so without
    // this join both would run together.
    if (_thread.joinable()) _thread.join();
    // The first pause counts from now: the start waits until the thread counts it.
    std::latch counting(1);
    _thread = std::jthread([&p_clock, &counting, p_firstPause, p_failedTries,
                            steps = std::move(p_steps)](std::stop_token p_stop) {
        int32_t failed = p_failedTries;
        p_clock.RunTurns(
            p_stop, p_firstPause,
            [&]() -> std::optional<double> {
                const Target target = steps.beforeTry(failed);
                if (TakesConnections(target, kTryTimeOut)) {
                    // A stop may be requested during the attempt; its success then goes
                    // unreported.
                    if (!p_stop.stop_requested()) steps.reached(failed);
                    return std::nullopt;
                }
                // Counted before asking for the pause: started with 2 failed tries, the next
                // failure asks for pauseAfter(3).
                ++failed;
                return steps.pauseAfter(failed);
            },
            [&counting] { counting.count_down(); });
    });
    // Also keeps the latch, a local captured by reference, alive until the thread has signalled.
    counting.wait();
}

void ServerReachProbe::Stop() {
    if (_thread.joinable()) _thread.request_stop();
}

bool ServerReachProbe::TakesConnections(const Target& p_target, std::chrono::milliseconds p_timeOut) {
    if (p_target.host.empty()) return false;
    asio::io_context io;
    tcp::resolver resolver(io);
    tcp::socket socket(io);
    bool connected = false;
    resolver.async_resolve(
        p_target.host, std::to_string(p_target.port),
        [&](const boost::system::error_code& p_ec, const tcp::resolver::results_type& p_found) {
            if (p_ec) return;
            asio::async_connect(socket, p_found,
                                [&](const boost::system::error_code& p_error, const tcp::endpoint&) {
                                    connected = !p_error;
                                });
        });
    // Returns early once lookup and connect are done. On a time-out their handlers are destroyed
    // unrun, and connected stays false.
    io.run_for(p_timeOut);
    return connected;
}

}  // namespace gridlark::platform

#pragma once
// Shared pieces of the network tests: a signed request built the way the game builds one, a recorder of
// socket reports, and a bounded wait that drains the main-thread queue.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/net/WebSocketClient.h"

namespace gridlark::platform::nettest {

using Json = nlohmann::ordered_json;

inline std::string Sha1Hex(const std::string& p_text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size(), digest);
    std::string hex;
    for (unsigned char b : digest) hex += fmt::format("{:02x}", b);
    return hex;
}

// "request", the end point's keys, "request_id", "request_time", then the signature over the rest.
inline std::string SignedRequest(const std::string& p_endPoint, const Json& p_keys, const std::string& p_id,
                                 const std::string& p_time = "2024-03-07 09:05:03") {
    Json body{{"request", p_endPoint}};
    for (auto& [key, value] : p_keys.items()) body[key] = value;
    body["request_id"] = p_id;
    body["request_time"] = p_time;
    std::string text = body.dump();
    body["request_signature"] = Sha1Hex(text + GRIDLARK_SIGNING_CONSTANT);
    return body.dump();
}

inline Json RegisterKeys(const std::string& p_deviceId = "device-1") {
    return Json{{"platform", "Linux"},     {"device_id", p_deviceId}, {"language", "en"},
                {"app_version", "1.0.0"},  {"username", "Player"},    {"avatar", "3"},
                {"avatar_background", "2"}};
}

// Drains the main-thread queue until p_done holds or the deadline passes (network I/O is asynchronous).
inline bool PumpUntil(const std::function<bool()>& p_done,
                      std::chrono::milliseconds p_limit = std::chrono::seconds(15)) {
    auto deadline = std::chrono::steady_clock::now() + p_limit;
    while (std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::Shared().Drain();
        if (p_done()) return true;
        std::this_thread::yield();
    }
    MainThreadQueue::Shared().Drain();
    return p_done();
}

struct Report {
    enum class E_Kind : int32_t { Open = 0, Message = 1, Closed = 2, Error = 3 };
    E_Kind kind;
    SocketId socket;
    std::string text;  // message, close reason or error
    uint16_t code = 0;
};

// Records every report, and that it ran on the thread that drains the queue.
class ReportLog {
  public:
    WebSocketHandlers Handlers() {
        return {[this](SocketId id) {
                    Add({Report::E_Kind::Open, id, {}});
                },
                [this](SocketId id, const std::string& text) {
                    Add({Report::E_Kind::Message, id, text});
                },
                [this](SocketId id, uint16_t code, const std::string& reason) {
                    Add({Report::E_Kind::Closed, id, reason, code});
                },
                [this](SocketId id, const std::string& error) {
                    Add({Report::E_Kind::Error, id, error});
                }};
    }

    std::vector<Report> reports;
    bool offThread = false;

    size_t Count(Report::E_Kind p_kind, SocketId p_socket = 0) const {
        size_t n = 0;
        for (const Report& r : reports) n += r.kind == p_kind && (p_socket == 0 || r.socket == p_socket);
        return n;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const Report& r : reports) {
            if (r.kind == Report::E_Kind::Message) texts.push_back(r.text);
        }
        return texts;
    }
    bool Ended(SocketId p_socket) const {
        return Count(Report::E_Kind::Closed, p_socket) + Count(Report::E_Kind::Error, p_socket) > 0;
    }

  private:
    void Add(Report p_report) {
        if (std::this_thread::get_id() != _mainThread) offThread = true;
        reports.push_back(std::move(p_report));
    }
    std::thread::id _mainThread = std::this_thread::get_id();
};

// A fresh folder under the system temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        _path = std::filesystem::temp_directory_path() /
                fmt::format("gridlark-net-{}-{}", ::getpid(), _counter++);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::string File(const std::string& p_name) const { return (_path / p_name).string(); }

  private:
    static inline int _counter = 0;
    std::filesystem::path _path;
};

}  // namespace gridlark::platform::nettest

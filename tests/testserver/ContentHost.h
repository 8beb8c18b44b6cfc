#pragma once
// The server's HTTP side: the connectivity probe, translation files and roadmap art, over plain HTTP and
// over TLS with the test certificate. Paths are checked against fixed patterns before any file is read.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "GameServer.h"

namespace gridlark::testserver {

struct ContentAnswer {
    unsigned status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

class ContentHost {
  public:
    explicit ContentHost(std::string p_dataDir);

    // std::nullopt: the request is left unanswered (the host is stalled).
    std::optional<ContentAnswer> Answer(const std::string& p_target) const;

    void SetProbeMode(E_ProbeMode p_mode);
    void SetContentMissing(bool p_missing);
    void SetStalled(bool p_stalled);
    void SetContent(const std::string& p_path, std::string p_body);

  private:
    std::optional<std::string> Lookup(const std::string& p_path) const;

    const std::string _dataDir;
    mutable std::mutex _mutex;
    E_ProbeMode _probe = E_ProbeMode::Ok;
    bool _missing = false;
    bool _stalled = false;
    std::map<std::string, std::string> _content;
};

// Accepts HTTP connections on p_acceptor (TLS when p_tls is given) and answers from p_host.
void ServeHttp(boost::asio::ip::tcp::acceptor& p_acceptor, boost::asio::ssl::context* p_tls,
               ContentHost& p_host);

}  // namespace gridlark::testserver

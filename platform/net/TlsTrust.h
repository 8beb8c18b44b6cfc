#pragma once
// The client TLS settings that the process's secure sockets share: peers are always verified, against
// the system trust store or a given CA file (the local test server). Reading the trust anchors (the
// system bundle is about 140 certificates, close to a megabyte parsed) is left to the first connection
// that reaches its TLS handshake, on its I/O thread, and done once for every socket that shares them.
#include <atomic>
#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <mutex>
#include <string>

namespace gridlark::platform {

class TlsTrust {
  public:
    // The settings for a CA file (empty: the system trust store), shared while someone holds them; a CA
    // file that holds other certificates since is read anew.
    static std::shared_ptr<TlsTrust> For(const std::string& p_caFile);

    explicit TlsTrust(std::string p_caFile);
    TlsTrust(const TlsTrust&) = delete;
    TlsTrust& operator=(const TlsTrust&) = delete;

    boost::asio::ssl::context& context() { return _tls; }
    // Reads the trust anchors the first time, once whichever thread asks: empty, or what went wrong.
    const std::string& LoadAnchors();
    bool anchorsLoaded() const { return _loaded.load(); }

  private:
    boost::asio::ssl::context _tls{boost::asio::ssl::context::tls_client};
    const std::string _caFile;
    std::once_flag _loadOnce;
    std::string _loadError;
    std::atomic<bool> _loaded = false;
};

}  // namespace gridlark::platform

#pragma once
// The client TLS settings that the process's secure sockets share: peers are always verified, against
// the system trust store, a given CA file (the local test server), or both. Reading the trust anchors (the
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
    // The settings for a CA file (empty: the system trust store; with p_withSystemStore, the file's
    // anchors beside the system's), shared while someone holds them; a CA file that holds other
    // certificates since is read anew.
    static std::shared_ptr<TlsTrust> For(const std::string& p_caFile, bool p_withSystemStore = false);

    explicit TlsTrust(std::string p_caFile, bool p_withSystemStore = false);
    TlsTrust(const TlsTrust&) = delete;
    TlsTrust& operator=(const TlsTrust&) = delete;

    boost::asio::ssl::context& context() { return _tls; }
    // Reads the trust anchors the first time, once whichever thread asks: empty, or what went wrong.
    const std::string& LoadAnchors();
    bool anchorsLoaded() const { return _loaded.load(); }

  private:
    boost::asio::ssl::context _tls{boost::asio::ssl::context::tls_client};
    const std::string _caFile;
    const bool _withSystemStore;
    std::once_flag _loadOnce;
    std::string _loadError;
    std::atomic<bool> _loaded = false;
};

}  // namespace gridlark::platform

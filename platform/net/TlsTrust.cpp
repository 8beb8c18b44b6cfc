#include "platform/net/TlsTrust.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

namespace gridlark::platform {
namespace {

namespace ssl = boost::asio::ssl;

// A CA file by its path and what it holds now (a few certificates at most; a missing file holds
// nothing), and whether the system store is trusted beside it; the system store alone is the empty path.
using TrustKey = std::tuple<std::string, std::string, bool>;

TrustKey KeyOf(const std::string& p_caFile, bool p_withSystemStore) {
    if (p_caFile.empty()) return {};
    std::ifstream in(p_caFile, std::ios::binary);
    return {p_caFile, std::string(std::istreambuf_iterator<char>(in), {}), p_withSystemStore};
}

}  // namespace

std::shared_ptr<TlsTrust> TlsTrust::For(const std::string& p_caFile, bool p_withSystemStore) {
    static std::mutex mutex;
    static std::map<TrustKey, std::weak_ptr<TlsTrust>> shared;
    const TrustKey key = KeyOf(p_caFile, p_withSystemStore);
    std::lock_guard lock(mutex);
    std::erase_if(shared, [](const auto& p_entry) { return p_entry.second.expired(); });
    std::weak_ptr<TlsTrust>& slot = shared[key];
    if (auto trust = slot.lock()) return trust;
    auto trust = std::make_shared<TlsTrust>(p_caFile, p_withSystemStore);
    slot = trust;
    return trust;
}

TlsTrust::TlsTrust(std::string p_caFile, bool p_withSystemStore)
    : _caFile(std::move(p_caFile)), _withSystemStore(p_withSystemStore || _caFile.empty()) {
    _tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    _tls.set_verify_mode(ssl::verify_peer | ssl::verify_fail_if_no_peer_cert);
}

const std::string& TlsTrust::LoadAnchors() {
    std::call_once(_loadOnce, [this] {
        boost::system::error_code ec;
        if (_withSystemStore) _tls.set_default_verify_paths(ec);
        if (!ec && !_caFile.empty()) _tls.load_verify_file(_caFile, ec);
        if (ec) _loadError = fmt::format("trust store: {}", ec.message());
        _loaded = true;
    });
    return _loadError;
}

}  // namespace gridlark::platform

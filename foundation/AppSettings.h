#pragma once
// The deployment settings of assets/config/settings.json, read once on first use. A missing or
// unreadable file, or a missing key, is logged and its default used.
#include <cstdint>
#include <string>

#include "foundation/GameEnvironment.h"

namespace gridlark {

struct BackendSettings {
    std::string developmentHost = "127.0.0.1";
    std::string productionHost;
    uint16_t port = 8443;
    // The trust anchors of the development backend (the local test server's CA), relative to the
    // persistent data folder unless absolute; empty uses the system trust store. Production always uses
    // the system trust store.
    std::string developmentCaFile;
};

class AppSettings {
public:
    static E_GameEnvironment Environment();
    static const BackendSettings& Backend();
    // Replaces what the file says (tests, command-line options).
    static void SetEnvironment(E_GameEnvironment p_environment);
    static void SetBackend(BackendSettings p_backend);
    // Reads the file again on next use.
    static void Reload();
};

}  // namespace gridlark

#pragma once
// The device's own address of one family, read from its network interfaces: the last unicast address of
// that family in the system's order, whatever the interface's state or kind.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/NetworkInterfaces.h"

namespace gridlark {

enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

class IPManager {
  public:
    // std::nullopt for IPv6 on a system without IPv6; the empty text when no address matches.
    static std::optional<std::string> GetIP(ADDRESSFAM p_family);
    static std::optional<std::string> GetIP(ADDRESSFAM p_family,
                                            const std::vector<platform::NetworkInterface>& p_interfaces,
                                            bool p_supportsIPv6);
};

}  // namespace gridlark

/*
 * Scans the interfaces for addresses of the requested family; the short overload supplies the
 * system's live list and IPv6 support to the one that does the work.
 */
#include "foundation/IPManager.h"

namespace gridlark {

std::optional<std::string> IPManager::GetIP(ADDRESSFAM p_family) {
    return GetIP(p_family, platform::NetworkInterfaces::List(), platform::NetworkInterfaces::SupportsIPv6());
}

std::optional<std::string> IPManager::GetIP(ADDRESSFAM p_family,
                                            const std::vector<platform::NetworkInterface>& p_interfaces,
                                            bool p_supportsIPv6) {
    // Only IPv6 can be unsupported, which keeps that answer distinct from an empty result.
    if (p_family == ADDRESSFAM::IPv6 && !p_supportsIPv6) return std::nullopt;
    const platform::AddressFamily wanted =
        p_family == ADDRESSFAM::IPv4 ? platform::AddressFamily::IPv4 : platform::AddressFamily::IPv6;
    std::string result;
    for (const platform::NetworkInterface& device : p_interfaces) {
        for (const platform::InterfaceAddress& address : device.unicastAddresses) {
            // There is no early exit, so each match replaces the one before it.
            if (address.family == wanted) result = address.text;
        }
    }
    return result;
}

}  // namespace gridlark

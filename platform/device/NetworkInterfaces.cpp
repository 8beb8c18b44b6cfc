/*
 * Lists the device's network interfaces by folding the flat address list of getifaddrs into one
 * element per interface name, and probes for IPv6 by opening a socket.
 */
#include "platform/device/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// Returns false for a family other than IPv4 and IPv6, such as link-layer entries, and leaves
// o_address untouched then.
bool AddressText(const sockaddr* p_address, InterfaceAddress& o_address) {
    // INET6_ADDRSTRLEN is the longer of the two text limits, so one buffer fits both families.
    char text[INET6_ADDRSTRLEN] = {};
    if (p_address->sa_family == AF_INET) {
        o_address.family = AddressFamily::IPv4;
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(p_address)->sin_addr, text, sizeof(text));
    } else if (p_address->sa_family == AF_INET6) {
        o_address.family = AddressFamily::IPv6;
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(p_address)->sin6_addr, text, sizeof(text));
    } else {
        return false;
    }
    o_address.text = text;
    return true;
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::List() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warningf("[Device] Network interfaces cannot be listed: {}", std::strerror(errno));
        return out;
    }
    // The system gives one entry per address: "eth0" with an IPv4 and an IPv6 address comes twice
    // and ends up as one element with two addresses.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        auto it = std::find_if(out.begin(), out.end(), [&](auto& i) { return i.name == entry->ifa_name; });
        if (it == out.end()) {
            out.push_back({entry->ifa_name,
                           (entry->ifa_flags & IFF_UP) != 0,
                           (entry->ifa_flags & IFF_LOOPBACK) != 0,
                           {}});
            // push_back may have moved the elements, so the iterator is taken anew.
            it = out.end() - 1;
        }
        InterfaceAddress address;
        // ifa_addr may be null; the interface then stays listed without that address.
        if (entry->ifa_addr && AddressText(entry->ifa_addr, address)) it->unicastAddresses.push_back(address);
    }
    freeifaddrs(list);
    return out;
}

bool NetworkInterfaces::SupportsIPv6() {
    const int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace gridlark::platform

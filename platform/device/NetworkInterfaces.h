#pragma once
// The device's network interfaces with their unicast addresses, and whether the system speaks IPv6.
#include <string>
#include <vector>

namespace gridlark::platform {

enum class AddressFamily { IPv4, IPv6 };

struct InterfaceAddress {
    AddressFamily family = AddressFamily::IPv4;
    std::string text;  // "192.168.1.20", "fe80::1"
};

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    std::vector<InterfaceAddress> unicastAddresses;
};

class NetworkInterfaces {
  public:
    // Every interface in the system's order; empty when the system cannot list them.
    static std::vector<NetworkInterface> List();
    // True when an IPv6 socket can be opened.
    static bool SupportsIPv6();
};

}  // namespace gridlark::platform

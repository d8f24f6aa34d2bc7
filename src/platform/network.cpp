// Whether the machine is online: an interface other than loopback is up and the kernel's
// routing tables hold a default route.
#include "platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace torvaline {

namespace {

bool nonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return up;
}

// A default route in the kernel's IPv4 or IPv6 routing table.
bool defaultRouteExists() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the heading
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination;
        if (fields >> name >> destination && destination == "00000000" && name != "lo") return true;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix;
        if (fields >> destination >> prefix && prefix == "00" && destination == std::string(32, '0') &&
            line.find(" lo") == std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

bool Network::InternetConnected() const {
    if (fixed_) return *fixed_;
    return nonLoopbackInterfaceUp() && defaultRouteExists();
}

}  // namespace torvaline

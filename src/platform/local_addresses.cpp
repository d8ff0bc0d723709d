// The IPv4 addresses of this machine's interfaces, loopback only as a last resort.
#include "platform/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace {

bool isLoopback(std::uint32_t address) { return (address >> 24) == 127; }

std::string dotted(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace

std::vector<std::uint32_t> sortAddresses(std::vector<std::uint32_t> addresses) {
    std::sort(addresses.begin(), addresses.end(), [](std::uint32_t a, std::uint32_t b) {
        if (isLoopback(a) != isLoopback(b)) return !isLoopback(a);
        return a < b;
    });
    // std::unique drops adjacent repeats only, so it has to follow the sort.
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    return addresses;
}

std::vector<std::string> shownAddresses(const std::vector<std::uint32_t>& addresses) {
    const std::vector<std::uint32_t> sorted = sortAddresses(addresses);
    // Loopback addresses sort last, so the front one is loopback only when all of them are.
    const bool othersThanLoopback = !sorted.empty() && !isLoopback(sorted.front());
    std::vector<std::string> shown;
    for (const std::uint32_t address : sorted) {
        if (othersThanLoopback && isLoopback(address)) break;
        shown.push_back(dotted(address));
    }
    return shown;
}

std::vector<std::string> localAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::vector<std::uint32_t> addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        // The shifts and the numeric order above need host byte order; the integers are copies and
        // outlast freeifaddrs.
        addresses.push_back(ntohl(inet->sin_addr.s_addr));
    }
    freeifaddrs(list);
    return shownAddresses(addresses);
}

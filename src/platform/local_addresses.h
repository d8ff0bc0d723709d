// This machine's IPv4 addresses, as the host's waiting screen gives them to a friend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The addresses (host byte order) in numeric order without repeats, loopback ones (127/8) last.
[[nodiscard]] std::vector<std::uint32_t> sortAddresses(std::vector<std::uint32_t> addresses);
// sortAddresses as dotted text, without the loopback ones when any other is left.
[[nodiscard]] std::vector<std::string> shownAddresses(const std::vector<std::uint32_t>& addresses);
// The IPv4 addresses of the interfaces that are up (getifaddrs), as shownAddresses gives them;
// empty when the system lists none.
[[nodiscard]] std::vector<std::string> localAddresses();

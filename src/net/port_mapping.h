// Asks the router to forward the host's UDP port: UPnP IGD first (miniupnpc), then NAT-PMP
// (libnatpmp), on a thread of its own so the waiting screen keeps drawing. A router with
// neither costs at most about 2 s. The mapping is removed when the object goes (or remove()).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class MappingStatus {
    Asking,     // the router is being asked
    Mapped,     // publicAddress() and publicPort() hold what to give the friend
    NotMapped,  // neither answered (or both refused): the port must be forwarded by hand
};

class PortMapping {
public:
    // Starts asking for UDP `port` (the same port outside and inside).
    explicit PortMapping(std::uint16_t port);
    ~PortMapping();
    PortMapping(const PortMapping&) = delete;
    PortMapping& operator=(const PortMapping&) = delete;

    [[nodiscard]] MappingStatus status() const;
    [[nodiscard]] std::string publicAddress() const;
    [[nodiscard]] std::uint16_t publicPort() const;
    // How the port was mapped ("UPnP" or "NAT-PMP"), or why not, for the log.
    [[nodiscard]] std::string how() const;
    // Removes the mapping (waits for the asking to finish first). Safe to call twice.
    void remove();

private:
    struct State;
    std::shared_ptr<State> state_;
};

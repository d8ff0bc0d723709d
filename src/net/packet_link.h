// A connection to the one peer of an online match, as whole packets: ENet between two
// machines, or a simulated network in tests.
#pragma once

#include <cstdint>
#include <vector>

enum class Delivery {
    Reliable,    // arrives once and in order with the other reliable packets (handshake, checksums, bye)
    Unreliable,  // may be lost, duplicated or reordered (inputs, pings): resent by the session
};

class PacketLink {
public:
    virtual ~PacketLink() = default;
    // Sends one packet to the peer; never blocks.
    virtual void send(const std::vector<std::uint8_t>& bytes, Delivery delivery) = 0;
    // Takes the next packet that arrived, if any; never blocks. False when none is waiting.
    virtual bool receive(std::vector<std::uint8_t>& bytes) = 0;
    // How long the packet the last receive() returned had been waiting on this machine, in
    // microseconds: from its arrival (ENet: the kernel's receive time of its datagram; the
    // simulated network: its arrival) to that receive(). It lets a ping's answer and the pong
    // leave out the wait until each side's next frame.
    [[nodiscard]] virtual std::int64_t receivedAgeUs() const { return 0; }
    // The connection itself is gone (the peer disconnected or timed out); packets that arrived
    // before that are still received first.
    [[nodiscard]] virtual bool closed() const = 0;
};

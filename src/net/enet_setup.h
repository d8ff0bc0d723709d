// How every ENet host and peer of ours is set up, shared by the match's link, the lobby's client
// and the lobby server: ENet started once, buffers capped, CRC32 on every datagram, the throttle
// pinned open. ENet's types are only named, so the header stays free of ENet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

// Channel 0 is reliable, channel 1 plain unreliable.
constexpr std::size_t ENET_CHANNELS = 2;
constexpr std::uint8_t ENET_RELIABLE_CHANNEL = 0;
constexpr std::uint8_t ENET_UNRELIABLE_CHANNEL = 1;
// No packet of ours comes near this.
constexpr std::size_t MAX_ENET_PACKET = 1024;

// Starts ENet once for the process; false, with a message, when it cannot.
[[nodiscard]] bool startEnet(std::string& error);
// Caps a new host's buffers and turns its CRC32 on (both sides must: part of the protocol).
void prepareEnetHost(_ENetHost* host);
// ENet's own timeout of a silent peer, kept past the session's 5 s of silence.
void setEnetPeerTimeout(_ENetPeer* peer);
// The throttle pinned open, for a peer whose traffic paces itself.
void pinEnetThrottle(_ENetPeer* peer);
// A connected peer: the throttle pinned open and ENet's reliable pings off (see enet_setup.cpp).
void prepareConnectedPeer(_ENetPeer* peer);
// Sends bytes to a peer on the reliable channel or the unreliable one; a packet ENet will not
// take is dropped.
void sendOnChannel(_ENetPeer* peer, const std::uint8_t* data, std::size_t size, bool reliable);
// A steady clock in microseconds.
[[nodiscard]] std::int64_t steadyMicros();
// A session id no earlier session is likely to have had; never 0, which means "none".
[[nodiscard]] std::uint32_t newSessionId();

// When each packet a host hands out arrived on this machine, by the kernel's receive time of its
// datagram (SIOCGSTAMPNS), on the steady clock of steadyMicros. A datagram waits in the socket
// until the next service call (a frame), and a round trip timed from the service call would count
// that wait. ENet reads every datagram waiting before it hands out their packets, so the packets
// waiting when the next datagram is read are marked with the one before (their userData: a slot
// here, plus one); a packet unmarked when handed out came in the newest. A service call reads at
// most 256 datagrams before it hands them out. Without the kernel's times: when it was read.
class DatagramArrivals {
public:
    // Switches the kernel's receive times on for the host's socket (the first ask does).
    void start(_ENetHost* host);
    // From the host's datagram hook, for each datagram ENet has just read.
    void noteDatagram(_ENetHost* host);
    // When the datagram of a packet the host handed out arrived.
    [[nodiscard]] std::int64_t arrivalOf(const _ENetPacket* packet) const;

private:
    std::array<std::int64_t, 256> arrivals_{};
    std::size_t newest_ = 0;
};

// How every ENet host and peer of ours is set up, shared by the match's link, the lobby's client
// and the lobby server: ENet started once, buffers capped, CRC32 on every datagram, the throttle
// pinned open. ENet's types are only named, so the header stays free of ENet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct _ENetHost;
struct _ENetPeer;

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

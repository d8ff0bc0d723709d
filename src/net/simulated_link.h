// A network between two links in one process, on a virtual clock, for tests: delay, jitter,
// loss, reordering and duplication, all drawn from its own seeded generator so a run repeats.
// Reliable packets are never lost or duplicated and arrive in order, as ENet's reliable channel.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "net/packet_link.h"

struct NetworkConditions {
    int delayMs = 0;         // one way
    int jitterMs = 0;        // each packet's delay is delayMs +- up to jitterMs
    double loss = 0;         // share of unreliable packets lost, 0..1
    double reordering = 0;   // share of unreliable packets held back by up to 3 more delays
    double duplication = 0;  // share of unreliable packets that arrive twice
    std::uint32_t seed = 1;
};

class SimulatedNetwork {
public:
    explicit SimulatedNetwork(const NetworkConditions& conditions);
    ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    // The link of side 0 or side 1.
    [[nodiscard]] PacketLink& side(int index);
    // Moves the virtual clock (never backwards): packets due by then can be received.
    void setTime(std::int64_t nowMs);
    // From now on nothing side `index` sends arrives (a peer gone silent).
    void silence(int index);
    // Closes the connection as a dropped ENet peer would: both sides see closed().
    void close();
    // Unreliable packets lost so far (duplicates not counted).
    [[nodiscard]] int lostPackets() const { return lost_; }

private:
    struct InFlight {
        std::int64_t arrival;
        std::uint64_t order;  // send order, so equal arrivals keep it
        std::vector<std::uint8_t> bytes;
    };
    class End;
    void post(int from, const std::vector<std::uint8_t>& bytes, Delivery delivery);
    bool take(int to, std::vector<std::uint8_t>& bytes);
    [[nodiscard]] double uniform();

    NetworkConditions conditions_;
    std::mt19937 random_;
    std::int64_t now_ = 0;
    std::uint64_t sent_ = 0;
    int lost_ = 0;
    bool silent_[2] = {false, false};
    bool closed_ = false;
    std::int64_t takenAge_[2] = {0, 0};       // the newest taken packet's wait, microseconds
    std::int64_t lastReliable_[2] = {0, 0};  // arrival of the newest reliable packet each way
    std::vector<InFlight> toward_[2];        // packets on their way to side 0 and side 1
    std::unique_ptr<End> ends_[2];
};

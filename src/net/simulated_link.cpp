// The simulated network: each packet gets its arrival time when sent and waits in the receiver's
// queue until the virtual clock reaches it.
#include "net/simulated_link.h"

#include <algorithm>

// Carries packets between two ends on a clock that moves only through setTime(). An End holds no
// packets: send() goes to post(), which fixes the arrival time and queues a copy for the other
// side, and receive() goes to take(), which hands out what is due. Both ends share the clock, the
// closed flag and one random generator, so the order of calls decides which packets are lost or
// delayed.
class SimulatedNetwork::End : public PacketLink {
public:
    End(SimulatedNetwork& network, int index) : network_(network), index_(index) {}
    void send(const std::vector<std::uint8_t>& bytes, Delivery delivery) override {
        network_.post(index_, bytes, delivery);
    }
    bool receive(std::vector<std::uint8_t>& bytes) override { return network_.take(index_, bytes); }
    [[nodiscard]] std::int64_t receivedAgeUs() const override { return network_.takenAge_[index_]; }
    // Packets still in flight at close() stay receivable, so a side sees the close only once its
    // own queue is drained.
    [[nodiscard]] bool closed() const override {
        return network_.closed_ && network_.toward_[index_].empty();
    }

private:
    SimulatedNetwork& network_;
    int index_;
};

SimulatedNetwork::SimulatedNetwork(const NetworkConditions& conditions)
    : conditions_(conditions), random_(conditions.seed) {
    for (int i = 0; i < 2; ++i) ends_[i] = std::make_unique<End>(*this, i);
}

// Defined here because destroying ends_ needs the complete End, which the header only declares.
SimulatedNetwork::~SimulatedNetwork() = default;

PacketLink& SimulatedNetwork::side(int index) { return *ends_[index == 0 ? 0 : 1]; }

void SimulatedNetwork::setTime(std::int64_t nowMs) { now_ = std::max(now_, nowMs); }

void SimulatedNetwork::silence(int index) { silent_[index == 0 ? 0 : 1] = true; }

void SimulatedNetwork::close() { closed_ = true; }

double SimulatedNetwork::uniform() {
    // 32 bits of the generator as 0..1, the same on every standard library.
    return static_cast<double>(random_()) / 4294967296.0;
}

void SimulatedNetwork::post(int from, const std::vector<std::uint8_t>& bytes, Delivery delivery) {
    // Dropped before any random draw and not counted in lost_; packets already queued still
    // arrive.
    if (silent_[from] || closed_) return;
    const int to = 1 - from;
    auto delay = [&] {
        // With delayMs 50 and jitterMs 10, a draw of 0.75 gives +5, so 55 ms. Jitter larger than
        // the delay is cut off at 0.
        const double jitter = (uniform() * 2 - 1) * conditions_.jitterMs;
        return std::max<std::int64_t>(0, static_cast<std::int64_t>(conditions_.delayMs + jitter));
    };
    if (delivery == Delivery::Reliable) {
        // Held back behind any earlier reliable packet, as an in-order channel delivers.
        const std::int64_t arrival = std::max(now_ + delay(), lastReliable_[from]);
        // If the previous one is due at 140, a packet sent at 100 with delay 30 also gets 140, and
        // take() settles the tie by send order.
        lastReliable_[from] = arrival;
        toward_[to].push_back({arrival, sent_++, bytes});
        return;
    }
    // A draw is always below 1, so loss 0 drops nothing and loss 1 drops every unreliable packet.
    if (uniform() < conditions_.loss) {
        ++lost_;
        return;
    }
    const int copies = uniform() < conditions_.duplication ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
        std::int64_t arrival = now_ + delay();
        // The floor of 16 lets packets be overtaken even with delayMs 0, by up to 47 ms.
        if (uniform() < conditions_.reordering)
            arrival += static_cast<std::int64_t>(uniform() * 3 * std::max(conditions_.delayMs, 16));
        toward_[to].push_back({arrival, sent_++, bytes});
    }
}

bool SimulatedNetwork::take(int to, std::vector<std::uint8_t>& bytes) {
    auto& queue = toward_[to];
    auto next = queue.end();
    // The queue is in send order, not arrival order, so the whole of it is searched.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->arrival > now_) continue;
        if (next == queue.end() || it->arrival < next->arrival ||
            (it->arrival == next->arrival && it->order < next->order))
            next = it;
    }
    if (next == queue.end()) return false;
    bytes = std::move(next->bytes);
    // Counted from the arrival, not the sending: due at 105 and taken at 120 gives 15000. Must
    // come before erase(), which invalidates next.
    takenAge_[to] = (now_ - next->arrival) * 1000;
    queue.erase(next);
    return true;
}

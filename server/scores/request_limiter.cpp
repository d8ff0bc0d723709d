// A limit of requests per address.
#include "request_limiter.h"

#include <algorithm>

// Decides whether an address may make a request now, by a token bucket kept for each address. No
// timer refills the buckets: the time since the address's last request is credited when it comes
// back. One mutex covers the map and its buckets.
bool RequestLimiter::allow(const std::string& address, double now, double& wait) {
    wait = 0.0;
    if (perMinute_ <= 0) return true;
    const double rate = perMinute_ / 60.0;
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() >= MOST_ADDRESSES) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            // A bucket that would be full by now equals a new one, so erasing it loses nothing.
            const bool full = it->second.tokens + (now - it->second.at) * rate >= perMinute_;
            it = full ? buckets_.erase(it) : std::next(it);
        }
        // A flood from that many addresses: better to forget them all than to grow.
        if (buckets_.size() >= MOST_ADDRESSES) buckets_.clear();
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = std::min<double>(perMinute_, b.tokens + std::max(0.0, now - b.at) * rate);
        b.at = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return true;
    }
    // At 60 a minute the rate is 1 token a second, so 0.25 tokens left gives a wait of 0.75.
    wait = (1.0 - b.tokens) / rate;
    return false;
}

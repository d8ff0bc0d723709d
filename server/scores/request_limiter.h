// A limit of requests per address: a bucket of tokens per address, refilled at a steady rate.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

// Requests per minute per address, with a burst of as many.
class RequestLimiter {
public:
    // perMinute 0 takes every request.
    explicit RequestLimiter(int perMinute) : perMinute_(perMinute) {}
    // True, taking a token, when the address may make a request at the time (in seconds of any
    // steady clock); otherwise the seconds until it may in wait.
    bool allow(const std::string& address, double now, double& wait);

private:
    struct Bucket {
        double tokens;
        double at;
    };
    // Addresses kept at most; past this the full buckets are forgotten.
    static constexpr std::size_t MOST_ADDRESSES = 100000;

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

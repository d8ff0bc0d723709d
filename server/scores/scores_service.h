// The HTTP side of the service: POST /v1/matches, GET /v1/highscores, GET /v1/health, JSON
// answers, a limit of requests per address.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "recording_check.h"
#include "request_limiter.h"
#include "score_store.h"

namespace httplib {
class Server;
}

// How the service runs.
struct ServiceOptions {
    RecordingLimits limits;
    int requestsPerMinute = 60;  // per address; 0 for no limit
    int threads = 8;             // requests handled at once
};

class ScoresService {
public:
    ScoresService(ScoreStore& store, const ServiceOptions& options);
    ~ScoresService();
    // Listens on the host and port (0: any free port); false with the reason.
    bool bind(const std::string& host, int port, std::string& why);
    // The port listened on.
    [[nodiscard]] int port() const { return port_; }
    // Answers requests until stop().
    void run();
    // Ends run() from another thread or a signal's watcher; a run() that has not begun yet
    // is waited for (at most a few seconds), so it cannot start after the stop.
    void stop();

private:
    ScoreStore& store_;
    ServiceOptions options_;
    RequestLimiter limiter_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> started_{false};
    std::atomic<bool> stopping_{false};
};

// "HOST:PORT" (or "[v6]:PORT") into its parts; false when it is not that.
bool splitListenAddress(const std::string& text, std::string& host, int& port);

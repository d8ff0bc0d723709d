// The world highscores service: verifying a match of over three minutes beside its length, and
// 50 clients sending 1,000 recordings to the service on a real PostgreSQL (accepted per second,
// the 99th-percentile latency).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "fight/match_recording_file.h"
#include "match_maker.h"
#include "scores_service.h"
#include "support/scores/postgres_server.h"
#include "verifier.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

// Runs in two parts: the verifier is timed alone first, then the whole service under load. A
// machine without PostgreSQL still gives the first figure and ends with 0; a refused recording in
// either part ends with 1.
int main() {
    std::string why;
    if (!initVerifier(std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs", why)) {
        std::printf("bench_scores: %s\n", why.c_str());
        return 1;
    }
    // A long match: the seed's player lasts over three minutes.
    MatchRecording longest;
    // Stops at the first seed whose match has at least 10,800 frames, three minutes at 60 steps
    // per second.
    for (std::uint32_t seed = 10; seed < 60 && longest.frames.size() < 180 * 60; ++seed)
        longest = recordComputerMatch(seed, 1.0 / 60, 60L * 60 * 20, false, false);
    const std::string text = formatMatchRecording(longest);
    const double length = static_cast<double>(longest.frames.size()) / 60;
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        const Verification v = verifyRecording(text, RecordingLimits{});
        times.push_back(since(start));
        if (!v.accepted) {
            std::printf("bench_scores: the long match is refused: %s\n", v.reason.c_str());
            return 1;
        }
    }
    // Sorted, so that times[2] is the median of the five runs and one slow run does not decide the
    // figure.
    std::sort(times.begin(), times.end());
    std::printf(
        "scores verify: a %.0f s match (%zu frames, %zu bytes) in %.1f ms (median of 5): %.0fx its length, "
        "goal under 1 s: %s\n",
        length, longest.frames.size(), text.size(), times[2] * 1000, length / times[2],
        times[2] < 1.0 ? "met" : "MISSED");

    PostgresServer postgres;
    if (!postgres.start("scores_bench", why)) {
        std::printf("bench_scores: no PostgreSQL for the service figures: %s\n", why.c_str());
        return 0;
    }
    // 1,000 different finished matches, made headless the way the verifier plays them.
    constexpr int MATCHES = 1000, CLIENTS = 50;
    std::vector<std::string> bodies;
    double matchSeconds = 0;
    // The count of bodies ends the loop, not the seed: a match that ends without a decision is
    // skipped and the next seed takes its place.
    for (std::uint32_t seed = 1000; static_cast<int>(bodies.size()) < MATCHES; ++seed) {
        const MatchRecording r = recordComputerMatch(seed, 1.0 / 60, 60L * 60 * 20, false, false);
        if (r.result.end != MatchEnd::Decided) continue;
        matchSeconds += static_cast<double>(r.frames.size()) / 60;
        bodies.push_back(formatMatchRecording(r));
    }
    ScoreStore store(postgres.url());
    if (!store.migrate(why)) {
        std::printf("bench_scores: %s\n", why.c_str());
        return 1;
    }
    ServiceOptions options;
    options.requestsPerMinute = 0;
    options.threads = CLIENTS;
    ScoresService service(store, options);
    // Port 0 lets the system pick a free port; the clients ask service.port() for it, so binding
    // has to come before they start.
    if (!service.bind("127.0.0.1", 0, why)) return 1;
    std::thread server([&] { service.run(); });

    std::atomic<int> next{0}, accepted{0};
    // One list per client: each thread appends only to its own, so no lock is needed.
    std::vector<std::vector<double>> latencies(CLIENTS);
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", service.port());
            client.set_read_timeout(120, 0);
            // The atomic counter hands each index to one client only. A client ends when it draws
            // 1000 or more, so next stands at 1050 once all 50 are done.
            for (int i; (i = next++) < MATCHES;) {
                const Clock::time_point sent = Clock::now();
                const httplib::Result r = client.Post("/v1/matches?name=Bench", bodies[i], "text/plain");
                // Failed requests are timed too, so the lists together hold 1,000 latencies.
                latencies[c].push_back(since(sent));
                if (r && r->status == 201) ++accepted;
            }
        });
    for (std::thread& t : clients) t.join();
    const double wall = since(start);
    // Stopped only after every client has joined, so no request is cut off; the server thread must
    // be joined before its std::thread is destroyed.
    service.stop();
    server.join();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // With 1,000 sorted latencies this is index 990, which leaves nine at or above it.
    const double p99 = all[static_cast<std::size_t>(all.size() * 0.99)];
    std::printf(
        "scores service: %d clients sent %d recordings (%.1f s of matches each on average): %d accepted, "
        "%.0f accepted/s, p50 %.1f ms, p99 %.1f ms, %.2f s in all\n",
        CLIENTS, MATCHES, matchSeconds / MATCHES, accepted.load(), accepted / wall,
        all[all.size() / 2] * 1000, p99 * 1000, wall);
    closeVerifier();
    return accepted == MATCHES ? 0 : 1;
}

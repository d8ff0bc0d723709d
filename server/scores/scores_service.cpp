// The HTTP side of the service.
#include "scores_service.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "player_name.h"
#include "verifier.h"

namespace {

using nlohmann::json;

// Rows a table request gives at most.
constexpr int MOST_ROWS = 100;

// Changes of the system clock do not move this one; they would otherwise refill the limiter's
// buckets or stall them.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump() + "\n", "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& reason) {
    answer(res, status, json{{"reason", reason}});
}

json scoreJson(const WorldScore& s) {
    return json{{"rank", s.rank}, {"name", s.name}, {"score", s.score}, {"belt", s.belt}, {"date", s.date}};
}

// The text of a number parameter, or fallback; false when it is not a whole number in range.
bool numberParameter(const httplib::Request& req, const char* key, int low, int high, int& value) {
    // A missing parameter leaves value at the caller's default.
    if (!req.has_param(key)) return true;
    const std::string text = req.get_param_value(key);
    // At most six digits keep stoi from overflowing; signs, spaces and points are refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

}  // namespace

// Sets the limits and routes; nothing listens until bind() and run(). The handlers capture this,
// so the service must stay in place while the server lives.
ScoresService::ScoresService(ScoreStore& store, const ServiceOptions& options)
    : store_(store), options_(options), limiter_(options.requestsPerMinute), server_(new httplib::Server) {
    httplib::Server& s = *server_;
    const int threads = options.threads > 0 ? options.threads : 1;
    // httplib calls this later, when it begins to listen, so threads is captured by value.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // One byte past the limit reaches the handler, so its refusal names the limit.
    s.set_payload_max_length(options.limits.maxBodyBytes + 1);
    // Seconds and microseconds; a stalled client would otherwise hold a worker thread.
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_keep_alive_max_count(100);

    // Everything but the health check counts against the address's limit.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/v1/health") return httplib::Server::HandlerResponse::Unhandled;
        double wait = 0.0;
        if (limiter_.allow(req.remote_addr, steadySeconds(), wait))
            return httplib::Server::HandlerResponse::Unhandled;
        // Whole seconds, past the wait: 0.4 gives 1 and 2.0 gives 3, so the client is not told 0.
        res.set_header("Retry-After", std::to_string(static_cast<int>(wait) + 1));
        refuse(res, 429, "too many requests from this address");
        return httplib::Server::HandlerResponse::Handled;
    });
    // httplib's own refusals (no such path, a body over the limit) get a reason too.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Refusals from the handlers already carry their own reason, which must stay.
        if (!res.body.empty()) return;
        const char* reason = res.status == 404   ? "no such resource"
                             : res.status == 413 ? "the body is too large"
                             : res.status == 405 ? "method not allowed"
                                                 : "bad request";
        refuse(res, res.status, reason);
    });
    // Database errors thrown by the store end here: the details go to stderr, and the client gets
    // only a general 503.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            what = x.what();
        } catch (...) {
        }
        std::fprintf(stderr, "senvaro-scores: request failed: %s\n", what.c_str());
        refuse(res, 503, "the highscores cannot be reached now");
    });

    s.Post("/v1/matches", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = "---";
        if (req.has_param("name")) name = req.get_param_value("name");
        // Checked before the recording, so a bad name costs no verifying. The default "---"
        // passes.
        if (!validPlayerName(name)) {
            refuse(res, 400, "the name must be 1 to 10 letters, digits or signs the game's name entry types");
            return;
        }
        const Verification v = verifyRecording(req.body, options_.limits);
        if (!v.accepted) {
            refuse(res, v.status, v.reason);
            return;
        }
        // The handler's first use of the database, so it holds no connection during the verifying.
        const StoredMatch stored = store_.store(v, name, req.remote_addr);
        if (!stored.stored) {
            refuse(res, 409, "this match was sent before");
            return;
        }
        answer(res, 201,
               json{{"score", v.score},
                    {"belt", v.belt},
                    {"rank", stored.rank},
                    {"name", name},
                    {"frames", v.frames},
                    {"seconds", v.seconds}});
    });

    s.Get("/v1/highscores", [this](const httplib::Request& req, httplib::Response& res) {
        int limit = 10;
        if (!numberParameter(req, "limit", 1, MOST_ROWS, limit)) {
            refuse(res, 400, "limit must be a whole number from 1 to " + std::to_string(MOST_ROWS));
            return;
        }
        json rows = json::array();
        for (const WorldScore& s : store_.best(limit)) rows.push_back(scoreJson(s));
        json body{{"highscores", rows}};
        if (req.has_param("name")) {
            const std::string name = req.get_param_value("name");
            if (!validPlayerName(name)) {
                // Replaces the whole answer, though the table has been read by now.
                refuse(res, 400,
                       "the name must be 1 to 10 letters, digits or signs the game's name entry types");
                return;
            }
            const std::optional<WorldScore> best = store_.bestOf(name);
            // null means the name has no row; without a name parameter the key is left out.
            body["player"] = best ? scoreJson(*best) : json(nullptr);
        }
        answer(res, 200, body);
    });

    s.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        const RecordingOrigin origin = verifierOrigin();
        const bool database = store_.healthy();
        answer(res, database ? 200 : 503,
               json{{"status", database ? "ok" : "database unreachable"},
                    {"game-version", origin.gameVersion},
                    {"data-checksum", origin.dataChecksum}});
    });
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only declares the class.
ScoresService::~ScoresService() = default;

// Must succeed before run(). For port 0 the system picks a port, which port() then gives.
bool ScoresService::bind(const std::string& host, int port, std::string& why) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(host.c_str());
        if (port_ <= 0) {
            why = "cannot listen on " + host;
            return false;
        }
        return true;
    }
    if (!server_->bind_to_port(host.c_str(), port)) {
        why = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    port_ = port;
    return true;
}

void ScoresService::run() {
    // started_ is set before stopping_ is read, while stop() sets stopping_ before it reads
    // started_. At least one side therefore sees the other: run() returns, or stop() waits for the
    // server. Swapping these lines could lose a stop.
    started_ = true;
    if (stopping_) return;
    server_->listen_after_bind();
}

void ScoresService::stop() {
    stopping_ = true;
    // httplib's stop() does nothing before the server is running, hence the wait: at most 500
    // sleeps of 10 ms, about 5 seconds. If run() has not been called, the loop ends at once.
    for (int i = 0; i < 500 && started_ && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server_->stop();
}

// The last colon splits, so "[::1]:8080" gives host "::1" and port 8080. The host may already be
// written when the result is false.
bool splitListenAddress(const std::string& text, std::string& host, int& port) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string digits = text.substr(colon + 1);
    // At most five digits keep stoi in range; 99999 gets past this and fails the test below.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    port = std::stoi(digits);
    return port >= 0 && port <= 65535;
}

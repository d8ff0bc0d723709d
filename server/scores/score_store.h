// The highscores in PostgreSQL: the schema brought up to date at start, matches stored once,
// the table read best first.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <pqxx/pqxx>

#include "verifier.h"

// One row of the world table.
struct WorldScore {
    std::string name;
    int score = 0;
    int belt = 0;
    std::string date;  // when the service took it, UTC, "YYYY-MM-DD HH:MM:SS"
    long rank = 0;     // 1 for the best
};

// What storing an accepted match gave.
struct StoredMatch {
    bool stored = false;  // false: the same match was stored before
    long rank = 0;
};

// A pool of connections to one database: each request leases one.
class ScoreStore {
public:
    explicit ScoreStore(std::string url) : url_(std::move(url)) {}
    ~ScoreStore();
    // Applies the migrations not yet applied, each in a transaction with its version noted in
    // schema_versions; one service at a time (an advisory lock). False with the reason.
    bool migrate(std::string& why);
    // The versions applied, lowest first.
    [[nodiscard]] std::vector<int> appliedVersions();
    // Stores the match unless its identity is stored already. Throws on database errors.
    StoredMatch store(const Verification& match, const std::string& name, const std::string& address);
    // The best rows, at most limit. Throws on database errors.
    [[nodiscard]] std::vector<WorldScore> best(int limit);
    // The best row of the name, if it has one.
    [[nodiscard]] std::optional<WorldScore> bestOf(const std::string& name);
    // True when the database answers.
    [[nodiscard]] bool healthy();

private:
    class Lease;

    std::string url_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

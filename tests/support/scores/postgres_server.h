// A real PostgreSQL for the scores tests: initdb in a temporary folder as an unprivileged user,
// the server on a unix socket in that folder, stopped and removed at the end.
#pragma once

#include <string>

class PostgresServer {
public:
    PostgresServer() = default;
    ~PostgresServer() { stop(); }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // The folder of PostgreSQL's programs (initdb, pg_ctl), or "" when none is installed.
    [[nodiscard]] static std::string binaries();
    // Makes the cluster and starts it with a database of the name; false with the reason.
    bool start(const std::string& database, std::string& why);
    // Stops the server and removes its folder; a second call does nothing.
    void stop();
    // The libpq connection string of the database.
    [[nodiscard]] const std::string& url() const { return url_; }

private:
    // Runs the program of the binaries folder as the cluster's user; its exit status.
    int run(const std::string& command);

    std::string folder_;
    std::string user_;  // "" when the tests do not run as root
    std::string url_;
    bool running_ = false;
};

// A real PostgreSQL for the scores tests.
#include "support/scores/postgres_server.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pqxx/pqxx>

namespace fs = std::filesystem;

// Runs a throwaway PostgreSQL cluster for tests. start() finds the programs, makes a folder, picks
// the user, then runs initdb and pg_ctl and creates the database; stop() undoes this. folder_ ties
// them together: run() logs into it, and stop() does nothing while it is empty. A version folder
// counts only if it holds both initdb and pg_ctl, with 15 tried before 16 and 14.
std::string PostgresServer::binaries() {
    // Debian keeps them out of the PATH, one folder per major version.
    for (const char* folder :
         {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/14/bin"})
        if (fs::exists(fs::path(folder) / "initdb") && fs::exists(fs::path(folder) / "pg_ctl")) return folder;
    return "";
}

// Needs folder_ and user_ set first. It returns the raw status of std::system, which callers only
// compare with 0.
int PostgresServer::run(const std::string& command) {
    const std::string line = user_.empty() ? command : "runuser -u " + user_ + " -- " + command;
    return std::system((line + " >> " + folder_ + "/commands.log 2>&1").c_str());
}

// After a failure the folder stays until stop() runs, so the logs named in the reason can still be
// read.
bool PostgresServer::start(const std::string& database, std::string& why) {
    const std::string bin = binaries();
    if (bin.empty()) {
        why = "no PostgreSQL programs in /usr/lib/postgresql/*/bin";
        return false;
    }
    char pattern[] = "/tmp/senvaro-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        why = "no temporary folder";
        return false;
    }
    folder_ = pattern;
    // PostgreSQL refuses to run as root: then the cluster belongs to nobody.
    if (geteuid() == 0) {
        // mkdtemp opens the folder to its owner only, so without the change of owner nobody could
        // not write the cluster there.
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            why = "cannot hand the folder to the user nobody";
            return false;
        }
        user_ = "nobody";
    }
    const std::string data = folder_ + "/data";
    if (run(bin + "/initdb --no-sync -A trust -U senvaro -E UTF8 --locale=C -D " + data) != 0) {
        why = "initdb failed (see " + folder_ + "/commands.log)";
        return false;
    }
    // No TCP port: the socket lives in the folder, so parallel test programs never meet.
    const std::string options = "-c listen_addresses='' -k " + folder_ + " -F -c max_connections=60";
    if (run(bin + "/pg_ctl -w -t 60 -D " + data + " -l " + folder_ + "/server.log -o \"" + options +
            "\" start") != 0) {
        why = "pg_ctl start failed (see " + folder_ + "/server.log)";
        return false;
    }
    // Set before the database is made, so stop() also shuts the server down when that step fails.
    running_ = true;
    try {
        pqxx::connection admin("host=" + folder_ + " dbname=postgres user=senvaro");
        // CREATE DATABASE cannot run inside a transaction block.
        pqxx::nontransaction n(admin);
        n.exec("CREATE DATABASE " + n.quote_name(database));
    } catch (const std::exception& e) {
        why = std::string("cannot make the database: ") + e.what();
        return false;
    }
    url_ = "host=" + folder_ + " dbname=" + database + " user=senvaro";
    return true;
}

void PostgresServer::stop() {
    if (folder_.empty()) return;
    // The server must stop before its files go; immediate mode skips the clean shutdown, as the
    // data is deleted anyway.
    if (running_) run(binaries() + "/pg_ctl -w -t 60 -m immediate -D " + folder_ + "/data stop");
    running_ = false;
    std::error_code error;
    fs::remove_all(folder_, error);
    folder_.clear();
}

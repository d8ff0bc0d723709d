// The highscores in PostgreSQL through libpqxx.
#include "score_store.h"

#include <pqxx/pqxx>

#include "migrations.h"

// A connection taken from the pool and given back, unless it broke.
class ScoreStore::Lease {
public:
    // Takes the idle connection given back last, or opens a new one. The lock covers only the
    // pool, so a slow connect does not hold up other requests.
    explicit Lease(ScoreStore& store) : store_(store) {
        {
            std::lock_guard<std::mutex> lock(store.mutex_);
            if (!store.idle_.empty()) {
                connection_ = std::move(store.idle_.back());
                store.idle_.pop_back();
            }
        }
        // An idle connection may have closed since it was given back; it is replaced here. Throws
        // when the database cannot be reached.
        if (!connection_ || !connection_->is_open())
            connection_ = std::make_unique<pqxx::connection>(store.url_);
    }
    // Callers declare the lease before their transaction, so the transaction has ended by the time
    // the connection goes back.
    ~Lease() {
        if (!connection_ || !connection_->is_open()) return;
        std::lock_guard<std::mutex> lock(store_.mutex_);
        store_.idle_.push_back(std::move(connection_));
    }
    pqxx::connection& operator*() { return *connection_; }

private:
    ScoreStore& store_;
    std::unique_ptr<pqxx::connection> connection_;
};

namespace {

// Any number that names the schema's lock among the advisory locks of the database.
constexpr long MIGRATION_LOCK = 7341001;

// Reads by position, so it must keep step with COLUMNS; further columns are ignored.
WorldScore rowScore(const pqxx::row& row) {
    WorldScore s;
    s.name = row[0].as<std::string>();
    s.score = row[1].as<int>();
    s.belt = row[2].as<int>();
    s.date = row[3].as<std::string>();
    s.rank = row[4].as<long>();
    return s;
}

// The row's fields in rowScore's order, the rank by score with earlier rows first among equals.
constexpr const char* COLUMNS =
    "name, score, belt, to_char(received_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS'), "
    "row_number() OVER (ORDER BY score DESC, id)";

}  // namespace

ScoreStore::~ScoreStore() = default;

// Versions already noted are skipped, so this can run at every start. The first failure ends the
// loop, and migrations committed before it stay applied.
bool ScoreStore::migrate(std::string& why) {
    try {
        Lease lease(*this);
        pqxx::connection& c = *lease;
        {
            pqxx::work w(c);
            w.exec(
                "CREATE TABLE IF NOT EXISTS schema_versions (version integer PRIMARY KEY, "
                "file text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
            w.commit();
        }
        for (const Migration& m : schemaMigrations()) {
            pqxx::work w(c);
            // Held until this transaction ends, so a second service waits here and then finds the
            // version noted.
            w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(MIGRATION_LOCK) + ")");
            const pqxx::result seen =
                w.exec("SELECT 1 FROM schema_versions WHERE version = " + std::to_string(m.version));
            // Leaving without a commit rolls back, which also frees the lock.
            if (!seen.empty()) continue;
            w.exec(m.sql);
            // In the same transaction as the migration's SQL: a failure leaves neither the change
            // nor its note.
            w.exec("INSERT INTO schema_versions (version, file) VALUES (" + std::to_string(m.version) + ", " +
                   w.quote(std::string(m.file)) + ")");
            w.commit();
        }
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

std::vector<int> ScoreStore::appliedVersions() {
    Lease lease(*this);
    pqxx::read_transaction r(*lease);
    std::vector<int> versions;
    for (const pqxx::row& row : r.exec("SELECT version FROM schema_versions ORDER BY version"))
        versions.push_back(row[0].as<int>());
    return versions;
}

StoredMatch ScoreStore::store(const Verification& match, const std::string& name,
                              const std::string& address) {
    Lease lease(*this);
    pqxx::work w(*lease);
    // The course holds only hex digits: the origin comes first, written out, so matches of other
    // data never meet.
    const std::string identity = w.quote(match.gameVersion + " " + match.dataChecksum) +
                                 ", 'UTF8') || decode(" + w.quote(match.identity) + ", 'hex'";
    // The identity text leaves its last bracket open, and the "))" after it closes decode and
    // sha256. The database itself decides on duplicates, so two requests with the same match
    // cannot both insert it; the later one gets no row back.
    const pqxx::result inserted = w.exec(
        "INSERT INTO matches (identity, name, score, belt, frames, seconds, recorded_at, address, "
        "game_version, "
        "data_checksum) VALUES (sha256(convert_to(" +
        identity + ")), " + w.quote(name) + ", " + std::to_string(match.score) + ", " +
        std::to_string(match.belt) + ", " + std::to_string(match.frames) + ", " + w.quote(match.seconds) +
        ", " + w.quote(match.recordedAt) + ", " + w.quote(address) + ", " + w.quote(match.gameVersion) +
        ", " + w.quote(match.dataChecksum) + ") ON CONFLICT (identity) DO NOTHING RETURNING id");
    StoredMatch result;
    if (inserted.empty()) return result;
    const long id = inserted[0][0].as<long>();
    // Counts the rows ahead in the order COLUMNS ranks by: against 900, 700 and 700, a new 700 has
    // three ahead and gets rank 4. It runs before the commit, so a failure here takes back the
    // insert as well.
    const pqxx::result rank =
        w.exec("SELECT count(*) + 1 FROM matches WHERE score > " + std::to_string(match.score) +
               " OR (score = " + std::to_string(match.score) + " AND id < " + std::to_string(id) + ")");
    w.commit();
    result.stored = true;
    result.rank = rank[0][0].as<long>();
    return result;
}

// Ranks are numbered over the whole table before LIMIT cuts it. An empty table gives an empty
// vector.
std::vector<WorldScore> ScoreStore::best(int limit) {
    Lease lease(*this);
    pqxx::read_transaction r(*lease);
    std::vector<WorldScore> rows;
    for (const pqxx::row& row :
         r.exec(std::string("SELECT ") + COLUMNS + " FROM matches ORDER BY score DESC, id LIMIT " +
                std::to_string(limit)))
        rows.push_back(rowScore(row));
    return rows;
}

// The inner query ranks all rows before the name is picked; filtering inside it would give every
// name's best row rank 1. Its extra id serves the outer order, and rowScore does not read it.
std::optional<WorldScore> ScoreStore::bestOf(const std::string& name) {
    Lease lease(*this);
    pqxx::read_transaction r(*lease);
    const pqxx::result rows = r.exec(std::string("SELECT * FROM (SELECT ") + COLUMNS +
                                     ", id FROM matches) ranked WHERE name = " + r.quote(name) +
                                     " ORDER BY score DESC, id LIMIT 1");
    if (rows.empty()) return std::nullopt;
    return rowScore(rows[0]);
}

// A failed connect counts as unhealthy too, since the lease is taken inside the try.
bool ScoreStore::healthy() {
    try {
        Lease lease(*this);
        pqxx::nontransaction n(*lease);
        n.exec("SELECT 1");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

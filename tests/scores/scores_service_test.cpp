// The world highscores service against a real PostgreSQL: a recorded computer match is accepted
// with the score its simulation gives, and every kind of tampering is refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/world_scores.h"
#include "fight/match_recording_file.h"
#include "frontend/front_end.h"
#include "frontend/world_table.h"
#include "settings/game_settings.h"
#include "match_maker.h"
#include "scores_service.h"
#include "support/scores/postgres_server.h"
#include "verifier.h"

using nlohmann::json;

namespace {

// A service on a free loopback port, answering on a thread of its own.
struct RunningService {
    // Port 0 lets the system choose a free port, which service.port() then tells. The thread
    // starts only after a successful bind, so whoever creates one of these checks `bound` before
    // using it. The thread keeps a pointer to this object, which must therefore stay where it is.
    RunningService(ScoreStore& store, const ServiceOptions& options) : service(store, options) {
        std::string why;
        bound = service.bind("127.0.0.1", 0, why);
        if (bound) thread = std::thread([this] { service.run(); });
    }
    ~RunningService() {
        // The stop has to come first, because join waits until run() returns. After a failed bind
        // there is no thread to join; a thread still joinable when destroyed would end the whole
        // process.
        service.stop();
        if (thread.joinable()) thread.join();
    }
    // Each call makes a client of its own. The read timeout is long because the reply to an upload
    // already carries the match's score and rank, so the checking is done while the client waits.
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", service.port());
        c.set_read_timeout(60, 0);
        return c;
    }
    ScoresService service;
    bool bound = false;
    std::thread thread;
};

// A status of 0 means that no HTTP answer came at all, so a failed connection shows up as a wrong
// status in the checks.
struct Answer {
    int status = 0;
    json body;
};

Answer answerOf(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
    // throwing, and contains() on it gives false.
    a.body = json::parse(r->body, nullptr, false);
    return a;
}

}  // namespace

// The tests share one database server, one store and one service per process, so rows sent by one
// test are still there for the next in the same process. Checks on the table have to allow for
// rows that others left.
class ScoresServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without PostgreSQL nothing is created and the pointers stay null; SetUp then skips every
        // test before its body can use them.
        if (PostgresServer::binaries().empty()) {
            skip_ = "PostgreSQL is not installed (postgresql-15; scripts/install-deps.sh installs it)";
            return;
        }
        std::string why;
        ASSERT_TRUE(initVerifier(std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs", why)) << why;
        postgres_ = new PostgresServer;
        ASSERT_TRUE(postgres_->start("scores_test", why)) << why;
        // The order matters: the store needs the address of a running server, and the tables must
        // exist before the service answers requests from them.
        store_ = new ScoreStore(postgres_->url());
        ASSERT_TRUE(store_->migrate(why)) << why;
        // The second option is the request allowance that the waiting test below sets to 3. Here
        // it is 0, and the tests send dozens of requests from one address expecting no 429.
        service_ = new RunningService(*store_, ServiceOptions{RecordingLimits{}, 0, 4});
        ASSERT_TRUE(service_->bound);
    }
    // Matches played by the game's own frame, with drawing: what a player's game writes. Made
    // on first use (ctest runs each test in a process of its own).
    static const std::vector<MatchRecording>& matches() {
        if (matches_->empty())
            for (std::uint32_t seed : {8u, 3u}) {
                // 60 * 60 * 20 is 72000 frames, which at 1/60 s each make 20 minutes. The seeds
                // fix the order: matches()[0] comes from seed 8 and matches()[1] from seed 3.
                matches_->push_back(recordComputerMatch(seed, 1.0 / 60, 60L * 60 * 20, false));
                EXPECT_EQ(matches_->back().result.end, MatchEnd::Decided) << seed;
            }
        return *matches_;
    }
    static void TearDownTestSuite() {
        // Taken down in the reverse order of creation, since the service works on the store and
        // the store on the server. After a skipped setup the pointers are null, and deleting null
        // does nothing.
        delete service_;
        delete store_;
        delete postgres_;
        service_ = nullptr;
        store_ = nullptr;
        postgres_ = nullptr;
        closeVerifier();
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
    }

    // The name goes into the query as it stands, so the caller does any percent-encoding. The
    // tests use this to send names such as a%20b.
    static Answer post(const std::string& body, const std::string& name = "Kenji") {
        return answerOf(service_->client().Post(("/v1/matches?name=" + name).c_str(), body, "text/plain"));
    }
    static Answer get(const std::string& path) { return answerOf(service_->client().Get(path.c_str())); }

    static inline std::string skip_;
    static inline PostgresServer* postgres_ = nullptr;
    static inline ScoreStore* store_ = nullptr;
    static inline RunningService* service_ = nullptr;
    static inline std::vector<MatchRecording>* matches_ = new std::vector<MatchRecording>;
};

// SetUpTestSuite has already migrated once, so this is the second run on the same database. A new
// schema version has to be added to both expected lists.
TEST_F(ScoresServiceTest, TheSchemaIsMigratedOnceAndAgainWithoutChange) {
    EXPECT_EQ(store_->appliedVersions(), std::vector<int>{1});
    std::string why;
    EXPECT_TRUE(store_->migrate(why)) << why;
    EXPECT_EQ(store_->appliedVersions(), std::vector<int>{1});
}

TEST_F(ScoresServiceTest, ARecordedComputerMatchIsAcceptedWithItsSimulatedScoreAndTableRank) {
    const Answer health = get("/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body.value("status", ""), "ok");

    const MatchRecording& match = matches()[0];
    // A score above 0 keeps the comparisons below from passing on a zero that stands for nothing.
    ASSERT_GT(match.result.scores[0], 0);
    const Answer a = post(formatMatchRecording(match), "Kenji");
    ASSERT_EQ(a.status, 201) << a.body.dump();
    EXPECT_EQ(a.body["score"], match.result.scores[0]);
    EXPECT_EQ(a.body["belt"], match.result.belts[0]);
    EXPECT_GE(a.body["rank"].get<int>(), 1);

    // Sent again, laid out otherwise and dated anew: the same match.
    std::string again = formatMatchRecording(match);
    // The text now differs in layout, date and sender, yet must still count as the same match. The
    // 28 characters replaced are "recorded " with 9 and a date and time with 19.
    again.insert(again.find("frames\n"), "# sent once more\n");
    again.replace(again.find("recorded "), 28, "recorded 2027-01-01 10:00:00");
    const Answer twice = post(again, "Other");
    EXPECT_EQ(twice.status, 409) << twice.body.dump();
    EXPECT_NE(twice.body.value("reason", "").find("sent before"), std::string::npos);

    // Asks for the table and for one player's best in a single request. The row is looked for by
    // name and score, since its place depends on what else is stored.
    const Answer table = get("/v1/highscores?limit=8&name=Kenji");
    ASSERT_EQ(table.status, 200);
    bool found = false;
    for (const json& row : table.body["highscores"])
        found = found || (row["name"] == "Kenji" && row["score"] == match.result.scores[0]);
    EXPECT_TRUE(found) << table.body.dump();
    EXPECT_EQ(table.body["player"]["score"], match.result.scores[0]);
    // Only the length is checked: 19 characters, as in 2027-01-01 10:00:00.
    EXPECT_EQ(table.body["player"]["date"].get<std::string>().size(), 19u);
}

TEST_F(ScoresServiceTest, TheTableComesBestFirstWithinItsLimit) {
    for (std::size_t i = 0; i < matches().size(); ++i) {
        const Answer a = post(formatMatchRecording(matches()[i]), "P" + std::to_string(i));
        // 409 is as good as 201 here, because an earlier test in the same process may have sent
        // the match already. Either way it is in the table.
        ASSERT_TRUE(a.status == 201 || a.status == 409) << a.body.dump();
    }
    const Answer all = get("/v1/highscores?limit=100");
    ASSERT_EQ(all.status, 200);
    const json& rows = all.body["highscores"];
    ASSERT_GE(rows.size(), 2u);
    // Neighbours may have equal scores, but ranks still count up by one: the row at index 1 must
    // have rank 2.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1]["score"].get<int>(), rows[i]["score"].get<int>());
        EXPECT_EQ(rows[i]["rank"].get<int>(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(get("/v1/highscores?limit=1").body["highscores"].size(), 1u);
    EXPECT_EQ(get("/v1/highscores?name=Nobody").body["player"], nullptr);
    // The limit runs from 1 to 100: 0 and 101 are refused here, while 100 was accepted above. A
    // value out of range is an error and is not pulled back into range.
    for (const char* bad : {"/v1/highscores?limit=0", "/v1/highscores?limit=101", "/v1/highscores?limit=x",
                            "/v1/highscores?name=a%20b"}) {
        const Answer a = get(bad);
        EXPECT_EQ(a.status, 400) << bad;
        EXPECT_TRUE(a.body.contains("reason")) << bad;
    }
    EXPECT_EQ(get("/v1/nothing").status, 404);
}

TEST_F(ScoresServiceTest, EveryTamperingIsRefusedWithAReason) {
    const MatchRecording& base = matches()[1];
    // The row count before any tampering; the last check of this test compares against it.
    const std::size_t stored = get("/v1/highscores?limit=100").body["highscores"].size();
    const std::size_t n = base.frames.size();
    // The edits below cut 120 frames and reach into the middle of the match, so the recording has
    // to be long enough for them.
    ASSERT_GT(n, 600u);
    // One input that changes the result: fire pressed or let go in one frame. (An input that
    // changes the course but not the result is another match, at the score it gives.)
    std::size_t decisive = 0;
    // Tries frames 100, 141, 182 and so on, checking each changed copy directly with the verifier
    // instead of through the service. A refusal because the input was not read falls under another
    // rule and does not count. Since k starts at 100, 0 can mean that none was found.
    for (std::size_t k = 100; k < n && decisive == 0; k += 41) {
        MatchRecording r = base;
        r.frames[k].inputs[0] ^= 1u << 8;
        const Verification v = verifyRecording(formatMatchRecording(r), RecordingLimits{});
        if (!v.accepted && v.reason.find("did not read") == std::string::npos) decisive = k;
    }
    ASSERT_NE(decisive, 0u);
    using Edit = std::function<void(MatchRecording&)>;
    // `reason` is a fragment to be found in the service's answer, not the whole sentence, so the
    // wording around it may change.
    struct Case {
        const char* what;
        Edit edit;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"one input changed", [&](MatchRecording& r) { r.frames[decisive].inputs[0] ^= 1u << 8; }, 422, ""},
        {"an input the computer's side never reads",
         [&](MatchRecording& r) { r.frames[n / 2].inputs[1] = 1; }, 422, "did not read"},
        {"inputs shifted a frame",
         [](MatchRecording& r) {
             // Runs from the back so that each frame takes its neighbour's original input: a, b, c
             // becomes a, a, b. Running forwards would spread the first frame's input over the
             // whole match.
             for (std::size_t i = r.frames.size() - 1; i > 0; --i)
                 r.frames[i].inputs[0] = r.frames[i - 1].inputs[0];
         },
         422, ""},
        {"random state changed", [](MatchRecording& r) { r.start = RandomState{r.start.value + 1}; }, 422,
         ""},
        {"frame times shrunk",
         [](MatchRecording& r) {
             // 1/75 s lies inside the allowed 1/240 to 1/20 s, so the refusal cannot come from the
             // frame length. The same inputs now cover only 80 percent of the time and no longer
             // give the recorded match.
             for (auto& f : r.frames) f.dt = 1.0 / 75;
         },
         422, ""},
        {"frame times stretched",
         [](MatchRecording& r) {
             // 1/50 s is allowed as a frame length too; the match is stretched to 1.2 times its
             // time.
             for (auto& f : r.frames) f.dt = 1.0 / 50;
         },
         422, ""},
        {"a frame shorter than 1/240 s", [&](MatchRecording& r) { r.frames[n / 3].dt = 1.0 / 300; }, 422,
         "display"},
        {"a frame longer than 1/20 s", [&](MatchRecording& r) { r.frames[n / 3].dt = 0.1; }, 422, "display"},
        {"frames cut", [](MatchRecording& r) { r.frames.resize(r.frames.size() - 120); }, 422, "not over"},
        {"frames added", [](MatchRecording& r) { r.frames.insert(r.frames.end(), 60, r.frames.back()); }, 422,
         "ended at frame"},
        {"another version", [](MatchRecording& r) { r.gameVersion = "0.9.0"; }, 422, "version"},
        {"other data", [](MatchRecording& r) { r.dataChecksum = "crc32:00000000"; }, 422, "data"},
        {"two players", [](MatchRecording& r) { r.vsComputer = false; }, 422, "two-player"},
        {"unfinished", [](MatchRecording& r) { r.result.end = MatchEnd::Escape; }, 422, "not finished"},
        {"a higher score claimed", [](MatchRecording& r) { r.result.scores[0] += 1000; }, 422, "result"},
        {"over 20 minutes",
         [](MatchRecording& r) {
             // 24001 frames of 1/20 s make 1200.05 s, just over 20 minutes before the real match
             // even begins. Each frame has the longest length allowed, so only the total is at
             // fault.
             RecordedFrame slow;
             slow.dt = 1.0 / 20;
             r.frames.insert(r.frames.begin(), 24001, slow);
         },
         422, "longer"},
        {"another look", [](MatchRecording& r) { r.look = 1 - r.look; }, 422, ""},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy, so a refusal belongs to one change alone. The copy is
        // written out again after the edit and stays readable, which is why these cases expect 422
        // and not 400.
        MatchRecording r = base;
        c.edit(r);
        const Answer a = post(formatMatchRecording(r));
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.dump();
        EXPECT_NE(a.body.value("reason", "").find(c.reason), std::string::npos)
            << c.what << ": " << a.body.dump();
    }

    const std::string text = formatMatchRecording(base);
    struct Body {
        const char* what;
        std::string body;
        int status;
    };
    // These bodies fail before any match can be simulated: 400 for text that cannot be read, 413
    // for one byte over the size limit. The explicit length of 10 keeps the two zero bytes at the
    // end of the second body, and the 7 steps past "frames" and its line break.
    const Body bodies[] = {
        {"damaged: cut in a line", text.substr(0, text.size() / 2), 400},
        {"damaged: not a recording", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 400},
        {"damaged: a frame count of none",
         std::string(text).insert(text.find("frames\n") + 7, "0 1/60 0 0\n"), 400},
        {"empty", "", 400},
        {"too large", std::string(RecordingLimits{}.maxBodyBytes + 1, '#'), 413},
    };
    for (const Body& b : bodies) {
        const Answer a = post(b.body);
        EXPECT_EQ(a.status, b.status) << b.what << ": " << a.body.dump();
        EXPECT_TRUE(a.body.contains("reason")) << b.what;
    }
    // The recording itself is unchanged, so only the name can cause the refusal: eleven characters
    // are one too many, and a space, a control character and the euro sign, which Latin-1 lacks,
    // are not accepted either.
    for (const char* name : {"", "elevenchars", "a%20b", "%01", "%E2%82%AC"}) {
        const Answer a = post(text, name);
        EXPECT_EQ(a.status, 400) << "name " << name;
    }
    // None of them reached the table.
    EXPECT_EQ(get("/v1/highscores?limit=100").body["highscores"].size(), stored);
}

TEST_F(ScoresServiceTest, AnAddressPastItsLimitIsToldToWait) {
    // A second service on the same store, so that using up its allowance of 3 requests leaves the
    // shared service alone.
    RunningService limited(*store_, ServiceOptions{RecordingLimits{}, 3, 2});
    ASSERT_TRUE(limited.bound);
    httplib::Client c = limited.client();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Get("/v1/highscores")->status, 200) << i;
    // The fourth request is the first one past the allowance.
    const httplib::Result refused = c.Get("/v1/highscores");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_TRUE(refused->has_header("Retry-After"));
    EXPECT_TRUE(json::parse(refused->body).contains("reason"));
    // Reads and uploads draw on the same allowance. The body "x" is no recording, yet the answer
    // is 429 and not 400, so the limit is applied before the body is judged.
    EXPECT_EQ(c.Post("/v1/matches", "x", "text/plain")->status, 429);
    // The health check stays open to whoever watches the service.
    EXPECT_EQ(c.Get("/v1/health")->status, 200);
}

TEST(WorldScoresClient, OnlyTheMachinesOwnServiceIsReachedWithoutHttps) {
    struct Case {
        const char* url;
        bool usable;
    };
    // Plain http is accepted only for this machine's own names, in upper or lower case. The whole
    // host counts: localhost.example.org merely begins like a local name, and in the address with
    // an @ the host is the part after it.
    const Case cases[] = {
        {"https://scores.example.org", true},
        {"https://scores.example.org:8443/base/", true},
        {"http://localhost:7341", true},
        {"http://127.0.0.1:7341", true},
        {"http://[::1]:7341", true},
        {"HTTP://LOCALHOST", true},
        {"http://scores.example.org", false},
        {"http://localhost.example.org", false},
        {"http://127.0.0.1@evil.example", false},
        {"ftp://localhost", false},
        {"scores.example.org", false},
        {"https://", false},
    };
    // An empty problem text means that the address can be used.
    for (const Case& c : cases) EXPECT_EQ(scoresServerProblem(c.url).empty(), c.usable) << c.url;
    EXPECT_EQ(worldScoresName("Kenji"), "Kenji");
    // The limit counts characters, not bytes: the ten that remain take 11 bytes, as the ü needs
    // two in UTF-8.
    EXPECT_EQ(worldScoresName("J\xFCrgen Maier"), "J\xC3\xBCrgenMaie");  // Latin-1 into UTF-8, no space, 10
    // The space and the control character are both dropped, and a name with nothing left becomes
    // three dashes.
    EXPECT_EQ(worldScoresName(" \x01"), "---");
}

TEST_F(ScoresServiceTest, TheGameSendsAFinishedMatchAndKeepsItWhileTheServiceIsAway) {
    char pattern[] = "/tmp/senvaro-outbox-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
    // array.
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string outbox = pattern;
    auto waitingFiles = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(outbox))
            n += entry.path().extension() == ".match";
        return n;
    };
    // Seed 12 is not among those of matches(), so no other test has sent this match and it cannot
    // be refused as a repeat.
    const MatchRecording match = recordComputerMatch(12, 1.0 / 60, 60L * 60 * 20, false);
    ASSERT_EQ(match.result.end, MatchEnd::Decided);

    // Nobody listens on the stopped service's port: the match stays in the folder.
    int deadPort = 0;
    {
        // Started only to get a port number that was just free; the end of the block stops the
        // service, and connections to that port then fail.
        RunningService gone(*store_, ServiceOptions{});
        deadPort = gone.service.port();
    }
    startWorldScores("http://127.0.0.1:" + std::to_string(deadPort), outbox);
    sendWorldScore(formatMatchRecording(match), "Sender");
    stopWorldScores();
    EXPECT_EQ(waitingFiles(), 1);

    // At the next start the service answers: the kept match is sent and leaves the folder.
    startWorldScores("http://localhost:" + std::to_string(service_->service.port()), outbox);
    // Sending runs in the background, so the folder is polled for at most 400 times 25 ms, which
    // is 10 seconds, and the loop ends as soon as it is empty.
    for (int i = 0; i < 400 && waitingFiles() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    stopWorldScores();
    EXPECT_EQ(waitingFiles(), 0);
    // The name was given only in the first session and the second never calls sendWorldScore, so
    // finding the score under "Sender" shows that the name was kept along with the match.
    const Answer mine = get("/v1/highscores?name=Sender");
    EXPECT_EQ(mine.body["player"]["score"], match.result.scores[0]) << mine.body.dump();
    std::filesystem::remove_all(outbox);
}

TEST(WorldScoresClient, TheWorldPageReadsOnlyAnswersItCanShow) {
    struct Case {
        const char* body;
        bool read;
        int rows;
        bool best;
    };
    // `read` tells whether the answer as a whole could be used; `rows` counts what is left after
    // dropping bad rows. A wrong type for the list or broken JSON refuses the whole answer, while
    // a bad row costs only itself.
    const Case cases[] = {
        {R"({"highscores":[{"rank":1,"name":"Kenji","score":900,"belt":3}],"player":null})", true, 1, false},
        {R"({"highscores":[],"player":{"rank":40,"name":"Kenji","score":9,"belt":0}})", true, 0, true},
        // Rows that make no sense are dropped, the rest shown: no belt, a belt past black, a
        // negative score, a rank of 0, a name that is no string.
        {R"({"highscores":[{"rank":1,"name":"A","score":1},{"rank":2,"name":"B","score":1,"belt":8},
            {"rank":3,"name":"C","score":-1,"belt":1},{"rank":0,"name":"D","score":1,"belt":1},
            {"rank":5,"name":7,"score":1,"belt":1},{"rank":6,"name":"F","score":1,"belt":7}]})",
         true, 1, false},
        {R"({"highscores":{}})", false, 0, false},
        {R"([1,2])", false, 0, false},
        {R"({"highscores":[)", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case& c : cases) {
        WorldTable table;
        EXPECT_EQ(parseWorldHighscores(c.body, table), c.read) << c.body;
        if (!c.read) continue;
        EXPECT_EQ(static_cast<int>(table.top.size()), c.rows) << c.body;
        EXPECT_EQ(table.hasBest, c.best) << c.body;
    }
    // Twenty rows: the page takes its eight. Names come back in Latin-1, cut to ten characters,
    // with what Latin-1 cannot hold as '?'.
    std::string many = R"({"highscores":[)";
    for (int i = 1; i <= 20; ++i)
        many += std::string(i > 1 ? "," : "") + R"({"rank":)" + std::to_string(i) +
                R"(,"name":"J\u00fcrgen\u4e00LongerName","score":5,"belt":2})";
    many += "]}";
    WorldTable table;
    ASSERT_TRUE(parseWorldHighscores(many, table));
    ASSERT_EQ(static_cast<int>(table.top.size()), WORLD_TABLE_ROWS);
    EXPECT_EQ(table.top[0].name, "J\xFCrgen?Lon");
}

TEST_F(ScoresServiceTest, TheWorldPageFetchesTheTopRowsAndThePlayersBestInTheBackground) {
    char pattern[] = "/tmp/senvaro-outbox-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    // Needs 201, so this match must not be in the table yet; a 409 would leave no row under
    // "PageTest" for the page to find.
    ASSERT_EQ(post(formatMatchRecording(matches()[1]), "PageTest").status, 201);
    gPlayerName = "PageTest";
    setWorldHighscoresSetting(false);
    startWorldScores("http://127.0.0.1:" + std::to_string(service_->service.port()), pattern);
    // Off: nothing is asked.
    requestWorldTable();
    EXPECT_EQ(worldTable().status, WorldStatus::Off);
    setWorldHighscoresSetting(true);
    requestWorldTable();
    WorldTable table = worldTable();
    // The loop ends on any status but Loading, so requestWorldTable has to set Loading before it
    // returns. Otherwise the old status would be read as the result.
    for (int i = 0; i < 400 && table.status == WorldStatus::Loading; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        table = worldTable();
    }
    ASSERT_EQ(table.status, WorldStatus::Ready);
    EXPECT_FALSE(table.top.empty());
    EXPECT_LE(static_cast<int>(table.top.size()), WORLD_TABLE_ROWS);
    // The player's best is looked up by gPlayerName, set above, and comes apart from the top rows,
    // so it is there even for a player below them.
    ASSERT_TRUE(table.hasBest);
    EXPECT_EQ(table.best.name, "PageTest");
    EXPECT_EQ(table.best.score, matches()[1].result.scores[0]);
    stopWorldScores();

    // Nobody listens: the page says the service cannot be reached.
    int deadPort = 0;
    {
        RunningService gone(*store_, ServiceOptions{});
        deadPort = gone.service.port();
    }
    startWorldScores("http://127.0.0.1:" + std::to_string(deadPort), pattern);
    requestWorldTable();
    for (int i = 0; i < 400 && worldTable().status == WorldStatus::Loading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(worldTable().status, WorldStatus::Unreachable);
    stopWorldScores();
    // Without a service the page says so at once.
    requestWorldTable();
    // Checked without waiting: with the client stopped, the status must be set within the request
    // itself.
    EXPECT_EQ(worldTable().status, WorldStatus::NoService);
    // The setting is global to the process, so it is switched off again for whatever test runs
    // next.
    setWorldHighscoresSetting(false);
    std::filesystem::remove_all(pattern);
}

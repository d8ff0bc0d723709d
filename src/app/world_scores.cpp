// The game's side of the world highscores: an outbox in the save folder and a sender thread.
#include "app/world_scores.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "fight/match_recording.h"
#include "fighters/colours.h"
#include "fight/match_recording_file.h"
#include "frontend/front_end.h"
#include "frontend/world_table.h"
#include "settings/game_settings.h"

namespace fs = std::filesystem;

namespace {

// Seconds before an unreachable service is tried again.
constexpr int RETRY_SECONDS = 30;
// Files kept at most; the oldest go first when more matches wait.
constexpr std::size_t MOST_WAITING = 200;

// Shared by the game's side and the sender thread. The url and folder are set before the thread
// starts and are only read afterwards, so they need no lock; stopping and poked are read and
// written under mutex, with wake signalling a change.
struct Sender {
    std::string url;
    std::string folder;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    // Set when a new file is in the folder. It stays set if the thread is busy sending at that
    // moment, so the wait that follows returns at once and the file is not overlooked.
    bool poked = false;
    long sequence = 0;
};

// Non-null exactly while the service runs, from startWorldScores to stopWorldScores; the other
// entry points do nothing, or return 0, when it is null.
Sender* gSender = nullptr;
// The WORLD page's fetch: one at a time, in its own thread; gStopFetch ends a running one.
std::thread gFetchThread;
// Set before the fetch thread starts and cleared as that thread's last act, so a false value means
// a join will hardly wait.
std::atomic<bool> gFetching{false};
std::atomic<bool> gStopFetch{false};
// The path noteWorldScoresFrame last looked at. A recording is examined once, when its path
// changes, and not again if the setting is turned on later.
std::string gLastSeenRecording;
std::string gPendingRecording;  // a finished match waiting for its name entry to end

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The libcurl write callback for both requests. It keeps the first 4096 bytes but reports the
// whole chunk as taken, because libcurl ends the transfer with an error on a smaller count. With
// 4000 bytes held and 200 arriving, 96 are appended and 200 returned.
size_t collect(char* data, size_t size, size_t count, void* out) {
    std::string& text = *static_cast<std::string*>(out);
    if (text.size() < 4096) text.append(data, std::min<size_t>(size * count, 4096 - text.size()));
    return size * count;
}

// The waiting files, oldest first.
std::vector<fs::path> waitingFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms do not throw: a folder that cannot be opened gives an empty list, and
    // an error on the way ends the listing with what was found. The extension test leaves out the
    // ".match.part" files that are still being written.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".match") files.push_back(it->path());
    // Sorting by name is sorting by age, since sendWorldScore names files with a zero-padded time
    // and count.
    std::sort(files.begin(), files.end());
    return files;
}

// Sends one file; true when the service answered for good (taken or refused), false when it
// should be tried again later.
bool sendFile(const std::string& url, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string name;
    // The first line holds the player's name, already in UTF-8, and the rest is the recording, as
    // sendWorldScore wrote them. The name goes into the address and the recording becomes the
    // request's body.
    std::getline(in, name);
    std::ostringstream body;
    body << in.rdbuf();
    const std::string text = body.str();

    CURL* curl = curl_easy_init();
    // Without a handle nothing was sent, so the file must stay for a later try.
    if (!curl) return false;
    char* escaped = curl_easy_escape(curl, name.c_str(), static_cast<int>(name.size()));
    // The back() call needs a non-empty url, which scoresServerProblem has ensured before the
    // sender exists. The slash is added only when missing, so a base path with or without one
    // gives the same target.
    const std::string target =
        url + (url.back() == '/' ? "" : "/") + "v1/matches?name=" + (escaped ? escaped : "");
    curl_free(escaped);
    std::string answer;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/plain");
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    // libcurl does not copy the body here, so text has to live until the transfer is done. The
    // size is given apart because the body may hold zero bytes, where a string length would end.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, text.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(text.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which must not happen in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // A transfer that failed has no answer to judge, so it counts as "later", whatever status was
    // read.
    if (result != CURLE_OK) return false;
    // Too many requests or a service in trouble: later. Any other answer is final.
    if (status == 429 || status >= 500) return false;
    // Only 201 means taken. A 400 or 404, or even a 200, is reported as a refusal, yet the
    // function still returns true so that the file is not sent for ever.
    if (status == 201) {
        std::printf("[INFO] : The world highscores took the match: %s\n", answer.c_str());
    } else {
        std::printf("[WARN] : The world highscores refused the match (%ld): %s\n", status, answer.c_str());
    }
    return true;
}

// The sender thread's loop: one pass over the folder, then a sleep until it is poked, stopped or,
// after a failure, RETRY_SECONDS have gone by. The first pass needs no poke, which is how files
// from an earlier run get sent.
void run(Sender* s) {
    std::unique_lock<std::mutex> lock(s->mutex);
    while (!s->stopping) {
        // Cleared before the folder is listed, not after: a file added during the pass sets it
        // again and causes another pass.
        s->poked = false;
        // The lock is released for the network work, so sendWorldScore can poke the thread without
        // waiting for a transfer.
        lock.unlock();
        bool pending = false;
        for (const fs::path& file : waitingFiles(s->folder)) {
            if (!sendFile(s->url, file)) {
                // One failure ends the pass. The files behind it would most likely meet the same
                // trouble, and they keep their order for the next try.
                pending = true;
                break;
            }
            // Removed only after a final answer, so a match whose sending was cut short is still
            // there at the next start.
            std::error_code error;
            fs::remove(file, error);
        }
        lock.lock();
        if (pending) {
            s->wake.wait_for(lock, std::chrono::seconds(RETRY_SECONDS),
                             [s] { return s->stopping || s->poked; });
        } else {
            s->wake.wait(lock, [s] { return s->stopping || s->poked; });
        }
    }
}

// A UTF-8 name from the service in Latin-1, as the table draws names; what Latin-1 cannot
// hold or what is not UTF-8 becomes '?', control characters are dropped.
std::string latin1Name(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size() && out.size() < PLAYER_NAME_MAX; ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c > 0x20 && c != 0x7F) out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            // Joins the two low bits of the first byte with the six of the second: C3 89 gives C0
            // | 09 = C9, a capital E with acute. Values up to A0 are control characters and the
            // no-break space, and become '?'.
            const unsigned char v = static_cast<unsigned char>(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            out += v > 0xA0 ? static_cast<char>(v) : '?';
            ++i;
        } else {
            out += '?';
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

// Checks one row of the service's answer and fills row only when all four fields pass; on false,
// row is untouched.
bool readWorldRow(const nlohmann::json& j, WorldRow& row) {
    if (!j.is_object()) return false;
    const auto rank = j.find("rank"), name = j.find("name"), score = j.find("score"), belt = j.find("belt");
    if (rank == j.end() || name == j.end() || score == j.end() || belt == j.end()) return false;
    if (!rank->is_number_integer() || !name->is_string() || !score->is_number_integer() ||
        !belt->is_number_integer())
        return false;
    // Read as long long so that a value too large for int is refused by the range check below
    // instead of being cut down to a plausible one.
    const long long r = rank->get<long long>(), s = score->get<long long>(), b = belt->get<long long>();
    if (r < 1 || r > 999999999 || s < 0 || s > 2147483647 || b < 0 || b >= BELT_COUNT) return false;
    row.rank = static_cast<int>(r);
    row.name = latin1Name(name->get<std::string>());
    if (row.name.empty()) row.name = "---";
    row.score = static_cast<int>(s);
    row.belt = static_cast<int>(b);
    return true;
}

// libcurl's progress callback: a non-zero result aborts the transfer, so stopWorldScores need not
// sit out the full timeout.
int stopCheck(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return gStopFetch ? 1 : 0; }

// GET /v1/highscores for the page; never on the frame's thread.
void fetchTable(const std::string& url, const std::string& name) {
    WorldTable table;
    // The state shown if no handle can be had or the request fails; a successful parse replaces
    // the whole table.
    table.status = WorldStatus::Unreachable;
    CURL* curl = curl_easy_init();
    if (curl) {
        char* escaped = curl_easy_escape(curl, name.c_str(), static_cast<int>(name.size()));
        const std::string target = url + (url.back() == '/' ? "" : "/") + "v1/highscores?limit=" +
                                   std::to_string(WORLD_TABLE_ROWS) + "&name=" + (escaped ? escaped : "");
        curl_free(escaped);
        std::string answer;
        curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Progress calls are off by default, and without this line stopCheck would not be called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopCheck);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        if (result == CURLE_OK && status == 200 && parseWorldHighscores(answer, table)) {
            std::printf("[INFO] : The world highscores answered %d rows%s.\n", static_cast<int>(table.top.size()),
                        table.hasBest ? " and the player's best" : "");
        } else {
            table = WorldTable{};
            table.status = WorldStatus::Unreachable;
            std::printf("[WARN] : The world highscores could not be read (%s, status %ld).\n",
                        curl_easy_strerror(result), status);
        }
    }
    // A stopped fetch publishes nothing, as its failure says nothing about the service. The table
    // is handed over before gFetching is cleared, so a new fetch cannot start in between.
    if (!gStopFetch) setWorldTable(table);
    gFetching = false;
}

void fetchWorldTable() {
    if (!gSender || gFetching) return;  // the running fetch answers this request too
    // The earlier thread has finished its work but still has to be joined: assigning to a joinable
    // std::thread ends the program.
    if (gFetchThread.joinable()) gFetchThread.join();
    gFetching = true;
    gStopFetch = false;
    const std::string name =
        worldScoresName(gPlayerName.empty() ? defaultPlayerName(languageSetting()) : gPlayerName);
    // std::thread copies the address and the name, so the fetch reads neither gSender nor
    // gPlayerName while the game may change them.
    gFetchThread = std::thread(fetchTable, gSender->url, name);
}

}  // namespace

bool parseWorldHighscores(const std::string& body, WorldTable& table) {
    // The false turns exceptions off: a malformed text gives a discarded value, which the next
    // line tests.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    const auto rows = j.find("highscores");
    if (rows == j.end() || !rows->is_array()) return false;
    // Filled apart and copied at the end, so a false return leaves the caller's table as it was.
    WorldTable read;
    read.status = WorldStatus::Ready;
    for (const nlohmann::json& item : *rows) {
        // Counts the rows kept, not those read, so a dropped row does not use up a place.
        if (static_cast<int>(read.top.size()) >= WORLD_TABLE_ROWS) break;
        WorldRow row;
        if (readWorldRow(item, row)) read.top.push_back(row);
    }
    const auto player = j.find("player");
    if (player != j.end()) read.hasBest = readWorldRow(*player, read.best);
    table = read;
    return true;
}

std::string scoresServerProblem(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "it is no http:// or https:// address";
    const std::string kind = lowered(url.substr(0, scheme));
    if (kind != "http" && kind != "https") return "it is no http:// or https:// address";
    const std::string rest = url.substr(scheme + 3);
    const std::string authority = rest.substr(0, rest.find('/'));
    // A user part before '@' is refused because the cut at ':' below could take it for the host,
    // and the rule about https would then judge the wrong name.
    if (authority.empty() || authority.find('@') != std::string::npos) return "it names no host";
    std::string host = authority;
    // An IPv6 host has colons of its own, so it is cut after its closing bracket: "[::1]:8080"
    // gives "[::1]", while "localhost:8080" is cut at the colon.
    if (host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    host = lowered(host);
    const bool local = host == "localhost" || host == "127.0.0.1" || host == "[::1]";
    if (kind == "http" && !local) return "only the machine's own service may be reached without https";
    if (url.find_first_of(" \t\r\n") != std::string::npos) return "it holds spaces";
    return "";
}

std::string worldScoresName(const std::string& latin1) {
    std::string utf8;
    int count = 0;
    for (const char ch : latin1) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || (c >= 0x7F && c <= 0xA0)) continue;
        // Counts characters, not bytes: ten accented letters fill twenty bytes of UTF-8 and are
        // all kept.
        if (++count > 10) break;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // A Latin-1 character from A1 up takes two bytes: E9 becomes C0 | 3 = C3 and 80 | 29 =
            // A9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8.empty() ? "---" : utf8;
}

void startWorldScores(const std::string& url, const std::string& outboxFolder) {
    // Ends a running sender first, so a second call switches to the new address. With a bad
    // address the service is then left off.
    stopWorldScores();
    const std::string problem = scoresServerProblem(url);
    if (!problem.empty()) {
        std::printf("[WARN] : The world highscores service %s cannot be used: %s.\n", url.c_str(),
                    problem.c_str());
        return;
    }
    std::error_code error;
    fs::create_directories(outboxFolder, error);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    gSender = new Sender;
    gSender->url = url;
    gSender->folder = outboxFolder;
    gSender->sequence = static_cast<long>(waitingFiles(outboxFolder).size());
    // Started last, when the fields it reads without the lock are filled in.
    gSender->thread = std::thread(run, gSender);
    setWorldTableFetcher(fetchWorldTable);
}

void sendWorldScore(const std::string& recordingText, const std::string& name) {
    if (!gSender) return;
    std::vector<fs::path> waiting = waitingFiles(gSender->folder);
    std::error_code error;
    // Makes room for the file about to be added: with 200 waiting, the oldest one goes; with 203,
    // the oldest four. Either way 199 stay and the new one makes 200.
    for (std::size_t i = 0; i + MOST_WAITING <= waiting.size(); ++i) fs::remove(waiting[i], error);
    // Named by the time and a count, so they sort in the order they were played; written
    // whole, then renamed, so the sender never reads half a file.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%013lld-%05ld",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()),
                  gSender->sequence++ % 100000);
    const fs::path file = fs::path(gSender->folder) / (std::string(stamp) + ".match");
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << worldScoresName(name) << '\n' << recordingText;
        if (!out) {
            std::printf("[WARN] : Could not keep the match for the world highscores in %s.\n", part.c_str());
            return;
        }
    }
    // The block above has closed the stream, so the whole text is written out before the file gets
    // the name that waitingFiles looks for. The poke comes after the rename, or the thread could
    // wake and find nothing.
    fs::rename(part, file, error);
    std::lock_guard<std::mutex> lock(gSender->mutex);
    gSender->poked = true;
    gSender->wake.notify_one();
}

void noteWorldScoresFrame() {
    const std::string& path = lastRecordingPath();
    if (path != gLastSeenRecording) {
        gLastSeenRecording = path;
        // The path was noted above even if this test fails, so a match played with the setting off
        // is not sent afterwards.
        if (gSender && !path.empty() && worldHighscoresSetting()) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            MatchRecording recording;
            std::string why;
            if (parseMatchRecording(text.str(), {}, recording, why) == RecordingRefusal::None &&
                recording.vsComputer && recording.result.end == MatchEnd::Decided)
                gPendingRecording = text.str();
        }
    }
    // The name goes with the match once the player has typed it (or there was no entry).
    if (gPendingRecording.empty() || (gGameState == STATE_HIGHSCORE && gNameEntryActive)) return;
    // The name is looked up now, not when the recording was found, so that a name just typed is
    // the one sent.
    sendWorldScore(gPendingRecording,
                   gPlayerName.empty() ? defaultPlayerName(languageSetting()) : gPlayerName);
    gPendingRecording.clear();
}

void stopWorldScores() {
    if (!gSender) return;
    // Taken away first, so that no new fetch is asked for while the running one is being stopped.
    setWorldTableFetcher(nullptr);
    gStopFetch = true;
    if (gFetchThread.joinable()) gFetchThread.join();
    gFetching = false;
    {
        std::lock_guard<std::mutex> lock(gSender->mutex);
        gSender->stopping = true;
        gSender->wake.notify_one();
    }
    // The thread uses the Sender until it returns, so the join must come before the delete.
    // libcurl's global cleanup comes last, when both threads that use it have ended.
    gSender->thread.join();
    delete gSender;
    gSender = nullptr;
    curl_global_cleanup();
}

// Lists the folder on each call, so the number follows what the sender has removed.
int worldScoresWaiting() { return gSender ? static_cast<int>(waitingFiles(gSender->folder).size()) : 0; }

// The game's side of the world highscores: after a finished match against the computer its
// recording is kept in the save folder's world-scores/ and sent in the background, through
// libcurl, to the scores service; what cannot be sent now is sent later (also at the next start).
#pragma once

#include <string>

// Why the service's address cannot be used ("" when it can): http(s)://HOST[:PORT][/PATH], and
// HTTPS for every host but the machine's own (localhost, 127.0.0.1, [::1]).
[[nodiscard]] std::string scoresServerProblem(const std::string& url);
// The name as the service takes it: at most 10 characters, only those the name entry types
// (Latin-1 into UTF-8, no spaces or control characters); "---" when none is left.
[[nodiscard]] std::string worldScoresName(const std::string& latin1);

// Starts the sender for the address (after checking it) with the folder that keeps what is
// still to be sent; the folder's files from an earlier run go first. Nothing starts on a bad
// address: one warning says why.
void startWorldScores(const std::string& url, const std::string& outboxFolder);
// Keeps a finished computer match's recording with the player's name (Latin-1) and wakes the
// sender; never waits for the network.
void sendWorldScore(const std::string& recordingText, const std::string& name);
// Called once a frame by the main loop: a recording the game has just written is sent when it
// is a finished match against the computer and the setting is on.
void noteWorldScoresFrame();
// Stops the sender; what is still unsent stays in the folder.
void stopWorldScores();
// Reads the service's answer to GET /v1/highscores (untrusted): the rows, best first, and the
// player's best; names come back in Latin-1. False (and the table left Unreachable) when the
// answer is not one the page can show; rows that make no sense are dropped.
struct WorldTable;
[[nodiscard]] bool parseWorldHighscores(const std::string& body, WorldTable& table);
// Files waiting in the folder (for tests and the WORLD page's note).
[[nodiscard]] int worldScoresWaiting();

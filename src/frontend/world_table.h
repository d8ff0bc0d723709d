// The world highscores as the WORLD page shows them: filled in the background by whoever
// fetches them (the app's libcurl thread), read by the page each frame.
#pragma once

#include <string>
#include <vector>

// Rows the WORLD page shows.
constexpr int WORLD_TABLE_ROWS = 8;

struct WorldRow {
    int rank = 0;
    std::string name;  // Latin-1, as the name entry types names
    int score = 0;
    int belt = 0;
};

enum class WorldStatus {
    Off,          // the setting is off: nothing is asked
    NoService,    // no usable service address
    Loading,      // asked, no answer yet
    Unreachable,  // no answer, or one that could not be read
    Ready,
};

struct WorldTable {
    WorldStatus status = WorldStatus::Off;
    std::vector<WorldRow> top;  // best first, at most WORLD_TABLE_ROWS
    bool hasBest = false;       // the player's own best, when the service knows the name
    WorldRow best;
};

// The table now (a copy; safe from any thread).
[[nodiscard]] WorldTable worldTable();
// Replaces the table (from any thread).
void setWorldTable(const WorldTable& table);
// Counts the replacements, so the still menus draw again when an answer comes.
[[nodiscard]] unsigned worldTableVersion();
// Asks for the table afresh: the fetcher the app installed is called, which must not block;
// without one the page says there is no service.
void requestWorldTable();
void setWorldTableFetcher(void (*fetch)());

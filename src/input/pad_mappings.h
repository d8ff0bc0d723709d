// Game-controller mappings from a gamecontrollerdb.txt in the save folder, the working directory
// or the data folder asked for: SDL's own database and the
// SDL_GAMECONTROLLERCONFIG variable come first (SDL reads them itself), the file adds to them.
#pragma once

#include <cstddef>
#include <string>

// The file's name in the virtual file system, where the save folder comes before the data folder.
constexpr const char* PAD_MAPPINGS_FILE = "gamecontrollerdb.txt";
// Larger files are refused: the whole community database is a few hundred kilobytes.
constexpr std::size_t PAD_MAPPINGS_MAX_BYTES = 2u * 1024u * 1024u;
// Longer lines are skipped, and lines after this many mappings are ignored.
constexpr std::size_t PAD_MAPPING_MAX_LINE = 4096;
constexpr std::size_t PAD_MAPPINGS_MAX_LINES = 10000;

// Adds the mappings of PAD_MAPPINGS_FILE when the game-controller subsystem runs: the file system's
// (the save folder, then the working directory), else the one in dataFolder (the folder the data
// was asked from, --data-dir; "" for none). A missing file is silent, a file that is not regular,
// too large or unreadable gives one warning. Returns the number of mappings SDL took.
int loadPadMappings(const std::string& dataFolder = std::string());
// Adds the mappings of this platform from the text, one a line; comments, empty lines, lines with
// control characters and over-long lines are skipped. Returns the number of mappings SDL took.
int addPadMappings(const std::string& text);

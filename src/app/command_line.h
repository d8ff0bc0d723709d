// The program's command line: the options, their parser, the usage and version texts.
#pragma once

#include "frontend/online_menu.h"
#include "net/enet_link.h"

#include <optional>
#include <string>

// What the command line asks the program to do.
enum class CommandLineAction {
    Run,      // start the game
    Help,     // print the usage and end with 0
    Version,  // print the version and end with 0
    Error,    // print the problem and the usage on standard error and end with 2
};

// The options of one start; the defaults are a start without options.
struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed: stored like Alt+Return
    bool skipIntro = false;          // --no-intro: this run only
    bool noPortMapping = false;      // --no-port-mapping: a host does not ask the router (this run)
    std::string dataDir;             // --data-dir: where to look for the data before the program's folder
    std::string language;            // --lang: "eng" or "ger", stored; empty keeps the stored one
    std::string playRecording;       // --play-recording: the match recording to play; empty plays the game
    std::optional<int> hostPort;     // --host: wait for a player on this UDP port (1..65535)
    std::string joinHost;            // --join: the host name or IPv4 address to connect to; empty: no join
    int joinPort = DEFAULT_ONLINE_PORT;  // --join: the port after the colon, or the default
    std::optional<int> inputDelay;       // --input-delay: 0..4 steps for this run, not stored
    std::string lobby;                   // --lobby: HOST[:PORT] of the lobby, this run only
    RoomAction room = RoomAction::None;  // what to ask the lobby for
    std::string roomCode;                // --join-room, --watch-room: the code, in capitals
    std::string scoresServer;            // --scores-server: the world highscores service, this run only
    std::string exportRecording;         // --export-video: the match recording to turn into a video
    std::string exportVideo;             // --export-video: the video written (.webm or .mp4)
    std::optional<int> videoScale;       // --video-scale: whole pixels per screen pixel, 1..4
    std::string problem;                 // the one-line reason when action is Error
};

// Reads argv[1..argc-1]; the last of --fullscreen and --windowed (or of two --lang, --host,
// --join or --input-delay) wins. Any problem makes the whole line an Error, even beside --help;
// so do --host with --join, and --play-recording with either; so does a room option (the last
// of them wins) with any of those or --export-video; --export-video RECORDING OUT stands
// alone (no --play-recording, --host or --join) and --video-scale needs it.
[[nodiscard]] CommandLine parseCommandLine(int argc, const char* const* argv);
// The container a video file's name asks for: "webm" or "mp4" (any case), else empty.
[[nodiscard]] std::string videoContainerFor(const std::string& file);
// The usage text: a synopsis and one line per option, ending with a newline.
[[nodiscard]] std::string usageText();
// "Senvaro <version>\n".
[[nodiscard]] std::string versionText();
// For Help, Version and Error: prints what the action asks for and returns the exit code
// (EXIT_OK or EXIT_USAGE).
[[nodiscard]] int reportCommandLine(const CommandLine& options);
// Stores the choices the player would otherwise make in the game (window mode, language); call
// after the settings are loaded and before anything reads them.
void applyCommandLineSettings(const CommandLine& options);
// The online input delay of this run: --input-delay when given, else Network/InputDelay.
[[nodiscard]] int inputDelayFor(const CommandLine& options);

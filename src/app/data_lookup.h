// Where the game's data is looked for: the archive and the movie in the working directory first,
// then in the folder asked for, beside the program and in the installed data folder.
#pragma once

#include <string>
#include <vector>

// One folder that may hold Senvaro.physfs and intro.wmv, with the words that name it in messages.
struct DataPlace {
    std::string folder;
    std::string label;
    bool asked = false;  // the folder asked for (the option or the environment)
};

// The places in the order they are tried: the working directory, the folder asked for (the
// option, else the environment's), the program's folder, the installed data folder relative to
// it. Empty folders are left out and a folder named twice is tried once.
[[nodiscard]] std::vector<DataPlace> dataPlaces(const std::string& workingDir,
                                                const std::string& dataDirOption,
                                                const char* dataDirEnvironment,
                                                const std::string& programDir);
// The installed data folder as the build placed it relative to the program's folder.
[[nodiscard]] std::string installedDataFolder(const std::string& programDir);
// The folder's file path (the folder joined with the name).
[[nodiscard]] std::string placeFile(const DataPlace& place, const char* name);
// True when the folder holds unpacked data the game can run from.
[[nodiscard]] bool holdsLooseData(const std::string& folder);
// Mounts the first archive of the places and the working directory (places[0]), in the order
// the game has always used: the working directory's archive, then the working directory, then
// an archive found elsewhere, so loose files there still come first. Returns EXIT_OK, or the
// exit code after its error box: EXIT_MOUNT_BASE_DIR, or EXIT_NO_DATA when no archive mounted
// and the working directory holds no loose data. archiveInWorkingDir tells where it came from.
[[nodiscard]] int mountGameData(const std::vector<DataPlace>& places, bool& archiveInWorkingDir);
// The movie to play: "intro.wmv" of the working directory as always; when the archive came from
// elsewhere, the first place holding the movie.
[[nodiscard]] std::string introMoviePath(const std::vector<DataPlace>& places, bool archiveInWorkingDir);

// The data lookup: which folders are tried, in which order, and the mounting of the one found.
#include "app/data_lookup.h"

#include <physfs.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/data_archive.h"
#include "app/shell.h"

// The build defines it from the install folders; this is a plain `cmake --install`'s.
#ifndef SENVARO_DATA_FROM_PROGRAM
#define SENVARO_DATA_FROM_PROGRAM "../share/senvaro"
#endif

namespace {

const char* const ARCHIVE = "Senvaro.physfs";
const char* const MOVIE = "intro.wmv";
// Names at the top of the unpacked data: any one of them marks a folder the game can run from.
const char* const LOOSE_DATA_MARKS[] = {"icon.png", "fonts", "menu", "character"};

// The folder without "." and ".." steps or a trailing slash, for comparing and for messages.
std::string normalFolder(const std::string& folder) {
    std::string result = std::filesystem::path(folder).lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void addPlace(std::vector<DataPlace>& places, const std::string& folder, const char* label,
              bool asked = false) {
    if (folder.empty()) return;
    const std::string normal = normalFolder(folder);
    for (DataPlace& place : places) {
        if (normalFolder(place.folder) == normal) {
            place.asked = place.asked || asked;
            return;
        }
    }
    places.push_back(DataPlace{normal, label, asked});
}

// "<folder> (<label>)" for every place, separated by commas.
std::string placeList(const std::vector<DataPlace>& places) {
    std::string text;
    for (const DataPlace& place : places) {
        if (!text.empty()) text += ", ";
        text += (place.folder.empty() ? std::string("?") : place.folder) + " (" + place.label + ")";
    }
    return text;
}

}  // namespace

std::vector<DataPlace> dataPlaces(const std::string& workingDir, const std::string& dataDirOption,
                                  const char* dataDirEnvironment, const std::string& programDir) {
    // The working directory stays exactly as the process reports it: the old messages name it so.
    std::vector<DataPlace> places{DataPlace{workingDir, "working directory"}};
    if (!dataDirOption.empty()) {
        addPlace(places, dataDirOption, "--data-dir", true);
    } else if (dataDirEnvironment) {
        addPlace(places, dataDirEnvironment, "SENVARO_DATA_DIR", true);
    }
    addPlace(places, programDir, "beside the program");
    if (!programDir.empty()) addPlace(places, installedDataFolder(programDir), "installed data folder");
    return places;
}

std::string installedDataFolder(const std::string& programDir) {
    return normalFolder(programDir + "/" + SENVARO_DATA_FROM_PROGRAM);
}

std::string placeFile(const DataPlace& place, const char* name) { return place.folder + "/" + name; }

bool holdsLooseData(const std::string& folder) {
    if (folder.empty()) return false;
    for (const char* mark : LOOSE_DATA_MARKS) {
        if (exists(folder + "/" + mark)) return true;
    }
    return false;
}

int mountGameData(const std::vector<DataPlace>& places, bool& archiveInWorkingDir) {
    archiveInWorkingDir = false;
    if (places.empty()) return EXIT_MOUNT_BASE_DIR;
    const DataPlace& here = places.front();
    bool mounted = false;
    bool seen = false;
    const std::string hereArchive = placeFile(here, ARCHIVE);
    if (exists(hereArchive)) {
        seen = true;
        mounted = mountDataArchive(hereArchive);
        archiveInWorkingDir = mounted;
    }
    if (!PHYSFS_mount(here.folder.c_str(), nullptr, 1)) {
        showFatalError(EXIT_MOUNT_BASE_DIR, "Unable mount base path in PHYSFS.");
        return EXIT_MOUNT_BASE_DIR;
    }
    for (std::size_t i = 1; i < places.size() && !mounted; ++i) {
        const std::string archive = placeFile(places[i], ARCHIVE);
        if (!exists(archive)) continue;
        seen = true;
        mounted = mountDataArchive(archive);
        if (mounted)
            std::printf("[INFO] : Data file mounted from %s (%s)\n", archive.c_str(),
                        places[i].label.c_str());
    }
    if (mounted) return EXIT_OK;
    if (!seen) std::printf("[WARN] : Data file not mounted in PHYSFS. %s\n", hereArchive.c_str());
    if (holdsLooseData(here.folder)) return EXIT_OK;
    // Without data the window would stay black: say where the data was looked for instead.
    showFatalError(EXIT_NO_DATA, std::string("Unable to find the game data: no usable ") + ARCHIVE + " in " +
                                     placeList(places) + ", and no unpacked data in the working directory.");
    return EXIT_NO_DATA;
}

std::string introMoviePath(const std::vector<DataPlace>& places, bool archiveInWorkingDir) {
    if (archiveInWorkingDir || places.empty() || exists(placeFile(places.front(), MOVIE))) return MOVIE;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const std::string movie = placeFile(places[i], MOVIE);
        if (exists(movie)) return movie;
    }
    return MOVIE;
}

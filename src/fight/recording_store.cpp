// Writing recordings into the save folder and keeping their number down.
#include "fight/recording_store.h"

#include <physfs.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "fight/match_recording.h"

namespace fs = std::filesystem;

namespace {

// Turns a recording's start time and kind into a file name, writes its text into the recordings
// folder and thins that folder out afterwards. storeMatchRecording runs the whole path: it finds
// the folder, picks a name, writes a temporary file, renames it and then deletes the oldest
// entries of listRecordings. Age is read from the name, not from the file's own time, so
// recordingFileName, isRecordingFileName and keyOf must agree on the name's layout and change
// together.
const char* kindWord(bool vsComputer) { return vsComputer ? "computer" : "two-players"; }

// The order of two recording names: by their time stamp, then by the number after the kind.
struct NameKey {
    std::string stamp;
    long taken = 1;
};

// The stamp is the first 19 characters. The last dash gives the number only when it lies behind
// the stamp and a digit follows: "..._two-players-12.recording" gives 12, while the dash inside
// "two-players" and the dashes of the stamp leave it at 1.
NameKey keyOf(const std::string& name) {
    NameKey key;
    key.stamp = name.substr(0, 19);
    const std::size_t dash = name.rfind('-');
    const std::size_t dot = name.rfind('.');
    if (dash != std::string::npos && dash > 19 && dot > dash &&
        std::isdigit(static_cast<unsigned char>(name[dash + 1])))
        key.taken = std::strtol(name.c_str() + dash + 1, nullptr, 10);
    return key;
}

void warn(const std::string& what) {
    std::printf("[WARN] : Could not write the match recording: %s\n", what.c_str());
}

}  // namespace

std::string recordingFileName(const MatchRecording& recording, int taken) {
    std::string stamp = recording.recordedAt;  // "YYYY-MM-DD HH:MM:SS"
    for (char& c : stamp) {
        if (c == ' ') c = '_';
        if (c == ':') c = '-';
    }
    std::string name = stamp + "_" + kindWord(recording.vsComputer);
    if (taken > 1) name += "-" + std::to_string(taken);
    return name + RECORDING_EXTENSION;
}

bool isRecordingFileName(const std::string& name) {
    // YYYY-MM-DD_HH-MM-SS_<kind>[-N].recording
    const std::string ext = RECORDING_EXTENSION;
    // The length check comes first because the loop below reads 20 characters and the middle
    // part's length is found by subtraction.
    if (name.size() < 20 + ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    const char* const shape = "dddd-dd-dd_dd-dd-dd_";
    for (std::size_t i = 0; i < 20; ++i) {
        const bool ok =
            shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0 : name[i] == shape[i];
        if (!ok) return false;
    }
    std::string rest = name.substr(20, name.size() - 20 - ext.size());
    for (const char* kind : {"computer", "two-players"}) {
        const std::string k = kind;
        if (rest == k) return true;
        // At least one character must follow the dash: all_of is true for an empty range and would
        // let "computer-" through.
        if (rest.size() > k.size() + 1 && rest.compare(0, k.size() + 1, k + "-") == 0 &&
            std::all_of(rest.begin() + static_cast<long>(k.size()) + 1, rest.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return true;
    }
    return false;
}

std::string recordingsFolder() {
    const char* writeDir = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr;
    if (writeDir == nullptr) return std::string();
    return (fs::path(writeDir) / RECORDINGS_FOLDER).string();
}

std::vector<std::string> listRecordings(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator, and so an empty list instead of an
    // exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (isRecordingFileName(name) && it->is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const NameKey ka = keyOf(a), kb = keyOf(b);
        if (ka.stamp != kb.stamp) return ka.stamp < kb.stamp;
        // Compared as numbers, because as plain text "-10" would come before "-2", and "-2" before
        // the first file, whose name goes on with a dot.
        if (ka.taken != kb.taken) return ka.taken < kb.taken;
        return a < b;
    });
    return names;
}

bool storeMatchRecording(const MatchRecording& recording, const std::string& text, std::string& path) {
    const std::string folder = recordingsFolder();
    if (folder.empty()) {
        warn("there is no save folder");
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        warn(folder + ": " + error.message());
        return false;
    }
    // A fresh name: a second match in the same second gets the next number.
    int taken = 1;
    do {
        path = (fs::path(folder) / recordingFileName(recording, taken)).string();
        ++taken;
    } while (fs::exists(path, error) && taken < 1000);
    // Written whole under a temporary name first, so no half file ever has a recording's name.
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk may show only here; a failed open also leaves
        // the stream not good.
        out.close();
        written = out.good();
    }
    if (written) {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temporary, error);
        warn(path);
        path.clear();
        return false;
    }
    const std::vector<std::string> names = listRecordings(folder);
    // The sum on the left avoids an unsigned subtraction that would wrap with fewer than 50 names.
    // With 52 names indexes 0 and 1 are deleted, with 30 none.
    for (std::size_t i = 0; i + RECORDINGS_KEPT < names.size(); ++i)
        fs::remove(fs::path(folder) / names[i], error);
    return true;
}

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
#include "fight/match_recording_file.h"
#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

// The number after the kind in a recording's name, which orders files of the same second.
struct NameKey {
    // Stays 1 for a name without a number, since recordingFileName writes a number only from 2 on.
    long taken = 1;
};

NameKey keyOf(const std::string& name) {
    NameKey key;
    const std::size_t dash = name.rfind('-');
    const std::size_t dot = name.rfind('.');
    // Dashes up to index 19 belong to the date and time. The dash inside "two-players" is followed
    // by a letter, so that name keeps 1, while "online-2" gives 2.
    if (dash != std::string::npos && dash > 19 && dot > dash &&
        std::isdigit(static_cast<unsigned char>(name[dash + 1])))
        key.taken = std::strtol(name.c_str() + dash + 1, nullptr, 10);
    return key;
}

// The time written inside the file, read from its head only; "" when it cannot be read. A FIFO
// or device under a recording's name is not waited on.
std::string stampInside(const std::string& path) {
    FileKind kind = FileKind::Missing;
    const FileHandle file = openRegularFile(path, kind);
    std::vector<char> head;
    bool more = false;
    std::string recordedAt;
    if (!file || !readUpTo(file, RECORDING_HEAD_BYTES, head, more)) return recordedAt;
    // A stamp that fails to parse is cleared, so callers have one test for an undated file: an
    // empty string.
    if (!readRecordingStamp(std::string(head.begin(), head.end()), recordedAt)) recordedAt.clear();
    return recordedAt;
}

bool isKeptRecording(const StoredRecording& entry) { return isKeptRecordingName(entry.name); }

// The name without its ending and without the keep mark.
std::string plainStem(const std::string& name) {
    const std::string ext = RECORDING_EXTENSION, mark = RECORDING_KEPT_MARK;
    // The name must be at least as long as the ending, or the unsigned subtraction wraps.
    // isRecordingFileName checks the length before it calls this, and the other callers check the
    // name first.
    std::string stem = name.substr(0, name.size() - ext.size());
    if (stem.size() > mark.size() && stem.compare(stem.size() - mark.size(), mark.size(), mark) == 0)
        stem.resize(stem.size() - mark.size());
    return stem;
}

bool nameTaken(const fs::path& path) {
    std::error_code error;
    // Looks at the link itself, so a symbolic link that points nowhere still counts as taken. A
    // failed query counts as free.
    return fs::exists(fs::symlink_status(path, error));
}

void warn(const std::string& what) {
    std::printf("[WARN] : Could not write the match recording: %s\n", what.c_str());
}

}  // namespace

std::string recordingFileName(const MatchRecording& recording, int taken) {
    std::string stamp = recording.recordedAt;  // "YYYY-MM-DD HH:MM:SS"
    for (char& c : stamp) {
        // The result must keep the 20-character shape that isRecordingFileName tests: the space
        // becomes an underscore and the colons become dashes.
        if (c == ' ') c = '_';
        if (c == ':') c = '-';
    }
    std::string name = stamp + "_" + recordingKindWord(recording);
    if (taken > 1) name += "-" + std::to_string(taken);
    return name + RECORDING_EXTENSION;
}

bool isRecordingFileName(const std::string& name) {
    // YYYY-MM-DD_HH-MM-SS_<kind>[-N].recording
    const std::string ext = RECORDING_EXTENSION;
    // The length test comes first: it keeps the loop's 20 indexes and the subtraction in plainStem
    // within the name.
    if (name.size() < 20 + ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    const char* const shape = "dddd-dd-dd_dd-dd-dd_";
    for (std::size_t i = 0; i < 20; ++i) {
        // Only the shape is tested, not the ranges, so a month of 99 passes.
        const bool ok =
            shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0 : name[i] == shape[i];
        if (!ok) return false;
    }
    std::string rest = plainStem(name).substr(20);
    for (const char* kind : {"computer", "two-players", "online"}) {
        const std::string k = kind;
        if (rest == k) return true;
        // The size test asks for at least one digit after the dash: "online-2" passes and
        // "online-" does not.
        if (rest.size() > k.size() + 1 && rest.compare(0, k.size() + 1, k + "-") == 0 &&
            std::all_of(rest.begin() + static_cast<long>(k.size()) + 1, rest.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return true;
    }
    return false;
}

bool isKeptRecordingName(const std::string& name) {
    const std::string ext = RECORDING_EXTENSION;
    // plainStem drops the mark only when it is there, so a stem and ending shorter than the whole
    // name mean that the file is kept.
    return isRecordingFileName(name) && plainStem(name).size() + ext.size() < name.size();
}

bool setRecordingKept(const std::string& folder, const std::string& name, bool kept, std::string& newName) {
    newName = name;
    if (!isRecordingFileName(name)) return false;
    // Already in the wanted state, so nothing is renamed and the result only says whether the file
    // exists.
    if (isKeptRecordingName(name) == kept) return nameTaken(fs::path(folder) / name);
    // Same stamp and kind; the first number after it that neither form of the name has taken.
    const std::string stem = plainStem(name);
    const std::size_t kindEnd = stem.find('-', 20);
    const std::string base = kindEnd == std::string::npos ? stem : stem.substr(0, kindEnd);
    const long first = keyOf(name).taken;
    for (long taken = first; taken < first + 1000; ++taken) {
        const std::string plain = base + (taken > 1 ? "-" + std::to_string(taken) : std::string());
        const std::string wanted = plain + (kept ? RECORDING_KEPT_MARK : "") + RECORDING_EXTENSION;
        // The starting number is held by the file itself, so there only the wanted form has to be
        // free. Any later number must be free in both forms, or a kept and an unkept file would
        // share it.
        if (taken != first &&
            (nameTaken(fs::path(folder) / (plain + RECORDING_EXTENSION)) ||
             nameTaken(fs::path(folder) / (plain + RECORDING_KEPT_MARK + RECORDING_EXTENSION))))
            continue;
        // Tested before the rename, which on POSIX systems silently replaces an existing file.
        if (nameTaken(fs::path(folder) / wanted)) continue;
        std::error_code error;
        fs::rename(fs::path(folder) / name, fs::path(folder) / wanted, error);
        if (error) {
            std::printf("[WARN] : Could not %s the match recording %s: %s\n", kept ? "keep" : "unkeep",
                        name.c_str(), error.message().c_str());
            return false;
        }
        newName = wanted;
        return true;
    }
    return false;
}

std::string recordingsFolder() {
    // PhysFS is asked for its write folder only once it is initialised. The empty result is what
    // storeMatchRecording takes as having no save folder.
    const char* writeDir = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr;
    if (writeDir == nullptr) return std::string();
    return (fs::path(writeDir) / RECORDINGS_FOLDER).string();
}

std::vector<StoredRecording> storedRecordings(const std::string& folder) {
    std::vector<StoredRecording> found;
    std::error_code error;
    // The overloads with an error code do not throw: a missing folder gives an empty list, and a
    // failed step ends the walk with what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isRecordingFileName(name) || !it->is_regular_file(error)) continue;
        StoredRecording entry;
        entry.name = name;
        entry.recordedAt = stampInside(it->path().string());
        entry.kept = isKeptRecording(entry);
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(), [](const StoredRecording& a, const StoredRecording& b) {
        // Stamps written year first with fixed widths sort by time as plain text. Undated files
        // have an empty stamp and come first.
        if (a.recordedAt != b.recordedAt) return a.recordedAt < b.recordedAt;
        const NameKey ka = keyOf(a.name), kb = keyOf(b.name);
        // Compared as numbers, because as text "-10" would come before "-9".
        if (ka.taken != kb.taken) return ka.taken < kb.taken;
        return a.name < b.name;
    });
    return found;
}

std::vector<std::string> listRecordings(const std::string& folder) {
    std::vector<std::string> names;
    for (const StoredRecording& entry : storedRecordings(folder)) names.push_back(entry.name);
    return names;
}

std::vector<std::string> pruneRecordings(const std::string& folder, const std::string& justWritten) {
    // Only dated, unkept files other than the new one may go; the new one takes one place.
    std::vector<std::string> candidates;
    // Counts the places left for unkept, dated files. Kept and undated files take none, so the
    // folder can hold more than RECORDINGS_KEPT files.
    std::size_t room = RECORDINGS_KEPT;
    for (const StoredRecording& entry : storedRecordings(folder)) {
        if (entry.name == justWritten) {
            --room;
        } else if (!entry.recordedAt.empty() && !entry.kept) {
            candidates.push_back(entry.name);
        }
    }
    std::vector<std::string> deleted;
    // The candidates come oldest first, so the surplus is at the front: with room for 9 and 12
    // candidates, indexes 0 to 2 go. Adding room to i avoids an unsigned subtraction that would
    // wrap when there are fewer candidates than places.
    for (std::size_t i = 0; i + room < candidates.size(); ++i) {
        std::error_code error;
        // A file that has already vanished gives false without an error, so it is neither listed
        // as deleted nor warned about.
        if (fs::remove(fs::path(folder) / candidates[i], error)) deleted.push_back(candidates[i]);
        if (error)
            std::printf("[WARN] : Could not delete the old match recording %s: %s\n", candidates[i].c_str(),
                        error.message().c_str());
    }
    if (!deleted.empty()) {
        std::string names;
        for (const std::string& name : deleted) names += (names.empty() ? "" : ", ") + name;
        std::printf("[INFO] : Deleted %zu old match recording%s beyond the newest %d: %s\n", deleted.size(),
                    deleted.size() == 1 ? "" : "s", RECORDINGS_KEPT, names.c_str());
    }
    return deleted;
}

bool storeMatchRecording(const MatchRecording& recording, const std::string& text, std::string& path) {
    const std::string folder = recordingsFolder();
    if (folder.empty()) {
        warn("there is no save folder");
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // The error is tested rather than the call's result, which is also false when the folder
    // already exists.
    if (error) {
        warn(folder + ": " + error.message());
        return false;
    }
    // A fresh name: a second match in the same second gets the next number.
    int taken = 1;
    // A kept file of that second holds its number too.
    const auto keptForm = [](const std::string& plain) {
        return plain.substr(0, plain.size() - std::string(RECORDING_EXTENSION).size()) + RECORDING_KEPT_MARK +
               RECORDING_EXTENSION;
    };
    do {
        // With the plain name taken and only a kept file holding number 2, the loop goes on to
        // "-3".
        path = (fs::path(folder) / recordingFileName(recording, taken)).string();
        ++taken;
    } while ((fs::exists(path, error) || fs::exists(keptForm(path), error)) && taken < 1000);
    // Written whole under a temporary name first, so no half file ever has a recording's name.
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        // Binary mode keeps the text's bytes as they are, and trunc discards what an interrupted
        // write left under this name. The ".tmp" ending fails isRecordingFileName, so such a
        // leftover is neither listed nor pruned.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the last buffered bytes, so a full disk may show only here. The state is
        // therefore read after the close, and the file is closed before it is renamed.
        out.close();
        written = out.good();
    }
    if (written) {
        fs::rename(temporary, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(temporary, error);
        // The warning needs the path, so it comes before the clear.
        warn(path);
        path.clear();
        return false;
    }
    (void)pruneRecordings(folder, fs::path(path).filename().string());
    // Pruning runs only once the new file has its final name, and a failed deletion does not
    // change the result: the recording is stored either way.
    return true;
}

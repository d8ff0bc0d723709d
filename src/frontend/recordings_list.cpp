// Reading the recordings folder for the browser.
#include "frontend/recordings_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "fight/match.h"
#include "fight/match_world.h"
#include "fight/recording_file.h"
#include "fight/recording_store.h"
#include "fighters/colours.h"
#include "fighters/karateka.h"

namespace {

// Turns a recordings folder into a sorted list of entries for display. listRecordingFiles gathers
// the paths with the recording ending, entryOf reads and classifies each one, and the sort sets
// their order. A file that fails a step still gives an entry, holding that step's status and what
// was learnt before it. The start colours come from starting the recorded match in the global
// gMatch and then putting the old world back, so listing works on state shared with the fight
// itself.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

RecordingEntry entryOf(const std::filesystem::path& path, const RecordingNeeds& needs) {
    RecordingEntry entry;
    entry.name = path.filename().string();
    entry.kept = isKeptRecordingName(entry.name);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    entry.bytes = error ? 0 : bytes;
    std::string text;
    if (!readRecordingFile(path.string(), text, entry.why)) {
        entry.status = RecordingStatus::Unreadable;
        return entry;
    }
    // Read once for what it holds whatever made it, then once more for whether this game plays it.
    MatchRecording recording;
    if (parseMatchRecording(text, RecordingNeeds{}, recording, entry.why) != RecordingRefusal::None) {
        // The head may still be readable when the rest is not, so a damaged file can keep its
        // place by date.
        entry.status = RecordingStatus::Damaged;
        (void)readRecordingStamp(text.substr(0, RECORDING_HEAD_BYTES), entry.recordedAt);
        return entry;
    }
    entry.recordedAt = recording.recordedAt;
    entry.vsComputer = recording.vsComputer;
    entry.online = recording.online;
    entry.result = recording.result;
    for (const RecordedFrame& frame : recording.frames) entry.seconds += frame.dt;
    MatchRecording checked;
    if (parseMatchRecording(text, needs, checked, entry.why) != RecordingRefusal::None) {
        entry.status = RecordingStatus::Foreign;
        return entry;
    }
    entry.status = RecordingStatus::Playable;
    entry.why.clear();
    recordingStartColours(recording, entry.colours);
    return entry;
}

}  // namespace

std::vector<RecordingEntry> listRecordingFiles(const std::string& folder, const RecordingNeeds& needs) {
    std::vector<RecordingEntry> entries;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return entries;
    std::vector<std::filesystem::path> paths;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (endsWith(it->path().filename().string(), RECORDING_EXTENSION)) paths.push_back(it->path());
    }
    for (const std::filesystem::path& path : paths) entries.push_back(entryOf(path, needs));
    // Dates in the form YYYY-MM-DD HH:MM:SS sort by time when compared as text. The first test
    // keeps an empty date from being compared with a real one, and the name settles equal dates.
    std::sort(entries.begin(), entries.end(), [](const RecordingEntry& a, const RecordingEntry& b) {
        if (a.recordedAt.empty() != b.recordedAt.empty()) return !a.recordedAt.empty();
        if (a.recordedAt != b.recordedAt) return a.recordedAt > b.recordedAt;
        return a.name > b.name;
    });
    return entries;
}

std::uintmax_t recordingsBytes(const std::vector<RecordingEntry>& entries) {
    std::uintmax_t bytes = 0;
    for (const RecordingEntry& entry : entries) bytes += entry.bytes;
    return bytes;
}

void recordingStartColours(const MatchRecording& recording, int colours[2]) {
    colours[0] = colours[1] = -1;
    // startMatch works in gMatch itself, so the whole world is copied before it and copied back
    // after endMatch.
    const MatchWorld saved = gMatch;  // the random state too
    const bool recordingWas = gRecordMatches;
    gRecordMatches = false;
    if (recording.online) setColourSafeDeal(false);  // as every online match deals
    // The random state must be in place before startMatch, because the deal of colours draws on
    // it.
    setRandomState(recording.start);
    startMatch(recording.vsComputer);
    for (int i = 0; i < 2; ++i)
        if (gMatch.fighters[i]) colours[i] = colourIndex(gMatch.fighters[i]->colour[0]);
    endMatch();
    gMatch = saved;
    gRecordMatches = recordingWas;
}

std::string sizeText(std::uintmax_t bytes) {
    char text[32];
    // The unit is chosen by the size in units of 1024: 819 bytes give "0.8 KB", 12288 give "12 KB"
    // and 1468006 give "1.4 MB".
    const double kb = static_cast<double>(bytes) / 1024.0;
    if (kb < 10.0) {
        std::snprintf(text, sizeof text, "%.1f KB", kb);
    } else if (kb < 1024.0) {
        std::snprintf(text, sizeof text, "%.0f KB", kb);
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", kb / 1024.0);
    }
    return text;
}

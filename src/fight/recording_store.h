// The recordings folder of the save folder: file names by date, time and kind, the write, and
// the limit of RECORDINGS_KEPT files.
#pragma once

#include <string>
#include <vector>

struct MatchRecording;

// The folder below the save folder (the PhysicsFS write directory).
constexpr const char* RECORDINGS_FOLDER = "recordings";
// The file ending of a recording.
constexpr const char* RECORDING_EXTENSION = ".recording";
// Recordings kept; the oldest beyond these are deleted after each write.
constexpr int RECORDINGS_KEPT = 50;

// "2025-01-31_20-15-00_computer.recording" for the recording's start time and kind; taken is
// 1 for the first file of that second, 2 for the next ("..._computer-2.recording") and so on.
[[nodiscard]] std::string recordingFileName(const MatchRecording& recording, int taken = 1);
// True for the names recordingFileName makes: the only files the limit ever deletes.
[[nodiscard]] bool isRecordingFileName(const std::string& name);
// The recordings folder's path in the operating system, or "" when there is no write directory.
[[nodiscard]] std::string recordingsFolder();
// One recording file of the folder, as the limit sees it.
struct StoredRecording {
    std::string name;
    std::string recordedAt;  // the time written inside the file; "" when it cannot be read
    bool kept = false;       // never pruned (no recording is marked kept yet)
};
// The recording files in the folder, oldest first by the time written inside them (then by the
// number after the kind, then by name); those whose time cannot be read come first.
[[nodiscard]] std::vector<StoredRecording> storedRecordings(const std::string& folder);
// Their names, in that order.
[[nodiscard]] std::vector<std::string> listRecordings(const std::string& folder);
// Deletes the oldest dated recordings beyond RECORDINGS_KEPT, the file justWritten counted among
// the kept and never deleted, whatever its time; kept recordings and those whose time cannot be
// read are never deleted and not counted. One [INFO] line names what went, one [WARN] line each
// file that could not be deleted. Returns the names deleted.
std::vector<std::string> pruneRecordings(const std::string& folder, const std::string& justWritten);
// Writes the text under a fresh name (whole or not at all), then prunes the folder (never the new
// file). path is the file written. False with one warning line when it could not be written.
[[nodiscard]] bool storeMatchRecording(const MatchRecording& recording, const std::string& text,
                                       std::string& path);

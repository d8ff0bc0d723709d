// Reading aloud through speech-dispatcher: libspeechd is opened with dlopen when the first line
// is spoken, so the game starts and runs where it is not installed (it then says so once in the
// log and stays silent). Tests put a sink of their own in its place.
#pragma once

#include <string>

// Where spoken lines go instead of speech-dispatcher (the tests' seam); null for the real one.
using SpeechSink = void (*)(const std::string& utf8, const std::string& language);
void setSpeechSink(SpeechSink sink);

// Speaks the UTF-8 line in the game's language ("ger" German, else English), cutting off what
// was still being spoken.
void speak(const std::string& utf8, const std::string& language);
// Closes the connection (at shutdown); the next speak opens it again.
void closeSpeech();
// True when speech-dispatcher could not be reached (the log said so once).
[[nodiscard]] bool speechUnavailable();

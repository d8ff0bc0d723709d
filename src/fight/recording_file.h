// Reading a match recording's file: a regular file of a size a recording can have.
#pragma once

#include <string>

// The whole file into text, its bytes held once; false, with the reason for a message, when it is
// missing, no regular file (a folder, a FIFO or a device, named as such, and never waited on), a
// link to nothing or a loop of links, larger than 64 MB (far beyond any recording: tens of bytes
// a frame) or cannot be read.
[[nodiscard]] bool readRecordingFile(const std::string& path, std::string& text, std::string& why);

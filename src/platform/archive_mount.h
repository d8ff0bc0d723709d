// Mounting the search path's folders and archive files without waiting on special files:
// PhysicsFS opens anything that is not a folder as an archive, and would wait for ever on a FIFO.
#pragma once

#include <string>

// Appends the folder to the search path; false (and nothing opened) when it is no directory.
bool mountFolder(const std::string& path);
// Appends the archive file to the search path when it is a regular file (a folder mounts as a
// folder); false when it is missing, anything else, or no archive.
bool mountArchiveFile(const std::string& path);

// The data archive in the working directory: mounted behind the save folder, with its warning.
#pragma once

#include <string>

// Appends the archive file to the search path; prints one warning when it is not mounted, or
// when it mounts but is damaged. True when it mounted.
bool mountDataArchive(const std::string& path);

// A data archive: mounted only when it is a regular file and checked for damage, with its warnings.
#pragma once

#include <string>

// Appends the archive file to the search path; prints one warning when it is not mounted, or
// when it mounts but is damaged. True when it mounted.
bool mountDataArchive(const std::string& path);

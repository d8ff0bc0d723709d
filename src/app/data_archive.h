// The data archive in the working directory: mounted behind the save folder, with its warning.
#pragma once

#include <string>

// Appends the archive file to the search path; prints the warning when it is not mounted.
void mountDataArchive(const std::string& path);

// A zip archive of a folder with stored members and fixed times, byte-identical for the same files.
#pragma once

#include <string>

namespace datagen {

// Packs every regular file below dataDir (sorted relative names, no folder prefix) into
// archivePath. Members are stored uncompressed: pictures and sounds are compressed already.
// Throws std::runtime_error on failure.
void packFolder(const std::string& dataDir, const std::string& archivePath);

}  // namespace datagen

// The data archive: mounted only when it is a regular file, so a FIFO in its place is refused at once.
#include "app/data_archive.h"

#include <cstdio>

#include "platform/archive_mount.h"

void mountDataArchive(const std::string& path) {
    if (!mountArchiveFile(path)) std::printf("[WARN] : Data file not mounted in PHYSFS. %s\n", path.c_str());
}

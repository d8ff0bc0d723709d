// The data archive: mounted only when it is a regular file, so a FIFO in its place is refused at
// once, and checked for a picture every archive of the game holds.
#include "app/data_archive.h"

#include <cstdio>

#include "platform/archive_mount.h"
#include "platform/data_files.h"

namespace {

// The first picture of the data's list, in every archive of the game. An archive that mounts
// but does not give it whole is damaged (its directory reads, its files do not), and without a
// word every file in it would only be "not found", one by one.
const char* const ALWAYS_THERE = data_files::PICTURE_PUBLISHER;

}  // namespace

bool mountDataArchive(const std::string& path) {
    switch (mountArchiveFile(path, ALWAYS_THERE)) {
        case ArchiveMount::Mounted:
            return true;
        case ArchiveMount::MountedWithoutMember:
            std::printf("[WARN] : Data file damaged. %s does not hold a readable %s\n", path.c_str(),
                        ALWAYS_THERE);
            return true;
        case ArchiveMount::NotMounted:
            break;
    }
    std::printf("[WARN] : Data file not mounted in PHYSFS. %s\n", path.c_str());
    return false;
}

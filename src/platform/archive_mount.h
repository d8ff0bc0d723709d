// Mounting the search path's folders and archive files without waiting on special files:
// PhysicsFS opens anything that is not a folder as an archive, and would wait for ever on a FIFO.
#pragma once

#include <string>

// How mounting an archive file went.
enum class ArchiveMount {
    Mounted,
    MountedWithoutMember,  // mounted, but the member every archive holds does not read whole
    NotMounted,            // missing, not a regular file (nor a folder), or not an archive
};

// Appends the folder to the search path; false (and nothing opened) when it is no directory.
bool mountFolder(const std::string& path);
// Appends the archive file to the search path when it is a regular file (a folder mounts as a
// folder). Before that the archive is checked alone for the member, which must read whole.
ArchiveMount mountArchiveFile(const std::string& path, const std::string& member);

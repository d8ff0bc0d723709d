// Fuzzes mounting the data archive and reading its members: any bytes mount or are refused with a
// warning, and every member the directory lists reads or fails, never a bad read or a hang.
#include <physfs.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/data_archive.h"
#include "platform/asset_file.h"
#include "vfs_sandbox.h"

namespace {

const AssetMessages MESSAGES = {"%s", "%s", "%d %s", "%s"};

// Reads every file below the folder of the search path, depth first.
void readAll(const std::string& folder, int depth) {
    if (depth > 8) return;
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    if (!names) return;
    for (char** name = names; *name; ++name) {
        const std::string path = folder.empty() ? *name : folder + "/" + *name;
        PHYSFS_Stat status{};
        if (!PHYSFS_stat(path.c_str(), &status)) continue;
        if (status.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            readAll(path, depth + 1);
        } else {
            std::vector<unsigned char> bytes;
            (void)readAssetFile(path, MESSAGES, bytes);
        }
    }
    PHYSFS_freeList(names);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putSandboxFile("archive/Senvaro.physfs", data, size);
    const std::string archive = std::string(PHYSFS_getRealDir("archive")) + "/archive/Senvaro.physfs";
    mountDataArchive(archive);
    // Only the archive's own members: it is mounted behind the sandbox folder, which holds no others.
    readAll("", 0);
    PHYSFS_unmount(archive.c_str());
    return 0;
}

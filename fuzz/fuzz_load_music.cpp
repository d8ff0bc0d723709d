// Fuzzes the music loader through PhysicsFS on the dummy audio device: any file gives a track
// (perhaps with no music in it) or null, and freeing it is always safe.
#include <cstddef>
#include <cstdint>

#include "media/audio.h"
#include "vfs_sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    initAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putSandboxFile("musik.ogg", data, size);
    freeMusic(loadMusic("musik.ogg"));
    return 0;
}

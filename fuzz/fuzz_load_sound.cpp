// Fuzzes the sound effect loader through PhysicsFS on the dummy audio device: any file gives
// a chunk or null.
#include <SDL_mixer.h>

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
    putSandboxFile("sound/effect.ogg", data, size);
    Mix_Chunk* chunk = loadSound("sound/effect.ogg");
    freeSound(chunk);
    return 0;
}

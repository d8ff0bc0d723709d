// Fuzzes gamecontrollerdb.txt through PhysicsFS: any file adds its mappings or nothing, never a
// bad read. SDL keeps every mapping it took, so the subsystem starts afresh now and then to keep
// the run's memory and SDL's list lookups bounded.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "input/pad_mappings.h"
#include "vfs_sandbox.h"

namespace {

constexpr int RUNS_PER_START = 200;
int gRuns = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (++gRuns % RUNS_PER_START == 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    putSandboxFile(PAD_MAPPINGS_FILE, data, size);
    (void)loadPadMappings();
    return 0;
}

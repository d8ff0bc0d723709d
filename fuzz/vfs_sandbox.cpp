// Fuzzing sandbox: one temporary folder per fuzzing process, mounted first and writable.
#include "vfs_sandbox.h"

#include <SDL.h>
#include <physfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/shell.h"

namespace {

std::filesystem::path gSandbox;

// The folder is removed when the fuzzer exits normally; a crash leaves it for inspection.
void removeSandbox() {
    if (PHYSFS_isInit()) PHYSFS_deinit();
    std::error_code error;
    std::filesystem::remove_all(gSandbox, error);
}

}  // namespace

void startFuzzSandbox() {
    if (!gSandbox.empty()) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every loader prints a warning for a broken file; a million of them help nobody.
    if (!std::freopen("/dev/null", "w", stdout)) std::perror("fuzz sandbox: stdout");
    const char* shm = "/dev/shm";
    std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/senvaro-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz sandbox: mkdtemp");
        std::abort();
    }
    gSandbox = pattern;
    if (!PHYSFS_init(nullptr) || !PHYSFS_mount(gSandbox.c_str(), nullptr, 1) ||
        !PHYSFS_setWriteDir(gSandbox.c_str())) {
        std::fprintf(stderr, "fuzz sandbox: PhysicsFS: %s\n",
                     PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
        std::abort();
    }
    std::atexit(removeSandbox);
}

void putSandboxFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = gSandbox / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz sandbox: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void removeSandboxFile(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(gSandbox / name, error);
}

void startSandboxRenderer() {
    if (gRenderer) return;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fuzz sandbox: SDL_Init: %s\n", SDL_GetError());
        std::abort();
    }
    // The surface lives as long as the process; the renderer draws into it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    gRenderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!gRenderer) {
        std::fprintf(stderr, "fuzz sandbox: renderer: %s\n", SDL_GetError());
        std::abort();
    }
}

// Bench harness: headless start of the libraries the game uses, in the shell's order.
#include "support/headless.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "media/audio.h"
#include "platform/random.h"
#include "settings/settings_file.h"

namespace bench {

namespace {

// Pixel memory of the software renderer, which draws into it but does not own it.
SDL_Surface* gScreen = nullptr;
// Stays empty until the temporary folder exists; stopHeadless deletes nothing while it is empty.
std::string gSaveDir;

}  // namespace

std::string archivePath() {
    if (const char* path = std::getenv("SENVARO_ARCHIVE")) return path;
    return std::string(SENVARO_BINARY_DIR) + "/Senvaro.physfs";
}

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool startHeadless(unsigned seed) {
    // SDL reads these when it starts its subsystems and creates a renderer, so they are set first.
    // The 1 replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // mkdtemp writes the chosen name over the X's, which needs a writable array.
    char pattern[] = "/tmp/senvaro-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    gSaveDir = pattern;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER | SDL_INIT_EVENTS) <
        0) {
        std::fprintf(stderr, "bench: SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    // IMG_Init returns a mask of the loaded formats, so the PNG bit itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return false;
    if (!PHYSFS_init(nullptr)) return false;
    // Mounts are appended to the search path. The save folder comes first, so its copy of a file
    // wins over the archive's.
    if (!PHYSFS_mount(gSaveDir.c_str(), nullptr, 1) || !PHYSFS_setWriteDir(gSaveDir.c_str())) return false;
    if (!PHYSFS_mount(archivePath().c_str(), nullptr, 1)) {
        std::fprintf(stderr, "bench: cannot mount %s (build the data first)\n", archivePath().c_str());
        return false;
    }
    loadSettings();
    gWindow = SDL_CreateWindow("Senvaro bench", 0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, SDL_WINDOW_HIDDEN);
    gScreen = SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    // A missing surface gives a null renderer too, so one check below covers both failures.
    gRenderer = gScreen ? SDL_CreateSoftwareRenderer(gScreen) : nullptr;
    if (!gRenderer) {
        std::fprintf(stderr, "bench: no software renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(gRenderer, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    initAudio();
    seedRandom(seed);
    return true;
}

void stopHeadless() {
    if (!gSoundDisabled) Mix_CloseAudio();
    Mix_Quit();
    // The renderer goes before the surface it draws on. Cleared pointers make a second call skip
    // these steps, and the null checks allow for a start that stopped halfway.
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    gRenderer = nullptr;
    if (gScreen) SDL_FreeSurface(gScreen);
    gScreen = nullptr;
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    if (PHYSFS_isInit()) PHYSFS_deinit();
    IMG_Quit();
    SDL_Quit();
    // The folder is removed only after PhysicsFS has let go of it as mount and write directory.
    if (!gSaveDir.empty()) {
        const std::string command = "rm -rf '" + gSaveDir + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "bench: could not remove %s\n", gSaveDir.c_str());
    }
}

SDL_Surface* screenSurface() { return gScreen; }

}  // namespace bench

// The picture hook: the frame list from the environment, read once, and the BMP writer.
#include "app/frame_shots.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

// Frame numbers still to be saved; each leaves the set when its turn comes, so the set only
// shrinks.
struct ShotList {
    std::set<long> wanted;
    std::string folder;
};

// Any character that starts no number is stepped over, so separators are free: "60,120" gives 60,
// fails at the comma, moves one on and gives 120. Zero and negative numbers are dropped, and
// duplicates merge in the set.
ShotList readShotList() {
    ShotList list;
    const char* frames = std::getenv("SENVARO_SHOT_FRAMES");
    const char* folder = std::getenv("SENVARO_SHOT_DIR");
    if (!frames || !folder || !*folder) return list;
    list.folder = folder;
    for (const char* p = frames; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        if (n > 0) list.wanted.insert(n);
        p = end;
    }
    return list;
}

// Read at the first call and kept for the whole run, so a number used in one match is not taken
// again in the next.
ShotList& shotList() {
    static ShotList list = readShotList();
    return list;
}

}  // namespace

bool matchFrameShotWanted(long frame) { return shotList().wanted.count(frame) != 0; }

void shootMatchFrame(long frame) {
    ShotList& list = shotList();
    // The number is erased before anything is saved, so a failed save is reported once and not
    // retried.
    if (frame <= 0 || list.wanted.erase(frame) == 0 || !gRenderer) return;
    // The logical screen alone, whatever the window's size.
    SDL_Texture* target = gLogicalScreenTexture;
    int width = LOGICAL_WIDTH, height = LOGICAL_HEIGHT;
    if (!target) SDL_GetRendererOutputSize(gRenderer, &width, &height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* before = SDL_GetRenderTarget(gRenderer);
    // SDL_RenderReadPixels reads the current render target, hence the switch; the previous target
    // is put back so later drawing lands where it did before.
    if (target) SDL_SetRenderTarget(gRenderer, target);
    const int read =
        SDL_RenderReadPixels(gRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    if (target) SDL_SetRenderTarget(gRenderer, before);
    const std::string path = list.folder + "/frame-" + std::to_string(frame) + ".bmp";
    // The surface borrows the pixels vector rather than copying it, so it must be freed while the
    // vector lives. A failed read leaves it null, which leads to the warning.
    SDL_Surface* surface = read == 0 ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                                          width * 4, SDL_PIXELFORMAT_ARGB8888)
                                     : nullptr;
    if (!surface || SDL_SaveBMP(surface, path.c_str()) != 0)
        std::printf("[WARN] : Could not save the picture of frame %ld as %s.\n", frame, path.c_str());
    SDL_FreeSurface(surface);
}

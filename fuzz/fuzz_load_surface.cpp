// Fuzzes the picture loaders through PhysicsFS: any file gives a surface and a texture or null.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "media/images.h"
#include "vfs_sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzSandbox();
    startSandboxRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    putSandboxFile("menu/picture.png", data, size);
    SDL_Surface* surface = loadSurface("Menu/Picture.png");
    if (surface) {
        // Callers read pixels by pitch and bytes per pixel: touch the last row's end.
        SDL_LockSurface(surface);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        volatile std::uint8_t last = 0;
        if (pixels && surface->h > 0) {
            last =
                pixels[(surface->h - 1) * surface->pitch + surface->w * surface->format->BytesPerPixel - 1];
        }
        (void)last;
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* texture = loadTexture("menu/picture.png");
    if (texture) SDL_DestroyTexture(texture);
    return 0;
}

// Test fixture: a software renderer on a surface as gRenderer.
#include "support/software_renderer.h"

#include "platform/screen.h"

// Gives each test an in-memory surface with a renderer on it, and reads single pixels back from
// that surface. TearDown checks each pointer, so a set-up that stopped halfway is cleaned up too.
void SoftwareRendererTest::SetUp() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    gRenderer = renderer_;
}

void SoftwareRendererTest::TearDown() {
    // Leaves gRenderer alone if a test has put another renderer there.
    if (gRenderer == renderer_) gRenderer = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

SDL_Color SoftwareRendererTest::pixel(int x, int y) const {
    SDL_Color colour = {0, 0, 0, 0};
    // Outside the surface the answer is all zeros, including alpha.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return colour;
    const Uint8* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    SDL_GetRGBA(value, surface_->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

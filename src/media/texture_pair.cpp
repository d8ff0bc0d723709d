// Two-look pairs of pictures: loading both looks in order, and their release.
#include "media/texture_pair.h"

#include "media/images.h"

void destroyTexture(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

void destroyTexturePair(SDL_Texture* (&pair)[2]) {
    destroyTexture(pair[0]);
    destroyTexture(pair[1]);
}

void loadTexturePair(SDL_Texture* (&pair)[2], const std::string& file8, const std::string& file16) {
    destroyTexturePair(pair);  // a repeated load must not leak the earlier textures
    pair[0] = loadTexture(file8);
    pair[1] = loadTexture(file16);
}

void freeSurface(SDL_Surface*& surface) {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
}

void freeSurfacePair(SDL_Surface* (&pair)[2]) {
    freeSurface(pair[0]);
    freeSurface(pair[1]);
}

void loadSurfacePair(SDL_Surface* (&pair)[2], const std::string& file8, const std::string& file16) {
    freeSurfacePair(pair);
    pair[0] = loadSurface(file8);
    pair[1] = loadSurface(file16);
}

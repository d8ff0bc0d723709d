// Pictures: PNG files of the virtual file system as surfaces and textures.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// The decoded picture, or null with one warning. The caller frees it.
[[nodiscard]] SDL_Surface* loadSurface(const std::string& path);
// The PNG in bytes decoded, or null with SDL's error set (not a whole PNG, too large a picture,
// a decoder's failure); prints nothing, and runs on any thread.
[[nodiscard]] SDL_Surface* decodePicture(std::vector<unsigned char>& bytes);
// A texture of gRenderer made from the picture, or null with one warning. The caller destroys it.
[[nodiscard]] SDL_Texture* loadTexture(const std::string& path);
// A texture of gRenderer made from the surface, which it frees; null (a null surface included) warns
// that the texture of path failed. The caller destroys the texture.
[[nodiscard]] SDL_Texture* textureFromSurface(SDL_Surface* surface, const std::string& path);

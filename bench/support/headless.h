// Bench harness: the game's libraries started headless on a software renderer, data from the archive.
#pragma once

#include <SDL.h>

#include <string>

namespace bench {

// Dummy video and audio, a software renderer on a 640 x 400 surface as gRenderer, a hidden dummy
// window as gWindow, PhysicsFS with a fresh save folder and the built archive, the settings file
// read, the mixer open and the game's random numbers seeded. False with a message when something
// is missing.
bool startHeadless(unsigned seed = 12345);
// Closes everything startHeadless opened (resources must be unloaded first).
void stopHeadless();
// The surface the renderer draws on.
[[nodiscard]] SDL_Surface* screenSurface();
// The archive mounted: SENVARO_ARCHIVE from the environment, or Senvaro.physfs of the build folder.
[[nodiscard]] std::string archivePath();
// Seconds from the performance counter.
[[nodiscard]] double nowSeconds();

}  // namespace bench

// Screenshots: F12 writes the logical screen as a PNG into screenshots/ in the save folder.
#pragma once

#include <SDL.h>

#include <ctime>
#include <string>

// F12 pressed, not a key repeat.
[[nodiscard]] bool isScreenshotKey(const SDL_Event& event);
// The file name of a screenshot taken at the given local time, as "2024-05-01_13-07-42.png";
// the n-th one of the same second (n from 2) ends in "-n.png".
[[nodiscard]] std::string screenshotFileName(const std::tm& time, int n = 1);
// Writes the 640 x 400 logical screen into the folder (created when missing), named by the time
// and not over an existing file; the renderer's target is restored. Returns the path with one
// [INFO] line; on failure one [WARN] line and the empty string, and no file is left behind.
std::string saveScreenshot(SDL_Renderer* renderer, SDL_Texture* logicalScreen, const std::string& folder,
                           const std::tm& time);
// Remembers a screenshot key seen by the main loop.
void noteScreenshotKey(const SDL_Event& event);
// After a frame is drawn: takes the remembered screenshot into the save folder, at the time now.
void takePendingScreenshot(SDL_Renderer* renderer);

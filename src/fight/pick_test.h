// Pixel hit tests on pick images: red striking parts against blue bodies where two frames overlap.
#pragma once

#include <SDL.h>

// Striking part of a frame, compared exactly in all four channels.
constexpr SDL_Color PICK_RED = {255, 0, 0, 255};
// Body that can be struck.
constexpr SDL_Color PICK_BLUE = {0, 0, 255, 255};

// What two overlapping pick images showed; points are screen means, (0, 0) when their count is 0.
struct PickResult {
    bool hit = false;               // any count above 0
    SDL_Point secondHitPoint = {};  // first red on second blue: the first strikes the second
    SDL_Point firstHitPoint = {};   // first blue on second red: the second strikes the first
    SDL_Point clashPoint = {};      // both red
    int secondHitCount = 0;
    int firstHitCount = 0;
    int clashCount = 0;
};

// Compares the two frames pixel by pixel over the overlap of their draw rectangles. A frame is
// sheetRect of its surface drawn at drawRect, mirrored horizontally when asked. A null surface,
// no overlap or a failed lock gives the empty result; pixels outside a surface are neutral.
[[nodiscard]] PickResult pickTest(SDL_Surface* firstSurface, SDL_Surface* secondSurface,
                                  const SDL_Rect& firstSheetRect, const SDL_Rect& secondSheetRect,
                                  const SDL_Rect& firstDrawRect, const SDL_Rect& secondDrawRect,
                                  bool firstMirrored, bool secondMirrored);

// The colour of the frame's pixel drawn at screen point (px, py); all 0 outside drawRect or the
// surface, for a null surface or when the surface cannot be locked.
[[nodiscard]] SDL_Color pickColourAt(int px, int py, SDL_Surface* surface, const SDL_Rect& sheetRect,
                                     const SDL_Rect& drawRect, bool mirrored);

// Bench layer over the game's SDL calls: records the draw calls of one frame, replays them alone,
// and keeps account of the decoded pictures and sounds the game holds.
//
// The bench programs link the game with the linker's --wrap for the calls below, so the game's
// own code stays as it is; outside a recording every call goes straight through.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// The kinds of render call the game makes while it draws.
enum class DrawOp {
    Clear,
    Copy,
    CopyEx,
    FillRect,
    SetClipRect,
    SetDrawColor,
    SetDrawBlendMode,
    SetTextureAlphaMod,
    SetTextureColorMod,
    SetTarget,
    SetLogicalSize,
};

// One recorded call with its arguments; the pointers stay valid while the game holds them.
struct DrawCall {
    DrawOp op = DrawOp::Clear;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool hasSrc = false;  // a source rectangle was given (or the clip / fill rectangle)
    bool hasDst = false;  // a destination rectangle was given
    bool hasCenter = false;
    SDL_Rect src = {};
    SDL_Rect dst = {};
    SDL_Point center = {};
    double angle = 0;
    int flip = 0;        // flip, blend mode or logical width, by op
    int extra = 0;       // logical height
    Uint8 rgba[4] = {};  // draw colour or modulation
};

// Every call made between start and stop goes into `calls` (which is cleared first).
void startRecording(std::vector<DrawCall>& calls);
// Ends the recording.
void stopRecording();
// Makes the recorded calls again, straight on SDL, in their order.
void replay(const std::vector<DrawCall>& calls);
// Copies and fills among the calls (the work the floor replays).
[[nodiscard]] std::size_t drawingCallCount(const std::vector<DrawCall>& calls);

// Bytes of every picture and sound the game holds now: textures (width x height x pixel size),
// surfaces (pitch x height) and sound chunks (their decoded samples).
struct HeldBytes {
    std::size_t textures = 0;      // bytes of the live textures
    std::size_t surfaces = 0;      // bytes of the live decoded surfaces
    std::size_t sounds = 0;        // bytes of the live sound chunks
    std::size_t textureCount = 0;  // how many of each
    std::size_t surfaceCount = 0;
    std::size_t soundCount = 0;
    // Every byte above.
    [[nodiscard]] std::size_t total() const { return textures + surfaces + sounds; }
};
// What the game holds at this moment.
[[nodiscard]] HeldBytes heldBytes();

// Seconds since the previous loading step began, one entry per call of drawLoadingProgress (the
// shell calls it before each resource group); reset clears them.
struct LoadingStep {
    double fraction = 0;      // the progress the step was announced with
    double startSeconds = 0;  // performance-counter time of the call
};
[[nodiscard]] const std::vector<LoadingStep>& loadingSteps();
// Forgets the steps noted so far.
void resetLoadingSteps();

// Paths the game opened through PhysicsFS since the last reset, in order.
[[nodiscard]] const std::vector<std::string>& openedFiles();
// Forgets the paths noted so far.
void resetOpenedFiles();

}  // namespace bench

// The screenshot key and writer.
#include "app/screenshot.h"

#include <SDL_image.h>
#include <physfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/screen.h"

namespace {

// Set by the key event and used up after the next drawing, since the event arrives before the
// frame is drawn. Several presses before one picture give one screenshot.
bool gScreenshotPending = false;

// At most this many screenshots in one second; a later one fails instead of overwriting.
constexpr int PER_SECOND = 100;

void warn(const std::string& what) { std::printf("[WARN] : Screenshot not saved: %s\n", what.c_str()); }

// The logical screen as an RGB surface (no alpha: the screen is opaque), or null.
SDL_Surface* readLogicalScreen(SDL_Renderer* renderer, SDL_Texture* logicalScreen) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return nullptr;
    // Remembered so the renderer's target can be put back below, also after a failed read;
    // otherwise later drawing would go to the logical screen.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool read = SDL_SetRenderTarget(renderer, logicalScreen) == 0;
    // The surface's pitch is passed because its rows may be padded beyond three bytes a pixel.
    read = read && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                        surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (read) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

// An SDL stream that appends what is written to a string (and reads nothing).
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    try {
        out->append(static_cast<const char*>(data), size * count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

Sint64 stringSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 stringSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // The writer only asks where it is; the end is the only place it can be.
    if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the PNG stream cannot seek");
    return stringSize(stream);
}

int closeStringStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The surface as PNG bytes; false with SDL's error set.
bool encodePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = stringSize;
    stream->seek = stringSeek;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = appendToString;
    stream->close = closeStringStream;
    stream->hidden.unknown.data1 = &png;
    const bool saved = IMG_SavePNG_RW(surface, stream, 0) == 0;
    SDL_RWclose(stream);
    return saved && !png.empty();
}

// Every byte written and the file closed, each step checked; why says which one failed.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& why) {
    FileHandle file = createRegularFile(path);
    if (!file) {
        why = std::string("it cannot be created: ") + std::strerror(errno);
        return false;
    }
    errno = 0;
    if (!writeAll(file, bytes.data(), bytes.size())) {
        why = std::string("it could not be written whole: ") + (errno ? std::strerror(errno) : "no room");
        return false;
    }
    if (!file.close()) {
        why = std::string("it could not be closed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool isScreenshotKey(const SDL_Event& event) {
    // Key repeats are ignored, so holding the key down takes one screenshot.
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
           event.key.keysym.scancode == SDL_SCANCODE_F12;
}

std::string screenshotFileName(const std::tm& time, int n) {
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 become "2024-03".
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    std::string result = name;
    // The first file of a second has no number; the second one ends in "-2".
    if (n > 1) result += "-" + std::to_string(n);
    return result + ".png";
}

std::string saveScreenshot(SDL_Renderer* renderer, SDL_Texture* logicalScreen, const std::string& folder,
                           const std::tm& time) {
    namespace fs = std::filesystem;
    if (!renderer || !logicalScreen) {
        warn("no logical screen to read");
        return std::string();
    }
    std::error_code error;
    fs::create_directories(fs::path(folder), error);
    if (error || !fs::is_directory(fs::path(folder), error)) {
        warn("cannot make the folder " + folder);
        return std::string();
    }
    std::string path;
    for (int n = 1; n <= PER_SECOND && path.empty(); ++n) {
        const std::string candidate = (fs::path(folder) / screenshotFileName(time, n)).string();
        if (!fs::exists(fs::path(candidate), error) && !error) path = candidate;
    }
    if (path.empty()) {
        warn("no free file name in " + folder);
        return std::string();
    }
    SDL_Surface* surface = readLogicalScreen(renderer, logicalScreen);
    if (!surface) {
        warn(std::string("the screen could not be read: ") + SDL_GetError());
        return std::string();
    }
    // Encoded in memory first: the library's own file writer does not report a short write or
    // a failed close, so a full disk left an empty or cut picture that was called saved.
    std::string png;
    const bool encoded = encodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) {
        warn(path + ": " + SDL_GetError());
        return std::string();
    }
    std::string why;
    if (!writeWholeFile(path, png, why)) {
        fs::remove(fs::path(path), error);
        warn(path + ": " + why);
        return std::string();
    }
    std::printf("[INFO] : Screenshot saved to %s\n", path.c_str());
    return path;
}

void noteScreenshotKey(const SDL_Event& event) {
    if (isScreenshotKey(event)) gScreenshotPending = true;
}

void takePendingScreenshot(SDL_Renderer* renderer) {
    if (!gScreenshotPending) return;
    // Cleared before anything can fail, so a failed screenshot warns once instead of being tried
    // again on every frame.
    gScreenshotPending = false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The save folder is the virtual file system's write folder from start-up on.
    const char* saveFolder = PHYSFS_isInit() ? PHYSFS_getWriteDir() : nullptr;
    // Also covers a file system that is not initialized, where the write folder is not asked for.
    if (!saveFolder) {
        warn("no save folder");
        return;
    }
    const std::string folder = (std::filesystem::path(saveFolder) / "screenshots").string();
    (void)saveScreenshot(renderer, gLogicalScreenTexture, folder, local);
}

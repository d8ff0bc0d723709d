// The wrapped SDL calls: recording, replay and the account of held pictures and sounds.
#include "support/render_recorder.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <physfs.h>

#include <mutex>
#include <unordered_map>

// The library's own functions, which the linker's --wrap leaves under these names.
extern "C" {
// C linkage carries no argument types, so the linker cannot notice a mismatch: each signature here
// has to match the library's exactly. The wrappers and replay() call these names because the plain
// SDL name would lead back into the wrapper.
int __real_SDL_RenderClear(SDL_Renderer* renderer);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                          const SDL_Rect* dst);
int __real_SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                            const SDL_Rect* dst, double angle, const SDL_Point* center,
                            SDL_RendererFlip flip);
int __real_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect);
int __real_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect);
int __real_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode);
int __real_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha);
int __real_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b);
int __real_SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture);
int __real_SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h);

SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
void __real_SDL_DestroyTexture(SDL_Texture* texture);
SDL_Surface* __real_IMG_Load_RW(SDL_RWops* src, int freesrc);
void __real_SDL_FreeSurface(SDL_Surface* surface);
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
void __real_Mix_FreeChunk(Mix_Chunk* chunk);

// The game's function is C++, so --wrap works on its mangled symbol: _Z, 19 for the length of
// drawLoadingProgress, the name, then d for the double. Changing its name or parameters changes
// the symbol, and both declarations of the pair have to follow.
void __real__Z19drawLoadingProgressd(double fraction);
PHYSFS_File* __real_PHYSFS_openRead(const char* path);
}

namespace {

// Null outside a recording, which is what the wrappers of draw and state calls test. It points at
// the caller's vector and does not own it.
std::vector<bench::DrawCall>* gRecording = nullptr;
// The pictures decode on worker threads during loading: what they pass through is noted under it.
std::mutex gLoadMutex;

// Built on first use and never deleted, so a wrapped destroy that runs during static destruction
// at exit still finds a live map. The key is the bare address and is not dereferenced.
std::unordered_map<const void*, std::size_t>& textureBytes() {
    static auto* map = new std::unordered_map<const void*, std::size_t>();
    return *map;
}
// Loading and freeing change this map under gLoadMutex, since workers insert into it while they
// decode.
std::unordered_map<const void*, std::size_t>& surfaceBytes() {
    static auto* map = new std::unordered_map<const void*, std::size_t>();
    return *map;
}
std::unordered_map<const void*, std::size_t>& soundBytes() {
    static auto* map = new std::unordered_map<const void*, std::size_t>();
    return *map;
}
std::vector<std::string>& opened() {
    static auto* list = new std::vector<std::string>();
    return *list;
}
std::vector<bench::LoadingStep>& steps() {
    static auto* list = new std::vector<bench::LoadingStep>();
    return *list;
}

// Appends a call with default arguments and hands it back for the wrapper to fill in. gRecording
// must not be null, and the reference holds only until the next append, which may move the
// vector's storage.
bench::DrawCall& record(bench::DrawOp op, SDL_Renderer* renderer, SDL_Texture* texture) {
    gRecording->emplace_back();
    bench::DrawCall& call = gRecording->back();
    call.op = op;
    call.renderer = renderer;
    call.texture = texture;
    return call;
}

// Copies the rectangles, because the caller's may be locals that are gone by the time of the
// replay. The flags keep null apart from an empty rectangle: to SDL a null means the whole texture
// or target.
void setRects(bench::DrawCall& call, const SDL_Rect* src, const SDL_Rect* dst) {
    call.hasSrc = src != nullptr;
    call.hasDst = dst != nullptr;
    if (src) call.src = *src;
    if (dst) call.dst = *dst;
}

// Asks the texture itself for its size, as its pixel format can differ from that of the surface it
// came from. A failed creation or query leaves no entry.
void noteTexture(SDL_Texture* texture) {
    if (!texture) return;
    Uint32 format = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return;
    // The cast comes first so that the product is worked out in size_t, not int. A 640 x 400
    // texture of 4 bytes a pixel counts 1,024,000 bytes. Assignment replaces an old entry if the
    // address is used again.
    textureBytes()[texture] = static_cast<std::size_t>(w) * h * SDL_BYTESPERPIXEL(format);
}

}  // namespace

extern "C" {

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (gRecording) record(bench::DrawOp::Clear, renderer, nullptr);
    return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                          const SDL_Rect* dst) {
    // The call is noted before it is made and whatever it returns, so a failing draw is replayed
    // too.
    if (gRecording) setRects(record(bench::DrawOp::Copy, renderer, texture), src, dst);
    return __real_SDL_RenderCopy(renderer, texture, src, dst);
}

int __wrap_SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                            const SDL_Rect* dst, double angle, const SDL_Point* center,
                            SDL_RendererFlip flip) {
    if (gRecording) {
        bench::DrawCall& call = record(bench::DrawOp::CopyEx, renderer, texture);
        setRects(call, src, dst);
        call.angle = angle;
        // A null center makes SDL turn the picture around the middle of the destination; the flag
        // lets the replay pass null again instead of the point 0, 0.
        call.hasCenter = center != nullptr;
        if (center) call.center = *center;
        call.flip = flip;
    }
    return __real_SDL_RenderCopyEx(renderer, texture, src, dst, angle, center, flip);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    // The single rectangle travels in the source slot, and replay() reads it from there. Null
    // fills the whole target.
    if (gRecording) setRects(record(bench::DrawOp::FillRect, renderer, nullptr), rect, nullptr);
    return __real_SDL_RenderFillRect(renderer, rect);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    // Also kept in the source slot; a null rectangle switches clipping off, so that null has to
    // survive into the replay.
    if (gRecording) setRects(record(bench::DrawOp::SetClipRect, renderer, nullptr), rect, nullptr);
    return __real_SDL_RenderSetClipRect(renderer, rect);
}

int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (gRecording) {
        bench::DrawCall& call = record(bench::DrawOp::SetDrawColor, renderer, nullptr);
        call.rgba[0] = r;
        call.rgba[1] = g;
        call.rgba[2] = b;
        call.rgba[3] = a;
    }
    return __real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    // The blend mode shares the int field flip, and replay() casts it back by op.
    if (gRecording) record(bench::DrawOp::SetDrawBlendMode, renderer, nullptr).flip = mode;
    return __real_SDL_SetRenderDrawBlendMode(renderer, mode);
}

int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    // Alpha takes the fourth slot, as in a draw colour. The renderer stays null because this call
    // is given only a texture.
    if (gRecording) record(bench::DrawOp::SetTextureAlphaMod, nullptr, texture).rgba[3] = alpha;
    return __real_SDL_SetTextureAlphaMod(texture, alpha);
}

int __wrap_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    if (gRecording) {
        bench::DrawCall& call = record(bench::DrawOp::SetTextureColorMod, nullptr, texture);
        call.rgba[0] = r;
        call.rgba[1] = g;
        call.rgba[2] = b;
    }
    return __real_SDL_SetTextureColorMod(texture, r, g, b);
}

int __wrap_SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    // A null texture is recorded as it is: it means going back to the default target.
    if (gRecording) record(bench::DrawOp::SetTarget, renderer, texture);
    return __real_SDL_SetRenderTarget(renderer, texture);
}

int __wrap_SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h) {
    if (gRecording) {
        bench::DrawCall& call = record(bench::DrawOp::SetLogicalSize, renderer, nullptr);
        // Width goes into flip and height into extra, so 640 x 400 is kept as flip 640 and extra
        // 400.
        call.flip = w;
        call.extra = h;
    }
    return __real_SDL_RenderSetLogicalSize(renderer, w, h);
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = __real_SDL_CreateTextureFromSurface(renderer, surface);
    noteTexture(texture);
    return texture;
}

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    SDL_Texture* texture = __real_SDL_CreateTexture(renderer, format, access, w, h);
    noteTexture(texture);
    return texture;
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture) {
    // The entry goes before the texture does, while the address still belongs to it. Erasing an
    // address that was not noted, null included, changes nothing.
    textureBytes().erase(texture);
    __real_SDL_DestroyTexture(texture);
}

SDL_Surface* __wrap_IMG_Load_RW(SDL_RWops* src, int freesrc) {
    SDL_Surface* surface = __real_IMG_Load_RW(src, freesrc);
    // Locked only after decoding, so workers decode side by side and wait just for the map.
    const std::lock_guard<std::mutex> lock(gLoadMutex);
    // The pitch includes any padding at the end of a row: a pitch of 92 bytes and 10 rows count
    // 920, even if the pixels fill only 90 bytes of each row.
    if (surface) surfaceBytes()[surface] = static_cast<std::size_t>(surface->pitch) * surface->h;
    return surface;
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    // A surface with further references lives on.
    {
        const std::lock_guard<std::mutex> lock(gLoadMutex);
        // Erased before the real free: once the memory is released, another thread's load could
        // get the same address, and erasing then would drop the new picture's entry. A count above
        // 1 means this call only gives up one reference, so the bytes stay counted.
        if (surface && surface->refcount <= 1) surfaceBytes().erase(surface);
    }
    __real_SDL_FreeSurface(surface);
}

Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    Mix_Chunk* chunk = __real_Mix_LoadWAV_RW(src, freesrc);
    // alen is the length in bytes of the decoded samples, not of the file they came from.
    if (chunk) soundBytes()[chunk] = chunk->alen;
    return chunk;
}

void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    soundBytes().erase(chunk);
    __real_Mix_FreeChunk(chunk);
}

void __wrap__Z19drawLoadingProgressd(double fraction) {
    // The time is taken before the bar is drawn, so drawing it counts towards the step it
    // announces. Times are absolute: entries at 12.0 and 12.3 seconds mean that the first step
    // took 0.3 seconds.
    steps().push_back({fraction, static_cast<double>(SDL_GetPerformanceCounter()) /
                                     static_cast<double>(SDL_GetPerformanceFrequency())});
    __real__Z19drawLoadingProgressd(fraction);
}

PHYSFS_File* __wrap_PHYSFS_openRead(const char* path) {
    {
        const std::lock_guard<std::mutex> lock(gLoadMutex);
        // Noted before the open, so paths that fail to open are listed too, and a path opened
        // twice appears twice. Null is left out because a std::string cannot be made from it.
        if (path) opened().push_back(path);
    }
    return __real_PHYSFS_openRead(path);
}

}  // extern "C"

namespace bench {

// Only the address of the vector is kept, so it must outlive the recording and stay in place until
// stopRecording(). A second start without a stop sends further calls to the new vector.
void startRecording(std::vector<DrawCall>& calls) {
    calls.clear();
    gRecording = &calls;
}

void stopRecording() { gRecording = nullptr; }

// Goes to the real functions, so a replay adds nothing to a running recording. It sets up no state
// of its own: colours, clip and target begin as the renderer has them. The recorded textures and
// renderers must still exist.
void replay(const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls) {
        const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
        const SDL_Rect* dst = c.hasDst ? &c.dst : nullptr;
        switch (c.op) {
            case DrawOp::Clear:
                __real_SDL_RenderClear(c.renderer);
                break;
            case DrawOp::Copy:
                __real_SDL_RenderCopy(c.renderer, c.texture, src, dst);
                break;
            case DrawOp::CopyEx:
                __real_SDL_RenderCopyEx(c.renderer, c.texture, src, dst, c.angle,
                                        c.hasCenter ? &c.center : nullptr,
                                        static_cast<SDL_RendererFlip>(c.flip));
                break;
            case DrawOp::FillRect:
                // Fill and clip rectangles were stored in the source slot, so dst is not used for
                // either.
                __real_SDL_RenderFillRect(c.renderer, src);
                break;
            case DrawOp::SetClipRect:
                __real_SDL_RenderSetClipRect(c.renderer, src);
                break;
            case DrawOp::SetDrawColor:
                __real_SDL_SetRenderDrawColor(c.renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                break;
            case DrawOp::SetDrawBlendMode:
                __real_SDL_SetRenderDrawBlendMode(c.renderer, static_cast<SDL_BlendMode>(c.flip));
                break;
            case DrawOp::SetTextureAlphaMod:
                __real_SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
                break;
            case DrawOp::SetTextureColorMod:
                __real_SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
                break;
            case DrawOp::SetTarget:
                __real_SDL_SetRenderTarget(c.renderer, c.texture);
                break;
            case DrawOp::SetLogicalSize:
                __real_SDL_RenderSetLogicalSize(c.renderer, c.flip, c.extra);
                break;
        }
    }
}

// State changes are left out: a colour change, a fill and a copy give 2.
std::size_t drawingCallCount(const std::vector<DrawCall>& calls) {
    std::size_t count = 0;
    for (const DrawCall& c : calls)
        if (c.op == DrawOp::Copy || c.op == DrawOp::CopyEx || c.op == DrawOp::FillRect ||
            c.op == DrawOp::Clear)
            ++count;
    return count;
}

// Adds up the maps as they stand. Surfaces count only if they came through IMG_Load_RW, since no
// other creation of a surface is noted here.
HeldBytes heldBytes() {
    HeldBytes held;
    for (const auto& entry : textureBytes()) held.textures += entry.second;
    for (const auto& entry : surfaceBytes()) held.surfaces += entry.second;
    for (const auto& entry : soundBytes()) held.sounds += entry.second;
    held.textureCount = textureBytes().size();
    held.surfaceCount = surfaceBytes().size();
    held.soundCount = soundBytes().size();
    return held;
}

// Refers to the live list, not a copy: later steps appear in it and a reset empties it for whoever
// holds the reference.
const std::vector<LoadingStep>& loadingSteps() { return steps(); }

void resetLoadingSteps() { steps().clear(); }

const std::vector<std::string>& openedFiles() { return opened(); }

void resetOpenedFiles() { opened().clear(); }

}  // namespace bench

// Pixel hit tests on pick images.
#include "fight/pick_test.h"

namespace {

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Locks a surface that needs it for the lifetime of the guard.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface) {
        if (surface && SDL_MUSTLOCK(surface)) {
            if (SDL_LockSurface(surface) == 0)
                locked_ = surface;
            else
                ok_ = false;
        }
    }
    ~SurfaceLock() {
        if (locked_) SDL_UnlockSurface(locked_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    SDL_Surface* locked_ = nullptr;
    bool ok_ = true;
};

// The surface's pixel at (column, row), converted; neutral outside the surface. Pixels are
// addressed by pitch and bytes per pixel, so 8-bit palette images read their index.
SDL_Color surfacePixel(const SDL_Surface* s, int column, int row) {
    SDL_Color c = {0, 0, 0, 0};
    if (!s->pixels || column < 0 || row < 0 || column >= s->w || row >= s->h) return c;
    const int bpp = s->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + static_cast<long>(row) * s->pitch +
                     static_cast<long>(column) * bpp;
    Uint32 value = 0;
    switch (bpp) {
    case 1: value = p[0]; break;
    case 2: { Uint16 v; SDL_memcpy(&v, p, 2); value = v; break; }
    case 3:
        value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2])
                                                : (Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0]);
        break;
    case 4: SDL_memcpy(&value, p, 4); break;
    default: return c;
    }
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The pixel of the frame that was drawn at screen point (X, Y), which lies inside drawRect.
SDL_Color framePixel(const SDL_Surface* s, const SDL_Rect& sheetRect, const SDL_Rect& drawRect,
                     bool mirrored, int X, int Y) {
    const long ox = static_cast<long>(X) - drawRect.x;
    const long oy = static_cast<long>(Y) - drawRect.y;
    const long column = mirrored ? static_cast<long>(sheetRect.x) + sheetRect.w - 1 - ox : sheetRect.x + ox;
    const long row = sheetRect.y + oy;
    if (column < 0 || row < 0 || column >= s->w || row >= s->h) return SDL_Color{0, 0, 0, 0};
    return surfacePixel(s, static_cast<int>(column), static_cast<int>(row));
}

// Sum of screen points and their count, turned into a mean truncated toward zero.
struct PointSum {
    long long x = 0, y = 0;
    int count = 0;
    void add(int X, int Y) { x += X; y += Y; ++count; }
    [[nodiscard]] SDL_Point mean() const {
        if (count == 0) return SDL_Point{0, 0};
        return SDL_Point{static_cast<int>(x / count), static_cast<int>(y / count)};
    }
};

}  // namespace

PickResult pickTest(SDL_Surface* firstSurface, SDL_Surface* secondSurface,
                    const SDL_Rect& firstSheetRect, const SDL_Rect& secondSheetRect,
                    const SDL_Rect& firstDrawRect, const SDL_Rect& secondDrawRect,
                    bool firstMirrored, bool secondMirrored) {
    PickResult result;
    SDL_Rect overlap;
    if (!firstSurface || !secondSurface) return result;
    if (!SDL_IntersectRect(&firstDrawRect, &secondDrawRect, &overlap)) return result;

    SurfaceLock firstLock(firstSurface);
    SurfaceLock secondLock(secondSurface);
    if (!firstLock.ok() || !secondLock.ok()) return result;

    PointSum second, first, clash;
    for (int j = 0; j < overlap.h; ++j) {
        const int Y = overlap.y + j;
        for (int i = 0; i < overlap.w; ++i) {
            const int X = overlap.x + i;
            const SDL_Color a = framePixel(firstSurface, firstSheetRect, firstDrawRect, firstMirrored, X, Y);
            const SDL_Color b = framePixel(secondSurface, secondSheetRect, secondDrawRect, secondMirrored, X, Y);
            const bool aRed = sameColour(a, PICK_RED), bRed = sameColour(b, PICK_RED);
            if (aRed && sameColour(b, PICK_BLUE)) second.add(X, Y);
            if (sameColour(a, PICK_BLUE) && bRed) first.add(X, Y);
            if (aRed && bRed) clash.add(X, Y);
        }
    }
    result.secondHitCount = second.count;
    result.firstHitCount = first.count;
    result.clashCount = clash.count;
    result.secondHitPoint = second.mean();
    result.firstHitPoint = first.mean();
    result.clashPoint = clash.mean();
    result.hit = second.count > 0 || first.count > 0 || clash.count > 0;
    return result;
}

SDL_Color pickColourAt(int px, int py, SDL_Surface* surface, const SDL_Rect& sheetRect,
                       const SDL_Rect& drawRect, bool mirrored) {
    const SDL_Color none = {0, 0, 0, 0};
    if (!surface) return none;
    const long right = static_cast<long>(drawRect.x) + drawRect.w;
    const long bottom = static_cast<long>(drawRect.y) + drawRect.h;
    if (px < drawRect.x || px >= right || py < drawRect.y || py >= bottom) return none;
    SurfaceLock lock(surface);
    if (!lock.ok()) return none;
    return framePixel(surface, sheetRect, drawRect, mirrored, px, py);
}

// Pixel hit tests on pick images.
#include "fight/pick_test.h"

#include "fighters/colours.h"
#include "platform/geometry.h"

#include <algorithm>
#include <cstring>

namespace {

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
        case 1:
            value = p[0];
            break;
        case 2: {
            Uint16 v;
            SDL_memcpy(&v, p, 2);
            value = v;
            break;
        }
        case 3:
            value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2])
                                                    : (Uint32(p[2]) << 16 | Uint32(p[1]) << 8 | p[0]);
            break;
        case 4:
            SDL_memcpy(&value, p, 4);
            break;
        default:
            return c;
    }
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The pixel of the frame that was drawn at screen point (X, Y), which lies inside drawRect.
SDL_Color framePixel(const SDL_Surface* s, const SDL_Rect& sheetRect, const SDL_Rect& drawRect, bool mirrored,
                     int X, int Y) {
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
    void add(int X, int Y) {
        x += X;
        y += Y;
        ++count;
    }
    [[nodiscard]] SDL_Point mean() const {
        if (count == 0) return SDL_Point{0, 0};
        return SDL_Point{static_cast<int>(x / count), static_cast<int>(y / count)};
    }
};

// A 32-bit format with 8-bit channels, where a pixel is red or blue exactly when its channel bits
// equal the mapped colour's: the pick test can then compare raw values without converting.
struct RawColours {
    Uint32 mask = 0;
    Uint32 red = 0;
    Uint32 blue = 0;
};

bool rawColours(const SDL_Surface* s, RawColours& raw) {
    const SDL_PixelFormat* f = s->format;
    if (!s->pixels || f->BytesPerPixel != 4 || f->palette) return false;
    if (f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return false;
    raw.mask = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    raw.red = SDL_MapRGBA(f, PICK_RED.r, PICK_RED.g, PICK_RED.b, PICK_RED.a) & raw.mask;
    raw.blue = SDL_MapRGBA(f, PICK_BLUE.r, PICK_BLUE.g, PICK_BLUE.b, PICK_BLUE.a) & raw.mask;
    return true;
}

// Where a frame's columns lie in its surface along the overlap: column(i) = base + step * i, and
// the i in [first, last) that fall inside the surface.
struct ColumnRun {
    long long base = 0;
    long long step = 1;
    long long first = 0;
    long long last = 0;
};

ColumnRun columnRun(const SDL_Surface* s, const SDL_Rect& sheetRect, const SDL_Rect& drawRect, bool mirrored,
                    const SDL_Rect& overlap) {
    ColumnRun run;
    const long long ox = static_cast<long long>(overlap.x) - drawRect.x;
    if (mirrored) {
        run.base = static_cast<long long>(sheetRect.x) + sheetRect.w - 1 - ox;
        run.step = -1;
        run.first = std::max(0LL, run.base - s->w + 1);
        run.last = std::min<long long>(overlap.w, run.base + 1);
    } else {
        run.base = sheetRect.x + ox;
        run.first = std::max(0LL, -run.base);
        run.last = std::min<long long>(overlap.w, s->w - run.base);
    }
    return run;
}

// The row of the frame's surface drawn at screen row Y, or null outside the surface.
const Uint8* rowPointer(const SDL_Surface* s, const SDL_Rect& sheetRect, const SDL_Rect& drawRect, int Y) {
    const long long row = static_cast<long long>(sheetRect.y) + Y - drawRect.y;
    if (row < 0 || row >= s->h) return nullptr;
    return static_cast<const Uint8*>(s->pixels) + row * s->pitch;
}

Uint32 rawPixel(const Uint8* row, long long column) {
    Uint32 value;
    std::memcpy(&value, row + column * 4, 4);  // inlined, unlike SDL_memcpy
    return value;
}

// One frame of the test: sheetRect of its surface, drawn at drawRect.
struct PickFrame {
    const SDL_Surface* surface;
    const SDL_Rect& sheetRect;
    const SDL_Rect& drawRect;
    bool mirrored;
};

// The result from the sums of the three kinds of overlapping pixels.
PickResult pickResult(const PointSum& second, const PointSum& first, const PointSum& clash) {
    PickResult r;
    r.secondHitCount = second.count;
    r.firstHitCount = first.count;
    r.clashCount = clash.count;
    r.secondHitPoint = second.mean();
    r.firstHitPoint = first.mean();
    r.clashPoint = clash.mean();
    r.hit = second.count > 0 || first.count > 0 || clash.count > 0;
    return r;
}

// The common case, 32-bit pick images: raw values, and only the columns inside both surfaces (a
// neutral pixel matches nothing). This is the loop the pick benchmark times: its sums are plain
// locals and its tests written out, which measured well ahead of sharing the converting path's
// helpers, and the second frame is read only where the first shows red or blue.
PickResult rawPickTest(const PickFrame& a, RawColours rawA, const PickFrame& b, RawColours rawB,
                       const SDL_Rect overlap) {
    PointSum second, first, clash;
    const ColumnRun runA = columnRun(a.surface, a.sheetRect, a.drawRect, a.mirrored, overlap);
    const ColumnRun runB = columnRun(b.surface, b.sheetRect, b.drawRect, b.mirrored, overlap);
    const long long first0 = std::max(runA.first, runB.first);
    const long long last0 = std::min(runA.last, runB.last);
    for (int j = 0; j < overlap.h && first0 < last0; ++j) {
        const int Y = overlap.y + j;
        const Uint8* rowA = rowPointer(a.surface, a.sheetRect, a.drawRect, Y);
        const Uint8* rowB = rowPointer(b.surface, b.sheetRect, b.drawRect, Y);
        if (!rowA || !rowB) continue;
        for (long long i = first0; i < last0; ++i) {
            const Uint32 pa = rawPixel(rowA, runA.base + runA.step * i) & rawA.mask;
            const bool aRed = pa == rawA.red;
            if (!aRed && pa != rawA.blue) continue;
            const Uint32 pb = rawPixel(rowB, runB.base + runB.step * i) & rawB.mask;
            const bool bRed = pb == rawB.red;
            const int X = overlap.x + static_cast<int>(i);
            if (aRed && pb == rawB.blue) second.add(X, Y);
            if (pa == rawA.blue && bRed) first.add(X, Y);
            if (aRed && bRed) clash.add(X, Y);
        }
    }
    return pickResult(second, first, clash);
}

// Any other format: every pixel of the overlap converted to its colour.
PickResult convertedPickTest(const PickFrame& a, const PickFrame& b, const SDL_Rect& overlap) {
    PointSum second, first, clash;
    for (int j = 0; j < overlap.h; ++j) {
        const int Y = overlap.y + j;
        for (int i = 0; i < overlap.w; ++i) {
            const int X = overlap.x + i;
            const SDL_Color ca = framePixel(a.surface, a.sheetRect, a.drawRect, a.mirrored, X, Y);
            const SDL_Color cb = framePixel(b.surface, b.sheetRect, b.drawRect, b.mirrored, X, Y);
            const bool aRed = sameColour(ca, PICK_RED), aBlue = sameColour(ca, PICK_BLUE);
            const bool bRed = sameColour(cb, PICK_RED), bBlue = sameColour(cb, PICK_BLUE);
            if (aRed && bBlue) second.add(X, Y);
            if (aBlue && bRed) first.add(X, Y);
            if (aRed && bRed) clash.add(X, Y);
        }
    }
    return pickResult(second, first, clash);
}

}  // namespace

PickResult pickTest(SDL_Surface* firstSurface, SDL_Surface* secondSurface, const SDL_Rect& firstSheetRect,
                    const SDL_Rect& secondSheetRect, const SDL_Rect& firstDrawRect,
                    const SDL_Rect& secondDrawRect, bool firstMirrored, bool secondMirrored) {
    SDL_Rect overlap;
    if (!firstSurface || !secondSurface) return PickResult{};
    if (!SDL_IntersectRect(&firstDrawRect, &secondDrawRect, &overlap)) return PickResult{};

    SurfaceLock firstLock(firstSurface);
    SurfaceLock secondLock(secondSurface);
    if (!firstLock.ok() || !secondLock.ok()) return PickResult{};

    const PickFrame first{firstSurface, firstSheetRect, firstDrawRect, firstMirrored};
    const PickFrame second{secondSurface, secondSheetRect, secondDrawRect, secondMirrored};
    RawColours rawFirst, rawSecond;
    if (rawColours(firstSurface, rawFirst) && rawColours(secondSurface, rawSecond))
        return rawPickTest(first, rawFirst, second, rawSecond, overlap);
    return convertedPickTest(first, second, overlap);
}

SDL_Color pickColourAt(int px, int py, SDL_Surface* surface, const SDL_Rect& sheetRect,
                       const SDL_Rect& drawRect, bool mirrored) {
    const SDL_Color none = {0, 0, 0, 0};
    if (!surface) return none;
    if (!pointInRect(px, py, drawRect)) return none;
    SurfaceLock lock(surface);
    if (!lock.ok()) return none;
    return framePixel(surface, sheetRect, drawRect, mirrored, px, py);
}

// The largest picture any reader accepts, checked against the size a file announces before
// anything is decoded.
#pragma once

// The game draws on a 640 by 400 screen and its largest picture is 640 by 400. A side beyond
// 4096 pixels can only come from a broken or hostile file, and a few hundred bytes of PNG may
// claim gigabytes of pixels. So at most 4096 pixels a side, hence at most 16 Mpx (64 MiB as
// 32-bit pixels); the same limit holds for pictures, font pages (which are pictures) and the
// movie's frames.
constexpr int MAX_PICTURE_SIDE = 4096;

// True when a picture of w by h pixels is one the game takes.
[[nodiscard]] constexpr bool pictureSizeAllowed(long long w, long long h) {
    return w > 0 && h > 0 && w <= MAX_PICTURE_SIDE && h <= MAX_PICTURE_SIDE;
}

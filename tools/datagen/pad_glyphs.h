// The pad buttons' pictures the prompts show: face buttons as each make draws them.
#pragma once

#include "context.h"

namespace datagen {

// menu/pad_buttons.png and _16bit: cells of 24 by 24; row 0 Xbox (A green, B red, X blue, Y
// yellow), row 1 PlayStation (cross, circle, square, triangle), row 2 Nintendo (B, A, Y, X: the
// letters where a Nintendo pad has them), each row in SDL's order of the buttons south, east,
// west, north.
void generatePadGlyphs(const GenContext& ctx);

}  // namespace datagen

// The controls screen's picture and the options screen's button that opens it.
#pragma once

#include <cairo.h>

#include <string>

#include "canvas.h"
#include "context.h"

namespace datagen {

// The controls screen of one language folder ("eng" or "ger"), both looks: the row labels, the
// players' headings, wells for the key names the game draws, the Defaults button and a hint.
void generateControlsScreen(const GenContext& ctx, const std::string& folder);
// The options screen's CONTROLS button face at (396, 333, 146, 30), drawn before finishing.
void drawControlsButtonFace(cairo_t* cr);
// Its label, drawn in the overlay.
void drawControlsButtonLabel(cairo_t* cr, Look look, const std::string& folder);

}  // namespace datagen

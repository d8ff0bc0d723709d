// The controls screen's picture and the options screen's button that opens it.
#pragma once

#include <cairo.h>

#include <string>

#include "canvas.h"
#include "context.h"
#include "text_render.h"

namespace datagen {

// The controls screen of one language folder ("eng" or "ger"), both looks: the row labels, the
// players' headings, wells for the key names the game draws, the Defaults button and a hint.
void generateControlsScreen(const GenContext& ctx, const std::string& folder);
// The controls screen's pad page too, with the page button at (44, 98, 120, 24) on both.
// The options screen's CONTROLS button face at (396, 333, 146, 30) and its MORE button at
// (200, 136, 146, 30), drawn before finishing.
void drawControlsButtonFace(cairo_t* cr);
// A button label: light on the lacquer with a shadow, centred (the menus' buttons share it).
TextStyle buttonLabel(double size);
// A main-menu button to `path`: the normal face at y 0 and the lit one at y 30, 138 by 60.
void writeMainMenuButton(Look look, const std::string& path, const std::string& label);
// A well for an options row's word between the arrows at x 360 and 600.
void optionsRowWell(cairo_t* cr, double y, double h);
// The options' second page of one language folder, both looks: five row labels and wells.
void generateMoreOptionsScreen(const GenContext& ctx, const std::string& folder);
// The side choice's screen: its title, the two sides' wells at x 110 and 340 (190 by 50 from
// y 175) with their headings, and the hint.
void generateSidesScreen(const GenContext& ctx, const std::string& folder);
// Its label, drawn in the overlay.
void drawControlsButtonLabel(cairo_t* cr, Look look, const std::string& folder);

}  // namespace datagen

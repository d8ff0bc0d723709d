// Training's pictures: the TRAINING button of the main menu (both languages) and the board of
// training's menu, on which the game writes its rows.
#include <string>

#include "canvas.h"
#include "context.h"
#include "controls_picture.h"
#include "files.h"
#include "interface_parts.h"
#include "text_render.h"
#include "ui_draw.h"

namespace datagen {

namespace {

const Look LOOKS[] = {Look::Bit8, Look::Bit16};

// The main menu's button: the normal face at y 0 and the lit one at y 30, as the others.
void trainingButton(const GenContext& ctx, const std::string& folder, const std::string& label) {
    for (Look look : LOOKS)
        writeMainMenuButton(
            look, joinPath(ctx.dataDir, languageFileOf(folder, data_files::MENU_TRAINING_BUTTON, look)), label);
}

// The menu's board: dark lacquer the paused fight shows through a little, a gold line inside its
// edge, and a rule under the title; the rows stand from y 42 on (the board's own coordinates).
void trainingPanel(const GenContext& ctx) {
    for (Look look : LOOKS) {
        LookCanvas c(600, 388, look);
        cairo_t* cr = c.cr();
        lacquerBoard(cr, 0, 0, 600, 388, 8, 225, 2.0);
        setRgba(cr, 200, 160, 70);
        cairo_rectangle(cr, 20, 38, 560, 1.5);
        cairo_fill(cr);
        c.writePng(joinPath(ctx.dataDir, lookFile(data_files::PICTURE_TRAINING_PANEL, look)));
    }
}

}  // namespace

void generateTrainingPictures(const GenContext& ctx) {
    trainingButton(ctx, "eng", "TRAINING");
    trainingButton(ctx, "ger", "TRAINING");
    trainingPanel(ctx);
}

}  // namespace datagen

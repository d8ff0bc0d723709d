// The RECORDINGS pictures: the main menu's button and the browser's page, in both looks and
// both languages (their titles).
#include <string>

#include "canvas.h"
#include "context.h"
#include "controls_picture.h"
#include "files.h"
#include "interface_parts.h"
#include "text_render.h"
#include "ui_draw.h"
#include "ui_frame.h"

namespace datagen {

namespace {

const Look LOOKS[] = {Look::Bit8, Look::Bit16};

// Two frames stacked, as every main-menu button: normal at y 0, highlighted at y 30.
void recordingsButton(const GenContext& ctx, const std::string& folder, const std::string& label) {
    for (Look look : LOOKS)
        writeMainMenuButton(look, joinPath(ctx.dataDir, languageFileOf(folder, "main_button8_recordings", look)),
                            label);
}

// The page the game writes its list on: rows from y 102 to 302 between faint rules, the
// actions at y 312, the total and the keys below, the confirm button's bay in the corner.
void recordingsPage(const GenContext& ctx, const std::string& folder, const std::string& title) {
    for (Look look : LOOKS) {
        LookCanvas c(640, 400, look);
        cairo_t* cr = c.cr();
        menuBackdrop(cr);
        framePage(cr, PAGE_TOP);
        if (look == Look::Bit8)
            setRgba(cr, 204, 204, 153);
        else
            setRgba(cr, 222, 198, 156);
        for (int row = 1; row < 10; ++row) {
            cairo_rectangle(cr, 28, 102 + row * 20 - 1, 584, 1);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 24, 304, 592, 2);
        cairo_fill(cr);
        const std::string path = joinPath(ctx.dataDir, languageFileOf(folder, "Menu_Aufnahmen", look));
        writeWithOverlay(c, path, [&](cairo_t* o) { drawScreenTitle(o, look, title, 52); });
    }
}

}  // namespace

void generateRecordingsPictures(const GenContext& ctx) {
    recordingsButton(ctx, "eng", "RECORDINGS");
    recordingsButton(ctx, "ger", "AUFNAHMEN");
    recordingsPage(ctx, "eng", "RECORDINGS");
    recordingsPage(ctx, "ger", "AUFNAHMEN");
}

}  // namespace datagen

// The fighters' content: 22 sheets with their layers, the referee and the effects.
#include <memory>
#include <vector>

#include "context.h"
#include "effects.h"
#include "files.h"
#include "poses.h"
#include "referee.h"
#include "sheets.h"

namespace datagen {

void generateFighters(const GenContext& ctx) {
    const std::vector<SheetLayout> sheets = fighterSheets();
    for (Look look : {Look::Bit8, Look::Bit16}) {
        const std::string dir = joinPath(
            ctx.dataDir, std::string("character/karateka/") + (look == Look::Bit8 ? "8bit" : "16bit"));
        std::vector<std::unique_ptr<SheetImages>> images;
        std::vector<const SheetImages*> rows;
        for (const SheetLayout& s : sheets) {
            const FigureStyle style;
            images.push_back(std::make_unique<SheetImages>());
            const double limit = s.pickLimitDx > 0 ? s.anchorX + s.pickLimitDx : 0;
            writeSheet(dir, s.name, s.cells, s.cellWidth, style, look, limit, *images.back());
            rows.push_back(images.back().get());
        }
        images.push_back(std::make_unique<SheetImages>());
        writeReferee(ctx.dataDir, look, *images.back());
        rows.push_back(images.back().get());
        writeEffects(ctx.dataDir, look);
        // For eyes, not for the game: every cell tinted, beside its pick image.
        writeContactSheet(
            joinPath(ctx.runDir, std::string("contact_fighters") + lookSuffixBoth(look) + ".png"), rows);
    }
}

}  // namespace datagen

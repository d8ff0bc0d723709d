#include "referee.h"

#include "files.h"

namespace datagen {

void writeReferee(const std::string& dataDir, Look look, SheetImages& out) {
    // A master in a dark gi and black belt, a little smaller since he stands further back.
    FigureStyle style;
    style.darkGi = true;
    style.belt = 22;
    style.beltShade = 10;
    style.hairR = 120;
    style.hairG = 118;
    style.hairB = 112;
    style.scale = 0.88;
    style.anchor = {73, 122};
    const std::string dir =
        joinPath(dataDir, std::string("character/referee/") + (look == Look::Bit8 ? "8bit" : "16bit"));
    writeSheet(dir, "richter", refereePoses(), 146, style, look, 0, out);
}

}  // namespace datagen

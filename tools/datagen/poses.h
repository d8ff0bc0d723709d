// The fighters' poses: one per sheet cell, in sheet order, and the referee's three.
#pragma once

#include <string>
#include <vector>

#include "figure.h"

namespace datagen {

// One sprite sheet: its file name, cell width and a pose per cell.
struct SheetLayout {
    std::string name;     // file stem, e.g. "angriff_kick_hi"
    int cellWidth = 146;  // 138 for the block sheet
    double anchorX = 73;  // the feet's x in the cell
    std::vector<Pose> cells;
    double pickLimitDx = 0;  // when set, no pick pixel lies this far or further in front of the feet
};

// The 22 fighter sheets.
std::vector<SheetLayout> fighterSheets();

// The referee's cells: pointing to the right fighter, neutral, pointing to the left fighter.
std::vector<Pose> refereePoses();

}  // namespace datagen

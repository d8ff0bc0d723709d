// The referee's sheet and its (unused but looked-up) layers, in both looks.
#pragma once

#include <string>

#include "sheets.h"

namespace datagen {

// Writes character/referee/<look>/richter.png and its three layers under dataDir.
void writeReferee(const std::string& dataDir, Look look, SheetImages& out);

}  // namespace datagen

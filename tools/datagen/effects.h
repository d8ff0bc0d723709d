// The fight's effect pictures: hit spark, KO stars and the referee's speech bubble.
#pragma once

#include <string>

#include "canvas.h"

namespace datagen {

// Writes hit.png, ko_sterne.png and the speech bubble of one look under dataDir.
void writeEffects(const std::string& dataDir, Look look);

}  // namespace datagen

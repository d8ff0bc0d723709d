// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateFonts(const GenContext&) {}

}  // namespace datagen

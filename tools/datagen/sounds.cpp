// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateSounds(const GenContext&) {}

}  // namespace datagen

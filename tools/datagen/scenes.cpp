// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateScenes(const GenContext&) {}

}  // namespace datagen

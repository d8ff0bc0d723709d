// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateFighters(const GenContext&) {}

}  // namespace datagen

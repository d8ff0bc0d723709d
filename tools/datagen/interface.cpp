// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateInterface(const GenContext&) {}

}  // namespace datagen

// Placeholder until this kind of content is generated.
#include "context.h"

namespace datagen {

void generateMovie(const GenContext&) {}

}  // namespace datagen

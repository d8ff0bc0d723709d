// Memory bench: peak resident memory after loading, beside the bytes of the pictures and sounds held.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell.h"
#include "media/audio.h"
#include "media/images.h"
#include "support/headless.h"
#include "support/render_recorder.h"
#include "support/report.h"

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or 0.
double statusBytes(const char* field) {
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    char line[256];
    double bytes = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        // The colon must follow at once, so a longer field name that merely begins with the one
        // asked for does not match.
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            // strtod skips the blanks before the number and stops at the unit. The kernel gives
            // these fields in kB of 1024 bytes, so "2048 kB" becomes 2097152.
            bytes = std::strtod(line + length + 1, nullptr) * 1024.0;
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

}  // namespace

int main() {
    bench::separateGameOutput();
    if (!bench::startHeadless()) return 1;
    // The libraries' own: started, and their decoders used once, before the game loads anything.
    if (SDL_Surface* surface = loadSurface("icon.png")) SDL_FreeSurface(surface);
    if (Mix_Chunk* chunk = loadSound("sound/click.ogg")) Mix_FreeChunk(chunk);
    // The baseline for the figures below, read after the icon and the click are freed, so what the
    // libraries keep for themselves is not charged to the game.
    const double libraries = statusBytes("VmRSS");

    loadAllResources();
    // VmHWM is the highest resident size since the process began, so it includes buffers that were
    // needed only during loading. VmRSS on the next line shows what is left of them.
    const double peak = statusBytes("VmHWM");
    const double resident = statusBytes("VmRSS");
    const bench::HeldBytes held = bench::heldBytes();
    // The music file's bytes are added to the held total separately; with no music loaded they
    // count as 0.
    const double music = gMusic ? static_cast<double>(gMusic->data.size()) : 0.0;
    const double heldTotal = static_cast<double>(held.total()) + music;

    const double mib = 1024.0 * 1024.0;
    bench::printFigure("memory: peak resident after loading - libraries", (peak - libraries) / mib, "MiB",
                       heldTotal / mib, 1.5);
    bench::printFigure("  resident now - libraries", (resident - libraries) / mib, "MiB", heldTotal / mib);
    bench::printFigure("  libraries' own (started, decoders used once)", libraries / mib, "MiB");
    bench::printFigure("  held: " + std::to_string(held.textureCount) + " textures", held.textures / mib,
                       "MiB");
    bench::printFigure("  held: " + std::to_string(held.surfaceCount) + " surfaces", held.surfaces / mib,
                       "MiB");
    bench::printFigure("  held: " + std::to_string(held.soundCount) + " sounds", held.sounds / mib, "MiB");
    bench::printFigure("  held: music file", music / mib, "MiB");

    // Unloading waits until the figures are taken, since they describe the state with everything
    // still loaded.
    unloadAllResources();
    bench::stopHeadless();
    return 0;
}

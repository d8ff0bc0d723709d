// senvaro_datagen DATA_DIR RUN_DIR: writes every file the game reads.
// senvaro_datagen --pack DATA_DIR ARCHIVE: packs the data folder into the game's archive.
#include <cstdio>
#include <exception>
#include <string>

#include "context.h"
#include "files.h"
#include "zip_writer.h"

// Chooses between the two modes by argument count: four arguments with --pack first only pack a
// finished folder, while exactly two paths run the generators. Anything else prints the usage and
// returns 2. Both folders are created before a generator runs. An exception ends the run with its
// message and code 1, skipping the remaining generators; success returns 0.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--pack") {
        try {
            datagen::packFolder(argv[2], argv[3]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "senvaro_datagen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR RUN_DIR\n", argv[0]);
        return 2;
    }
    datagen::GenContext ctx{argv[1], argv[2]};
    try {
        datagen::makeDirs(ctx.dataDir);
        datagen::makeDirs(ctx.runDir);
        datagen::generateFighters(ctx);
        datagen::generateScenes(ctx);
        datagen::generateInterface(ctx);
        datagen::generateFonts(ctx);
        datagen::generateSounds(ctx);
        datagen::generateMovie(ctx);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "senvaro_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}

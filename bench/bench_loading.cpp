// Start-up bench: loadAllResources by resource group, beside decoding every picture of the archive.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/loading_screen.h"
#include "app/shell.h"
#include "picture_floor.h"
#include "support/headless.h"
#include "support/render_recorder.h"
#include "support/report.h"

namespace {

constexpr int RUNS = 7;

// The groups in the order the shell loads them, each begun by one progress step.
const char* const GROUPS[] = {"menus (initFrontEnd)", "backgrounds", "fight resources",
                               "fighter resources",    "highscores",  "joysticks, music, screen"};
constexpr int GROUP_COUNT = 6;

}  // namespace

int main() {
    bench::separateGameOutput();
    if (!bench::startHeadless()) return 1;
    // The loading screen is drawn as in the game; its pictures are loaded before, as the shell does.
    loadSplashTextures();

    // One untimed round first, so every run finds the file cache and the decoders warm; it decodes
    // on the main thread alone, so the files it opens are the pictures the loaders ask for.
    setenv("SENVARO_PICTURE_WORKERS", "0", 1);
    bench::resetOpenedFiles();
    loadAllResources();
    unloadAllResources();
    std::vector<std::string> loadedPictures;
    for (const std::string& path : bench::openedFiles())
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) loadedPictures.push_back(path);

    // Loading with every picture decoded on the main thread, as on one core.
    std::vector<double> serialTotals;
    for (int run = 0; run < RUNS; ++run) {
        const double start = bench::nowSeconds();
        loadAllResources();
        serialTotals.push_back(bench::nowSeconds() - start);
        unloadAllResources();
    }
    unsetenv("SENVARO_PICTURE_WORKERS");

    std::vector<double> totals;
    std::vector<std::vector<double>> groups(GROUP_COUNT);
    for (int run = 0; run < RUNS; ++run) {
        bench::resetLoadingSteps();
        const double start = bench::nowSeconds();
        loadAllResources();
        const double end = bench::nowSeconds();
        unloadAllResources();
        totals.push_back(end - start);
        const auto& steps = bench::loadingSteps();
        for (int g = 0; g < GROUP_COUNT && g < static_cast<int>(steps.size()); ++g) {
            const double next = g + 1 < static_cast<int>(steps.size()) ? steps[g + 1].startSeconds : end;
            groups[g].push_back(next - steps[g].startSeconds);
        }
    }
    freeSplashTextures();

    const std::vector<std::string> pictures = bench::archivePictures();
    bench::decodePictures(pictures);
    std::vector<double> floors;
    std::vector<double> loadedFloors;
    std::size_t decoded = 0;
    std::size_t loadedDecoded = 0;
    for (int run = 0; run < RUNS; ++run) {
        double start = bench::nowSeconds();
        decoded = bench::decodePictures(pictures);
        floors.push_back(bench::nowSeconds() - start);
        start = bench::nowSeconds();
        loadedDecoded = bench::decodePictures(loadedPictures);
        loadedFloors.push_back(bench::nowSeconds() - start);
    }

    const double total = bench::median(totals) * 1000.0;
    const double floor = bench::median(floors) * 1000.0;
    const double loadedFloor = bench::median(loadedFloors) * 1000.0;
    bench::printFigure("start-up: loadAllResources", total, "ms", floor, 1.3);
    bench::printFigure("start-up: loadAllResources vs its own pictures", total, "ms", loadedFloor, 1.3);
    bench::printFigure("  decoded on the main thread alone (as on one core)", bench::median(serialTotals) * 1000.0,
                       "ms", loadedFloor, 1.3);
    for (int g = 0; g < GROUP_COUNT; ++g)
        bench::printFigure(std::string("  group: ") + GROUPS[g], bench::median(groups[g]) * 1000.0, "ms");
    bench::printFigure("  floor: decode all " + std::to_string(pictures.size()) + " archive pictures (" +
                           std::to_string(decoded >> 20) + " MiB)",
                       floor, "ms");
    bench::printFigure("  floor: decode the " + std::to_string(loadedPictures.size()) +
                           " pictures it loads (" + std::to_string(loadedDecoded >> 20) + " MiB)",
                       loadedFloor, "ms");
    bench::stopHeadless();
    return 0;
}

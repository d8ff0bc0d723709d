// The WORLD page's table, shared between the frame and the fetching thread.
#include "frontend/world_table.h"

#include <atomic>
#include <mutex>

#include "settings/game_settings.h"

namespace {

std::mutex gMutex;
WorldTable gTable;
std::atomic<unsigned> gVersion{0};
void (*gFetch)() = nullptr;

}  // namespace

WorldTable worldTable() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gTable;
}

void setWorldTable(const WorldTable& table) {
    std::lock_guard<std::mutex> lock(gMutex);
    gTable = table;
    ++gVersion;
}

unsigned worldTableVersion() { return gVersion; }

void requestWorldTable() {
    WorldTable table;
    // Nothing goes to the service unless the player has turned the world highscores on.
    if (!worldHighscoresSetting()) {
        table.status = WorldStatus::Off;
    } else if (!gFetch) {
        table.status = WorldStatus::NoService;
    } else {
        table.status = WorldStatus::Loading;
    }
    setWorldTable(table);
    if (table.status == WorldStatus::Loading) gFetch();
}

void setWorldTableFetcher(void (*fetch)()) { gFetch = fetch; }

// The WORLD page's reader of the service's highscores answer: any bytes as a body. Whatever it
// accepts is at most a page of rows with belts the table can colour and names it can draw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/world_scores.h"
#include "frontend/front_end.h"
#include "frontend/world_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WorldTable table;
    if (!parseWorldHighscores(body, table)) return 0;
    if (table.status != WorldStatus::Ready || table.top.size() > WORLD_TABLE_ROWS) __builtin_trap();
    auto check = [](const WorldRow& row) {
        if (row.belt < 0 || row.belt > 7 || row.rank < 1 || row.score < 0) __builtin_trap();
        if (row.name.empty() || row.name.size() > PLAYER_NAME_MAX) __builtin_trap();
    };
    for (const WorldRow& row : table.top) check(row);
    if (table.hasBest) check(table.best);
    return 0;
}

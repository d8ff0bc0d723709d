// The schema's migrations: the numbered SQL files of server/scores/migrations, built into the
// program in order.
#pragma once

#include <string>
#include <vector>

// One migration: its number (the file's first three digits), file name and SQL.
struct Migration {
    int version;
    const char* file;
    const char* sql;
};

// Every migration, lowest number first.
[[nodiscard]] const std::vector<Migration>& schemaMigrations();

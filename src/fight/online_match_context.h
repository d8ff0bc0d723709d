// What an online match holds beside the match state: its look and its sound log. Swapped with the
// match state when two matches share one process (fight/match_rollback_game.h).
#pragma once

#include "fight/online_sounds.h"

// The online match's side of things; sounds is never null.
struct OnlineMatchContext {
    bool running = false;
    int look = 0;
    OnlineSoundLog* sounds = nullptr;
};

// The live online match's context.
extern OnlineMatchContext gOnlineMatch;
// The process's own sound log, on the mixer: the live match's unless a game brought its own.
[[nodiscard]] OnlineSoundLog& processSoundLog();

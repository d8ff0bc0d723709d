// Online play from the command line: --host waits for a player, --join connects to one; then
// the match with rollback, and the message that ends it. The main menu follows as usual.
#pragma once

#include "app/command_line.h"

#include <string>

// The command line asks for an online match.
[[nodiscard]] bool wantsOnlinePlay(const CommandLine& options);
// The waiting or connecting screen, the match and its closing message; returns when the player
// may go on to the main menu (or the window was closed: gQuitRequested).
void runOnlinePlay(const CommandLine& options);

// The test hook SENVARO_ONLINE_SCRIPT names a match recording: this side's inputs come from its
// stream (left for the host, right for the guest) instead of the keys; once every recorded step
// is confirmed, the program prints the confirmed state of the last one and quits.
constexpr const char* ONLINE_SCRIPT_VARIABLE = "SENVARO_ONLINE_SCRIPT";

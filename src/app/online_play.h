// Online play from the command line: --host waits for a player, --join connects to one; then
// the match with rollback, and the message that ends it. The main menu follows as usual.
#pragma once

#include "app/command_line.h"

#include <string>

// A command line that hosts on `port` (host) or joins `address` (HOST or HOST:PORT), as the online
// page asks; a bad address leaves it without one (online play then says it cannot connect).
[[nodiscard]] CommandLine onlineCommandLine(bool host, int port, const std::string& address);
// The command line asks for an online match.
[[nodiscard]] bool wantsOnlinePlay(const CommandLine& options);
// The waiting or connecting screen, the match and its closing message; returns when the player
// may go on to the main menu (or the window was closed: gQuitRequested).
void runOnlinePlay(const CommandLine& options);

// Quit requests during start-up, before the main loop polls events: SDL turns SIGINT and SIGTERM
// into a quit event only when events are pumped, so the long steps of start-up pump them.
#pragma once

#include <SDL.h>

// Pumps events; a pending quit (a signal, or the last window closed) is taken from the queue and
// sets gQuitRequested. True when a quit has been requested.
bool pollQuitRequest();
// Waits up to the given milliseconds, polling for a quit request; true when one ended the wait.
bool waitUnlessQuit(Uint32 milliseconds);

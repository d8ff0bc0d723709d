// The screens of online play: the host waiting for a player, the guest connecting, the message
// that ends a match or a connection, and the connection panel drawn over an online match.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "net/connection_stats.h"
#include "net/online_end.h"
#include "text/online_words.h"

// The online screens' pictures by look (0 8-bit, 1 16-bit); null when not loaded.
struct OnlineScreenResources {
    SDL_Texture* background[2] = {};  // the language's page behind the three screens
    SDL_Texture* panel[2] = {};       // the connection panel's board, CONNECTION_PANEL's size
    SDL_Texture* codePlate[2] = {};   // the board a room code is written on
    SDL_Texture* pathBoard[2] = {};   // the panel's path row below it
};

extern OnlineScreenResources gOnlineScreenResources;

// Where the connection panel lies over the fight scene: below the status bar, at the left.
constexpr SDL_Rect CONNECTION_PANEL = {14, 60, 260, 104};

// Loads the pictures for the current Text/Language. The drawing steps call it when nothing was
// loaded since the last release (once, even when a file fails), so offline play never pays for
// them; the menus' change of language and their release call releaseOnlineScreenResources.
// The texts use the menus' font.
void loadOnlineScreenResources();
// Frees what loadOnlineScreenResources loaded.
void releaseOnlineScreenResources();

// The online page's paper (the background, or a plain paper colour when it did not load).
void drawOnlinePage(SDL_Renderer* renderer, int look);
// The host's screen: waiting for a player, the addresses and the port to give the friend, and
// that Escape cancels. Shows the first four addresses, or that there is none.
void drawHostWaitingScreen(SDL_Renderer* renderer, int look, const std::vector<std::string>& addresses,
                           int port);
// The guest's screen while it connects to host and port.
void drawConnectingScreen(SDL_Renderer* renderer, int look, const std::string& host, int port);
// Over the connecting screen: which attempt runs and the seconds of the budget left.
void drawConnectingProgress(SDL_Renderer* renderer, int look, int attempt, int secondsLeft);
// Over the host's waiting screen: what the router said of the port. state 0 asking, 1 mapped
// (the public address and port), 2 not mapped (forward it by hand).
void drawPortMapping(SDL_Renderer* renderer, int look, int state, const std::string& address, int port);
// Over the host's waiting screen: the newest guest it refused and why (it goes on waiting).
void drawHostRefusal(SDL_Renderer* renderer, int look, OnlineEnd reason, const OnlineEndDetail& detail);
// Over a match while the other side is silent: the seconds left before the match ends.
void drawWaitingForOther(SDL_Renderer* renderer, int look, int secondsLeft);
// What the lobby screen shows: before a match (rematch false) or after one (rematch true, with
// how the match ended).
struct LobbyView {
    bool rematch = false;
    int roundTripMs = -1;  // -1 while not measured
    int suggestedDelay = 2;
    int inputDelay = 2;
    bool ready = false;
    bool peerReady = false;
};
// The lobby: the round trip, the suggested and chosen delay, how to change it and be ready (or,
// after a match, choose the rematch), and what the other side chose.
void drawLobbyScreen(SDL_Renderer* renderer, int look, const LobbyView& view);
// Why the match or the connection ended, and how to go back to the menu.
void drawOnlineMessage(SDL_Renderer* renderer, int look, OnlineEnd end, const OnlineEndDetail& detail);
// A board of the panel's kind over the fight: its picture, or dark see-through lacquer without it.
void drawOnlineBoard(SDL_Renderer* renderer, SDL_Texture* board, const SDL_Rect& rect);
// The same screen for a message of its own (the lobby's).
void drawOnlineTextMessage(SDL_Renderer* renderer, int look, const std::wstring& text);
// The connection panel over the fight scene, in the fight's small font.
void drawConnectionPanel(SDL_Renderer* renderer, int look, const ConnectionStats& stats);

// Forgets the keys pressed before: call when an online screen is shown.
void resetOnlineScreenKeys();
// An event on an online screen: true when it leaves the screen, as the menus' Escape does on
// its release after its press on the screen; Return, keypad Enter and Space too where
// confirmReturns (the message screen).
[[nodiscard]] bool onlineScreenLeaves(const SDL_Event& event, bool confirmReturns);
// The pad buttons of a frame (PadButton bits): true when they leave the screen (B or Back; A too
// where confirmReturns).
[[nodiscard]] bool onlineScreenPadLeaves(unsigned presses, bool confirmReturns);

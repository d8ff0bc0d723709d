// The online page of the main menu: HOST (on the port of the settings) or JOIN, whose address is
// typed with the keys or, with a pad, picked letter by letter from a strip of characters; the
// last hosts joined are offered first. Choosing one leaves a request that the program's loop
// takes up (online play itself lives above the front end).
#pragma once

#include <SDL.h>

#include <string>

// What a start asks of the lobby (--create-room, --join-room, --quick-match, --watch-room).
enum class RoomAction {
    None,
    Create,      // open a room and wait for a friend with its code
    Join,        // join a friend's room by its code
    QuickMatch,  // be paired with the next player waiting
    Watch,       // watch a room's match as a spectator
};

// What the player asked for on the online page.
struct OnlineRequest {
    bool pending = false;
    bool host = false;  // host on `port`, else join `address`
    int port = 7340;
    std::string address;  // HOST or HOST:PORT
    RoomAction room = RoomAction::None;  // through the lobby instead (host and address unused)
    std::string code;                    // Join and Watch: the room's code
};

extern OnlineRequest gOnlineRequest;

// The page's targets, in reading order.
constexpr SDL_Rect ONLINE_HOST = {170, 165, 300, 30};
constexpr SDL_Rect ONLINE_JOIN = {170, 225, 300, 30};
constexpr SDL_Rect ONLINE_BACK = {170, 330, 300, 30};
// The address entry's recent hosts, one below the other.
constexpr SDL_Rect ONLINE_RECENT_FIRST = {170, 232, 300, 20};

// Opens the join page with an empty address (the recent hosts below it).
void openOnlineJoin();
void drawOnlineMenu(SDL_Renderer* renderer, int look);
void drawOnlineJoin(SDL_Renderer* renderer, int look);
// Clicks on the pages; true when a target was hit.
[[nodiscard]] bool clickOnlineMenu();
[[nodiscard]] bool clickOnlineJoin();
// The join page's keys and typed text; true when the event was its own.
[[nodiscard]] bool handleOnlineJoinEvent(const SDL_Event& event);
// The join page's pad buttons (PadButton bits): left and right pick a character of the strip,
// A types it, B rubs out (on an empty address: back), up and down pick a recent host, Start joins.
void handleOnlineJoinPad(unsigned presses);
// The address being typed, for tests.
[[nodiscard]] const std::string& onlineJoinAddress();

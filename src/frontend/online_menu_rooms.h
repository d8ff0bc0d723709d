// The lobby's side of the online page: its four room items (CREATE ROOM, JOIN ROOM, QUICK MATCH,
// WATCH, drawn and clicked with the page), the room code entry, and the screens online play
// shows while the lobby brings the players together, over a watched match and in the connection
// panel's path row. Each screen lists its texts (for the text-fit test) and draws that list.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "text/text_layout.h"

// The page's room items, between JOIN and BACK, two by two.
constexpr SDL_Rect ONLINE_CREATE_ROOM = {80, 262, 235, 28};
constexpr SDL_Rect ONLINE_JOIN_ROOM = {325, 262, 235, 28};
constexpr SDL_Rect ONLINE_QUICK_MATCH = {80, 294, 235, 28};
constexpr SDL_Rect ONLINE_WATCH = {325, 294, 235, 28};
// Where a room's code is written large: on the code plate, on the room's screen and the entry.
constexpr SDL_Rect ROOM_CODE_PLATE = {155, 165, 330, 70};
// The connection panel's path row, below the panel.
constexpr SDL_Rect CONNECTION_PATH_ROW = {14, 166, 260, 20};

// The page's room items' texts and their rectangles, in the page's reading order.
[[nodiscard]] std::vector<ShownText> onlineRoomItemTexts(int look, const std::string& language);
// Draws the room items (the page's paper is already drawn).
void drawOnlineRoomItems(SDL_Renderer* renderer, int look);
// A click on a room item; true when one was hit.
[[nodiscard]] bool clickOnlineRoomItems();

// Opens the code entry, empty, to join a room or (watch) to watch one.
void openOnlineRoomCode(bool watch);
[[nodiscard]] std::vector<ShownText> onlineRoomCodeTexts(int look, const std::string& language);
void drawOnlineRoomCode(SDL_Renderer* renderer, int look);
// The code entry's keys and typed text; true when the event was its own. Letters outside the
// code's are not typed; Return with six asks to join (or watch), Escape's release goes back.
[[nodiscard]] bool handleOnlineRoomCodeEvent(const SDL_Event& event);
// Its pad: left and right pick from the strip of the code's letters, A types, B rubs out (on an
// empty code: back), Start goes on.
void handleOnlineRoomCodePad(unsigned presses);
// The code typed so far, for tests.
[[nodiscard]] const std::string& onlineRoomCode();

// What online play is doing with the lobby, for its screen.
enum class RoomPhase {
    AskingLobby,       // the lobby has not answered yet
    WaitingForFriend,  // a room is open: its code is shown
    Joining,           // joining a room by its code
    LookingForPlayer,  // quick match: waiting to be paired
    OpeningPath,       // the lobby paired the two: the path between them is being opened
    WaitingForMatch,   // a spectator before the room's match begins
};

struct RoomScreenView {
    RoomPhase phase = RoomPhase::AskingLobby;
    std::string code;   // the room's, when known
    std::string lobby;  // the lobby's address
};

[[nodiscard]] std::vector<ShownText> roomScreenTexts(int look, const std::string& language,
                                                     const RoomScreenView& view);
void drawRoomScreen(SDL_Renderer* renderer, int look, const RoomScreenView& view);

// Over a watched match: that it is watched (catching up, while it simulates fast) and how to leave.
[[nodiscard]] std::vector<ShownText> spectatorTexts(int look, const std::string& language, bool catchingUp);
void drawSpectatorLines(SDL_Renderer* renderer, int look, bool catchingUp);

// The connection panel's path row: direct, or relayed with the relay's round trip.
[[nodiscard]] std::vector<ShownText> connectionPathTexts(int look, const std::string& language, bool relayed,
                                                         int relayRoundTripMs);
void drawConnectionPath(SDL_Renderer* renderer, int look, bool relayed, int relayRoundTripMs);

// The words of meeting through the lobby in each language: the online page's room items, the
// code entry, the screens while the lobby finds the other player, the spectator's lines and the
// connection panel's path row.
#pragma once

#include <string>

struct OnlineRoomWords {
    const wchar_t* createRoomItem;  // the online page's items
    const wchar_t* joinRoomItem;
    const wchar_t* quickMatchItem;
    const wchar_t* watchItem;
    const wchar_t* joinCodePrompt;   // over the code being typed, to join
    const wchar_t* watchCodePrompt;  // the same, to watch
    const wchar_t* codeHint;         // how to type, confirm and leave
    const wchar_t* askingLobby;      // over the lobby's address
    const wchar_t* roomCode;         // over the created room's code
    const wchar_t* readCode;         // what to do with it
    const wchar_t* waitingForFriend;
    const wchar_t* joiningRoom;         // "%s": the code
    const wchar_t* lookingForPlayer;    // quick match
    const wchar_t* openingPath;         // hole punching
    const wchar_t* watchingRoom;        // "%s": the code, before the match
    const wchar_t* spectating;          // over the watched match
    const wchar_t* catchingUp;          // while it simulates fast
    const wchar_t* stopWatching;        // how to leave
    const wchar_t* noLobby;             // the message when no lobby is set
    const wchar_t* lobbyUnreachable;    // "%s": the lobby does not answer
    const wchar_t* lobbyRefused;        // "%s": the lobby's reason, in its words
    const wchar_t* pathLabel;           // the panel's path row
    const wchar_t* pathDirect;
    const wchar_t* pathRelayed;         // "%d": the relay's round trip in ms
    const wchar_t* watchEnded;          // the match watched is over
    const wchar_t* watchLost;           // the host's inputs stopped coming
    // Why the lobby refused, by LobbyRefusal's number (1 to 10; 0 and any other: the first).
    const wchar_t* refusals[11];
};

extern const OnlineRoomWords ENGLISH_ONLINE_ROOM_WORDS;
extern const OnlineRoomWords GERMAN_ONLINE_ROOM_WORDS;

// German for exactly "ger", English for anything else.
[[nodiscard]] const OnlineRoomWords& onlineRoomWordsFor(const std::string& language);

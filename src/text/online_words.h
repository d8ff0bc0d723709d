// The words of online play in each language: the waiting and connecting screens, the message
// that ends a match or a connection, and the connection panel's labels.
#pragma once

#include <string>

#include "net/online_end.h"

struct OnlineWords {
    // The waiting and connecting screens.
    const wchar_t* title;          // over every online screen
    const wchar_t* waiting;        // the host's headline
    const wchar_t* giveAddresses;  // before the list of this machine's addresses
    const wchar_t* port;           // "%d": the port after the addresses
    const wchar_t* noAddress;      // when the machine has no address to give
    const wchar_t* connecting;     // "%s", "%d": the guest's headline, host and port
    const wchar_t* escapeCancels;  // the bottom line of both
    const wchar_t* backToMenu;     // the bottom line of the message screen

    // One message per way a match or its connection ends.
    const wchar_t* finished;
    const wchar_t* cancelled;
    const wchar_t* connectFailed;   // "%s", "%d": host and port
    const wchar_t* versionRefused;  // "%s", "%s": this game's version, the other's
    const wchar_t* dataRefused;     // "%s", "%s": this game's data checksum, the other's
    const wchar_t* peerLeft;
    const wchar_t* peerSilent;
    const wchar_t* desync;  // "%d": the step

    // The connection panel: each label, then the format of its value.
    const wchar_t* roundTrip;
    const wchar_t* roundTripValue;  // "%d" milliseconds
    const wchar_t* inputDelay;
    const wchar_t* inputDelayValue;  // "%d" steps
    const wchar_t* rollbacksPerSecond;
    const wchar_t* longestRollback;
    const wchar_t* longestRollbackValue;  // "%d" steps
    const wchar_t* packetsLost;

    // Added with the menus' online play.
    const wchar_t* hostBusy;           // the message when the host is in another match
    const wchar_t* packetsRefused;     // the panel: packets received and refused
    const wchar_t* stepValueOne;       // "%d" for exactly one step
    const wchar_t* waitingForOther;    // "%d": over a silent match, the seconds left
    const wchar_t* connectingAttempt;  // "%d", "%d": the guest's attempt and the seconds left
    const wchar_t* refusedGuest;       // the host's screen, before why a guest was refused
    const wchar_t* mappedPort;         // "%s", "%d": the router's public address and port
    const wchar_t* mappingPort;        // while the router is asked
    const wchar_t* forwardByHand;      // "%d": no router mapped the port
    const wchar_t* roundTripIs;        // "%d": the lobby's measured round trip
    const wchar_t* suggestedDelay;     // "%d": the suggested input delay
    const wchar_t* chosenDelay;        // "%d": the delay this side will play with
    const wchar_t* changeDelay;        // how to change it
    const wchar_t* pressReady;         // how to say ready
    const wchar_t* youAreReady;        // this side is ready, the other is not yet
    const wchar_t* otherIsReady;       // the other side is ready
    const wchar_t* rematchOrLeave;     // the choice after a match
    const wchar_t* rematchChosen;      // this side chose the rematch
    const wchar_t* otherWantsRematch;  // the other side chose it
    const wchar_t* hostItem;           // the online page's items
    const wchar_t* joinItem;
    const wchar_t* backItem;
    const wchar_t* portItem;       // "%d"
    const wchar_t* addressPrompt;  // over the typed address
    const wchar_t* recentHosts;    // over the last hosts joined
    const wchar_t* typeHint;       // how to type, confirm and leave
    const wchar_t* measuring;      // the lobby before the round trip is known
};

extern const OnlineWords ENGLISH_ONLINE_WORDS;
extern const OnlineWords GERMAN_ONLINE_WORDS;

// German for exactly "ger", English for anything else (as wordsFor chooses).
[[nodiscard]] const OnlineWords& onlineWordsFor(const std::string& language);

// What a message about an ending names; the strings may come from the other machine.
struct OnlineEndDetail {
    std::string host;          // ConnectFailed: the address asked for
    int port = 0;              // ConnectFailed
    std::string ourVersion;    // VersionRefused
    std::string theirVersion;  // VersionRefused
    std::string ourData;       // DataRefused: the data checksums as shown
    std::string theirData;     // DataRefused
    int step = 0;              // Desync
};

// The message for an ending in the language, its detail filled in: each string is cut to 40
// characters and anything but printable ASCII becomes '?'. Empty for None.
[[nodiscard]] std::wstring onlineEndText(OnlineEnd end, const OnlineEndDetail& detail,
                                         const std::string& language);

// Why an online match or its connection ended, for the message both sides show.
#pragma once

enum class OnlineEnd {
    None,            // still running
    Finished,        // the match was decided
    Cancelled,       // this side left while waiting or connecting
    ConnectFailed,   // no host answered at that address
    VersionRefused,  // the two games' versions differ
    DataRefused,     // the two games' data differ
    HostBusy,        // the host is in a match with another guest
    PeerLeft,        // the other side left the match
    PeerSilent,      // nothing came from the other side for 5 seconds
    Desync,          // the two sides' states went apart at a step
};

// What the connection panel shows about an online match.
#pragma once

struct ConnectionStats {
    int roundTripMs = 0;            // the latest smoothed round trip
    int inputDelay = 0;             // local input delay in steps
    double rollbacksPerSecond = 0;  // over the last second
    int longestRollback = 0;        // steps, over the whole match
    int packetsLost = 0;            // packets the peer sent that never arrived (estimated)
    int packetsDropped = 0;         // packets received and refused as malformed or foreign
};

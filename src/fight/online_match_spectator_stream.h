// What a host passes on to its room's spectators through the lobby, in order: the match's start
// (look, random state), its confirmed steps in runs, and its end. The lobby keeps the pieces for
// a spectator who comes late. Little-endian, fixed layouts: a kind byte, then
//   Start  look (uint8, 0 or 1), random state (uint32)
//   Steps  first step (uint32, below 2^24), count (uint16, 1..SPECTATED_RUN_MAX), then each
//          step's left and right inputs (uint16 each, only the input bits)
//   End    the step the match ended before (uint32, below 2^24)
// A piece is exactly as long as its kind says; anything else is refused.
#pragma once

#include "fight/online_match_spectator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Steps in one Steps piece at most: it stays below the lobby's largest payload.
constexpr int SPECTATED_RUN_MAX = 250;

enum class SpectatedKind : std::uint8_t { Start = 1, Steps = 2, End = 3 };

struct SpectatedPiece {
    SpectatedKind kind = SpectatedKind::Start;
    int look = 0;                     // Start
    std::uint32_t randomState = 1;    // Start
    int first = 0;                    // Steps: the first step's number; End: the step it ended before
    std::vector<SpectatedStep> steps;  // Steps
};

// The piece's bytes (a Steps piece of more than SPECTATED_RUN_MAX steps is cut to that many).
[[nodiscard]] std::vector<std::uint8_t> writeSpectatedPiece(const SpectatedPiece& piece);
// Reads one piece; false (out unspecified) for anything but a well-formed piece in range.
[[nodiscard]] bool readSpectatedPiece(const std::uint8_t* data, std::size_t size, SpectatedPiece& out);

// Fuzzes the reader of the spectators' stream (what a spectator gets from the lobby): any bytes
// are read or refused, never a bad read; a piece it reads is in range and writes back to the very
// same bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fight/online_match_spectator_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SpectatedPiece piece;
    if (!readSpectatedPiece(data, size, piece)) return 0;
    if (piece.look < 0 || piece.look > 1 || piece.first < 0 || piece.first >= (1 << 24) ||
        piece.steps.size() > static_cast<std::size_t>(SPECTATED_RUN_MAX))
        std::abort();
    for (const SpectatedStep& step : piece.steps)
        if ((step.left & ~INPUT_MASK_ALL) != 0 || (step.right & ~INPUT_MASK_ALL) != 0) std::abort();
    const std::vector<std::uint8_t> again = writeSpectatedPiece(piece);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    return 0;
}

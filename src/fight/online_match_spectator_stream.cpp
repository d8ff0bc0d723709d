// The spectators' stream: written by the host, read (untrusted, through the lobby) by a spectator.
#include "fight/online_match_spectator_stream.h"

#include <algorithm>

#include "net/packet_bytes.h"

namespace {

// Turns one spectated piece into bytes and back, with the kind byte choosing the layout on both
// sides. The writer forces values into shape by cutting a long run and masking inputs, while the
// reader refuses whatever does not fit exactly. Both work on one whole piece and keep no state
// between calls, so the order of pieces is the caller's concern. A changed field needs the same
// change in both functions and in the sizes below.
constexpr std::uint32_t STEP_LIMIT = 1u << 24;
constexpr std::size_t START_SIZE = 1 + 1 + 4;
constexpr std::size_t STEPS_HEAD = 1 + 4 + 2;
constexpr std::size_t END_SIZE = 1 + 4;

}  // namespace

std::vector<std::uint8_t> writeSpectatedPiece(const SpectatedPiece& piece) {
    ByteWriter out;
    out.u8(static_cast<std::uint8_t>(piece.kind));
    switch (piece.kind) {
        case SpectatedKind::Start:
            out.u8(static_cast<std::uint8_t>(piece.look == 1 ? 1 : 0));
            out.u32(piece.randomState);
            break;
        case SpectatedKind::Steps: {
            const std::size_t count = std::min<std::size_t>(piece.steps.size(), SPECTATED_RUN_MAX);
            // The reader refuses a count of 0 and a first step outside 0 to 2^24 - 1, so the
            // caller must pass at least one step and a number in that range.
            out.u32(static_cast<std::uint32_t>(piece.first));
            out.u16(static_cast<std::uint16_t>(count));
            for (std::size_t i = 0; i < count; ++i) {
                out.u16(piece.steps[i].left & INPUT_MASK_ALL);
                out.u16(piece.steps[i].right & INPUT_MASK_ALL);
            }
            break;
        }
        case SpectatedKind::End:
            out.u32(static_cast<std::uint32_t>(piece.first));
            break;
    }
    return out.bytes;
}

bool readSpectatedPiece(const std::uint8_t* data, std::size_t size, SpectatedPiece& out) {
    if (data == nullptr || size < 1) return false;
    // The reader is given no size, so each branch checks the length before it takes more bytes.
    ByteReader in(data);
    out = SpectatedPiece{};
    const std::uint8_t kind = in.u8();
    if (kind == static_cast<std::uint8_t>(SpectatedKind::Start)) {
        if (size != START_SIZE) return false;
        const std::uint8_t look = in.u8();
        if (look > 1) return false;
        out.kind = SpectatedKind::Start;
        out.look = look;
        out.randomState = in.u32();
        return true;
    }
    if (kind == static_cast<std::uint8_t>(SpectatedKind::Steps)) {
        if (size < STEPS_HEAD) return false;
        const std::uint32_t first = in.u32();
        const std::uint16_t count = in.u16();
        // Checked before the resize, so the count cannot ask for more than 250 entries. One step
        // makes 7 + 4 = 11 bytes, a full run 1007.
        if (first >= STEP_LIMIT || count == 0 || count > SPECTATED_RUN_MAX ||
            size != STEPS_HEAD + 4u * count)
            return false;
        out.kind = SpectatedKind::Steps;
        out.first = static_cast<int>(first);
        out.steps.resize(count);
        for (SpectatedStep& step : out.steps) {
            step.left = in.u16();
            step.right = in.u16();
            if ((step.left & ~INPUT_MASK_ALL) != 0 || (step.right & ~INPUT_MASK_ALL) != 0) return false;
        }
        return true;
    }
    if (kind == static_cast<std::uint8_t>(SpectatedKind::End)) {
        if (size != END_SIZE) return false;
        const std::uint32_t step = in.u32();
        if (step >= STEP_LIMIT) return false;
        out.kind = SpectatedKind::End;
        out.first = static_cast<int>(step);
        return true;
    }
    return false;
}

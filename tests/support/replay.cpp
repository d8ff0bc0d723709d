// Replays: reader, writer and the frame driver.
#include "support/replay.h"

#include <algorithm>

#include "frontend/front_end.h"
#include "input/input.h"
#include "platform/random.h"
#include "platform/recorded_text.h"

// Stores front-end input as text, reads it back and plays it frame by frame with a fixed seed.
// Equality here compares every field exactly, which lets the writer fold equal neighbouring frames
// into one counted line that the reader expands again. The player turns the difference between
// successive frames into key and button events, then updates and draws. The recorder normalises
// each frame, plays it and keeps it, so start must come before the first frame in both.
bool ReplayFrame::operator==(const ReplayFrame& other) const {
    return dt == other.dt && mouseX == other.mouseX && mouseY == other.mouseY && buttons == other.buttons &&
           keys == other.keys;
}

namespace {

// A frame line: count, dt, x, y, buttons, keys.
bool parseFrameLine(const std::vector<std::string>& w, long& count, ReplayFrame& frame) {
    // Five words are the minimum; a frame with no keys held ends after the buttons.
    if (w.size() < 5) return false;
    long x = 0, y = 0, buttons = 0;
    // Buttons go up to 31 because five mouse buttons take one bit each.
    if (!readRecordedNumber(w[0], 1, REPLAY_MAX_FRAMES, count) || !readRecordedTime(w[1], frame.dt) ||
        !readRecordedNumber(w[2], -100000, 100000, x) || !readRecordedNumber(w[3], -100000, 100000, y) ||
        !readRecordedNumber(w[4], 0, 31, buttons))
        return false;
    frame.mouseX = static_cast<int>(x);
    frame.mouseY = static_cast<int>(y);
    frame.buttons = static_cast<Uint32>(buttons);
    frame.keys.clear();
    for (size_t i = 5; i < w.size(); ++i) {
        long code = 0;
        // Scancode 0 is SDL's unknown key and is refused, so a parsed code can index the keyboard
        // array directly.
        if (!readRecordedNumber(w[i], 1, SDL_NUM_SCANCODES - 1, code)) return false;
        frame.keys.push_back(static_cast<int>(code));
    }
    // Held keys are a set: ascending without repeats, so equal input has one spelling.
    return std::adjacent_find(frame.keys.begin(), frame.keys.end(), [](int a, int b) { return a >= b; }) ==
           frame.keys.end();
}

}  // namespace

// Walks through the parts in a fixed order, each line being judged by the part reached so far. On
// failure the replay may already hold the seed and some frames, so callers should use it only when
// this returns true.
bool parseReplay(const std::string& text, Replay& replay, std::string& error) {
    replay = Replay{};
    enum { Header, Seed, FramesWord, Frames, Results } part = Header;
    RecordedLineReader in(text);
    while (in.next()) {
        const std::vector<std::string>& w = in.words();
        long value = 0;
        switch (part) {
            case Header:
                if (w.size() != 2 || w[0] != "senvaro-replay") return in.fail("not a replay", error);
                if (!readRecordedNumber(w[1], 0, 1000000, value) || value != REPLAY_VERSION)
                    return in.fail("unknown version " + w[1], error);
                part = Seed;
                break;
            case Seed:
                // The upper bound is the largest 32-bit value, so the cast to unsigned below loses
                // nothing.
                if (w.size() != 2 || w[0] != "seed" || !readRecordedNumber(w[1], 0, 0xFFFFFFFFL, value))
                    return in.fail("expected the seed", error);
                replay.seed = static_cast<unsigned>(value);
                part = FramesWord;
                break;
            case FramesWord:
                if (w.size() != 1 || w[0] != RECORDED_FRAMES_WORD) return in.fail("expected frames", error);
                part = Frames;
                break;
            case Frames: {
                if (w.size() == 1 && w[0] == RECORDED_END_WORD) {
                    part = Results;
                    break;
                }
                long count = 0;
                ReplayFrame frame;
                if (!parseFrameLine(w, count, frame)) return in.fail("bad frame", error);
                // Checked before inserting, so one line with a huge count can't grow the list past
                // the limit.
                if (static_cast<long>(replay.frames.size()) + count > REPLAY_MAX_FRAMES)
                    return in.fail("too many frames", error);
                // A run is unrolled: a line with count 3 becomes three equal frames.
                replay.frames.insert(replay.frames.end(), static_cast<size_t>(count), frame);
                break;
            }
            case Results: {
                const std::string line(in.line());
                // Only the first space separates: "score 12 5" gives the name "score" and the rest
                // "12 5". Without a space the whole line is the name and the rest is empty.
                const size_t gap = line.find(' ');
                const std::string name = line.substr(0, gap);
                const std::string rest = gap == std::string::npos ? std::string() : line.substr(gap + 1);
                replay.results.emplace_back(name, rest);
                break;
            }
        }
    }
    // Results may be absent, but the end word may not, so a file cut off among its frames is
    // refused.
    if (part != Results) return in.fail("the file ends before the frames' end", error);
    return true;
}

std::string formatReplay(const Replay& replay) {
    std::string out = recordedMagicLine("senvaro-replay", REPLAY_VERSION);
    out += "seed " + std::to_string(replay.seed) + "\n";
    out += "# count dt mouse-x mouse-y buttons held-scancodes...\n";
    out += std::string(RECORDED_FRAMES_WORD) + "\n";
    const std::vector<ReplayFrame>& frames = replay.frames;
    // The first callback decides whether two frames belong to one run; the second spells a frame's
    // words without the count.
    appendRecordedRuns(
        out, frames.size(), [&frames](size_t a, size_t b) { return frames[a] == frames[b]; },
        [&frames](size_t i) {
            const ReplayFrame& f = frames[i];
            std::string words = formatRecordedTime(f.dt) + " " + std::to_string(f.mouseX) + " " +
                                std::to_string(f.mouseY) + " " + std::to_string(f.buttons);
            for (int key : f.keys) words += " " + std::to_string(key);
            return words;
        });
    out += std::string(RECORDED_END_WORD) + "\n";
    for (const std::string& line : resultLines(replay.results)) out += line + "\n";
    return out;
}

// Reverses the split made in parseReplay; an empty rest adds no trailing space.
std::vector<std::string> resultLines(const std::vector<std::pair<std::string, std::string>>& results) {
    std::vector<std::string> lines;
    for (const auto& r : results) lines.push_back(r.second.empty() ? r.first : r.first + " " + r.second);
    return lines;
}

ReplayPlayer::ReplayPlayer(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

ReplayPlayer::~ReplayPlayer() {
    // Cleared only if it still points at this player's array, so a keyboard installed by someone
    // else since then stays in place.
    if (gKeyboardState == keys_.data()) gKeyboardState = nullptr;
}

// Keys and buttons held before are forgotten without release events; the first frame played counts
// as following an idle one.
void ReplayPlayer::start(unsigned seed) {
    seedRandom(seed);
    keys_.fill(0);
    buttons_ = 0;
    played_ = 0;
    gKeyboardState = keys_.data();
}

void ReplayPlayer::sendKey(int scancode, bool pressed, Uint16 mod) {
    SDL_Event event = {};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    event.key.keysym.mod = mod;
    // Handed straight to the front end instead of SDL's queue, so the event takes effect before
    // play goes on.
    handleFrontEndEvent(event);
}

void ReplayPlayer::sendButton(int button, bool pressed, int x, int y) {
    SDL_Event event = {};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.button = static_cast<Uint8>(button);
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    handleFrontEndEvent(event);
}

void ReplayPlayer::play(const ReplayFrame& frame) {
    std::array<Uint8, SDL_NUM_SCANCODES> next{};
    // Frames can also be built in code without passing the parser, so codes outside the array are
    // dropped here.
    for (int key : frame.keys)
        if (key > 0 && key < SDL_NUM_SCANCODES) next[key] = 1;

    // The modifier state SDL would report with these keys held.
    Uint16 mod = KMOD_NONE;
    const std::pair<int, Uint16> modifiers[] = {
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, {SDL_SCANCODE_RSHIFT, KMOD_RSHIFT},
        {SDL_SCANCODE_LCTRL, KMOD_LCTRL},   {SDL_SCANCODE_RCTRL, KMOD_RCTRL},
        {SDL_SCANCODE_LALT, KMOD_LALT},     {SDL_SCANCODE_RALT, KMOD_RALT}};
    for (const auto& m : modifiers)
        if (next[m.first]) mod = static_cast<Uint16>(mod | m.second);

    // The mouse is where SDL reports it when the frame's events arrive.
    SDL_WarpMouseInWindow(window_, frame.mouseX, frame.mouseY);
    // Drops whatever the warp or the window system queued, leaving the replay's own events as the
    // only ones.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Events in a fixed order: key presses, key releases, button presses, button releases. The
    // keyboard array changes with them, as SDL's does while the queue is pumped.
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
        // Only changes send events: a key held over ten frames gives one press. The array is
        // updated first, so a handler that reads it already sees the key down. All events of a
        // frame share the modifiers of its final key set, so a letter pressed together with Shift
        // already carries Shift.
        if (next[code] && !keys_[code]) {
            keys_[code] = 1;
            sendKey(code, true, mod);
        }
    }
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
        if (!next[code] && keys_[code]) {
            keys_[code] = 0;
            sendKey(code, false, mod);
        }
    }
    for (int button = 1; button <= 5; ++button) {
        // SDL_BUTTON gives bit button - 1: a buttons value of 5 means buttons 1 and 3 are held.
        const Uint32 mask = SDL_BUTTON(button);
        if ((frame.buttons & mask) && !(buttons_ & mask))
            sendButton(button, true, frame.mouseX, frame.mouseY);
    }
    for (int button = 1; button <= 5; ++button) {
        const Uint32 mask = SDL_BUTTON(button);
        if (!(frame.buttons & mask) && (buttons_ & mask))
            sendButton(button, false, frame.mouseX, frame.mouseY);
    }
    // Stored only after both loops, since each compares against the previous frame's buttons.
    buttons_ = frame.buttons;

    gKeyboardState = keys_.data();
    updateFrontEnd(frame.dt);
    // The main loop samples the input after the update; the sampling points the input module at
    // SDL's own keyboard, which nothing can press, so it is pointed back at the replay's.
    refreshInputState();
    gKeyboardState = keys_.data();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawFrontEnd(renderer_);
    ++played_;
}

void ReplayRecorder::start(unsigned seed) {
    replay_ = Replay{};
    replay_.seed = seed;
    player_.start(seed);
}

void ReplayRecorder::record(const ReplayFrame& frame) {
    ReplayFrame kept = frame;
    // Sorted and without repeats, as the parser demands: {7, 4, 7} becomes {4, 7}.
    std::sort(kept.keys.begin(), kept.keys.end());
    kept.keys.erase(std::unique(kept.keys.begin(), kept.keys.end()), kept.keys.end());
    // Plays the normalised copy, not the caller's frame, so a later replay repeats exactly what
    // ran here.
    player_.play(kept);
    replay_.frames.push_back(kept);
}

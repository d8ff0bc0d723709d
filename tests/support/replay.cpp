// Replays: reader, writer and the frame driver.
#include "support/replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "input/input.h"
#include "frontend/front_end.h"
#include "platform/random.h"

bool ReplayFrame::operator==(const ReplayFrame& other) const {
    return dt == other.dt && mouseX == other.mouseX && mouseY == other.mouseY && buttons == other.buttons &&
           keys == other.keys;
}

namespace {

// The words of a line.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A whole word as a long in [low, high].
bool readLong(const std::string& word, long low, long high, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// A whole word as a finite frame time in [0, 1]: a decimal, or 1/n for the usual frame rates.
bool readTime(const std::string& word, double& value) {
    if (word.empty()) return false;
    if (word.rfind("1/", 0) == 0) {
        long rate = 0;
        if (!readLong(word.substr(2), 1, 1000, rate)) return false;
        value = 1.0 / static_cast<double>(rate);
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0.0 || v > 1.0) return false;
    value = v;
    return true;
}

std::string formatTime(double dt) {
    // Nearly every frame is 1/60 s: the fraction keeps the lines short and reads back exactly.
    for (long rate = 1; rate <= 1000; ++rate)
        if (1.0 / static_cast<double>(rate) == dt) return "1/" + std::to_string(rate);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", dt);
    return buffer;
}

// A frame line: count, dt, x, y, buttons, keys.
bool parseFrameLine(const std::vector<std::string>& w, long& count, ReplayFrame& frame) {
    if (w.size() < 5) return false;
    long x = 0, y = 0, buttons = 0;
    if (!readLong(w[0], 1, REPLAY_MAX_FRAMES, count) || !readTime(w[1], frame.dt) ||
        !readLong(w[2], -100000, 100000, x) || !readLong(w[3], -100000, 100000, y) ||
        !readLong(w[4], 0, 31, buttons))
        return false;
    frame.mouseX = static_cast<int>(x);
    frame.mouseY = static_cast<int>(y);
    frame.buttons = static_cast<Uint32>(buttons);
    frame.keys.clear();
    for (size_t i = 5; i < w.size(); ++i) {
        long code = 0;
        if (!readLong(w[i], 1, SDL_NUM_SCANCODES - 1, code)) return false;
        frame.keys.push_back(static_cast<int>(code));
    }
    // Held keys are a set: ascending without repeats, so equal input has one spelling.
    return std::adjacent_find(frame.keys.begin(), frame.keys.end(),
                              [](int a, int b) { return a >= b; }) == frame.keys.end();
}

}  // namespace

bool parseReplay(const std::string& text, Replay& replay, std::string& error) {
    replay = Replay{};
    enum { Header, Seed, FramesWord, Frames, Results } part = Header;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        long value = 0;
        switch (part) {
        case Header:
            if (w.size() != 2 || w[0] != "senvaro-replay") return fail("not a replay");
            if (!readLong(w[1], 0, 1000000, value) || value != REPLAY_VERSION) return fail("unknown version " + w[1]);
            part = Seed;
            break;
        case Seed:
            if (w.size() != 2 || w[0] != "seed" || !readLong(w[1], 0, 0xFFFFFFFFL, value)) return fail("expected the seed");
            replay.seed = static_cast<unsigned>(value);
            part = FramesWord;
            break;
        case FramesWord:
            if (w.size() != 1 || w[0] != "frames") return fail("expected frames");
            part = Frames;
            break;
        case Frames: {
            if (w.size() == 1 && w[0] == "end") {
                part = Results;
                break;
            }
            long count = 0;
            ReplayFrame frame;
            if (!parseFrameLine(w, count, frame)) return fail("bad frame");
            if (static_cast<long>(replay.frames.size()) + count > REPLAY_MAX_FRAMES) return fail("too many frames");
            replay.frames.insert(replay.frames.end(), static_cast<size_t>(count), frame);
            break;
        }
        case Results: {
            const size_t gap = line.find(' ');
            const std::string name = line.substr(0, gap);
            const std::string rest = gap == std::string::npos ? std::string() : line.substr(gap + 1);
            replay.results.emplace_back(name, rest);
            break;
        }
        }
    }
    if (part != Results) {
        lineNo = lineNo + 1;
        return fail("the file ends before the frames' end");
    }
    return true;
}

std::string formatReplay(const Replay& replay) {
    std::string out = "senvaro-replay " + std::to_string(REPLAY_VERSION) + "\n";
    out += "seed " + std::to_string(replay.seed) + "\n";
    out += "# count dt mouse-x mouse-y buttons held-scancodes...\n";
    out += "frames\n";
    for (size_t i = 0; i < replay.frames.size();) {
        size_t run = 1;
        while (i + run < replay.frames.size() && replay.frames[i + run] == replay.frames[i]) ++run;
        const ReplayFrame& f = replay.frames[i];
        out += std::to_string(run) + " " + formatTime(f.dt) + " " + std::to_string(f.mouseX) + " " +
               std::to_string(f.mouseY) + " " + std::to_string(f.buttons);
        for (int key : f.keys) out += " " + std::to_string(key);
        out += "\n";
        i += run;
    }
    out += "end\n";
    for (const std::string& line : resultLines(replay.results)) out += line + "\n";
    return out;
}

std::vector<std::string> resultLines(const std::vector<std::pair<std::string, std::string>>& results) {
    std::vector<std::string> lines;
    for (const auto& r : results) lines.push_back(r.second.empty() ? r.first : r.first + " " + r.second);
    return lines;
}

ReplayPlayer::ReplayPlayer(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

ReplayPlayer::~ReplayPlayer() {
    if (gKeyboardState == keys_.data()) gKeyboardState = nullptr;
}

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
    for (int key : frame.keys)
        if (key > 0 && key < SDL_NUM_SCANCODES) next[key] = 1;

    // The modifier state SDL would report with these keys held.
    Uint16 mod = KMOD_NONE;
    const std::pair<int, Uint16> modifiers[] = {
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, {SDL_SCANCODE_RSHIFT, KMOD_RSHIFT}, {SDL_SCANCODE_LCTRL, KMOD_LCTRL},
        {SDL_SCANCODE_RCTRL, KMOD_RCTRL},   {SDL_SCANCODE_LALT, KMOD_LALT},     {SDL_SCANCODE_RALT, KMOD_RALT}};
    for (const auto& m : modifiers)
        if (next[m.first]) mod = static_cast<Uint16>(mod | m.second);

    // The mouse is where SDL reports it when the frame's events arrive.
    SDL_WarpMouseInWindow(window_, frame.mouseX, frame.mouseY);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Events in a fixed order: key presses, key releases, button presses, button releases. The
    // keyboard array changes with them, as SDL's does while the queue is pumped.
    for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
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
        const Uint32 mask = SDL_BUTTON(button);
        if ((frame.buttons & mask) && !(buttons_ & mask)) sendButton(button, true, frame.mouseX, frame.mouseY);
    }
    for (int button = 1; button <= 5; ++button) {
        const Uint32 mask = SDL_BUTTON(button);
        if (!(frame.buttons & mask) && (buttons_ & mask)) sendButton(button, false, frame.mouseX, frame.mouseY);
    }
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
    std::sort(kept.keys.begin(), kept.keys.end());
    kept.keys.erase(std::unique(kept.keys.begin(), kept.keys.end()), kept.keys.end());
    player_.play(kept);
    replay_.frames.push_back(kept);
}

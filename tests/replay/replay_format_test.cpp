// The replay file: what the writer writes reads back the same, and broken files are refused
// with the line that broke them.
#include <gtest/gtest.h>

#include "support/replay.h"

TEST(ReplayFormat, RunsOfEqualFramesShareALineAndReadBackFrameByFrame) {
    Replay replay;
    replay.seed = 77;
    ReplayFrame still;
    ReplayFrame walking;
    walking.mouseX = 319;
    walking.mouseY = -4;
    // The two masks are 1 and 4, so the buttons field of the text below reads 5.
    walking.buttons = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    // Scancodes 7 and 224, in ascending order because the parser refuses keys that are out of
    // order or repeated.
    walking.keys = {SDL_SCANCODE_D, SDL_SCANCODE_LCTRL};
    ReplayFrame slow = walking;
    // Only the time step differs from walking, which is enough to end the run and start a new
    // line.
    slow.dt = 0.1;
    ReplayFrame odd = still;
    odd.dt = 0.0123;
    // The last still frame equals the first three but does not adjoin them, so reading back must
    // keep it at the end.
    replay.frames = {still, still, still, walking, walking, slow, odd, still};
    // One value holds spaces and one is empty; both have to survive the round trip.
    replay.results = {{"state", "6"}, {"highscore", "0 Ace 0 1400"}, {"name-entry", ""}};

    const std::string text = formatReplay(replay);
    // A line holds the run's length, the time step, the mouse position, the buttons and then the
    // keys. The leading newline keeps the 3 from matching the tail of a longer number.
    EXPECT_NE(text.find("\n3 1/60 0 0 0\n2 1/60 319 -4 5 7 224\n1 1/10 319 -4 5 7 224\n"), std::string::npos)
        << text;

    Replay back;
    std::string error;
    ASSERT_TRUE(parseReplay(text, back, error)) << error;
    EXPECT_EQ(back.seed, 77u);
    EXPECT_EQ(back.frames, replay.frames);
    EXPECT_EQ(resultLines(back.results), resultLines(replay.results));
}

TEST(ReplayFormat, BrokenFilesAreRefusedWithTheirLine) {
    const std::string head = "senvaro-replay 1\nseed 5\nframes\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: the file ends before the frames' end"},
        {"replay 1\n", "line 1: not a replay"},
        {"senvaro-replay 2\n", "line 1: unknown version 2"},
        {"senvaro-replay 1\nseed -1\n", "line 2: expected the seed"},
        {"senvaro-replay 1\nseed 5\nend\n", "line 3: expected frames"},
        {head + "1 0.0166 0 0 0\n", "line 5: the file ends before the frames' end"},
        {head + "0 0.0166 0 0 0\nend\n", "line 4: bad frame"},
        {head + "1 nan 0 0 0\nend\n", "line 4: bad frame"},
        {head + "1 2.5 0 0 0\nend\n", "line 4: bad frame"},
        {head + "1 1/0 0 0 0\nend\n", "line 4: bad frame"},
        {head + "1 0.0166 0 0\nend\n", "line 4: bad frame"},
        {head + "1 0.0166 0 0 64\nend\n", "line 4: bad frame"},
        {head + "1 0.0166 0 0 0 7 4\nend\n", "line 4: bad frame"},  // keys out of order
        {head + "1 0.0166 0 0 0 7 7\nend\n", "line 4: bad frame"},  // a key twice
        {head + "1 0.0166 0 0 0 512\nend\n", "line 4: bad frame"},  // past the scancodes
        {head + "1 0.0166 0 0 0 7x\nend\n", "line 4: bad frame"},
        {head + "216000 0.0166 0 0 0\n1 0.0166 0 0 0\nend\n", "line 5: too many frames"},
    };
    for (const Case& c : cases) {
        Replay replay;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, replay, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ReplayFormat, CommentsBlankLinesAndWindowsLineEndsAreIgnored) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(
        parseReplay("# made by hand\r\nsenvaro-replay 1\r\n\r\nseed 9\r\nframes\r\n# a run\r\n"
                    "2 0.5 1 2 1 4\r\nend\r\nstate 0\r\n",
                    replay, error))
        << error;
    // The single frame line has a count of 2, so it expands to two frames; the checks below read
    // the second copy.
    ASSERT_EQ(replay.frames.size(), 2u);
    EXPECT_EQ(replay.frames[1].dt, 0.5);
    EXPECT_EQ(replay.frames[1].keys, std::vector<int>{4});
    EXPECT_EQ(resultLines(replay.results), std::vector<std::string>{"state 0"});
}

// Test entry, and the one place the test programs pick SDL's drivers: headless ones unless the
// caller chose others, set before anything starts SDL. Games a test starts as a child process
// get theirs from the test (or inherit these).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A game started from a test shows the publisher splash without its 3-second pause.
    setenv("SENVARO_PUBLISHER_PAUSE", "0", 0);
    // The game's language on a first start follows the system's; the tests expect English.
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

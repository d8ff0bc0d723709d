// The options screen's dots show the volume that plays: a stored volume below 0 shows no dot and
// plays silent, one above 100 percent shows ten and plays at full volume.
#include <gtest/gtest.h>

#include "frontend/front_end.h"
#include "media/audio.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

class VolumeDots : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        gGameState = STATE_OPTIONS;
    }
    // Lit dots of the row whose dots lie at y.
    int litDots(int y) {
        int lit = 0;
        for (int i = 0; i < 10; ++i) {
            if (sameRgb(pixel(400 + 18 * i + 9, y), pictureColour(PicDotLit, 0, ""))) ++lit;
        }
        return lit;
    }
};

TEST_F(VolumeDots, DotsShowTheVolumeThatPlays) {
    const struct {
        double volume;  // as initAudio reads it: the stored percentage / 100
        int dots;
    } cases[] = {{-21474836.48, 0}, {-0.2, 0},  {-0.04, 0}, {0.0, 0},         {0.3, 3},
                 {1.0, 10},         {1.01, 10}, {3.0, 10},  {21474836.47, 10}};
    for (const auto& c : cases) {
        gSoundVolume = c.volume;
        gMusicVolume = c.volume;
        moveMouse(10, 10);
        frame();
        EXPECT_EQ(litDots(244), c.dots) << "sound " << c.volume;
        EXPECT_EQ(litDots(277), c.dots) << "music " << c.volume;
        EXPECT_EQ(mixerVolume(c.volume), c.dots == 0 ? 0 : c.dots == 10 ? 128 : 38) << c.volume;
    }
}

}  // namespace

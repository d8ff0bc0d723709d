// A stored highscore name longer than a typed one can be is shown cut to its ten characters, within
// its column; the settings keep the whole name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "platform/screen.h"
#include "settings/highscores.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

class HighscoreNames : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        gGameState = STATE_HIGHSCORE;
        moveMouse(10, 10);
    }
    // The pixels of the first row's glyph line from x0 to the screen's right edge.
    std::vector<Uint32> rowFrom(int x0) {
        std::vector<Uint32> row;
        for (int x = x0; x < LOGICAL_WIDTH; ++x) {
            const SDL_Color c = pixel(x, 180 + 12);
            row.push_back((Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b);
        }
        return row;
    }
};

TEST_F(HighscoreNames, ALongStoredNameIsDrawnCutToItsColumn) {
    gSettings.setInt("Highscore", "HS_Score0", 900);
    gSettings.setString("Highscore", "HS_Name0", "AAAAAAAAAA");  // ten: as long as a typed name
    loadHighscores();
    frame();
    const std::vector<Uint32> tenLetters = rowFrom(200);
    const std::vector<int> tenRuns(10, 3);  // "A" is 3 wide in the block font
    EXPECT_EQ(blackRuns(180 + 12, 200, 350), tenRuns);

    for (std::size_t length : {11u, 40u, 1000u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'A');
        gSettings.setString("Highscore", "HS_Name0", name);
        loadHighscores();
        frame();
        EXPECT_EQ(rowFrom(200), tenLetters);  // the name's column, the belt and the score as for ten
        saveHighscores();
        EXPECT_EQ(gSettings.getString("Highscore", "HS_Name0", ""), name);
    }
}

}  // namespace

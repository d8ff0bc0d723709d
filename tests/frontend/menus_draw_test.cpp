// Drawing of the main menu, the help pages and the credits on a software renderer.
#include <gtest/gtest.h>

#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/menus.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"
#include "support/stdout_capture.h"

using namespace frontend_fixture;

namespace {

// Each test sets the screen through globals such as gGameState, gHelpPage and gSettings, places
// the mouse, draws with frame() and compares single pixels with what pictureColour gives for the
// expected picture, look, language and frame. SetUp loads the front end after the base fixture is
// ready, so every test starts with its pictures in gMenuResources. The last two tests then change
// that loaded state, by reloading for another language and by releasing it.
class MenusDraw : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
    }
};

// The buttons in drawing order with their pictures.
struct ButtonCase {
    SDL_Rect rect;
    int picture;
};
const ButtonCase BUTTONS[] = {
    {MAIN_START_COMPUTER, PicStartComputer},
    {MAIN_START_TWO_PLAYERS, PicStartTwoPlayers},
    {MAIN_HIGHSCORE, PicHighscoreButton},
    {MAIN_OPTIONS, PicOptionsButton},
    {MAIN_HELP, PicHelpButton},
    {MAIN_CREDITS, PicCreditsButton},
    {MAIN_QUIT, PicQuitButton},
};

TEST_F(MenusDraw, MainMenuShowsBackgroundAndButtonsWithTheHoveredOneHighlighted) {
    for (const ButtonCase& hovered : BUTTONS) {
        moveMouse(hovered.rect.x + 5, hovered.rect.y + 5);
        frame();
        EXPECT_TRUE(sameRgb(pixel(5, 5), pictureColour(PicMainMenu, 0, "")));
        // The 138-wide picture is copied 1:1: the background shows right of x 387.
        EXPECT_TRUE(sameRgb(pixel(388, hovered.rect.y + 10), pictureColour(PicMainMenu, 0, "")));
        for (const ButtonCase& b : BUTTONS) {
            // The addresses match only because both loops take references into the same array; a
            // copy in either loop would make every button expect the plain frame 0.
            const int frameShown = &b == &hovered ? 1 : 0;
            // The first and last pixels of a button: 137 is the picture's width of 138 less one.
            // Testing opposite corners also catches a picture that is shifted or scaled.
            for (const SDL_Point p :
                 {SDL_Point{b.rect.x, b.rect.y}, SDL_Point{b.rect.x + 137, b.rect.y + 29}}) {
                EXPECT_TRUE(sameRgb(pixel(p.x, p.y), pictureColour(b.picture, 0, "eng", frameShown)))
                    << "button " << b.picture << " at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(MenusDraw, MainMenuFollowsTheLookSettingAtEveryDraw) {
    moveMouse(600, 20);
    // No load call follows, so the next frame itself has to choose the look from the setting.
    gSettings.setInt("Menu", "GFX_16bit", 1);
    frame();
    EXPECT_TRUE(sameRgb(pixel(5, 5), pictureColour(PicMainMenu, 1, "")));
    EXPECT_TRUE(sameRgb(pixel(300, 370), pictureColour(PicQuitButton, 1, "eng")));
    gSettings.setInt("Menu", "GFX_16bit", 0);
    frame();
    EXPECT_TRUE(sameRgb(pixel(300, 370), pictureColour(PicQuitButton, 0, "eng")));
}

TEST_F(MenusDraw, HelpPageLiesOverTheScreenAndTheControls) {
    gGameState = STATE_HELP;
    // This point is over the confirm button, which is why its frame 1 is expected below; the later
    // move to 10, 390 brings back frame 0.
    moveMouse(580, 360);
    frame();
    EXPECT_TRUE(sameRgb(pixel(100, 100), pictureColour(PicHelpScreen, 0, "eng")));
    EXPECT_TRUE(sameRgb(pixel(20, 20), pictureColour(PicHelpPage0, 0, "eng")));
    // The page is transparent over the controls: the hovered confirm frame and both arrows show.
    EXPECT_TRUE(sameRgb(pixel(560, 340), pictureColour(PicConfirm, 0, "", 1)));
    // For the arrows the last argument picks the left (0) or right (1) arrow, not a highlight.
    EXPECT_TRUE(sameRgb(pixel(160, 115), pictureColour(PicArrows, 0, "", 0)));
    EXPECT_TRUE(sameRgb(pixel(595, 115), pictureColour(PicArrows, 0, "", 1)));

    // Pages count from zero and their picture ids are consecutive, so page 5 is PicHelpPage0 + 5.
    gHelpPage = 5;
    moveMouse(10, 390);
    frame();
    EXPECT_TRUE(sameRgb(pixel(20, 20), pictureColour(PicHelpPage0 + 5, 0, "eng")));
    EXPECT_TRUE(sameRgb(pixel(560, 340), pictureColour(PicConfirm, 0, "", 0)));
}

TEST_F(MenusDraw, CreditsShowTheirPictureAndConfirmButton) {
    gGameState = STATE_CREDITS;
    moveMouse(10, 10);
    frame();
    EXPECT_TRUE(sameRgb(pixel(100, 100), pictureColour(PicCreditsScreen, 0, "eng")));
    EXPECT_TRUE(sameRgb(pixel(607, 389), pictureColour(PicConfirm, 0, "", 0)));
}

TEST_F(MenusDraw, AMissingLanguageFolderLeavesOnlyTheLanguagePicturesEmpty) {
    gSettings.setString("Text", "Language", "fra");
    // The capture has to begin before the load, which prints the paths of the missing files.
    StdoutCapture capture;
    loadMenuLanguagePictures();
    const std::string out = capture.take();
    EXPECT_NE(out.find("menu/fra/main_button1_start.png"), std::string::npos);
    EXPECT_NE(out.find("menu/fra/Menu_Steuerung_TB_16bit.png"), std::string::npos);
    // SetUp had already loaded pictures, so null here shows that a failed reload does not keep the
    // previous language's picture.
    EXPECT_EQ(gMenuResources.startComputer[0], nullptr);
    EXPECT_EQ(gMenuResources.helpPages[5][1], nullptr);
    EXPECT_NE(gMenuResources.mainMenu[0], nullptr);
    moveMouse(300, 160);
    frame();
    // Only the background is drawn where the buttons would be.
    EXPECT_TRUE(sameRgb(pixel(300, 160), pictureColour(PicMainMenu, 0, "")));
}

TEST_F(MenusDraw, ReleaseFreesEverythingAndASecondReleaseIsHarmless) {
    // Without these checks the null tests below would also pass if nothing had ever been loaded.
    ASSERT_NE(gMenuResources.font[1], nullptr);
    ASSERT_NE(gMenuResources.click, nullptr);
    releaseMenuResources();
    EXPECT_EQ(gMenuResources.font[1], nullptr);
    EXPECT_EQ(gMenuResources.flags[0], nullptr);
    EXPECT_EQ(gMenuResources.highscoreScreen[1], nullptr);
    EXPECT_EQ(gMenuResources.click, nullptr);
    releaseMenuResources();
    // Drawing without resources draws nothing and does not fail.
    frame();
}

}  // namespace

// Loading and releasing the fight's resources, with files present, missing or broken.
#include <gtest/gtest.h>

#include <string>

#include "app/shell.h"
#include "fight/fight_resources.h"
#include "fight/match_world.h"
#include "settings/settings_store.h"
#include "support/media_bytes.h"
#include "support/physfs_fixture.h"
#include "support/stdout_capture.h"
#include "text/bitmap_font.h"

namespace {

// PhysicsFS over temporary folders, a software renderer as gRenderer, no audio device.
class FightResourcesTest : public PhysFsTest {
protected:
    // The base fixture is set up first here and torn down last in TearDown, so the renderer and
    // surface exist only while it is in place.
    void SetUp() override {
        PhysFsTest::SetUp();
        gSettings.clearSettings();
        // The software renderer draws straight into this surface, so the surface is kept in a
        // member and must outlive the renderer.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        gRenderer = SDL_CreateSoftwareRenderer(surface_);
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_NE(gRenderer, nullptr);
    }
    void TearDown() override {
        // Order matters: textures belong to their renderer, and SDL frees them along with it. The
        // resources therefore go first, then the renderer, then the surface the renderer draws
        // into.
        releaseFightResources();
        SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
        SDL_FreeSurface(surface_);
        gSettings.clearSettings();
        PhysFsTest::TearDown();
    }
    // Loads with the diagnostic lines captured; returns them.
    static std::string loadQuietly() {
        StdoutCapture capture;
        loadFightResources();
        return capture.take();
    }
    // Tests give their pictures different widths and use the width to tell which file ended up in
    // an entry. For a null texture the query fails and w stays 0, so a missing picture shows as a
    // wrong width, not a crash.
    static int widthOf(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }
    // True when every entry of the resources is null.
    static bool allEmpty() {
        const FightResources& r = gFightResources;
        for (int look = 0; look < 2; ++look) {
            // The entries have different pointer types; const void* lets one loop compare them all
            // with null. The list is kept by hand, so a new per-look resource is only checked once
            // it is added here.
            const void* entries[] = {r.redDot[look],     r.halfRedDot[look], r.inactiveDot[look],
                                     r.font18[look],     r.font16[look],     r.font12[look],
                                     r.font11[look],     r.font8[look],      r.barFrame[look],
                                     r.menuButton[look], r.ballPick[look],   r.ball[look],
                                     r.bombPick[look],   r.blastPick[look],  r.bomb[look],
                                     r.fragments[look],  r.blast[look]};
            for (const void* entry : entries) {
                if (entry != nullptr) return false;
            }
        }
        // Sounds do not depend on the look, so they are checked once, outside the loop.
        const void* sounds[] = {r.click,         r.explosion,     r.bounce,        r.sparkler, r.kick,
                                r.ballBounce[0], r.ballBounce[1], r.ballBounce[2], r.gong};
        for (const void* sound : sounds) {
            if (sound != nullptr) return false;
        }
        return true;
    }

    SDL_Surface* surface_ = nullptr;
};

TEST_F(FightResourcesTest, NothingOnDiskLeavesEveryEntryNullAndTheFightIdle) {
    // Each value differs from the one expected after loading, so the checks below show that
    // loading resets the match and does not merely find it idle.
    gMatch.fightState = FightRunning;
    gMatch.fade = 1.0;
    gMatch.pauseTime = 0.3;
    gMatch.leaveFight = true;
    const std::string out = loadQuietly();
    EXPECT_TRUE(allEmpty());
    EXPECT_EQ(gMatch.fightState, FightFadingIn);
    EXPECT_EQ(gMatch.fade, 0.0);
    EXPECT_EQ(gMatch.pauseTime, 0.0);
    EXPECT_FALSE(gMatch.leaveFight);
    EXPECT_FALSE(gMatch.fighters[0].has_value());
    EXPECT_FALSE(gMatch.referee.has_value());
    // Warnings name the paths as written, the capital L included.
    EXPECT_NE(out.find("menu/Lebensbalken_blank.png"), std::string::npos);
    // The folder is "eng" because SetUp cleared the settings and no language is stored.
    EXPECT_NE(out.find("menu/eng/menu_button_8bit.png"), std::string::npos);
    EXPECT_NE(out.find("fonts/arial_8_16bit.fnt"), std::string::npos);
    EXPECT_NE(out.find("minigame/bomb_2_colorpick_16bit.png"), std::string::npos);

    // Releasing must also cope with a load that produced nothing.
    releaseFightResources();
    EXPECT_TRUE(allEmpty());
}

TEST_F(FightResourcesTest, EachLookLoadsOnItsOwn) {
    archive().write("menu/lebensbalken_blank.png", makePng(7, 2));  // stored lower-cased
    archive().write("menu/punkt_rot_halb_16bit.png", makePng(5, 5));
    archive().write("minigame/ball_colorpick_16bit.png", makePng(9, 9));
    archive().write("minigame/bomb_2.png", makePng(174, 100));
    // This file exists but holds no picture; its entry is expected to end up null, just like that
    // of an absent file.
    archive().write("minigame/bomb_colorpick.png", "broken");
    (void)loadQuietly();
    const FightResources& r = gFightResources;
    EXPECT_EQ(widthOf(r.barFrame[0]), 7);
    EXPECT_EQ(r.barFrame[1], nullptr);
    // Only the 16-bit half dot was written. The 8-bit entry stays null, so one look does not
    // borrow from the other.
    EXPECT_EQ(r.halfRedDot[0], nullptr);
    EXPECT_EQ(widthOf(r.halfRedDot[1]), 5);
    // No ball pick in the 8-bit look: balls pass through bodies there only.
    EXPECT_EQ(r.ballPick[0], nullptr);
    // The assertion stops the test before the next line dereferences the pointer. The pick image
    // is a surface, not a texture, so its width is read directly.
    ASSERT_NE(r.ballPick[1], nullptr);
    EXPECT_EQ(r.ballPick[1]->w, 9);
    EXPECT_EQ(widthOf(r.blast[0]), 174);
    EXPECT_EQ(r.bombPick[0], nullptr);

    // Release after a partial load frees what exists and empties every entry.
    releaseFightResources();
    EXPECT_TRUE(allEmpty());
    // A second release in a row must find only null entries and free nothing twice.
    releaseFightResources();
    EXPECT_TRUE(allEmpty());
}

TEST_F(FightResourcesTest, MenuButtonFollowsTheLanguage) {
    archive().write("menu/ger/menu_button_8bit.png", makePng(20, 4));
    archive().write("menu/ger/menu_button_16bit.png", makePng(21, 4));
    archive().write("menu/eng/menu_button_8bit.png", makePng(30, 4));
    gSettings.setString("Text", "Language", "ger");
    (void)loadQuietly();
    EXPECT_EQ(widthOf(gFightResources.menuButton[0]), 20);
    EXPECT_EQ(widthOf(gFightResources.menuButton[1]), 21);

    gSettings.setString("Text", "Language", "eng");
    {
        StdoutCapture capture;
        // Only the button is reloaded, as after a change of language, and both looks have to be
        // replaced.
        loadMenuButton();
        (void)capture.take();
    }
    EXPECT_EQ(widthOf(gFightResources.menuButton[0]), 30);
    EXPECT_EQ(gFightResources.menuButton[1], nullptr);  // the old German one is gone, none replaced it

    // Without the setting the folder is "eng".
    gSettings.clearSettings();
    {
        StdoutCapture capture;
        loadMenuButton();
        (void)capture.take();
    }
    EXPECT_EQ(widthOf(gFightResources.menuButton[0]), 30);
}

TEST_F(FightResourcesTest, FontsLoadPerLook) {
    // The smallest useful descriptor: one page and one glyph, code 65. The page names its picture
    // without a folder, while the picture is stored under fonts/, so the loader has to look beside
    // the descriptor.
    archive().write("fonts/arial_12.fnt",
                    "info face=\"Arial\" size=12\n"
                    "common lineHeight=14 base=11 scaleW=16 scaleH=16 pages=1\n"
                    "page id=0 file=\"arial_12_0.png\"\n"
                    "chars count=1\n"
                    "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\n");
    archive().write("fonts/arial_12_0.png", makePng(16, 16));
    // A descriptor that cannot be parsed leaves its own entry null and must not keep the 12-point
    // font from loading.
    archive().write("fonts/arial_18.fnt", "not a font");
    (void)loadQuietly();
    const FightResources& r = gFightResources;
    ASSERT_NE(r.font12[0], nullptr);
    EXPECT_EQ(r.font12[0]->lineHeight, 14);
    ASSERT_EQ(r.font12[0]->pageList.size(), 1u);
    EXPECT_NE(r.font12[0]->pageList[0].texture, nullptr);
    EXPECT_EQ(r.font12[1], nullptr);
    EXPECT_EQ(r.font18[0], nullptr);
    releaseFightResources();
    // r refers to the global resources, so it shows the entry as it is after the release.
    EXPECT_EQ(r.font12[0], nullptr);
}

}  // namespace

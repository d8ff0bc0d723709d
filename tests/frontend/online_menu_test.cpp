// The online page and the join page, by mouse, keys and pad: ONLINE opens the page, HOST asks
// for hosting on the settings' port, JOIN takes a typed address (or a recent host, or one picked
// from the pad's strip) and remembers it, Escape and B go back.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/front_end.h"
#include "frontend/menus.h"
#include "frontend/menu_focus.h"
#include "frontend/online_menu.h"
#include "frontend/online_menu_rooms.h"
#include "input/game_controllers.h"
#include "settings/game_settings.h"
#include "settings/settings_store.h"
#include "support/front_end_fixture.h"

using namespace frontend_fixture;

namespace {

class OnlineMenu : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        loadFrontEnd();
        gSettings.clearSettings();
        gOnlineRequest = {};
        moveMouse(10, 10);
        frame();
    }
    void TearDown() override {
        gOnlineRequest = {};
        gSettings.clearSettings();
        FrontEndTest::TearDown();
    }
    void text(const char* typed) {
        SDL_Event event = {};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
        handleFrontEndEvent(event);
    }
    void centre(const SDL_Rect& r) { clickAt(r.x + r.w / 2, r.y + r.h / 2); }
};

TEST_F(OnlineMenu, OnlineThenHostAsksToHostOnTheSettingsPort) {
    setHostPortSetting(7400);
    centre(MAIN_ONLINE);
    ASSERT_EQ(gGameState, STATE_ONLINE);
    centre(ONLINE_HOST);
    EXPECT_TRUE(gOnlineRequest.pending);
    EXPECT_TRUE(gOnlineRequest.host);
    EXPECT_EQ(gOnlineRequest.port, 7400);
    // Escape on the page goes back to the main menu.
    gOnlineRequest = {};
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_MAIN_MENU);
}

TEST_F(OnlineMenu, JoinTakesATypedAddressAndRemembersIt) {
    gGameState = STATE_ONLINE;
    centre(ONLINE_JOIN);
    ASSERT_EQ(gGameState, STATE_ONLINE_JOIN);
    text("10.0.0.5:7");
    text(" ,x");  // spaces and commas are no part of an address
    pressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(onlineJoinAddress(), "10.0.0.5:7");
    text("400");
    pressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(gOnlineRequest.pending);
    EXPECT_FALSE(gOnlineRequest.host);
    EXPECT_EQ(gOnlineRequest.address, "10.0.0.5:7400");
    EXPECT_EQ(recentHostsSetting(), std::vector<std::string>{"10.0.0.5:7400"});
    EXPECT_EQ(gGameState, STATE_ONLINE);  // where online play comes back to
}

TEST_F(OnlineMenu, ARecentHostIsOfferedAndJoinedWithUpAndReturn) {
    rememberRecentHost("old.example");
    rememberRecentHost("newer.example");
    openOnlineJoin();
    pressKey(SDL_SCANCODE_DOWN);
    pressKey(SDL_SCANCODE_DOWN);
    pressKey(SDL_SCANCODE_UP);
    pressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(gOnlineRequest.pending);
    EXPECT_EQ(gOnlineRequest.address, "newer.example");
}

TEST_F(OnlineMenu, APadTypesFromTheStripRubsOutAndJoinsWithStart) {
    openOnlineJoin();
    handleOnlineJoinPad(PadSouth);  // '0'
    handleOnlineJoinPad(PadRight);  // '1'
    handleOnlineJoinPad(PadSouth);
    handleOnlineJoinPad(PadLeft | PadSouth);  // back to '0'
    EXPECT_EQ(onlineJoinAddress(), "010");
    handleOnlineJoinPad(PadEast);
    EXPECT_EQ(onlineJoinAddress(), "01");
    handleOnlineJoinPad(PadStart);
    ASSERT_TRUE(gOnlineRequest.pending);
    EXPECT_EQ(gOnlineRequest.address, "01");
    // B on an empty address leaves the page.
    gOnlineRequest = {};
    openOnlineJoin();
    handleOnlineJoinPad(PadEast);
    EXPECT_EQ(gGameState, STATE_ONLINE);
    EXPECT_FALSE(gOnlineRequest.pending);
}

TEST_F(OnlineMenu, TheRoomItemsAskTheLobbyOrOpenTheCodeEntry) {
    struct {
        const SDL_Rect* item;
        RoomAction asked;  // None: the code entry opens
        bool watch;
    } cases[] = {
        {&ONLINE_CREATE_ROOM, RoomAction::Create, false},
        {&ONLINE_QUICK_MATCH, RoomAction::QuickMatch, false},
        {&ONLINE_JOIN_ROOM, RoomAction::None, false},
        {&ONLINE_WATCH, RoomAction::None, true},
    };
    for (const auto& c : cases) {
        gOnlineRequest = {};
        gGameState = STATE_ONLINE;
        centre(*c.item);
        if (c.asked != RoomAction::None) {
            ASSERT_TRUE(gOnlineRequest.pending);
            EXPECT_EQ(gOnlineRequest.room, c.asked);
            EXPECT_EQ(gGameState, STATE_ONLINE);
            continue;
        }
        ASSERT_EQ(gGameState, STATE_ONLINE_ROOM_CODE);
        // Small letters count as capitals; look-alikes and anything else are not typed.
        text("ab0O1Il-c2");
        EXPECT_EQ(onlineRoomCode(), "ABC2");
        pressKey(SDL_SCANCODE_RETURN);  // four are not a code
        EXPECT_FALSE(gOnlineRequest.pending);
        text("xyz9");
        EXPECT_EQ(onlineRoomCode(), "ABC2XY");
        pressKey(SDL_SCANCODE_BACKSPACE);
        text("9");
        pressKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(gOnlineRequest.pending);
        EXPECT_EQ(gOnlineRequest.room, c.watch ? RoomAction::Watch : RoomAction::Join);
        EXPECT_EQ(gOnlineRequest.code, "ABC2X9");
        EXPECT_EQ(gGameState, STATE_ONLINE);
    }
    // Escape's release leaves the entry without asking.
    gOnlineRequest = {};
    openOnlineRoomCode(false);
    releaseKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gGameState, STATE_ONLINE);
    EXPECT_FALSE(gOnlineRequest.pending);
}

TEST_F(OnlineMenu, APadTypesARoomCodeFromTheCodesLetters) {
    openOnlineRoomCode(true);
    handleOnlineRoomCodePad(PadSouth);            // 'A'
    handleOnlineRoomCodePad(PadLeft | PadSouth);  // round to '9'
    for (int i = 0; i < 4; ++i) handleOnlineRoomCodePad(PadSouth);
    handleOnlineRoomCodePad(PadSouth);  // a seventh is not typed
    EXPECT_EQ(onlineRoomCode(), "A99999");
    handleOnlineRoomCodePad(PadStart);
    ASSERT_TRUE(gOnlineRequest.pending);
    EXPECT_EQ(gOnlineRequest.room, RoomAction::Watch);
    EXPECT_EQ(gOnlineRequest.code, "A99999");
    gOnlineRequest = {};
    openOnlineRoomCode(false);
    handleOnlineRoomCodePad(PadEast);  // B on an empty code: back
    EXPECT_EQ(gGameState, STATE_ONLINE);
    EXPECT_FALSE(gOnlineRequest.pending);
}

TEST_F(OnlineMenu, TheKeysReachTheRoomItemsInReadingOrderAndHostAndJoinKeepTheirPlaces) {
    const FocusTable table = focusTable(STATE_ONLINE);
    ASSERT_EQ(table.count, 7);
    const SDL_Rect* order[] = {&ONLINE_HOST,        &ONLINE_JOIN,  &ONLINE_CREATE_ROOM, &ONLINE_JOIN_ROOM,
                               &ONLINE_QUICK_MATCH, &ONLINE_WATCH, &ONLINE_BACK};
    for (int i = 0; i < table.count; ++i) EXPECT_TRUE(SDL_RectEquals(&table.targets[i].rect, order[i])) << i;
    // No room item covers an older target.
    for (const SDL_Rect* item : {&ONLINE_CREATE_ROOM, &ONLINE_JOIN_ROOM, &ONLINE_QUICK_MATCH, &ONLINE_WATCH})
        for (const SDL_Rect* old : {&ONLINE_HOST, &ONLINE_JOIN, &ONLINE_BACK})
            EXPECT_FALSE(SDL_HasIntersection(item, old));
}

}  // namespace

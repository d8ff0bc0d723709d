// Raw joysticks (devices without a game-controller mapping): slots, sticks, hats and buttons
// through SDL's virtual joysticks, and the direction tests.
#include <gtest/gtest.h>

#include "input/input.h"

namespace {

// Checks how raw joystick state turns into directions and fire. The first tests call the matching
// functions for sticks, hats and balls directly; the others attach virtual devices, let
// openJoysticks fill gJoysticks, and read the result through isInputPressed, where the slot number
// is the player number. A changed axis, hat or button is checked only after refreshInputState has
// sampled it. The fixture starts with no device attached and removes its own at the end, because
// the tests rely on exact device indices.
TEST(InputDirectionTests, StickDeadZoneIsExclusive) {
    struct Case {
        InputDirection d;
        double x, y;
        bool pressed;
    };
    // Negative x is left and negative y is up. Exactly 0.2 is still at rest while 0.2001 counts,
    // and a diagonal needs both axes past the limit: (-0.5, -0.2) is not up-left.
    const Case cases[] = {
        {InputLeft, -0.2, 0.0, false},
        {InputLeft, -0.2001, 0.0, true},
        {InputRight, 0.2, 0.0, false},
        {InputRight, 0.2001, 0.0, true},
        {InputUp, 0.0, -0.2, false},
        {InputUp, 0.0, -0.21, true},
        {InputDown, 0.0, 0.2, false},
        {InputDown, 0.0, 1.0, true},
        {InputUpLeft, -0.5, -0.2, false},
        {InputUpLeft, -0.5, -0.5, true},
        {InputUpRight, 0.5, -0.5, true},
        {InputDownRight, 0.5, 0.5, true},
        {InputDownLeft, -0.5, 0.5, true},
        {InputDownLeft, -0.5, 0.0, false},
        // A straight direction ignores the other axis.
        {InputLeft, -1.0, 1.0, true},
        {InputUp, 1.0, -1.0, true},
        // The stick never fires.
        {InputFire, -1.0, -1.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axesMatch(c.d, c.x, c.y), c.pressed) << "input " << c.d << " at " << c.x << ", " << c.y;
    }
}

// SDL's hat values are bit masks: LEFTUP is 8 + 1 = 9, so it contains both left (8) and up (1). A
// diagonal needs both of its bits, so 8 alone is not up-left.
TEST(InputDirectionTests, HatDiagonalCountsForItsTwoSides) {
    EXPECT_TRUE(hatMatches(InputUpLeft, SDL_HAT_LEFTUP));
    EXPECT_TRUE(hatMatches(InputLeft, SDL_HAT_LEFTUP));
    EXPECT_TRUE(hatMatches(InputUp, SDL_HAT_LEFTUP));
    EXPECT_FALSE(hatMatches(InputRight, SDL_HAT_LEFTUP));
    EXPECT_FALSE(hatMatches(InputDownLeft, SDL_HAT_LEFTUP));
    EXPECT_FALSE(hatMatches(InputUpLeft, SDL_HAT_LEFT));
    EXPECT_TRUE(hatMatches(InputDownRight, SDL_HAT_RIGHTDOWN));
    // The centred hat is 0, with no bit set, so no input may match it, fire included.
    for (int d = 0; d < INPUT_COUNT; ++d)
        EXPECT_FALSE(hatMatches(static_cast<InputDirection>(d), SDL_HAT_CENTERED));
    EXPECT_FALSE(hatMatches(InputFire, SDL_HAT_UP));
}

// Motion has no dead zone: a single unit counts and zero does not. A diagonal needs both parts, so
// (3, -2) is up-right but (3, 0) is not.
TEST(InputDirectionTests, BallMotionBySign) {
    EXPECT_TRUE(ballMatches(InputLeft, -1, 0));
    EXPECT_FALSE(ballMatches(InputLeft, 0, 0));
    EXPECT_TRUE(ballMatches(InputUpRight, 3, -2));
    EXPECT_FALSE(ballMatches(InputUpRight, 3, 0));
    EXPECT_TRUE(ballMatches(InputDown, 0, 5));
    EXPECT_TRUE(ballMatches(InputDownLeft, -1, 1));
    EXPECT_FALSE(ballMatches(InputFire, 1, 1));
}

// The joystick subsystem with only virtual devices; skipped where a real pad is plugged in.
class VirtualJoysticks : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this hint SDL drops joystick input while the program has no focused window, and
        // these tests open none.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // The tests expect their first device at index 0 and in slot 0; a real one would shift
        // both.
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
        gKeyboardState = nullptr;
    }
    void TearDown() override {
        closeJoysticks();
        // Goes from the highest index down, since detaching a device moves the later ones up by
        // one. The handles are closed before this.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        gKeyboardState = nullptr;
    }

    // A virtual joystick of no known type, which SDL has no mapping for.
    static int attach(int axes, int buttons, int hats) {
        // Returns the new device's index, or -1 on failure.
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    }
    // True when SDL still holds an open handle of device index i.
    static bool deviceIsOpen(SDL_JoystickID id) { return SDL_JoystickFromInstanceID(id) != nullptr; }
};

TEST_F(VirtualJoysticks, PadsTakeTheSlotsInOrderAndPoorPadsAreRefused) {
    struct Case {
        int axes0, buttons0;
        bool usable;
    };
    // The first device needs two axes and a button: {1, 4} lacks an axis and {6, 0} lacks a
    // button.
    const Case cases[] = {{2, 1, true}, {1, 4, false}, {6, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(attach(c.axes0, c.buttons0, 0), 0);
        ASSERT_EQ(attach(2, 1, 0), 1);
        // Ids are taken before opening, as they tell later which device a slot holds.
        const SDL_JoystickID id0 = SDL_JoystickGetDeviceInstanceID(0);
        const SDL_JoystickID id1 = SDL_JoystickGetDeviceInstanceID(1);
        openJoysticks();
        // A refused pad is closed again; the next usable pad takes the first slot.
        EXPECT_EQ(deviceIsOpen(id0), c.usable) << c.axes0 << " axes, " << c.buttons0 << " buttons";
        ASSERT_NE(gJoysticks[0], nullptr);
        // With {1, 4} the first device is refused, so slot 0 holds id1 and slot 1 stays empty;
        // with {2, 1} both slots fill in order.
        EXPECT_EQ(SDL_JoystickInstanceID(gJoysticks[0]), c.usable ? id0 : id1);
        EXPECT_EQ(gJoysticks[1] != nullptr, c.usable);
        closeJoysticks();
        EXPECT_EQ(gJoysticks[0], nullptr);
        EXPECT_EQ(gJoysticks[1], nullptr);
        // Index 1 goes first so that 0 keeps its meaning, and both must go because the next round
        // expects to attach at 0 again.
        SDL_JoystickDetachVirtual(1);
        SDL_JoystickDetachVirtual(0);
    }
}

// Devices 0, 2 and 3 are usable; the first two of them fill the slots, and the last must not be
// left open.
TEST_F(VirtualJoysticks, ThirdUsableJoystickNeverTakesPart) {
    attach(2, 1, 0);
    attach(1, 1, 0);  // refused device 1
    attach(2, 1, 0);
    attach(2, 1, 0);
    const SDL_JoystickID id2 = SDL_JoystickGetDeviceInstanceID(2);
    const SDL_JoystickID id3 = SDL_JoystickGetDeviceInstanceID(3);
    openJoysticks();
    EXPECT_NE(gJoysticks[0], nullptr);
    ASSERT_NE(gJoysticks[1], nullptr);
    EXPECT_EQ(SDL_JoystickInstanceID(gJoysticks[1]), id2);
    EXPECT_FALSE(deviceIsOpen(id3));
}

TEST_F(VirtualJoysticks, StickHatAndButtonsSteerOnlyTheirPlayer) {
    attach(2, 1, 0);
    // The second pad is the one moved, so input leaking to player 0 would show. It has a hat and
    // three buttons for the steps below.
    attach(2, 3, 1);
    openJoysticks();
    ASSERT_NE(gJoysticks[1], nullptr);
    SDL_Joystick* pad = gJoysticks[1];

    // On SDL's 16-bit scale -6553 / 32768 is about -0.19998 and -6554 / 32768 about -0.20001,
    // either side of the 0.2 limit.
    SDL_JoystickSetVirtualAxis(pad, 0, -6553);  // just inside the dead zone
    refreshInputState();
    EXPECT_FALSE(isInputPressed(InputLeft, 1));
    SDL_JoystickSetVirtualAxis(pad, 0, -6554);  // just outside
    refreshInputState();
    EXPECT_TRUE(isInputPressed(InputLeft, 1));
    EXPECT_FALSE(isInputPressed(InputLeft, 0));
    EXPECT_FALSE(isInputPressed(InputFire, 1));  // axes never fire

    // The stick is centred first, so the directions below can come only from the hat.
    SDL_JoystickSetVirtualAxis(pad, 0, 0);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTDOWN);
    refreshInputState();
    EXPECT_FALSE(isInputPressed(InputLeft, 1));
    EXPECT_TRUE(isInputPressed(InputDownRight, 1));
    EXPECT_TRUE(isInputPressed(InputRight, 1));
    EXPECT_FALSE(isInputPressed(InputDownRight, 0));

    SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED);  // any button fires
    refreshInputState();
    EXPECT_TRUE(isInputPressed(InputFire, 1));
    EXPECT_FALSE(isInputPressed(InputFire, 0));
}

TEST_F(VirtualJoysticks, UnpluggedPadLeavesItsSlotAndIsFreed) {
    attach(2, 1, 0);
    openJoysticks();
    ASSERT_NE(gJoysticks[0], nullptr);
    // Noted now, because the handle must not be used once the refresh has freed it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(gJoysticks[0]);
    SDL_JoystickDetachVirtual(0);
    // The refresh itself notices the lost device and empties the slot; the test handles no event
    // for it.
    refreshInputState();
    EXPECT_EQ(gJoysticks[0], nullptr);
    EXPECT_FALSE(deviceIsOpen(id));
    // Asking about an empty slot gives false.
    EXPECT_FALSE(isInputPressed(InputLeft, 0));
}

TEST_F(VirtualJoysticks, HotPlugEventsStillArriveForTheRescan) {
    openJoysticks();
    // Drops events already queued, so an added event found below comes from this attach.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    attach(2, 1, 0);
    SDL_PumpEvents();
    SDL_Event event;
    bool added = false;
    while (SDL_PollEvent(&event)) added = added || event.type == SDL_JOYDEVICEADDED;
    EXPECT_TRUE(added);

    // The shell's re-scan picks up the new pad.
    rescanJoysticks();
    // The pad came after openJoysticks had run, so only the rescan can have filled the slot.
    EXPECT_NE(gJoysticks[0], nullptr);
}

}  // namespace

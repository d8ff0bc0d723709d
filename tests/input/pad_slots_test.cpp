// The two pad slots with SDL's virtual pads: controllers and raw joysticks in order of
// connection, a pad unplugged during a match getting its own slot back, and letting go.
#include <gtest/gtest.h>

#include "input/input.h"
#include "support/virtual_pads.h"

namespace {

class PadSlots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pads.start()) GTEST_SKIP() << "a real pad is attached";
    }
    void TearDown() override { pads.stop(); }

    // Instance id of the pad in the slot, -1 when it is empty.
    static SDL_JoystickID inSlot(int slot) {
        if (gControllers[slot])
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gControllers[slot]));
        if (gJoysticks[slot]) return SDL_JoystickInstanceID(gJoysticks[slot]);
        return -1;
    }
    // Unplugs or plugs in, then the re-scan the shell runs on the device event.
    void unplug(SDL_JoystickID id) {
        pads.detach(id);
        pads.pumpDeviceEvents();
    }
    SDL_JoystickID plugIn(Uint16 product) {
        const SDL_JoystickID id = pads.attachPad(product);
        pads.pumpDeviceEvents();
        return id;
    }

    VirtualPads pads;
};

TEST_F(PadSlots, MappedDevicesAreControllersAndTheFirstTwoUsableTakeTheSlots) {
    const SDL_JoystickID poor = pads.attachRawJoystick(1, 4, 0);  // one axis: refused
    const SDL_JoystickID pad = pads.attachPad(1);
    const SDL_JoystickID raw = pads.attachRawJoystick(2, 1, 0);
    const SDL_JoystickID third = pads.attachPad(2);
    openJoysticks();
    EXPECT_EQ(inSlot(0), pad);
    EXPECT_NE(gControllers[0], nullptr);
    EXPECT_EQ(gJoysticks[0], nullptr);
    EXPECT_EQ(inSlot(1), raw);
    EXPECT_EQ(gControllers[1], nullptr);
    EXPECT_NE(gJoysticks[1], nullptr);
    EXPECT_NE(inSlot(0), poor);
    EXPECT_NE(inSlot(1), third);
}

TEST_F(PadSlots, DuringAMatchAnUnpluggedPadGetsItsOwnSlotBackAndTheOtherNeverMoves) {
    struct Case {
        const char* what;
        int unplugged;       // slot whose pad is pulled
        Uint16 products[2];  // makes of the two pads
    };
    const Case cases[] = {
        {"first pad", 0, {1, 2}},
        {"second pad", 1, {1, 2}},
        {"one of two pads that look alike", 1, {7, 7}},
    };
    for (const Case& c : cases) {
        const SDL_JoystickID ids[2] = {pads.attachPad(c.products[0]), pads.attachPad(c.products[1])};
        openJoysticks();
        holdPadSlots(true);
        const int other = 1 - c.unplugged;
        SDL_GameController* otherPad = gControllers[other];

        unplug(ids[c.unplugged]);
        EXPECT_EQ(inSlot(c.unplugged), -1) << c.what;
        EXPECT_EQ(gControllers[other], otherPad) << c.what;
        EXPECT_TRUE(takeLostPad()) << c.what;
        EXPECT_FALSE(takeLostPad()) << c.what;

        const SDL_JoystickID back = plugIn(c.products[c.unplugged]);
        EXPECT_EQ(inSlot(c.unplugged), back) << c.what;
        EXPECT_EQ(gControllers[other], otherPad) << c.what;
        EXPECT_EQ(inSlot(other), ids[other]) << c.what;

        holdPadSlots(false);
        pads.detach(back);
        pads.detach(ids[other]);
        closeJoysticks();
    }
}

TEST_F(PadSlots, DuringAMatchNewPadsFillEmptySlotsFirstThenSlotsWhosePadIsGone) {
    const SDL_JoystickID first = pads.attachPad(1);
    openJoysticks();
    holdPadSlots(true);
    const SDL_JoystickID second = plugIn(2);
    EXPECT_EQ(inSlot(0), first);
    EXPECT_EQ(inSlot(1), second);

    // A stranger takes the slot of a pad that is gone; its old pad then finds no slot.
    unplug(first);
    const SDL_JoystickID stranger = plugIn(3);
    EXPECT_EQ(inSlot(0), stranger);
    plugIn(1);
    EXPECT_EQ(inSlot(0), stranger);
    EXPECT_EQ(inSlot(1), second);
}

TEST_F(PadSlots, OutsideAMatchTheSlotsFollowTheOrderOfConnection) {
    const SDL_JoystickID first = pads.attachPad(1);
    const SDL_JoystickID second = pads.attachPad(2);
    openJoysticks();
    // Unplugged in the menus: the second pad moves up.
    unplug(first);
    EXPECT_EQ(inSlot(0), second);
    EXPECT_EQ(inSlot(1), -1);
    const SDL_JoystickID again = plugIn(1);
    EXPECT_EQ(inSlot(0), second);
    EXPECT_EQ(inSlot(1), again);

    // Held through a match, the returning pad kept its slot; letting go orders them again.
    holdPadSlots(true);
    unplug(second);
    const SDL_JoystickID secondAgain = plugIn(2);
    EXPECT_EQ(inSlot(0), secondAgain);
    holdPadSlots(false);
    EXPECT_EQ(inSlot(0), again);
    EXPECT_EQ(inSlot(1), secondAgain);
    EXPECT_FALSE(takeLostPad());
}

TEST_F(PadSlots, TheInputSamplingDropsAnUnpluggedPadBeforeTheDeviceEvent) {
    const SDL_JoystickID pad = pads.attachPad(1);
    openJoysticks();
    holdPadSlots(true);
    pads.detach(pad);
    refreshInputState();
    EXPECT_EQ(gControllers[0], nullptr);
    EXPECT_TRUE(takeLostPad());
    EXPECT_FALSE(isInputPressed(InputLeft, 0));
}

}  // namespace

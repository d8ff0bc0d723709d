// The key bindings: the defaults, binding with a swap on conflict, the keys the game keeps, the
// names, and the [Controls] section read over the defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/key_bindings.h"
#include "settings/settings_store.h"

namespace {

// Checks the key bindings against a table written out by hand, so that a changed default shows up
// instead of being compared with itself. Rebinding is tried with bindKey on local copies; the
// settings tests go through gSettings, from which loadKeyBindings fills gKeyBindings. Both of
// those are shared by the whole process, so their fixture resets them around each test. The rule
// behind most checks is that no key serves two controls, and expectNoKeyTwice tests it after a
// successful change.
const SDL_Scancode TODAYS_TABLE[2][CONTROL_KEY_COUNT] = {
    {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_LCTRL, SDL_SCANCODE_SPACE},
    {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RCTRL,
     SDL_SCANCODE_KP_0},
};

// Every bound key of both players, each once: no key steers two controls.
void expectNoKeyTwice(const KeyBindings& b) {
    // The list grows over both players, so a key shared between player one and player two is
    // caught as well as one used twice by the same player.
    std::vector<SDL_Scancode> seen;
    for (const auto& keys : b.keys) {
        for (SDL_Scancode k : keys) {
            // A single control left without a key would pass the comparison below, so the unknown
            // key is ruled out on its own.
            EXPECT_NE(k, SDL_SCANCODE_UNKNOWN);
            for (SDL_Scancode s : seen) EXPECT_NE(s, k) << keyName(k) << " is bound twice";
            seen.push_back(k);
        }
    }
}

TEST(KeyBindings, DefaultsAreTheGamesOwnTable) {
    const KeyBindings b = defaultKeyBindings();
    for (int p = 0; p < 2; ++p) {
        // The columns of the table follow the control constants: up, down, left, right, fire,
        // second fire. A reordering of those constants fails here.
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c)
            EXPECT_EQ(b.keys[p][c], TODAYS_TABLE[p][c]) << p << "/" << c;
    }
}

TEST(KeyBindings, AFreeKeyIsBoundAndTheOldOneFreed) {
    KeyBindings b = defaultKeyBindings();
    EXPECT_TRUE(bindKey(b, 0, ControlRight, SDL_SCANCODE_L));
    EXPECT_EQ(b.keys[0][ControlRight], SDL_SCANCODE_L);
    // L was free, so there is no other control to hand D to: it has to vanish from both players'
    // keys.
    for (const auto& keys : b.keys) {
        for (SDL_Scancode k : keys) EXPECT_NE(k, SDL_SCANCODE_D);
    }
    expectNoKeyTwice(b);
}

TEST(KeyBindings, AKeyBoundElsewhereIsSwappedWithTheOldKey) {
    struct Case {
        int player, control;
        SDL_Scancode key;
        int otherPlayer, otherControl;  // who held the key and takes the old one
    };
    // In the first case player one's up holds W and asks for S, which is down's key. Afterwards up
    // has S and down has W.
    const Case cases[] = {
        {0, ControlUp, SDL_SCANCODE_S, 0, ControlDown},         // within a player
        {0, ControlFire, SDL_SCANCODE_SPACE, 0, ControlFire2},  // the two fire keys
        {1, ControlLeft, SDL_SCANCODE_A, 0, ControlLeft},       // across the players
        {0, ControlFire2, SDL_SCANCODE_KP_0, 1, ControlFire2},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults, because the named holder of the key is right only
        // for the default table.
        KeyBindings b = defaultKeyBindings();
        // Read before the call, since bindKey overwrites the control that holds it.
        const SDL_Scancode old = b.keys[c.player][c.control];
        EXPECT_TRUE(bindKey(b, c.player, c.control, c.key));
        EXPECT_EQ(b.keys[c.player][c.control], c.key);
        EXPECT_EQ(b.keys[c.otherPlayer][c.otherControl], old) << keyName(c.key);
        expectNoKeyTwice(b);
    }
    // The key a control already has changes nothing.
    KeyBindings b = defaultKeyBindings();
    // The control is its own holder here, so the swap has nobody to give a key to, and the call
    // still reports success.
    EXPECT_TRUE(bindKey(b, 1, ControlUp, SDL_SCANCODE_UP));
    EXPECT_EQ(b.keys[1][ControlUp], SDL_SCANCODE_UP);
    expectNoKeyTwice(b);
}

TEST(KeyBindings, TheGamesOwnKeysAndControlsOutsideTheTableAreRefused) {
    KeyBindings b = defaultKeyBindings();
    // The last two values are the edges of the range: the unknown key is scancode 0, and
    // SDL_NUM_SCANCODES is one past the last index of a keyboard state.
    for (SDL_Scancode kept :
         {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P, SDL_SCANCODE_PAUSE, SDL_SCANCODE_F3, SDL_SCANCODE_F12,
          SDL_SCANCODE_UNKNOWN, static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)}) {
        EXPECT_FALSE(bindableKey(kept));
        EXPECT_FALSE(bindKey(b, 0, ControlUp, kept));
    }
    // Each call has one value out of range and a key that is free, so the refusal can come only
    // from that value.
    EXPECT_FALSE(bindKey(b, 2, ControlUp, SDL_SCANCODE_L));
    EXPECT_FALSE(bindKey(b, 0, CONTROL_KEY_COUNT, SDL_SCANCODE_L));
    EXPECT_FALSE(bindKey(b, -1, ControlUp, SDL_SCANCODE_L));
    const KeyBindings defaults = defaultKeyBindings();
    // By now b has been through all the refused calls. Comparing the whole struct also catches a
    // write to a control that no call named.
    EXPECT_EQ(0, std::memcmp(&b, &defaults, sizeof b));
}

TEST(KeyBindings, NamesAreSdlsAndReadInAnyCase) {
    EXPECT_EQ(keyName(SDL_SCANCODE_LCTRL), "Left Ctrl");
    EXPECT_EQ(keyName(SDL_SCANCODE_KP_0), "Keypad 0");
    EXPECT_EQ(keyName(SDL_SCANCODE_UNKNOWN), "");
    EXPECT_EQ(keyFromName("Left Ctrl"), SDL_SCANCODE_LCTRL);
    EXPECT_EQ(keyFromName("keypad 0"), SDL_SCANCODE_KP_0);
    EXPECT_EQ(keyFromName("l"), SDL_SCANCODE_L);
    EXPECT_EQ(keyFromName("No Such Key"), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(keyFromName(""), SDL_SCANCODE_UNKNOWN);
    // The settings hold keys as text, so each default has to survive the way to its name and back.
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < CONTROL_KEY_COUNT; ++c)
            EXPECT_EQ(keyFromName(keyName(TODAYS_TABLE[p][c])), TODAYS_TABLE[p][c]);
    }
}

class ControlsSection : public ::testing::Test {
protected:
    void SetUp() override { gSettings.clearSettings(); }
    // loadKeyBindings writes to a global, so without this reset the keys of the last case would
    // stay in force for later tests.
    void TearDown() override {
        gSettings.clearSettings();
        gKeyBindings = defaultKeyBindings();
    }
};

TEST_F(ControlsSection, StoredKeysAreReadOverTheDefaults) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> entries;  // key, value
        SDL_Scancode p1[CONTROL_KEY_COUNT];
        SDL_Scancode p2[CONTROL_KEY_COUNT];
    };
    const auto& d = TODAYS_TABLE;
    // Expected keys that stay at a default are written as d[player][control], which leaves the
    // changed ones standing out. For K stored twice, up first takes K and gives up W; then down
    // takes K from up and hands over its own S. The result is up on S and down on K.
    const Case cases[] = {
        {"no section",
         {},
         {d[0][0], d[0][1], d[0][2], d[0][3], d[0][4], d[0][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], d[1][5]}},
        {"one key, the rest missing",
         {{"P1_Right", "L"}},
         {d[0][0], d[0][1], d[0][2], SDL_SCANCODE_L, d[0][4], d[0][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], d[1][5]}},
        {"names with spaces and white space round them",
         {{"P2_Fire", "  Right Shift "}, {"P1_Fire2", "Keypad Enter"}},
         {d[0][0], d[0][1], d[0][2], d[0][3], d[0][4], SDL_SCANCODE_KP_ENTER},
         {d[1][0], d[1][1], d[1][2], d[1][3], SDL_SCANCODE_RSHIFT, d[1][5]}},
        {"unknown, empty and kept keys give the default",
         {{"P1_Up", "Hyperspace"}, {"P1_Down", ""}, {"P2_Up", "Escape"}, {"P2_Down", "P"}, {"P9_Up", "L"}},
         {d[0][0], d[0][1], d[0][2], d[0][3], d[0][4], d[0][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], d[1][5]}},
        // A key stored twice, or one that is another control's default, is swapped as a
        // rebinding would: still no key steers two controls.
        {"a key stored for two controls",
         {{"P1_Up", "K"}, {"P1_Down", "K"}},
         {d[0][1], SDL_SCANCODE_K, d[0][2], d[0][3], d[0][4], d[0][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], d[1][5]}},
        {"a stored key over a missing one's default",
         {{"P1_Up", "S"}},
         {SDL_SCANCODE_S, SDL_SCANCODE_W, d[0][2], d[0][3], d[0][4], d[0][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], d[1][5]}},
        {"another control's default",
         {{"P2_Fire2", "Space"}},
         {d[0][0], d[0][1], d[0][2], d[0][3], d[0][4], d[1][5]},
         {d[1][0], d[1][1], d[1][2], d[1][3], d[1][4], SDL_SCANCODE_SPACE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSettings.clearSettings();
        // The entries go in as they are listed. P9_Up names a player that does not exist, so its L
        // must not turn up on any control.
        for (const auto& [key, value] : c.entries) gSettings.setString("Controls", key, value);
        loadKeyBindings();
        for (int i = 0; i < CONTROL_KEY_COUNT; ++i) {
            EXPECT_EQ(gKeyBindings.keys[0][i], c.p1[i]) << "P1 control " << i;
            EXPECT_EQ(gKeyBindings.keys[1][i], c.p2[i]) << "P2 control " << i;
        }
        expectNoKeyTwice(gKeyBindings);
    }
}

TEST_F(ControlsSection, StoringWritesEveryControlByNameAndReadsBack) {
    KeyBindings b = defaultKeyBindings();
    ASSERT_TRUE(bindKey(b, 0, ControlRight, SDL_SCANCODE_L));
    ASSERT_TRUE(bindKey(b, 1, ControlFire, SDL_SCANCODE_RSHIFT));
    storeKeyBindings(b);
    // The entries are compared by position below, so the order of writing is fixed too: player
    // one's controls, then player two's, each in the order of the table.
    const auto& section = gSettings.sections().at("Controls").entries;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"P1_Up", "W"},        {"P1_Down", "S"},           {"P1_Left", "A"},
        {"P1_Right", "L"},     {"P1_Fire", "Left Ctrl"},   {"P1_Fire2", "Space"},
        {"P2_Up", "Up"},       {"P2_Down", "Down"},        {"P2_Left", "Left"},
        {"P2_Right", "Right"}, {"P2_Fire", "Right Shift"}, {"P2_Fire2", "Keypad 0"},
    };
    ASSERT_EQ(section.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(section[i].first, expected[i].first);
        EXPECT_EQ(section[i].second, expected[i].second);
    }
    loadKeyBindings();
    // Reading starts from the defaults again, so equality shows that the stored text alone carries
    // both changed keys.
    EXPECT_EQ(0, std::memcmp(&gKeyBindings, &b, sizeof b));
}

}  // namespace

// The strings the controls screen, its pad page, the options' second page, the side choice and
// the name entry show, measured with the built fonts against their boxes in both looks and both
// languages: each fits, in the menu face or a smaller one; no key name SDL has is cut.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fight/fight_resources.h"
#include "frontend/controls_screen.h"
#include "frontend/highscore_screen.h"
#include "frontend/menu_resources.h"
#include "frontend/options_screen.h"
#include "frontend/sides_screen.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"
#include "text/bitmap_font.h"
#include "text/control_words.h"
#include "text/text_layout.h"
#include "text/words.h"

namespace {

// Measures the strings of several screens with the built bitmap fonts and compares their sizes
// with the boxes that hold them. The fixture loads three faces in two looks before each test,
// lends them to the global resource tables and clears those tables afterwards; a font that cannot
// be read skips the test. Names that may shrink go through textFitsBox, while strings that must
// keep the menu face are compared by menuWidth with the box width less 12 px.
std::unique_ptr<BitmapFont> builtFont(const std::string& name) {
    std::ifstream in(std::string(SENVARO_BINARY_DIR) + "/data/fonts/" + name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that did
    // not open leaves the vector empty, which gives null below.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    std::unique_ptr<BitmapFont> font = parseFont(bytes.data(), bytes.size());
    if (font) indexFont(*font);  // the glyphs' metrics; the pages' pictures are not needed to measure
    return font;
}

class ControlsFit : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows are faces from large to small and columns are looks, the same indices as fonts_.
        // Row 0 goes to the menu slot, row 1 to font12 and row 2 to font8.
        const char* const names[3][2] = {{"arial_18.fnt", "arial_18_16bit.fnt"},
                                         {"arial_12.fnt", "arial_12_16bit.fnt"},
                                         {"arial_8.fnt", "arial_8_16bit.fnt"}};
        for (int face = 0; face < 3; ++face)
            for (int look = 0; look < 2; ++look) {
                fonts_[face][look] = builtFont(names[face][look]);
                // The skip returns from SetUp before the globals are set; TearDown still runs and
                // only writes nulls.
                if (!fonts_[face][look]) GTEST_SKIP() << "the data is not built";
            }
        for (int look = 0; look < 2; ++look) {
            // The globals only borrow these pointers; fonts_ stays the owner.
            gMenuResources.font[look] = fonts_[0][look].get();
            gFightResources.font12[look] = fonts_[1][look].get();
            gFightResources.font8[look] = fonts_[2][look].get();
        }
    }
    // Runs before fonts_ is destroyed with the fixture, so the globals never point at freed fonts.
    void TearDown() override {
        for (int look = 0; look < 2; ++look) {
            gMenuResources.font[look] = nullptr;
            gFightResources.font12[look] = nullptr;
            gFightResources.font8[look] = nullptr;
        }
    }
    // Width of the text in the menu face of the look.
    double menuWidth(int look, const std::wstring& text) const {
        // Far wider than the strings measured here, so the result is the text's own width and not
        // a limit set by the rectangle.
        const SDL_Rect wide = {0, 0, 4000, 100};
        return measureText(fonts_[0][look].get(), text, wide, TEXT_SINGLE_LINE, -1, nullptr, true).w;
    }
    std::unique_ptr<BitmapFont> fonts_[3][2];
};

const char* const LANGUAGES[] = {"eng", "ger"};

TEST_F(ControlsFit, EveryKeyNameFitsItsBoxInSomeFaceAndTheCommonOnesInTheMenuFace) {
    // One box stands for both players and every key, so the result carries over only while the
    // others have its size.
    const SDL_Rect box = controlsBox(0, 0);
    int smaller = 0;
    for (int look = 0; look < 2; ++look) {
        for (const char* language : LANGUAGES) {
            // Scancode 0 is SDL_SCANCODE_UNKNOWN and names no key, so the loop starts at 1.
            for (int code = 1; code < SDL_NUM_SCANCODES; ++code) {
                const auto key = static_cast<SDL_Scancode>(code);
                if (!bindableKey(key)) continue;
                const std::wstring name = keyNameIn(keyName(key), language);
                EXPECT_TRUE(textFitsBox(look, name, box)) << keyName(key) << " in " << language;
                // A name counts here when it overruns the menu face's room: in a box 100 px wide,
                // 88 px still fits and 89 px is counted.
                if (menuWidth(look, name) > box.w - 12) ++smaller;
            }
            // The defaults always in the menu face.
            for (int p = 0; p < 2; ++p)
                for (int c = 0; c < CONTROL_KEY_COUNT; ++c) {
                    // Stricter than the loop above: textFitsBox would accept a smaller face, this
                    // comparison does not.
                    const std::wstring name = keyNameIn(defaultControlKeyName(p, c), language);
                    EXPECT_LE(menuWidth(look, name), box.w - 12)
                        << defaultControlKeyName(p, c) << " " << language;
                }
            // The waits' prompts take a smaller face where they must.
            EXPECT_TRUE(textFitsBox(look, wordsFor(language).pressKey, box));
            EXPECT_TRUE(textFitsBox(look, controlWordsFor(language).pressButton, box));
        }
    }
    // Guards the test itself: if no name were too wide for the menu face, the fallback to smaller
    // faces would go untried.
    EXPECT_GT(smaller, 0) << "BrightnessDown and its kind take the smaller face; BrightnessDown is "
                          << menuWidth(0, L"BrightnessDown") << " px";
}

TEST_F(ControlsFit, PadLabelsSecondPageValuesAndSidesFitTheMenuFace) {
    const SDL_GameControllerType types[] = {SDL_CONTROLLER_TYPE_XBOX360, SDL_CONTROLLER_TYPE_PS4,
                                            SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO,
                                            SDL_CONTROLLER_TYPE_UNKNOWN};
    const SDL_Rect padBox = controlsBox(0, 0);
    // Only the width is compared below, so the zero y and the height have no effect.
    const SDL_Rect valueBox = {OPTIONS_WORD_X, 0, OPTIONS_WORD_W, 22};
    for (int look = 0; look < 2; ++look) {
        for (SDL_GameControllerType type : types)
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
                const std::string label = padButtonLabel(static_cast<SDL_GameControllerButton>(b), type);
                // The label is widened one char at a time, which is right for plain ASCII only.
                EXPECT_LE(menuWidth(look, std::wstring(label.begin(), label.end())), padBox.w - 12) << label;
            }
        for (const char* language : LANGUAGES) {
            const ControlWords& w = controlWordsFor(language);
            // Three digits stand for the longest number a byte can hold.
            EXPECT_LE(menuWidth(look, w.buttonNumber + std::wstring(L"255")), padBox.w - 12);
            for (const wchar_t* word : {w.rumbleOff, w.rumbleLow, w.rumbleNormal, w.anyButton})
                EXPECT_LE(menuWidth(look, word), valueBox.w - 12) << language;
            EXPECT_LE(menuWidth(look, L"50 %"), valueBox.w - 12);
            // Measured with a number behind the word, and allowed to fall back to a smaller face,
            // unlike the values above.
            for (const wchar_t* word : {w.sidesOpen, w.sidesKeyboard})
                EXPECT_TRUE(textFitsBox(look, std::wstring(word) + L" 2", SIDES_BOX[0])) << language;
            // The name entry's hints wrap inside the sidebar's box.
            for (const wchar_t* hint : {w.nameHintKeys, w.nameHintPad}) {
                // Measured in the 12 face, row 1 of fonts_. Wrapping turns a longer hint into more
                // lines, so excess text shows as height.
                const TextBox used =
                    measureText(fonts_[1][look].get(), hint, NAME_ENTRY_HINT_BOX,
                                TEXT_HCENTER | TEXT_TOP | TEXT_WRAP_WORDS, -1, nullptr, true);
                EXPECT_LE(used.h, NAME_ENTRY_HINT_BOX.h) << language;
                EXPECT_LE(used.w, NAME_ENTRY_HINT_BOX.w) << language;
            }
        }
    }
}

}  // namespace

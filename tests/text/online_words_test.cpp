// The online messages: one for every ending in both languages, with its detail filled in safely.
#include "text/online_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// None is left out because it must give an empty text. The list is kept by hand, so an ending
// missing here goes untested.
const OnlineEnd ENDINGS[] = {OnlineEnd::Finished,       OnlineEnd::Cancelled,   OnlineEnd::ConnectFailed,
                              OnlineEnd::VersionRefused, OnlineEnd::DataRefused, OnlineEnd::PeerLeft,
                              OnlineEnd::PeerSilent,     OnlineEnd::Desync};

// Fills the fields for all the endings at once, so one object serves each message. The values
// differ from one another, which lets a test tell which field a message shows.
OnlineEndDetail detail() {
    OnlineEndDetail d;
    d.host = "dojo.example.org";
    d.port = 7341;
    d.ourVersion = "1.0.0";
    d.theirVersion = "1.2.3";
    d.ourData = "1a2b3c4d";
    d.theirData = "none";
    d.step = 4321;
    return d;
}

bool has(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

TEST(OnlineWords, EveryEndingHasItsOwnMessageInBothLanguages) {
    for (const char* language : {"eng", "ger"}) {
        // A fresh set for each language: messages must differ within a language, and insert
        // reports false in second when a text has been seen already.
        std::set<std::wstring> seen;
        for (const OnlineEnd end : ENDINGS) {
            const std::wstring text = onlineEndText(end, detail(), language);
            EXPECT_GT(text.size(), 5u) << language << " " << static_cast<int>(end);
            EXPECT_TRUE(seen.insert(text).second) << language << " " << static_cast<int>(end);
        }
        EXPECT_EQ(onlineEndText(OnlineEnd::None, detail(), language), L"");
    }
    EXPECT_NE(onlineEndText(OnlineEnd::PeerLeft, detail(), "eng"),
              onlineEndText(OnlineEnd::PeerLeft, detail(), "ger"));
}

TEST(OnlineWords, MessagesNameWhatWentWrong) {
    for (const char* language : {"eng", "ger"}) {
        const std::wstring versions = onlineEndText(OnlineEnd::VersionRefused, detail(), language);
        EXPECT_TRUE(has(versions, L"1.0.0") && has(versions, L"1.2.3")) << language;
        const std::wstring data = onlineEndText(OnlineEnd::DataRefused, detail(), language);
        EXPECT_TRUE(has(data, L"1a2b3c4d") && has(data, L"none")) << language;
        const std::wstring connect = onlineEndText(OnlineEnd::ConnectFailed, detail(), language);
        EXPECT_TRUE(has(connect, L"dojo.example.org") && has(connect, L"7341")) << language;
        EXPECT_TRUE(has(onlineEndText(OnlineEnd::Desync, detail(), language), L"4321")) << language;
        // No field of detail() contains the digit 5, so it has to come from the message itself.
        EXPECT_TRUE(has(onlineEndText(OnlineEnd::PeerSilent, detail(), language), L"5")) << language;
    }
}

TEST(OnlineWords, TheOtherSidesStringsAreCutAndCleaned) {
    OnlineEndDetail d = detail();
    // Three bytes that are not printable ASCII, then printf-style markers, then far more text than
    // a message should carry.
    d.theirVersion = std::string("9\n\x01\xFF%s%n") + std::string(500, 'x');
    const std::wstring text = onlineEndText(OnlineEnd::VersionRefused, d, "eng");
    // Each of the three bytes turns into one question mark, while the percent signs come through
    // as ordinary text and are not read as a format.
    EXPECT_TRUE(has(text, L"9???%s%n")) << std::string(text.begin(), text.end());
    // A run of 41 would mean the cut came too late; at most 40 of the 500 letters may stand
    // together.
    EXPECT_FALSE(has(text, std::wstring(41, L'x').c_str()));
    EXPECT_LT(text.size(), 200u);
}

TEST(OnlineWords, PanelLabelsAndScreenLinesExistInBothLanguages) {
    for (const OnlineWords* w : {&ENGLISH_ONLINE_WORDS, &GERMAN_ONLINE_WORDS}) {
        for (const wchar_t* text :
             {w->title, w->waiting, w->giveAddresses, w->port, w->noAddress, w->connecting, w->escapeCancels,
              w->backToMenu, w->roundTrip, w->roundTripValue, w->inputDelay, w->inputDelayValue,
              w->rollbacksPerSecond, w->longestRollback, w->longestRollbackValue, w->packetsLost}) {
            // Must be fatal, since the next line builds a wstring from the pointer and that needs
            // a non-null one.
            ASSERT_NE(text, nullptr);
            EXPECT_GT(std::wstring(text).size(), 1u);
        }
    }
    // Addresses are compared, so the function has to return the shared tables and not copies. A
    // language without its own table falls back to English.
    EXPECT_EQ(&onlineWordsFor("ger"), &GERMAN_ONLINE_WORDS);
    EXPECT_EQ(&onlineWordsFor("fr"), &ENGLISH_ONLINE_WORDS);
}

}  // namespace

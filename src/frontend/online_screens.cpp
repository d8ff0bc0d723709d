// The online screens: a paper page with the game's menu font, and the panel in the fight's font.
#include "frontend/online_screens.h"

#include <algorithm>

#include "fight/fight_resources.h"
#include "frontend/menu_resources.h"
#include "input/game_controllers.h"
#include "media/texture_pair.h"
#include "platform/data_files.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/text_layout.h"

// Draws full pages for hosting, connecting, the lobby and closing messages, and overlays for
// progress, port mapping, refusals, waiting and the connection figures. Pages start with drawPage,
// which loads the pictures on first need and covers the screen, so an overlay that belongs on a
// page must be drawn after it. The textures stay in gOnlineScreenResources until released, and
// plain fills stand in for missing ones. Leaving a screen is judged apart from drawing: a press
// arms a key in gLeaveKeys and its release reports the leave.
OnlineScreenResources gOnlineScreenResources;

namespace {

// The page of the background picture, below its title, and clear of the confirm button's bay.
constexpr SDL_Rect HEADLINE = {40, 110, 560, 40};
constexpr SDL_Rect BODY = {40, 160, 560, 160};
constexpr SDL_Rect BOTTOM_LINE = {40, 340, 560, 30};  // centred on the page: no confirm button here
constexpr int HEADLINE_HEIGHT = 26;
constexpr int ADDRESS_HEIGHT = 24;
constexpr int ADDRESSES_SHOWN = 4;
constexpr TextColour INK = {40, 22, 14, 255};
constexpr TextColour RED_INK = {150, 24, 12, 255};
constexpr TextColour PANEL_LABEL = {255, 240, 204, 255};
constexpr TextColour PANEL_VALUE = {255, 214, 90, 255};
constexpr TextColour SHADOW_COLOUR = {0, 0, 0, 160};
constexpr int CENTRED = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;

// The keys that may leave a screen, and whether each was pressed on it.
struct LeaveKey {
    SDL_Scancode code;
    bool confirm;  // Return and its kin, which leave only the message screen
    // True between a press accepted on this screen and the key's release.
    bool pressed;
};
LeaveKey gLeaveKeys[] = {
    {SDL_SCANCODE_ESCAPE, false, false},
    {SDL_SCANCODE_RETURN, true, false},
    {SDL_SCANCODE_KP_ENTER, true, false},
    {SDL_SCANCODE_SPACE, true, false},
};

bool gPicturesLoaded = false;  // loadOnlineScreenResources ran since the last release

const OnlineWords& words() { return onlineWordsFor(languageSetting()); }

// Asks the flag, not the textures, so a picture that failed to load is not tried again on each
// frame.
void ensurePictures() {
    if (!gPicturesLoaded) loadOnlineScreenResources();
}

// The background, or a plain paper colour when it did not load, so the ink still reads.
void drawPage(SDL_Renderer* renderer, int look) {
    ensurePictures();
    SDL_Texture* background = gOnlineScreenResources.background[look];
    if (background) {
        drawFullScreen(renderer, background);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 246, 236, 214, 255);
    SDL_RenderClear(renderer);
}

void drawLine(const std::wstring& text, const SDL_Rect& rect, int size, const TextColour& colour, int look) {
    drawText(gMenuResources.font[look], text, rect, CENTRED, size, colour);
}

// The lines of a text wrapped to `width` at `size`, as prepareText breaks them.
std::vector<std::wstring> wrappedLines(const BitmapFont* font, const std::wstring& text, int width,
                                       int size) {
    const std::wstring prepared =
        prepareText(font, text, {0, 0, width, 1 << 12}, TEXT_HCENTER | TEXT_WRAP_WORDS, size);
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Splits at the newlines; what follows the last one is a line as well, so one newline gives
    // two lines and an empty text gives one empty line.
    for (size_t end; (end = prepared.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(prepared.substr(start, end - start));
    lines.push_back(prepared.substr(start));
    return lines;
}

// A message on the page: one line in the headline's band at the largest size that fits it (down
// to 22, larger than the bottom line's 18); a longer one wrapped into the body at 22, the lines balanced (the
// narrowest width that keeps their number, so no word stands alone) and a clear gap apart.
void drawMessage(const std::wstring& text, const TextColour& colour, int look) {
    const BitmapFont* font = gMenuResources.font[look];
    if (!font) return;
    const SDL_Rect wide = {0, 0, 1 << 20, 1 << 10};
    // 26 is tried before 22, each measured without a limit on the width. The first that fits 560
    // is drawn and the wrapping below is skipped.
    for (int size : {HEADLINE_HEIGHT, 22}) {
        if (measureText(font, text, wide, TEXT_LEFT | TEXT_SINGLE_LINE, size, nullptr, true).w <=
            HEADLINE.w) {
            drawLine(text, HEADLINE, size, colour, look);
            return;
        }
    }
    constexpr int size = 22, pitch = size + 10;
    const size_t count = wrappedLines(font, text, BODY.w, size).size();
    int low = 1, high = BODY.w;
    // Halves the range until the narrowest width is left that needs no more lines than the full
    // width did. high satisfies this throughout, starting at 560: the first mid is 280, which
    // becomes high if it suffices, or else low becomes 281. The search relies on a narrower width
    // never giving fewer lines.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (wrappedLines(font, text, mid, size).size() <= count)
            high = mid;
        else
            low = mid + 1;
    }
    const std::vector<std::wstring> lines = wrappedLines(font, text, high, size);
    // Centres the block in the body: two lines of 32 start at 160 + (160 - 64) / 2 = 208, and five
    // fill it exactly.
    int y = BODY.y + (BODY.h - pitch * static_cast<int>(lines.size())) / 2;
    for (const std::wstring& line : lines) {
        drawLine(line, {BODY.x, y, BODY.w, pitch}, size, colour, look);
        y += pitch;
    }
}

std::wstring formatted(const wchar_t* format, int number) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, format, number);
    return buffer;
}

}  // namespace

// The way in for other files, whose look may be raw; drawPage itself expects it normalised.
void drawOnlinePage(SDL_Renderer* renderer, int look) { drawPage(renderer, normalLook(look)); }

void loadOnlineScreenResources() {
    // The language decides the background picture and is read just here for it, so a later change
    // shows only once the pictures are loaded again.
    const std::string language = languageSetting();
    loadTexturePair(gOnlineScreenResources.background, data_files::languageFile(language, data_files::MENU_ONLINE, 0),
                    data_files::languageFile(language, data_files::MENU_ONLINE, 1));
    loadTexturePair(gOnlineScreenResources.panel, data_files::PICTURE_ONLINE_PANEL.file(0),
                    data_files::PICTURE_ONLINE_PANEL.file(1));
    loadTexturePair(gOnlineScreenResources.codePlate, data_files::PICTURE_ONLINE_CODE_PLATE.file(0),
                    data_files::PICTURE_ONLINE_CODE_PLATE.file(1));
    loadTexturePair(gOnlineScreenResources.pathBoard, data_files::PICTURE_ONLINE_PATH_BOARD.file(0),
                    data_files::PICTURE_ONLINE_PATH_BOARD.file(1));
    gPicturesLoaded = true;
}

void releaseOnlineScreenResources() {
    destroyTexturePair(gOnlineScreenResources.background);
    destroyTexturePair(gOnlineScreenResources.panel);
    destroyTexturePair(gOnlineScreenResources.codePlate);
    destroyTexturePair(gOnlineScreenResources.pathBoard);
    gPicturesLoaded = false;
}

void drawHostWaitingScreen(SDL_Renderer* renderer, int look, const std::vector<std::string>& addresses,
                           int port) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    drawPage(renderer, look);
    drawLine(w.waiting, HEADLINE, HEADLINE_HEIGHT, RED_INK, look);
    SDL_Rect line = {BODY.x, BODY.y, BODY.w, 24};
    if (addresses.empty()) {
        drawLine(w.noAddress, line, -1, INK, look);
    } else {
        drawLine(w.giveAddresses, line, -1, INK, look);
        line.y += 34;  // a clear gap between the sentence and the first address
        line.h = ADDRESS_HEIGHT;
        // At most four addresses, which keeps the rest on the page: they stand at y 194, 220, 246
        // and 272, and the port line then goes to 304 and ends at 328, above the bottom line at
        // 340.
        const int shown = std::min<int>(ADDRESSES_SHOWN, static_cast<int>(addresses.size()));
        for (int i = 0; i < shown; ++i) {
            drawLine(std::wstring(addresses[i].begin(), addresses[i].end()), line, ADDRESS_HEIGHT, RED_INK,
                     look);
            line.y += ADDRESS_HEIGHT + 2;
        }
    }
    line.y += 6;
    line.h = 24;
    drawLine(formatted(w.port, port), line, -1, INK, look);
    drawLine(w.escapeCancels, BOTTOM_LINE, -1, INK, look);
}

void drawConnectingScreen(SDL_Renderer* renderer, int look, const std::string& host, int port) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    drawPage(renderer, look);
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    // The cut to 60 characters bounds the name's share of the buffer. The temporary string lives
    // until the call ends, so its c_str stays valid throughout.
    formatWide(buffer, w.connecting, host.substr(0, 60).c_str(), port);
    drawMessage(buffer, RED_INK, look);
    drawLine(w.escapeCancels, BOTTOM_LINE, -1, INK, look);
}

// Paints no page of its own, so it must come after drawConnectingScreen. Its line runs from y 294
// to 318, near the foot of the body.
void drawConnectingProgress(SDL_Renderer* renderer, int look, int attempt, int secondsLeft) {
    if (!renderer) return;
    look = normalLook(look);
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, words().connectingAttempt, attempt, std::max(0, secondsLeft));
    drawLine(buffer, {BODY.x, BODY.y + BODY.h - 26, BODY.w, 24}, -1, INK, look);
}

// State 1 names the mapped address and port in red, 2 gives the forwardByHand phrase with the
// port, and any other value shows mappingPort. The line goes on a page already drawn.
void drawPortMapping(SDL_Renderer* renderer, int look, int state, const std::string& address, int port) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    if (state == 1)
        formatWide(buffer, w.mappedPort, address.substr(0, 40).c_str(), port);
    else if (state == 2)
        formatWide(buffer, w.forwardByHand, port);
    else
        formatWide(buffer, L"%ls", w.mappingPort);
    drawText(gMenuResources.font[look], buffer, {BODY.x, BOTTOM_LINE.y - 30, BODY.w, 28},
             TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS, -1, state == 1 ? RED_INK : INK);
}

// A line added to a page already drawn, starting 8 above the end of the headline's band, at y 142.
// With no reason to give it draws nothing.
void drawHostRefusal(SDL_Renderer* renderer, int look, OnlineEnd reason, const OnlineEndDetail& detail) {
    if (!renderer || reason == OnlineEnd::None) return;
    look = normalLook(look);
    const std::wstring text =
        std::wstring(words().refusedGuest) + L" " + onlineEndText(reason, detail, languageSetting());
    drawText(gMenuResources.font[look], text, {HEADLINE.x, HEADLINE.y + HEADLINE.h - 8, HEADLINE.w, 20},
             TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS, -1, RED_INK);
}

void drawWaitingForOther(SDL_Renderer* renderer, int look, int secondsLeft) {
    if (!renderer) return;
    look = normalLook(look);
    const SDL_Rect band = {0, 180, 640, 40};
    // The fill's alpha of 190 counts only in blend mode. The mode goes back to none afterwards, so
    // that later fills replace what they cover.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 8, 6, 190);
    SDL_RenderFillRect(renderer, &band);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, words().waitingForOther, std::max(0, secondsLeft));
    drawTextWithShadow(gMenuResources.font[look], buffer, band, CENTRED, -1, PANEL_VALUE, SHADOW_COLOUR);
}

void drawLobbyScreen(SDL_Renderer* renderer, int look, const LobbyView& view) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    drawPage(renderer, look);
    drawLine(view.rematch ? w.finished : w.title, HEADLINE, HEADLINE_HEIGHT, RED_INK, look);
    SDL_Rect line = {BODY.x, BODY.y, BODY.w, 22};
    // A negative round trip means none is measured yet, and no delay is suggested then.
    if (view.roundTripMs >= 0) {
        drawLine(formatted(w.roundTripIs, view.roundTripMs), line, -1, INK, look);
        line.y += 24;
        drawLine(formatted(w.suggestedDelay, view.suggestedDelay), line, -1, INK, look);
    } else {
        drawLine(w.measuring, line, -1, INK, look);
        // Takes the place of the missing second line, so the chosen delay stands at y 208 in both
        // cases: 160 + 24 + 24.
        line.y += 24;
    }
    line.y += 24;
    drawLine(formatted(w.chosenDelay, view.inputDelay), line, -1, RED_INK, look);
    line.y += 24;
    drawLine(w.changeDelay, line, -1, INK, look);
    line.y += 30;
    // Four phrases from two flags: rematch changes the wording, and ready decides whether it asks
    // for the choice or confirms it.
    const wchar_t* state = view.ready ? (view.rematch ? w.rematchChosen : w.youAreReady)
                                      : (view.rematch ? w.rematchOrLeave : w.pressReady);
    drawLine(state, line, -1, view.ready ? RED_INK : INK, look);
    line.y += 24;
    if (view.peerReady)
        drawLine(view.rematch ? w.otherWantsRematch : w.otherIsReady, line, -1, RED_INK, look);
    drawLine(w.escapeCancels, BOTTOM_LINE, -1, INK, look);
}

void drawOnlineMessage(SDL_Renderer* renderer, int look, OnlineEnd end, const OnlineEndDetail& detail) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    drawPage(renderer, look);
    drawMessage(onlineEndText(end, detail, languageSetting()), RED_INK, look);
    drawLine(w.backToMenu, BOTTOM_LINE, -1, INK, look);
}

void drawOnlineTextMessage(SDL_Renderer* renderer, int look, const std::wstring& text) {
    if (!renderer) return;
    look = normalLook(look);
    drawPage(renderer, look);
    drawMessage(text, RED_INK, look);
    drawLine(words().backToMenu, BOTTOM_LINE, -1, INK, look);
}

// Without a board a dark translucent band takes its place, so light text stays readable over what
// lies behind.
void drawOnlineBoard(SDL_Renderer* renderer, SDL_Texture* board, const SDL_Rect& rect) {
    if (board) {
        SDL_RenderCopy(renderer, board, nullptr, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 8, 6, 190);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void drawConnectionPanel(SDL_Renderer* renderer, int look, const ConnectionStats& stats) {
    if (!renderer) return;
    look = normalLook(look);
    const OnlineWords& w = words();
    // No page is drawn behind the panel, so the loading that drawPage does has to be asked for
    // here.
    ensurePictures();
    drawOnlineBoard(renderer, gOnlineScreenResources.panel[look], CONNECTION_PANEL);
    wchar_t rollbacks[FORMAT_WIDE_CAPACITY];
    // One decimal, held between 0 and 9999, so the figure takes six characters at most.
    formatWide(rollbacks, L"%.1f", std::clamp(stats.rollbacksPerSecond, 0.0, 9999.0));
    // The values are owned strings because formatted returns a temporary, while the labels point
    // into the word set. A count of 1 takes stepValueOne as its format in place of the general
    // one. The order here is the order on the panel.
    const struct {
        const wchar_t* label;
        std::wstring value;
    } rows[] = {
        {w.roundTrip, formatted(w.roundTripValue, stats.roundTripMs)},
        {w.inputDelay,
         formatted(stats.inputDelay == 1 ? w.stepValueOne : w.inputDelayValue, stats.inputDelay)},
        {w.rollbacksPerSecond, rollbacks},
        {w.longestRollback, formatted(stats.longestRollback == 1 ? w.stepValueOne : w.longestRollbackValue,
                                      stats.longestRollback)},
        {w.packetsLost, formatted(L"%d", stats.packetsLost)},
        {w.packetsRefused, formatted(L"%d", stats.packetsDropped)},
    };
    const BitmapFont* font =
        gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
    // Six rows of 15 with 1 between them: the first begins 4 below the panel's top and the last
    // ends 99 below it.
    SDL_Rect row = {CONNECTION_PANEL.x + 10, CONNECTION_PANEL.y + 4, CONNECTION_PANEL.w - 20, 15};
    for (const auto& r : rows) {
        const int flags = TEXT_VCENTER | TEXT_SINGLE_LINE;
        drawTextWithShadow(font, r.label, row, flags | TEXT_LEFT, -1, PANEL_LABEL, SHADOW_COLOUR);
        drawTextWithShadow(font, r.value, row, flags | TEXT_RIGHT, -1, PANEL_VALUE, SHADOW_COLOUR);
        row.y += row.h + 1;
    }
}

// Call it when a screen opens: a key still held from before then no longer counts as pressed and
// does not leave on its release.
void resetOnlineScreenKeys() {
    for (LeaveKey& key : gLeaveKeys) key.pressed = false;
}

// Return down sets pressed and gives false; Return up clears it and gives true, once. A release
// without an accepted press gives false, so the keystroke that closed the last screen does not
// close this one too.
bool onlineScreenLeaves(const SDL_Event& event, bool confirmReturns) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    for (LeaveKey& key : gLeaveKeys) {
        if (key.code != event.key.keysym.scancode || (key.confirm && !confirmReturns)) continue;
        // The repeats of a held key do not arm it: that would undo resetOnlineScreenKeys, since a
        // held key goes on sending presses.
        if (event.type == SDL_KEYDOWN) {
            // Left Alt + Return switches full screen, as everywhere.
            if (event.key.repeat == 0 && !(event.key.keysym.mod & KMOD_ALT)) key.pressed = true;
            return false;
        }
        const bool wasPressed = key.pressed;
        key.pressed = false;
        return wasPressed;
    }
    return false;
}

bool onlineScreenPadLeaves(unsigned presses, bool confirmReturns) {
    // The pad leaves at the press, with no release to wait for; South counts just where Return
    // would.
    const unsigned leaving = PadEast | PadBack | (confirmReturns ? PadSouth : 0u);
    return (presses & leaving) != 0;
}

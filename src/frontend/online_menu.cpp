// The online page and the join page, drawn on the online screens' paper in the menus' font.
#include "frontend/online_menu.h"

#include <algorithm>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/online_menu_rooms.h"
#include "frontend/online_screens.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/online_words.h"
#include "text/text_layout.h"

// Draws the online page and its join page and turns clicks, typing and pad presses on them into
// gOnlineRequest. The join page works on gAddress, gStripAt and gRecentAt, which its drawing, key
// and pad code share; openOnlineJoin clears the address and the picked host before the page shows.
// Joining and leaving both switch SDL's text input off and return to STATE_ONLINE, and differ in
// whether a request was left pending. A click that hits none of the page's own items goes on to
// the room items.
OnlineRequest gOnlineRequest;

namespace {

constexpr TextColour INK = {40, 22, 14, 255};
constexpr TextColour RED_INK = {150, 24, 12, 255};
constexpr TextColour LIT = {255, 240, 204, 255};
constexpr int CENTRED = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
constexpr std::size_t ADDRESS_MAX = 60;
// The pad's strip: what an address is made of.
constexpr const char STRIP[] = "0123456789.:abcdefghijklmnopqrstuvwxyz-";
// 39 characters: sizeof counts the closing zero, which the strip must not offer.
constexpr int STRIP_LENGTH = sizeof STRIP - 1;
constexpr SDL_Rect ADDRESS_FIELD = {120, 165, 400, 30};
constexpr SDL_Rect STRIP_LINE = {20, 200, 600, 24};

std::string gAddress;
int gStripAt = 0;
int gRecentAt = -1;  // the recent host picked by up and down, -1 none

const OnlineWords& words() { return onlineWordsFor(languageSetting()); }

// Widens byte by byte, which holds for gAddress because typeText lets in nothing but ASCII.
std::wstring widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A text target: a lacquer-dark band when under the mouse or the focus.
void drawItem(SDL_Renderer* renderer, int look, const std::wstring& text, const SDL_Rect& rect) {
    const bool lit = isHighlighted(rect);
    if (lit) {
        SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
        SDL_RenderFillRect(renderer, &rect);
    }
    drawText(gMenuResources.font[look], text, rect, CENTRED, 22, lit ? LIT : RED_INK);
}

// The heading takes ONLINE_RECENT_FIRST itself, so the rows start 26 below it: row 0 at y 258, row
// 1 at 280, each 20 high with a gap of 2. Drawing and clicks both use this, so a row is hit where
// it is seen.
SDL_Rect recentRect(int i) {
    return {ONLINE_RECENT_FIRST.x, ONLINE_RECENT_FIRST.y + 26 + i * 22, ONLINE_RECENT_FIRST.w, 20};
}

// Leaves a request to join, the host flag being false. An empty address does nothing and keeps the
// page open.
void requestJoin(const std::string& address) {
    if (address.empty()) return;
    gOnlineRequest = {true, false, hostPortSetting(), address, RoomAction::None, {}};
    rememberRecentHost(address);
    SDL_StopTextInput();
    gGameState = STATE_ONLINE;
}

void leaveJoin() {
    SDL_StopTextInput();
    gGameState = STATE_ONLINE;
}

// Takes printable ASCII except the space and the comma, and drops what goes past 60 characters.
// Bytes of a multi-byte UTF-8 character fail the test whether char is signed (below 0x20) or not
// (above 0x7F).
void typeText(const char* text) {
    for (const char* c = text; *c; ++c) {
        if (*c > 0x20 && *c < 0x7F && *c != ',' && gAddress.size() < ADDRESS_MAX) gAddress += *c;
    }
}

}  // namespace

void openOnlineJoin() {
    gAddress.clear();
    gRecentAt = -1;
    gGameState = STATE_ONLINE_JOIN;
    SDL_StartTextInput();
}

const std::string& onlineJoinAddress() { return gAddress; }

void drawOnlineMenu(SDL_Renderer* renderer, int look) {
    look = normalLook(look);
    const OnlineWords& w = words();
    drawOnlinePage(renderer, look);
    drawItem(renderer, look, w.hostItem, ONLINE_HOST);
    wchar_t port[FORMAT_WIDE_CAPACITY];
    formatWide(port, w.portItem, hostPortSetting());
    drawText(gMenuResources.font[look], port, {ONLINE_HOST.x, ONLINE_HOST.y + 30, ONLINE_HOST.w, 20},
             CENTRED, -1, INK);
    drawItem(renderer, look, w.joinItem, ONLINE_JOIN);
    drawItem(renderer, look, w.backItem, ONLINE_BACK);
    drawOnlineRoomItems(renderer, look);
}

void drawOnlineJoin(SDL_Renderer* renderer, int look) {
    look = normalLook(look);
    const OnlineWords& w = words();
    drawOnlinePage(renderer, look);
    drawText(gMenuResources.font[look], w.addressPrompt, {ADDRESS_FIELD.x, 130, ADDRESS_FIELD.w, 28},
             CENTRED, -1, INK);
    SDL_SetRenderDrawColor(renderer, 255, 250, 236, 255);
    SDL_RenderFillRect(renderer, &ADDRESS_FIELD);
    SDL_SetRenderDrawColor(renderer, 120, 84, 50, 255);
    SDL_RenderDrawRect(renderer, &ADDRESS_FIELD);
    // The underscore marks the typing position on screen and never enters gAddress.
    drawText(gMenuResources.font[look], widened(gAddress + "_"), ADDRESS_FIELD, CENTRED, 22, RED_INK);
    // The pad's strip, the picked character framed.
    const int cell = STRIP_LINE.w / STRIP_LENGTH;
    // 600 / 39 gives cells 15 wide, so the strip covers 585 and ends 15 short of its rectangle.
    for (int i = 0; i < STRIP_LENGTH; ++i) {
        const SDL_Rect r = {STRIP_LINE.x + i * cell, STRIP_LINE.y, cell, STRIP_LINE.h};
        if (i == gStripAt) {
            SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
            SDL_RenderFillRect(renderer, &r);
        }
        drawText(gMenuResources.font[look], std::wstring(1, static_cast<wchar_t>(STRIP[i])), r, CENTRED, 16,
                 i == gStripAt ? LIT : INK);
    }
    const std::vector<std::string> recent = recentHostsSetting();
    if (!recent.empty())
        drawText(gMenuResources.font[look], w.recentHosts, ONLINE_RECENT_FIRST, CENTRED, -1, INK);
    for (int i = 0; i < static_cast<int>(recent.size()); ++i) {
        const SDL_Rect r = recentRect(i);
        const bool lit = i == gRecentAt || isHighlighted(r);
        if (lit) {
            SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
            SDL_RenderFillRect(renderer, &r);
        }
        drawText(gMenuResources.font[look], widened(recent[static_cast<std::size_t>(i)]), r, CENTRED, 18,
                 lit ? LIT : RED_INK);
    }
    drawText(gMenuResources.font[look], w.typeHint, {40, 352, 560, 24}, CENTRED, -1, INK);
}

bool clickOnlineMenu() {
    if (mouseOver(ONLINE_HOST)) {
        gOnlineRequest = {true, true, hostPortSetting(), {}, RoomAction::None, {}};
    } else if (mouseOver(ONLINE_JOIN)) {
        openOnlineJoin();
    } else if (mouseOver(ONLINE_BACK)) {
        gGameState = STATE_MAIN_MENU;
    } else {
        return clickOnlineRoomItems();
    }
    return true;
}

bool clickOnlineJoin() {
    // A local copy, so the string passed by reference stays valid while requestJoin updates the
    // remembered hosts.
    const std::vector<std::string> recent = recentHostsSetting();
    for (int i = 0; i < static_cast<int>(recent.size()); ++i) {
        if (!mouseOver(recentRect(i))) continue;
        requestJoin(recent[static_cast<std::size_t>(i)]);
        return true;
    }
    return false;
}

// Escape acts on its release, so that neither half of the keystroke is left over for the online
// page. Characters arrive separately as SDL_TEXTINPUT, so the other presses are swallowed without
// being read, F12 excepted.
bool handleOnlineJoinEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        typeText(event.text.text);
        return true;
    }
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        leaveJoin();
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
            if (!gAddress.empty()) gAddress.pop_back();
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (event.key.keysym.mod & KMOD_ALT) return false;  // full screen
            // A typed address wins over a picked host. The list is read afresh, so the index is
            // checked against its present size.
            if (gRecentAt >= 0 && gAddress.empty()) {
                const std::vector<std::string> recent = recentHostsSetting();
                if (gRecentAt < static_cast<int>(recent.size()))
                    requestJoin(recent[static_cast<std::size_t>(gRecentAt)]);
            } else {
                requestJoin(gAddress);
            }
            return true;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN: {
            const int count = static_cast<int>(recentHostsSetting().size());
            if (count == 0) return true;
            const int step = event.key.keysym.scancode == SDL_SCANCODE_UP ? -1 : 1;
            // -1 stands before the first host: with three hosts, Down goes from -1 to 0, 1 and 2
            // and stays there, and Up leads back to -1, no pick.
            gRecentAt = std::clamp(gRecentAt + step, -1, count - 1);
            return true;
        }
        case SDL_SCANCODE_ESCAPE:
            return true;  // leaves on its release
        default:
            return event.key.keysym.scancode != SDL_SCANCODE_F12;  // the rest are typing
    }
}

void handleOnlineJoinPad(unsigned presses) {
    // Adding 39 - 1 instead of subtracting 1 keeps the remainder from going negative: a step left
    // from 0 gives 38, the hyphen, and a step right from 38 gives 0.
    if ((presses & PadLeft) != 0) gStripAt = (gStripAt + STRIP_LENGTH - 1) % STRIP_LENGTH;
    if ((presses & PadRight) != 0) gStripAt = (gStripAt + 1) % STRIP_LENGTH;
    const int count = static_cast<int>(recentHostsSetting().size());
    if ((presses & PadUp) != 0 && count > 0) gRecentAt = std::max(-1, gRecentAt - 1);
    if ((presses & PadDown) != 0 && count > 0) gRecentAt = std::min(count - 1, gRecentAt + 1);
    if ((presses & PadSouth) != 0) {
        // With a host picked, South joins it even over a half-typed address; typing from the strip
        // needs the pick moved back to -1.
        if (gRecentAt >= 0) {
            requestJoin(recentHostsSetting()[static_cast<std::size_t>(gRecentAt)]);
            return;
        }
        const char typed[2] = {STRIP[gStripAt], 0};
        typeText(typed);
    }
    if ((presses & (PadEast | PadBack)) != 0) {
        if (gAddress.empty())
            leaveJoin();
        else
            gAddress.pop_back();
    }
    // Start looks only at the typed address; after a leave in the same call that is empty, so
    // nothing is requested.
    if ((presses & PadStart) != 0) requestJoin(gAddress);
}

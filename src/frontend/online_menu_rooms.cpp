// The room items of the online page, the code entry and the lobby's screens.
#include "frontend/online_menu_rooms.h"

#include <cstring>
#include <initializer_list>

#include "fight/fight_resources.h"
#include "frontend/front_end.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_resources.h"
#include "frontend/online_menu.h"
#include "frontend/online_screens.h"
#include "frontend/target_highlight.h"
#include "input/game_controllers.h"
#include "net/lobby_protocol.h"
#include "platform/look.h"
#include "settings/game_settings.h"
#include "text/online_room_words.h"
#include "text/online_words.h"

namespace {

// Offers the lobby's rooms on the online page, takes a room code, and shows the lobby's progress,
// a watched match's lines and the connection path. The texts are built as lists of ShownText for a
// given look and language; the draw functions lay down fills and pictures first and then draw the
// list. Create and quick match ask at once, while joining and watching go through the code entry,
// where keys, pad and drawing share gCode, gWatch and gStripAt until confirmCode or leaveCode ends
// it. Requests go out through gOnlineRequest.
constexpr TextColour INK = {40, 22, 14, 255};
constexpr TextColour RED_INK = {150, 24, 12, 255};
constexpr TextColour LIT = {255, 240, 204, 255};
constexpr TextColour GOLD = {255, 214, 90, 255};
constexpr TextColour SHADOW = {0, 0, 0, 160};
constexpr int CENTRED = TEXT_HCENTER | TEXT_VCENTER | TEXT_SINGLE_LINE;
constexpr int CODE_SIZE = 48;
constexpr SDL_Rect HEADLINE = {40, 110, 560, 40};
constexpr SDL_Rect PROMPT = {40, 130, 560, 28};
constexpr SDL_Rect STRIP_LINE = {25, 250, 589, 24};  // 31 cells of 19, centred
constexpr SDL_Rect HINT = {40, 352, 560, 24};
constexpr SDL_Rect BOTTOM_LINE = {40, 340, 560, 30};
constexpr SDL_Rect SPECTATOR_LINE = {306, 60, 320, 18};
// sizeof sees the closing zero too, so one is taken off. The alphabet must stay a char array,
// since a pointer would give its own size.
constexpr int STRIP_LENGTH = sizeof ROOM_CODE_ALPHABET - 1;

std::string gCode;
// What a finished code is for: true watches the room, false joins it. Set when the entry opens, it
// also picks the prompt.
bool gWatch = false;
int gStripAt = 0;

const BitmapFont* menuFont(int look) { return gMenuResources.font[look]; }
// The fight's small font over the match, the menu font when it is missing.
const BitmapFont* panelFont(int look) {
    return gFightResources.font12[look] ? gFightResources.font12[look] : gMenuResources.font[look];
}

std::wstring widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring formatted(const wchar_t* format, const std::string& text) {
    wchar_t buffer[FORMAT_WIDE_CAPACITY];
    formatWide(buffer, format, text.c_str());
    return buffer;
}

// The largest of the sizes at which the line fits the width (the smallest when none does).
int fittedSize(const BitmapFont* font, const std::wstring& text, int width, std::initializer_list<int> sizes) {
    // The sizes must not be empty and must run from large to small: the first that fits is
    // returned, and the last is the fallback, also without a font.
    int chosen = *(sizes.end() - 1);
    if (!font) return chosen;
    // Measured in a rectangle 1048576 wide, so the width that comes back is the line's own and not
    // one limited by the target. With {22, 20, 18}, a line too wide at 22 but not at 20 gets 20.
    const SDL_Rect wide = {0, 0, 1 << 20, 1 << 10};
    for (int size : sizes) {
        if (measureText(font, text, wide, TEXT_LEFT | TEXT_SINGLE_LINE, size, nullptr, true).w <= width) return size;
    }
    return chosen;
}

// A centred line at the largest of the sizes that fits its rectangle.
ShownText line(const BitmapFont* font, const std::wstring& text, const SDL_Rect& rect,
               std::initializer_list<int> sizes, const TextColour& colour) {
    return {font, text, rect, CENTRED, fittedSize(font, text, rect.w, sizes), colour};
}

void drawAll(const std::vector<ShownText>& texts) {
    for (const ShownText& t : texts) drawText(t.font, t.text, t.rect, t.flags, t.size, t.colour);
}

// Draw the page first: it covers the whole screen, and its first drawing loads the pictures this
// reads. Without the plate's texture a dark fill keeps the light code legible.
void drawPlate(SDL_Renderer* renderer, int look) {
    if (SDL_Texture* plate = gOnlineScreenResources.codePlate[look]) {
        SDL_RenderCopy(renderer, plate, nullptr, &ROOM_CODE_PLATE);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 40, 14, 12, 255);
    SDL_RenderFillRect(renderer, &ROOM_CODE_PLATE);
}

// Ties a target to its label. The word is a pointer to a member, so one table serves every
// language: w.*item.word reads it from the set of words at hand.
struct RoomItem {
    const SDL_Rect* rect;
    const wchar_t* OnlineRoomWords::*word;
};
const RoomItem ROOM_ITEMS[] = {
    {&ONLINE_CREATE_ROOM, &OnlineRoomWords::createRoomItem},
    {&ONLINE_JOIN_ROOM, &OnlineRoomWords::joinRoomItem},
    {&ONLINE_QUICK_MATCH, &OnlineRoomWords::quickMatchItem},
    {&ONLINE_WATCH, &OnlineRoomWords::watchItem},
};

// The address stays empty, since the action decides what is asked; the code is empty too for
// Create and QuickMatch.
void requestRoom(RoomAction action, const std::string& code) {
    gOnlineRequest = {true, false, hostPortSetting(), {}, action, code};
    SDL_StopTextInput();
    gGameState = STATE_ONLINE;
}

void leaveCode() {
    SDL_StopTextInput();
    gGameState = STATE_ONLINE;
}

void typeCode(char c) {
    const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // strchr also finds the closing zero of the string it searches, so zero has to be ruled out
    // first. Characters outside the alphabet and those past the full length are dropped without a
    // sign.
    if (upper != 0 && std::strchr(ROOM_CODE_ALPHABET, upper) && gCode.size() < ROOM_CODE_LENGTH) gCode += upper;
}

void confirmCode() {
    if (gCode.size() == ROOM_CODE_LENGTH) requestRoom(gWatch ? RoomAction::Watch : RoomAction::Join, gCode);
}

}  // namespace

std::vector<ShownText> onlineRoomItemTexts(int look, const std::string& language) {
    look = normalLook(look);
    const OnlineRoomWords& w = onlineRoomWordsFor(language);
    std::vector<ShownText> texts;
    for (const RoomItem& item : ROOM_ITEMS) {
        const bool lit = isHighlighted(*item.rect);
        texts.push_back({menuFont(look), w.*item.word, *item.rect, CENTRED, 22, lit ? LIT : RED_INK});
    }
    return texts;
}

// Whether an item is lit is asked twice, here for the band and in onlineRoomItemTexts for the
// colour. Both tests must agree, or light text lands on bare paper.
void drawOnlineRoomItems(SDL_Renderer* renderer, int look) {
    for (const RoomItem& item : ROOM_ITEMS) {
        if (!isHighlighted(*item.rect)) continue;
        SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
        SDL_RenderFillRect(renderer, item.rect);
    }
    drawAll(onlineRoomItemTexts(look, languageSetting()));
}

bool clickOnlineRoomItems() {
    if (mouseOver(ONLINE_CREATE_ROOM)) {
        requestRoom(RoomAction::Create, {});
    } else if (mouseOver(ONLINE_JOIN_ROOM)) {
        openOnlineRoomCode(false);
    } else if (mouseOver(ONLINE_QUICK_MATCH)) {
        requestRoom(RoomAction::QuickMatch, {});
    } else if (mouseOver(ONLINE_WATCH)) {
        openOnlineRoomCode(true);
    } else {
        return false;
    }
    return true;
}

// Code and purpose are set anew, while the strip keeps its position from the last visit. The text
// input started here is stopped by requestRoom or leaveCode.
void openOnlineRoomCode(bool watch) {
    gCode.clear();
    gWatch = watch;
    gGameState = STATE_ONLINE_ROOM_CODE;
    SDL_StartTextInput();
}

const std::string& onlineRoomCode() { return gCode; }

std::vector<ShownText> onlineRoomCodeTexts(int look, const std::string& language) {
    look = normalLook(look);
    const OnlineRoomWords& w = onlineRoomWordsFor(language);
    std::vector<ShownText> texts;
    texts.push_back(line(menuFont(look), gWatch ? w.watchCodePrompt : w.joinCodePrompt, PROMPT, {22, 20, 18}, INK));
    std::string shown = gCode;
    // The underscore shows that more is expected: after two characters three are drawn, and a full
    // code stands without it.
    if (shown.size() < ROOM_CODE_LENGTH) shown += '_';
    texts.push_back({menuFont(look), widened(shown), ROOM_CODE_PLATE, CENTRED, CODE_SIZE, LIT});
    const int cell = STRIP_LINE.w / STRIP_LENGTH;
    for (int i = 0; i < STRIP_LENGTH; ++i) {
        const SDL_Rect r = {STRIP_LINE.x + i * cell, STRIP_LINE.y, cell, STRIP_LINE.h};
        texts.push_back({menuFont(look), std::wstring(1, static_cast<wchar_t>(ROOM_CODE_ALPHABET[i])), r, CENTRED,
                         16, i == gStripAt ? LIT : INK});
    }
    texts.push_back(line(menuFont(look), w.codeHint, HINT, {20, 18, 16}, INK));
    return texts;
}

void drawOnlineRoomCode(SDL_Renderer* renderer, int look) {
    look = normalLook(look);
    drawOnlinePage(renderer, look);
    drawPlate(renderer, look);
    const int cell = STRIP_LINE.w / STRIP_LENGTH;
    SDL_SetRenderDrawColor(renderer, 120, 30, 20, 255);
    // The same cell sum as in onlineRoomCodeTexts, so the band sits under the lit character: index
    // 3 gives x = 25 + 3 * 19 = 82. Change both together.
    const SDL_Rect picked = {STRIP_LINE.x + gStripAt * cell, STRIP_LINE.y, cell, STRIP_LINE.h};
    SDL_RenderFillRect(renderer, &picked);
    drawAll(onlineRoomCodeTexts(look, languageSetting()));
}

// Presses it makes no use of still give true, so the caller can leave them alone; their characters
// come as SDL_TEXTINPUT.
bool handleOnlineRoomCodeEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        for (const char* c = event.text.text; *c; ++c) typeCode(*c);
        return true;
    }
    if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        leaveCode();
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
            if (!gCode.empty()) gCode.pop_back();
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (event.key.keysym.mod & KMOD_ALT) return false;  // full screen
            confirmCode();
            return true;
        case SDL_SCANCODE_F12:
            return false;  // the screenshot
        default:
            return true;  // the rest are typing (or Escape, which leaves on its release)
    }
}

// The buttons are handled in turn, not as alternatives: South with Start types the last character
// and confirms the code in one call. East on an empty code leaves, after which Start finds nothing
// to confirm.
void handleOnlineRoomCodePad(unsigned presses) {
    if ((presses & PadLeft) != 0) gStripAt = (gStripAt + STRIP_LENGTH - 1) % STRIP_LENGTH;
    if ((presses & PadRight) != 0) gStripAt = (gStripAt + 1) % STRIP_LENGTH;
    if ((presses & PadSouth) != 0) typeCode(ROOM_CODE_ALPHABET[gStripAt]);
    if ((presses & (PadEast | PadBack)) != 0) {
        if (gCode.empty())
            leaveCode();
        else
            gCode.pop_back();
    }
    if ((presses & PadStart) != 0) confirmCode();
}

std::vector<ShownText> roomScreenTexts(int look, const std::string& language, const RoomScreenView& view) {
    look = normalLook(look);
    const OnlineRoomWords& w = onlineRoomWordsFor(language);
    const OnlineWords& online = onlineWordsFor(language);
    const BitmapFont* font = menuFont(look);
    std::vector<ShownText> texts;
    const auto headline = [&](const std::wstring& text) {
        texts.push_back(line(font, text, HEADLINE, {26, 22, 20, 18, 16}, RED_INK));
    };
    // Without a default, a phase that has no case here would show the bottom line alone.
    switch (view.phase) {
        case RoomPhase::AskingLobby:
            headline(w.askingLobby);
            texts.push_back(line(font, widened(view.lobby), {40, 180, 560, 24}, {22, 20, 18, 16}, INK));
            break;
        case RoomPhase::WaitingForFriend:
            headline(w.roomCode);
            // Light text at a fixed size, meant for the dark plate that drawRoomScreen adds in
            // this phase alone; the two conditions belong together.
            texts.push_back({font, widened(view.code), ROOM_CODE_PLATE, CENTRED, CODE_SIZE, LIT});
            texts.push_back(line(font, w.readCode, {40, 248, 560, 24}, {20, 18, 16}, INK));
            texts.push_back(line(font, w.waitingForFriend, {40, 284, 560, 24}, {22, 20, 18}, RED_INK));
            break;
        case RoomPhase::Joining:
            headline(formatted(w.joiningRoom, view.code));
            break;
        case RoomPhase::LookingForPlayer:
            headline(w.lookingForPlayer);
            break;
        case RoomPhase::OpeningPath:
            headline(w.openingPath);
            break;
        case RoomPhase::WaitingForMatch:
            headline(formatted(w.watchingRoom, view.code));
            break;
    }
    texts.push_back(line(font, online.escapeCancels, BOTTOM_LINE, {20, 18, 16}, INK));
    return texts;
}

void drawRoomScreen(SDL_Renderer* renderer, int look, const RoomScreenView& view) {
    if (!renderer) return;
    look = normalLook(look);
    drawOnlinePage(renderer, look);
    if (view.phase == RoomPhase::WaitingForFriend) drawPlate(renderer, look);
    drawAll(roomScreenTexts(look, languageSetting(), view));
}

std::vector<ShownText> spectatorTexts(int look, const std::string& language, bool catchingUp) {
    look = normalLook(look);
    const OnlineRoomWords& w = onlineRoomWordsFor(language);
    const int flags = TEXT_RIGHT | TEXT_VCENTER | TEXT_SINGLE_LINE;
    // The second line sits directly below the first: y 60 + 18 = 78. Both are aligned right, to x
    // 626.
    SDL_Rect second = SPECTATOR_LINE;
    second.y += SPECTATOR_LINE.h;
    return {{panelFont(look), catchingUp ? w.catchingUp : w.spectating, SPECTATOR_LINE, flags, -1, GOLD},
            {panelFont(look), w.stopWatching, second, flags, -1, LIT}};
}

void drawSpectatorLines(SDL_Renderer* renderer, int look, bool catchingUp) {
    if (!renderer) return;
    // No page or band is drawn here, so the shadow is what sets the words off from the match.
    for (const ShownText& t : spectatorTexts(look, languageSetting(), catchingUp))
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW);
}

std::vector<ShownText> connectionPathTexts(int look, const std::string& language, bool relayed,
                                           int relayRoundTripMs) {
    look = normalLook(look);
    const OnlineRoomWords& w = onlineRoomWordsFor(language);
    std::wstring value = w.pathDirect;
    if (relayed) {
        wchar_t buffer[FORMAT_WIDE_CAPACITY];
        // A negative round trip is shown as 0.
        formatWide(buffer, w.pathRelayed, relayRoundTripMs < 0 ? 0 : relayRoundTripMs);
        value = buffer;
    }
    // Label and value share this one rectangle, the first aligned left and the second right. It
    // lies 10 in from each side of the row, x 24 to 264.
    const SDL_Rect row = {CONNECTION_PATH_ROW.x + 10, CONNECTION_PATH_ROW.y + 2, CONNECTION_PATH_ROW.w - 20, 15};
    const int flags = TEXT_VCENTER | TEXT_SINGLE_LINE;
    return {{panelFont(look), w.pathLabel, row, flags | TEXT_LEFT, -1, LIT},
            {panelFont(look), value, row, flags | TEXT_RIGHT, -1, GOLD}};
}

void drawConnectionPath(SDL_Renderer* renderer, int look, bool relayed, int relayRoundTripMs) {
    if (!renderer) return;
    look = normalLook(look);
    // Nothing here loads the pictures; a null board gets drawOnlineBoard's translucent band
    // instead.
    drawOnlineBoard(renderer, gOnlineScreenResources.pathBoard[look], CONNECTION_PATH_ROW);
    for (const ShownText& t : connectionPathTexts(look, languageSetting(), relayed, relayRoundTripMs))
        drawTextWithShadow(t.font, t.text, t.rect, t.flags, t.size, t.colour, SHADOW);
}

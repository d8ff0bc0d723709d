// The referee: its message queue, what it says, its sprite with shadow and the speech bubble.
#include "fight/referee.h"

#include "fight/match_world.h"
#include "fighters/animation_catalogue.h"
#include "fighters/colours.h"
#include "media/backgrounds.h"
#include "platform/look.h"
#include "platform/pixel_position.h"
#include "text/text_layout.h"

#include <algorithm>

namespace {

// Announcements wait in a first-in, first-out queue: the say methods build a message and append
// it, updateMessages ages the front one and drops it when its time is up, and drawReferee paints
// the figure, its shadow and a bubble for the front message. The pose comes from currentSide,
// which updateMessages copies from the front message, so a newly queued message turns the referee
// only at the next update. elapsed belongs to the front message too and returns to 0 whenever that
// message goes.
constexpr SDL_Color BLACK_COLOUR = {0, 0, 0, 255};
constexpr int BUBBLE_FLAGS = TEXT_HCENTER | TEXT_VCENTER | TEXT_WRAP_WORDS;  // 0x130
constexpr int NATURAL_SIZE = -1;                                             // the font's own line height
constexpr int CELL = 20;  // one cell of the nine-slice bubble

RefereeMessage blackMessage(int kind, double duration) {
    RefereeMessage m;
    m.kind = kind;
    m.colour = BLACK_COLOUR;
    m.duration = duration;
    return m;
}

// Sprite frame by the side the referee is turned to: 0 nobody, 1 fighter 0, 2 fighter 1.
int frameForSide(int side) {
    // Frame numbers do not follow side numbers: side 1 gives frame 2, side 2 frame 0, and nobody
    // or an unknown side frame 1.
    switch (side) {
        case 1:
            return 2;
        case 2:
            return 0;
        default:
            return 1;
    }
}

// SDL scales the source to dst, so one 20 by 20 cell can fill an edge or the centre of any length.
void copyCell(SDL_Renderer* renderer, SDL_Texture* texture, int cellX, int cellY, const SDL_Rect& dst) {
    const SDL_Rect src = {cellX, cellY, CELL, CELL};
    SDL_RenderCopy(renderer, texture, &src, &dst);
}

// The nine cells of the bubble around the text rectangle t.
void drawBubble(SDL_Renderer* renderer, SDL_Texture* bubble, const SDL_Rect& t) {
    if (!bubble) return;
    // Corners keep their size, edges stretch along one axis and the centre fills t. A text
    // rectangle of 100 by 30 thus gets a bubble of 140 by 70.
    copyCell(renderer, bubble, 20, 20, t);
    copyCell(renderer, bubble, 0, 0, {t.x - CELL, t.y - CELL, CELL, CELL});
    copyCell(renderer, bubble, 40, 0, {t.x + t.w, t.y - CELL, CELL, CELL});
    copyCell(renderer, bubble, 40, 40, {t.x + t.w, t.y + t.h, CELL, CELL});
    copyCell(renderer, bubble, 0, 40, {t.x - CELL, t.y + t.h, CELL, CELL});
    copyCell(renderer, bubble, 0, 20, {t.x - CELL, t.y, CELL, t.h});
    copyCell(renderer, bubble, 40, 20, {t.x + t.w, t.y, CELL, t.h});
    copyCell(renderer, bubble, 20, 0, {t.x, t.y - CELL, t.w, CELL});
    copyCell(renderer, bubble, 20, 40, {t.x, t.y + t.h, t.w, CELL});
}

}  // namespace

Referee::Referee(BitmapFont* font8bit, BitmapFont* font16bit) {
    fillScoreTable(scoreTable);
    animSlot.record = gRefereeCatalogue.find(0);
    animSlot.key = 0;
    fonts[0] = font8bit;
    fonts[1] = font16bit;
}

void Referee::queueMessage(const RefereeMessage& message) { messages.push_back(message); }

void Referee::clearMessages() {
    messages.clear();
    currentSide = 0;
    elapsed = 0;
}

// Time beyond the duration is dropped, not passed on: with dt 0.5 a 1.25 s message goes at the
// third call (1.5), and the next one starts from 0.
void Referee::updateMessages(double dt) {
    if (messages.empty()) return;
    elapsed += dt;
    currentSide = messages.front().side;
    if (elapsed >= messages.front().duration) {
        messages.pop_front();
        elapsed = 0;
        currentSide = 0;
    }
}

std::wstring Referee::messageText(const RefereeMessage& message) const {
    return refereeText(message.kind, message.colourIndex, message.param, refereeSpeaksGerman());
}

void Referee::drawReferee(SDL_Renderer* renderer, int look) {
    // Normalised first because look indexes the frames, the sheet, the font and the bubble below.
    look = normalLook(look);
    const AnimationRecord* record = animSlot.record;
    if (record) {
        const int frame = std::clamp(frameForSide(currentSide), 0, ANIM_MAX_FRAMES - 1);
        const SDL_Rect src = record->frameRect[frame][look];
        const SDL_Point anchor = record->anchor[frame][look];
        const SDL_Rect dst = {truncToPixel(refereeX - anchor.x), truncToPixel(refereeY - anchor.y), src.w,
                              src.h};
        SDL_Texture* sheet = record->sheetTexture[look];
        if (sheet) {
            // Colour and alpha modulation stay with the texture, and the shadow below leaves it
            // black and faint; without this reset the next figure would be drawn that way.
            SDL_SetTextureColorMod(sheet, 255, 255, 255);
            SDL_SetTextureAlphaMod(sheet, 255);
            SDL_RenderCopy(renderer, sheet, &src, &dst);
            // The floor mirrors the figure at the referee's floor line, squashed by its factor.
            const double lift = 1.0 - (refereeY - REFEREE_FLOOR_Y) / 90.0;
            if (lift > 0) {  // a referee 90 pixels below its floor would divide by zero
                // On the floor line lift is 1, so a floor factor of 0.4 gives s = 0.6; 45 pixels
                // higher lift is 1.5 and s shrinks to 0.4.
                const double s = (1.0 - floorFactor(gMatch.backgroundIndex)) / lift;
                // Flipping puts the rows below the anchor on top, so the shadow starts that far
                // above the floor line and its anchor row meets it. Height 100, anchor 90 and s
                // 0.5 give a top of 315 and a height of 50.
                const SDL_Rect shadow = {dst.x, truncToPixel(REFEREE_FLOOR_Y - (dst.h - anchor.y) * s), dst.w,
                                         truncToPixel(dst.h * s)};
                SDL_SetTextureColorMod(sheet, 0, 0, 0);
                SDL_SetTextureAlphaMod(sheet, 80);
                SDL_RenderCopyEx(renderer, sheet, &src, &shadow, 0.0, nullptr, SDL_FLIP_VERTICAL);
            }
        }
    }

    if (messages.empty()) return;
    const RefereeMessage& message = messages.front();
    const std::wstring text = messageText(message);
    const BitmapFont* font = fonts[look];
    if (text.empty() || !font) return;  // without a font there is nothing to put in the bubble

    const SDL_Rect layout = {truncToPixel(refereeX + 40), truncToPixel(refereeY - 130), 200, 150};
    const TextBox box = measureText(font, text, layout, BUBBLE_FLAGS, NATURAL_SIZE, nullptr, true);
    // The bubble's bottom edge stays put; more lines make it grow upwards.
    SDL_Rect t = {layout.x, truncToPixel(layout.y - box.h), truncToPixel(box.w), truncToPixel(box.h)};
    drawBubble(renderer, gSpeechBubble[look], t);

    // Moves only the text, as the bubble is already drawn. Flags and size must match those given
    // to measureText, or the text would not fit the bubble.
    t.y -= 4;
    drawTextWithShadow(font, text, t, BUBBLE_FLAGS, NATURAL_SIZE,
                       TextColour{message.colour.r, message.colour.g, message.colour.b, message.colour.a},
                       TextColour{0, 0, 0, 150});
}

void Referee::sayStart() { queueMessage(blackMessage(MsgStart, 1.5)); }

void Referee::sayBallRules() { queueMessage(blackMessage(MsgBallRules, 6.0)); }

void Referee::sayBombRules() { queueMessage(blackMessage(MsgBombRules, 6.0)); }

void Referee::sayColour(int colourIndex, int look, int side, double seconds) {
    RefereeMessage m = blackMessage(MsgColour, seconds);
    m.colourIndex = colourIndex;
    m.side = side;
    // The colour is fixed when queued, so a later change of look does not recolour it. An index
    // out of range stays black and has no text: no bubble appears, but the pose and the time still
    // apply.
    if (colourIndex >= 0 && colourIndex < FIGHTER_COLOUR_COUNT)
        m.colour = gFighterColours[normalLook(look)][colourIndex];
    queueMessage(m);
}

void Referee::sayPoint(int halfPoints) {
    RefereeMessage m = blackMessage(MsgPoint, 1.25);
    m.param = halfPoints;
    queueMessage(m);
}

void Referee::sayChampion() { queueMessage(blackMessage(MsgChampion, 3.0)); }

void Referee::sayBoutWinner() { queueMessage(blackMessage(MsgBoutWinner, 2.0)); }

void Referee::sayDraw() { queueMessage(blackMessage(MsgDraw, 2.0)); }

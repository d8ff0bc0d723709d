// The referee: its message queue, what it says, its sprite with shadow and the speech bubble.
#pragma once

#include "fight/referee_texts.h"
#include "fight/score_table.h"
#include "fighters/karateka.h"

#include "platform/field_list.h"

#include <SDL.h>

#include <deque>
#include <string>

struct BitmapFont;

// One announcement, stored by value.
struct RefereeMessage {
    int kind = MsgStart;                // MessageKind
    int colourIndex = 0;                // MsgColour: 0 white, 1 blue, 2 green, 3 red
    int param = 0;                      // MsgPoint: 1 half point, 2 full point
    SDL_Color colour = {0, 0, 0, 255};  // text colour
    int side = 0;                       // pose while shown: 0 nobody, 1 fighter 0, 2 fighter 1
    double duration = 0;                // seconds at the front of the queue
};
#define REFEREE_MESSAGE_FIELDS(X)                                                                \
    X(RefereeMessage, kind, Live)                                                                \
    X(RefereeMessage, colourIndex, Live)                                                         \
    X(RefereeMessage, param, Live) X(RefereeMessage, colour, Live) X(RefereeMessage, side, Live) \
        X(RefereeMessage, duration, Live)
FIELD_LIST(RefereeMessage, REFEREE_MESSAGE_FIELDS)

constexpr double REFEREE_FLOOR_Y = 320.0;  // the referee's floor line and foot point

// The referee of one bout; created and destroyed by the match flow with each bout.
struct Referee {
    int scoreTable[MOVE_COUNT][SCORE_COLUMNS] = {};  // the fight's score table
    AnimSlot animSlot = {};                          // record 0 of the referee catalogue
    std::deque<RefereeMessage> messages;             // front = shown now
    BitmapFont* fonts[LOOK_COUNT] = {};              // speech-bubble fonts by look (not owned)
    bool openingAnnounced = false;                   // the opening text has been queued
    bool resultAnnounced = false;                    // the bout result has been queued
    int currentSide = 0;                             // pose: 0 nobody, 1 fighter 0, 2 fighter 1
    double elapsed = 0;                              // seconds the front message has been shown
    double refereeX = REFEREE_FLOOR_Y;               // foot point
    double refereeY = REFEREE_FLOOR_Y;

    // An empty queue, the score table filled, the sprite record looked up (may be null).
    Referee(BitmapFont* font8bit, BitmapFont* font16bit);

    // Appends at the back.
    void queueMessage(const RefereeMessage& message);
    // Empties the queue; the referee looks at nobody.
    void clearMessages();
    // Ages the front message; removes it (at most one per call) once its time is up.
    void updateMessages(double dt);
    // The message's text in the current language.
    [[nodiscard]] std::wstring messageText(const RefereeMessage& message) const;
    // The sprite, its shadow and, while a message with text is at the front, the speech bubble.
    void drawReferee(SDL_Renderer* renderer, int look);

    // "BEGIN" for 1.5 s.
    void sayStart();
    // The ball round's rules for 6 s.
    void sayBallRules();
    // The bomb round's rules for 6 s.
    void sayBombRules();
    // A fighter colour's name, written in that colour of the look, turned to side.
    void sayColour(int colourIndex, int look, int side, double seconds);
    // "HALF POINT" (1) or "FULL POINT" (2) for 1.25 s.
    void sayPoint(int halfPoints);
    // The champion of the match is announced for 3 s.
    void sayChampion();
    // The bout's winner is announced for 2 s.
    void sayBoutWinner();
    // A drawn bout for 2 s.
    void sayDraw();
};

// The referee's fields for the match world's checksum; the table, the sprite and the fonts are
// set when it is made.
#define REFEREE_FIELDS(X)                                                                         \
    X(Referee, scoreTable, Fixed)                                                                 \
    X(Referee, animSlot, Fixed)                                                                   \
    X(Referee, messages, Live) X(Referee, fonts, Fixed) X(Referee, openingAnnounced, Live)        \
        X(Referee, resultAnnounced, Live) X(Referee, currentSide, Live) X(Referee, elapsed, Live) \
            X(Referee, refereeX, Live) X(Referee, refereeY, Live)
FIELD_LIST(Referee, REFEREE_FIELDS)

// The match's steps inside one fight frame, shared by the match's source files and its tests.
#pragma once

// One step of the match's simulation in a look (0 or 1): what updateFight does each frame without
// the mouse, the pause and the recorder; an online match's fixed step runs it too.
void stepFight(int look, double dt);
// The state step outside FightRunning: fade out, pause, fade in.
void stepFightState(double dt);
// Timer, opening call, referee, fighters, computer, hits, bout end, closing bow, result.
void runBoutSteps(int look, double dt);
// Judges the finished bout: referee calls, bouts won, champion, lost bout and highscore.
void decideBout(int look);
// Belts from scores, the bonus-round choice and new fighters and referee for the next bout.
void startNextBout();
// Notes where both fighters' frames are shown (what the hit tests read); nothing without both.
void placeFighters(int look);
// Ages, fades, lifts and removes the score pop-ups.
void updateScorePopups(double dt);
// The belt 0..7 a match score earns.
[[nodiscard]] int beltForScore(int score);
// Bout time of a match against the computer or for two players.
[[nodiscard]] double boutTimeFor(bool vsComputer);
// Makes gMatch.referee with the fight's speech-bubble fonts.
void createBoutReferee();

// Pausing a running match: the flag the fight's update obeys, the keys and the lost input focus
// that switch it, and the overlay that says how to go on and how to leave.
#pragma once

#include <string>

#include <SDL.h>

#include <string>
#include <vector>

#include "text/text_layout.h"

// The match stands still: fighters, referee and messages, bout timer, bonus objects, fades and
// pop-ups (the fight's update returns at once) and the sound effects.
extern bool gMatchPaused;

// Pauses or goes on; the sound channels pause and resume with the match.
void setMatchPaused(bool paused);
// During a match: P or the Pause key pressed switches the pause, a lost input focus pauses.
void handlePauseEvent(const SDL_Event& event);
// While paused: holds every sound channel, also those started or resumed since the last frame.
void holdPausedSounds();
// The overlay's texts: the title (drawn from its picture when that loaded), then the lines to go on and to
// leave, each in the largest of the fight's faces that keeps it inside the panel.
[[nodiscard]] std::vector<ShownText> pauseTexts(int look, const std::string& language);
// Frees the title picture (it loads again when next drawn).
void releasePauseTitle();
// The dimmed screen with "PAUSE" and the two lines in the current language, in the look's font.
void drawPauseOverlay(SDL_Renderer* renderer, int look);
// The pause overlay's two lines for the pad used last (by its type: START or OPTIONS or +, BACK
// or SHARE or -); unchanged for a joystick without a mapping.
void padPauseLines(const std::string& language, std::wstring& goOn, std::wstring& leave);

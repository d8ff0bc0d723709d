// Computer matches played by the game's own frame (update, then drawing on the software renderer
// initVerifier made, as the window and a playback do) with scripted inputs from a seed, recorded as
// the game records them: the service's test and bench matches.
#include "match_maker.h"

#include "fight/fight_screen.h"
#include "fight/match.h"
#include "fight/match_world.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "input/player_inputs.h"
#include "platform/screen.h"
#include "settings/game_settings.h"

namespace {

// The script's own generator, so the inputs do not move the game's random source.
struct ScriptRandom {
    std::uint32_t value;
    std::uint32_t next() {
        value = value * 1664525u + 1013904223u;
        return value >> 8;
    }
};

}  // namespace

MatchRecording recordComputerMatch(std::uint32_t seed, double dt, long maxFrames, bool guard, bool draw) {
    setLookSetting(static_cast<int>(seed % 2));
    setLanguageSetting(seed % 3 == 0 ? "ger" : "eng");
    setRandomState(RandomState{seed * 2654435761u + 1});
    gRecordMatches = true;
    gGameState = STATE_FIGHT;
    startMatch(true);
    ScriptRandom r{seed};
    InputMask mask = 0;
    int hold = 0;
    MatchRecording recording;
    for (long f = 0; f < maxFrames; ++f) {
        if (hold-- <= 0) {
            const std::uint32_t direction = r.next() % 10;  // 8 and 9: no direction
            mask = direction < 8 ? static_cast<InputMask>(1u << direction) : 0;
            // A guarding player holds back (down left or left) most of the time and lasts longer.
            if (guard && r.next() % 4 != 0) mask = static_cast<InputMask>(1u << (r.next() % 2 ? 0 : 7));
            if (r.next() % 3 == 0) mask = static_cast<InputMask>(mask | (1u << InputFire));
            hold = 1 + static_cast<int>(r.next() % 20);
        }
        setPlaybackInputs(mask, 0);
        updateFight(lookSetting(), dt);
        if (draw) drawFightScreen(gRenderer, lookSetting());
        if (gMatch.leaveFight) {
            recording = currentMatchRecording();
            recording.result = currentMatchResult(matchEndNow());
            break;
        }
    }
    gRecordMatches = false;
    endMatch();
    clearPlaybackInputs();
    gGameState = STATE_MAIN_MENU;
    return recording;
}

// The verifier: the game's match code played headless from a recording.
#include "verifier.h"

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>

#include <cstdio>
#include <mutex>

#include "app/data_archive.h"
#include "fight/fight_resources.h"
#include "fight/match.h"
#include "fight/match_recording.h"
#include "fight/match_steps.h"
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "fighters/animation_catalogue.h"
#include "fighters/karateka.h"
#include "frontend/front_end.h"
#include "input/player_inputs.h"
#include "media/audio.h"
#include "media/backgrounds.h"
#include "platform/data_checksum.h"
#include "platform/screen.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

namespace {

std::mutex gVerifyMutex;
SDL_Surface* gTarget = nullptr;
bool gReady = false;

// One frame of the match as the game plays it, without the drawing (the step places the fighters
// for the next frame's hit tests itself). False when the frame names an input the fighters did not read: the
// game records only what was read, so such a frame was edited (and would let one match be sent again and
// again).
bool stepHeadless(int look, const RecordedFrame& frame) {
    setPlaybackInputs(frame.inputs[0], frame.inputs[1]);
    stepFight(look, frame.dt);
    const InputMask first = takeReadInputs(0) & INPUT_MASK_ALL;
    const InputMask second = takeReadInputs(1) & INPUT_MASK_ALL;
    return first == frame.inputs[0] && second == frame.inputs[1];
}

// How playing a recording again went.
enum class Replay { Whole, EndedEarly, UnreadInput };

// The match of the recording from its start to its last frame.
// The course of the match goes into trail, a checksum of the whole match state after each frame
// in hexadecimal: two recordings of one course are one match, even when they differ in an input
// that changed nothing.
Replay playAgain(const MatchRecording& recording, MatchResult& result, long& played, std::string& trail) {
    setLookSetting(recording.look);
    setLanguageSetting(recording.language);
    setRandomState(recording.start);
    gGameState = STATE_FIGHT;
    startMatch(recording.vsComputer);
    played = 0;
    Replay replay = Replay::Whole;
    (void)takeReadInputs(0);
    (void)takeReadInputs(1);
    for (const RecordedFrame& frame : recording.frames) {
        if (gMatch.leaveFight) {
            replay = Replay::EndedEarly;
            break;
        }
        ++played;
        if (!stepHeadless(recording.look, frame)) {
            replay = Replay::UnreadInput;
            break;
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(matchStateChecksum()));
        trail.append(hex, 8);
    }
    result = currentMatchResult(gMatch.leaveFight && gMatch.matchOver ? MatchEnd::Decided : MatchEnd::Quit);
    endMatch();
    clearPlaybackInputs();
    gGameState = STATE_MAIN_MENU;
    return replay;
}

Verification refused(int status, std::string reason) {
    Verification v;
    v.status = status;
    v.reason = std::move(reason);
    return v;
}

}  // namespace

bool initVerifier(const std::string& archivePath, std::string& why) {
    if (gReady) return true;
    gSoundDisabled = true;
    gRecordMatches = false;
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
        why = "PhysicsFS does not start";
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!mountDataArchive(archivePath)) {
        why = "the game data " + archivePath + " does not mount";
        return false;
    }
    gDataChecksum = fileChecksum(archivePath);
    gTarget = SDL_CreateRGBSurfaceWithFormat(0, LOGICAL_WIDTH, LOGICAL_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    gRenderer = gTarget ? SDL_CreateSoftwareRenderer(gTarget) : nullptr;
    if (!gRenderer) {
        why = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    loadBackgrounds();
    loadFightResources();
    loadFighterResources();
    if (!gAnimationCatalogue.find(0) || !gAnimationCatalogue.find(0)->pickSurface[0]) {
        why = "the game data " + archivePath + " holds no fighter pictures";
        return false;
    }
    gReady = true;
    return true;
}

RecordingOrigin verifierOrigin() { return {SENVARO_VERSION, gDataChecksum}; }

Verification verifyRecording(const std::string& body, const RecordingLimits& limits) {
    RecordingCheck check = checkRecordingBody(body, verifierOrigin(), limits);
    if (!check.ok) return refused(check.status, check.reason);
    const MatchRecording& recording = check.recording;
    if (!gReady) return refused(503, "the verifier has no game data");

    MatchResult played;
    long frames = 0;
    Replay replay = Replay::Whole;
    std::string trail;
    trail.reserve(recording.frames.size() * 8);
    {
        std::lock_guard<std::mutex> lock(gVerifyMutex);
        replay = playAgain(recording, played, frames, trail);
    }
    if (replay == Replay::EndedEarly)
        return refused(422, "the match ended at frame " + std::to_string(frames) + " of " +
                                std::to_string(recording.frames.size()));
    if (replay == Replay::UnreadInput)
        return refused(422, "frame " + std::to_string(frames) + " names an input the fighters did not read");
    if (played.end != MatchEnd::Decided) return refused(422, "the match is not over at the recording's end");
    if (!played.sameState(recording.result))
        return refused(422, "the recording does not play to the result it names");

    Verification v;
    v.accepted = true;
    v.status = 201;
    v.score = played.scores[0];
    v.belt = played.belts[0];
    v.frames = frames;
    v.seconds = check.seconds;
    v.identity = trail;
    v.recordedAt = recording.recordedAt;
    v.gameVersion = recording.gameVersion;
    v.dataChecksum = recording.dataChecksum;
    return v;
}

void closeVerifier() {
    if (!gReady) return;
    releaseFighterResources();
    releaseFightResources();
    releaseBackgrounds();
    SDL_DestroyRenderer(gRenderer);
    gRenderer = nullptr;
    SDL_FreeSurface(gTarget);
    gTarget = nullptr;
    gReady = false;
}

// Online play: the connection's screens, the match under a rollback session, and its ending.
#include "app/online_play.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/frame_loop.h"
#include "app/online_script.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "fight/fight_screen.h"
#include "fight/fight_state.h"
#include "fight/match.h"
#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/match_rollback_game.h"
#include "fight/online_match.h"
#include "frontend/front_end.h"
#include "frontend/online_screens.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/player_inputs.h"
#include "media/audio.h"
#include "net/enet_link.h"
#include "net/rollback_session.h"
#include "platform/data_checksum.h"
#include "platform/local_addresses.h"
#include "platform/look.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "senvaro_version.h"
#include "settings/game_settings.h"

namespace {

// How long a side that leaves keeps the link serviced, so its bye and last inputs go out.
constexpr std::int64_t kLingerMs = 500;
// A scripted side keeps sending this long after its last step, so the peer can confirm it too.
constexpr std::int64_t kScriptLingerMs = 2000;

std::int64_t nowMs() { return static_cast<std::int64_t>(SDL_GetTicks64()); }

// This side's inputs: its player-1 keys or first pad; released while the window lacks the focus
// (the match goes on: an online match never waits for one side).
StepInput keyboardInput() {
    if (!hasInputFocus()) return 0;
    StepInput mask = 0;
    for (int d = 0; d < INPUT_COUNT; ++d)
        if (isInputPressed(static_cast<InputDirection>(d), 0)) mask |= static_cast<StepInput>(1u << d);
    return mask;
}

// The mode of the frame loop for an online screen (waiting, connecting, the message): each frame
// begins with the window's events and the devices sampled; `leave` is set when the player leaves
// (or the window was closed), which ends the loop, as does `poll` returning false. The screens
// stand still between events.
FrameMode screenMode(bool confirmReturns, bool& leave, const std::function<bool()>& poll,
                     const std::function<void(SDL_Renderer*)>& drawScreen) {
    resetOnlineScreenKeys();
    FrameMode mode;
    mode.whileHidden = WhileHidden::Draw;
    mode.event = [confirmReturns, &leave](const SDL_Event& event) {
        if (onlineScreenLeaves(event, confirmReturns)) leave = true;
    };
    mode.update = [confirmReturns, &leave, poll](double frameTime) {
        refreshInputState();
        if (onlineScreenPadLeaves(takePadPresses(frameTime), confirmReturns)) leave = true;
        if (leave || gQuitRequested) return false;
        return poll();
    };
    mode.changed = [] { return false; };
    mode.draw = [drawScreen](SDL_Renderer* renderer) { drawWindow(renderer, drawScreen); };
    return mode;
}

class OnlinePlay {
public:
    explicit OnlinePlay(const CommandLine& options)
        : hosting_(options.hostPort.has_value()),
          port_(hosting_ ? *options.hostPort : options.joinPort),
          host_(options.joinHost),
          inputDelay_(inputDelayFor(options)),
          look_(normalLook(lookSetting())) {}

    void run() {
        if (!loadInputScript(script_)) {
            gQuitRequested = true;
            return;
        }
        if (!openLink()) return;
        if (connect()) playMatch();
        if (end_ != OnlineEnd::Cancelled && !gQuitRequested && !script_.active) showMessage();
        closeLink();
        if (script_.active) gQuitRequested = true;  // a scripted run is over with its match
    }

private:
    bool openLink() {
        const PeerIdentity me{SENVARO_VERSION, gDataChecksum};
        std::string error;
        if (hosting_) {
            link_ = EnetLink::host(static_cast<std::uint16_t>(port_), me, randomState().value, look_, error);
        } else {
            link_ = EnetLink::join(host_, static_cast<std::uint16_t>(port_), me, error);
        }
        if (link_) return true;
        std::printf("[WARN] : %s\n", error.c_str());
        end_ = OnlineEnd::ConnectFailed;
        detail_.host = hosting_ ? std::string("*") : host_;
        detail_.port = port_;
        if (!script_.active) showMessage();
        return false;
    }

    // The waiting or connecting screen until the handshake is done; false when it failed or the
    // player cancelled.
    bool connect() {
        if (hosting_) {
            std::printf("[INFO] : Waiting for a player on port %d.\n", static_cast<int>(link_->port()));
        } else {
            std::printf("[INFO] : Connecting to %s port %d.\n", host_.c_str(), port_);
        }
        std::fflush(stdout);
        const std::vector<std::string> addresses = hosting_ ? localAddresses() : std::vector<std::string>();
        bool leave = false, ready = false;
        (void)runFrameLoop(screenMode(
            false, leave,
            [&] {
                link_->poll(nowMs());
                if (link_->state() == LinkState::Ready) {
                    ready = true;
                    return false;
                }
                if (link_->state() == LinkState::Failed) {
                    const LinkFailure& failure = link_->failure();
                    std::printf("[WARN] : %s\n", failure.message.c_str());
                    end_ = failure.reason;
                    fillDetail(failure);
                    return false;
                }
                return true;
            },
            [&](SDL_Renderer* renderer) {
                if (hosting_) {
                    drawHostWaitingScreen(renderer, look_, addresses, link_->port());
                } else {
                    drawConnectingScreen(renderer, look_, host_, port_);
                }
            }));
        if (ready) return true;
        if (leave || gQuitRequested) {
            link_->cancel();
            end_ = OnlineEnd::Cancelled;
        }
        return false;
    }

    void fillDetail(const LinkFailure& failure) {
        detail_.host = host_;
        detail_.port = port_;
        if (failure.reason == OnlineEnd::VersionRefused) {
            detail_.ourVersion = failure.ours;
            detail_.theirVersion = failure.theirs;
        } else if (failure.reason == OnlineEnd::DataRefused) {
            detail_.ourData = failure.ours;
            detail_.theirData = failure.theirs;
        }
    }

    void playMatch() {
        const HandshakeResult& start = link_->result();
        matchLook_ = normalLook(start.look);  // the host's look on both sides: it changes the hits
        std::printf("[INFO] : The online match begins: this side plays the %s fighter, input delay %d.\n",
                    hosting_ ? "left" : "right", inputDelay_);
        std::fflush(stdout);
        gGameState = STATE_FIGHT;
        setRumbleRoute(hosting_ ? 0 : 1);
        startOnlineMatch(matchLook_, RandomState{start.randomState});
        MatchRollbackGame game;
        SessionSettings settings;
        settings.side = hosting_ ? 0 : 1;
        settings.session = start.session;
        settings.inputDelay = inputDelay_;
        settings.firstStep = start.firstStep;
        RollbackSession session(game, *link_, settings);
        session.onConfirmedStep([](int, StepInput left, StepInput right) { recordOnlineStep(left, right); });

        bool escapeDown = false, showPanel = false, leave = false;
        std::int64_t scriptDoneAt = -1;
        FrameMode mode;
        mode.whileHidden = WhileHidden::Run;  // nothing to draw, but the match goes on
        mode.drawUnseen = false;              // a headless peer only plays
        mode.event = [&](const SDL_Event& event) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) escapeDown = true;
                if (event.key.keysym.scancode == SDL_SCANCODE_F3) showPanel = !showPanel;
            } else if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                leave = leave || escapeDown;
                escapeDown = false;
            }
        };
        mode.update = [&](double frameTime) {
            refreshInputState();
            // Back leaves; the fire buttons (B among them) belong to the fight.
            if ((takePadPresses(frameTime) & PadBack) != 0) leave = true;
            if (leave || gQuitRequested) {
                session.leave();
                end_ = OnlineEnd::Cancelled;
                std::printf("[INFO] : This side left the online match.\n");
                return false;
            }

            const std::int64_t now = nowMs();
            link_->poll(now);
            const StepInput input = script_.active
                                        ? script_.at(session.currentStep() + inputDelay_, settings.side)
                                        : keyboardInput();
            session.update(now, input);
            game.makeLive();
            if (session.end() != OnlineEnd::None) {
                end_ = session.end();
                detail_.step = session.desyncStep();
                if (end_ == OnlineEnd::PeerLeft && gLeaveFight) end_ = OnlineEnd::Finished;
                reportEnd(session);
                return false;
            }
            // Only a confirmed ending counts: a predicted one may still be rolled back.
            if (gLeaveFight && session.confirmedStep() >= session.currentStep()) {
                end_ = OnlineEnd::Finished;
                reportEnd(session);
                return false;
            }
            if (script_.active) {
                if (scriptDoneAt < 0 && session.confirmedStep() > script_.steps()) {
                    printScriptedResult(game, session);
                    scriptDoneAt = now;
                }
                if (scriptDoneAt >= 0 && now - scriptDoneAt > kScriptLingerMs) {
                    session.leave();
                    end_ = OnlineEnd::Cancelled;
                    return false;
                }
            }
            return true;
        };
        mode.draw = [&](SDL_Renderer* renderer) {
            drawWindow(renderer, [&](SDL_Renderer* screen) {
                drawFightScreen(screen, matchLook_);
                if (showPanel) drawConnectionPanel(screen, look_, session.stats());
            });
        };
        (void)runFrameLoop(mode);
        // The recording is written here, whatever ended the match: after a desync it holds both
        // streams as far as they were confirmed.
        game.makeLive();
        endMatch();
        setRumbleRoute(-1);
        clearPlaybackInputs();
        gGameState = STATE_MAIN_MENU;
    }

    void reportEnd(const RollbackSession& session) {
        if (end_ == OnlineEnd::Desync) {
            std::printf(
                "[WARN] : The two sides' states went apart at step %d; the match ends and its recording "
                "is kept.\n",
                session.desyncStep());
        } else {
            std::printf("[INFO] : The online match ended at step %d (%s).\n", session.currentStep(),
                        end_ == OnlineEnd::Finished     ? "decided"
                        : end_ == OnlineEnd::PeerLeft   ? "the other side left"
                        : end_ == OnlineEnd::PeerSilent ? "nothing heard from the other side"
                                                        : "ended");
        }
        std::fflush(stdout);
    }

    // The confirmed state after the script's last step, the same line on both sides.
    void printScriptedResult(MatchRollbackGame& game, const RollbackSession& session) {
        const int step = static_cast<int>(script_.steps());
        if (session.currentStep() - step >= ROLLBACK_RING) {
            std::printf("[WARN] : The scripted step %d is no longer kept.\n", step);
            return;
        }
        MatchSnapshot present;
        saveMatchState(present);
        game.loadState(step);
        std::string lines;
        for (const std::string& line : matchResultLines(currentMatchResult(MatchEnd::Quit)))
            lines += (lines.empty() ? "" : ", ") + line;
        std::printf("[INFO] : Online script done: step %d, checksum %08x, %s\n", step,
                    static_cast<unsigned>(game.checksum()), lines.c_str());
        std::fflush(stdout);
        restoreMatchState(present);
    }

    void showMessage() {
        bool leave = false;
        (void)runFrameLoop(screenMode(
            true, leave,
            [&] {
                if (link_) link_->poll(nowMs());
                return true;
            },
            [&](SDL_Renderer* renderer) { drawOnlineMessage(renderer, look_, end_, detail_); }));
    }

    void closeLink() {
        if (!link_) return;
        link_->disconnect();
        // The link counts as closed at once; ENet still needs servicing to deliver the last packets.
        const std::int64_t until = nowMs() + kLingerMs;
        while (nowMs() < until) {
            link_->poll(nowMs());
            SDL_Delay(5);
        }
        link_.reset();
    }

    const bool hosting_;
    const int port_;
    const std::string host_;
    const int inputDelay_;
    const int look_;  // this side's look, for its own screens
    int matchLook_ = 0;
    InputScript script_;
    std::unique_ptr<EnetLink> link_;
    OnlineEnd end_ = OnlineEnd::None;
    OnlineEndDetail detail_;
};

}  // namespace

bool wantsOnlinePlay(const CommandLine& options) { return options.hostPort || !options.joinHost.empty(); }

void runOnlinePlay(const CommandLine& options) {
    loadOnlineScreenResources();
    OnlinePlay(options).run();
    releaseOnlineScreenResources();
}

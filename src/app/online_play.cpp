// Online play: the connection's screens, the match under a rollback session, and its ending.
#include "app/online_play.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "app/frame_loop.h"
#include "app/online_script.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "fight/fight_screen.h"
#include "fight/match.h"
#include "fight/match_recording.h"
#include "fight/match_recording_file.h"
#include "fight/match_rollback_game.h"
#include "fight/match_world.h"
#include "fight/online_match.h"
#include "frontend/front_end.h"
#include "frontend/online_screens.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/player_inputs.h"
#include "media/audio.h"
#include "net/enet_link.h"
#include "net/online_lobby.h"
#include "net/port_mapping.h"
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
constexpr std::int64_t LINGER_MS = 500;
// Silence from the other side shorter than this is a bad moment of the network, not worth a word.
constexpr std::int64_t SILENCE_SHOWN_MS = 700;
// A scripted side keeps sending this long after its last step, so the peer can confirm it too.
constexpr std::int64_t SCRIPT_LINGER_MS = 2000;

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
// stand still between events, unless `changed` says what else moved them.
FrameMode screenMode(bool confirmReturns, bool& leave, const std::function<bool()>& poll,
                     const std::function<void(SDL_Renderer*)>& drawScreen,
                     const std::function<bool()>& changed = {}) {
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
    mode.changed = changed ? changed : [] { return false; };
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
          delayChosen_(options.inputDelay.has_value()),
          portMapping_(hosting_ && !options.noPortMapping && portMappingSetting()),
          look_(normalLook(lookSetting())) {}

    void run() {
        if (!loadInputScript(script_)) {
            gQuitRequested = true;
            return;
        }
        if (!openLink()) return;
        // The host goes on hosting after each guest, until its player leaves.
        while (connect()) {
            playWithGuest();
            if (script_.active || gQuitRequested || !hosting_ || end_ == OnlineEnd::Cancelled) break;
            showMessage();
            if (gQuitRequested) break;
            end_ = OnlineEnd::None;
            link_->listenAgain(randomState().value);
        }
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
        if (link_) {
            if (portMapping_) mapping_ = std::make_unique<PortMapping>(link_->port());
            return true;
        }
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
        // What the waiting and connecting screens show besides their fixed lines: refusals, the
        // port mapping's state, the attempt and the seconds left.
        const auto shown = [&] {
            if (hosting_)
                return std::array<std::int64_t, 2>{refusalsSeen_,
                                                   mapping_ ? static_cast<std::int64_t>(mapping_->status()) : -1};
            return std::array<std::int64_t, 2>{link_->attempt(),
                                               (CONNECT_BUDGET_MS - link_->connectingForMs() + 999) / 1000};
        };
        std::array<std::int64_t, 2> drawnState{-2, -2};
        (void)runFrameLoop(screenMode(
            false, leave,
            [&] {
                link_->poll(nowMs());
                noteRefusal("still waiting for a player");
                noteMapping();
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
                    if (refusalsSeen_ > 0) drawHostRefusal(renderer, look_, refusal_, refusalDetail_);
                    if (mapping_) {
                        const MappingStatus status = mapping_->status();
                        drawPortMapping(
                            renderer, look_,
                            status == MappingStatus::Mapped      ? 1
                            : status == MappingStatus::NotMapped ? 2
                                                                 : 0,
                            mapping_->publicAddress(),
                            status == MappingStatus::Mapped ? mapping_->publicPort() : link_->port());
                    }
                } else {
                    drawConnectingScreen(renderer, look_, host_, port_);
                    const std::int64_t left = CONNECT_BUDGET_MS - link_->connectingForMs();
                    drawConnectingProgress(renderer, look_, link_->attempt(),
                                           static_cast<int>((left + 999) / 1000));
                }
            },
            [&] {
                const std::array<std::int64_t, 2> now = shown();
                const bool changed = now != drawnState;
                drawnState = now;
                return changed;
            }));
        if (ready) return true;
        if (leave || gQuitRequested) {
            link_->cancel();
            end_ = OnlineEnd::Cancelled;
        }
        return false;
    }

    // The host refused a guest and goes on (waiting, or with the lobby or match it is busy with):
    // the log and the waiting screen say why.
    void noteRefusal(const char* goingOn) {
        if (link_->refusals() == refusalsSeen_) return;
        refusalsSeen_ = link_->refusals();
        const LinkFailure& refusal = link_->lastRefusal();
        refusal_ = refusal.reason;
        refusalDetail_ = {};
        addWhatDiffers(refusal, refusalDetail_);
        std::printf("[WARN] : %s; %s.\n", refusal.message.c_str(), goingOn);
        std::fflush(stdout);
    }

    // The router's answer, once, in the log.
    void noteMapping() {
        if (!mapping_ || mappingReported_ || mapping_->status() == MappingStatus::Asking) return;
        mappingReported_ = true;
        if (mapping_->status() == MappingStatus::Mapped)
            std::printf("[INFO] : port mapping: public address %s port %d\n",
                        mapping_->publicAddress().c_str(), static_cast<int>(mapping_->publicPort()));
        else
            std::printf("[INFO] : port mapping: %s; forward UDP port %d to this machine by hand.\n",
                        mapping_->how().c_str(), static_cast<int>(link_->port()));
        std::fflush(stdout);
    }

    // What each side has where they differ, for the message.
    static void addWhatDiffers(const LinkFailure& failure, OnlineEndDetail& detail) {
        if (failure.reason == OnlineEnd::VersionRefused) {
            detail.ourVersion = failure.ours;
            detail.theirVersion = failure.theirs;
        } else if (failure.reason == OnlineEnd::DataRefused) {
            detail.ourData = failure.ours;
            detail.theirData = failure.theirs;
        }
    }

    void fillDetail(const LinkFailure& failure) {
        detail_.host = host_;
        detail_.port = port_;
        addWhatDiffers(failure, detail_);
    }

    // One connected guest: the lobby, the match, and rematches while both choose them.
    void playWithGuest() {
        const HandshakeResult& handshake = link_->result();
        split_ = std::make_unique<PacketSplit>(*link_, handshake.session);
        std::uint32_t random = handshake.randomState;
        for (std::uint32_t match = 0; !gQuitRequested; ++match) {
            StartMessage start;
            if (!runLobby(match, random, start)) break;
            playMatch(handshake, start);
            if (end_ != OnlineEnd::Finished || script_.active) break;
            // The match's session goes on sending through the rematch's lobby (linger), so the
            // other side can confirm the ending too.
            random = randomState().value * 2654435761u + match + 1;  // the host's next; the guest's unused
        }
        lastSession_.reset();
        lastGame_.reset();
        split_.reset();
    }

    // The lobby before match `match` (after one: the rematch's); true with the match's start once
    // both are ready, false when a side left, the link went or the window closed.
    bool runLobby(std::uint32_t match, std::uint32_t random, StartMessage& start) {
        LobbySettings settings;
        settings.host = hosting_;
        settings.session = link_->result().session;
        settings.match = match;
        settings.inputDelay = inputDelay_;
        settings.delayChosen = delayChosen_;
        settings.randomState = random;
        OnlineLobby lobby(split_->lobbyView(), settings);
        if (script_.active) lobby.setReady(true);  // a scripted side plays at once
        const bool rematch = match > 0;
        bool leave = false, started = false;
        std::printf("[INFO] : The online lobby of match %u is open: Return or A when ready.\n",
                    static_cast<unsigned>(match + 1));
        std::fflush(stdout);
        FrameMode mode;
        mode.whileHidden = WhileHidden::Draw;
        resetOnlineScreenKeys();
        mode.event = [&](const SDL_Event& event) {
            if (onlineScreenLeaves(event, false)) leave = true;
            if (event.type != SDL_KEYDOWN || event.key.repeat) return;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT:
                case SDL_SCANCODE_KP_4:
                    lobby.setInputDelay(lobby.inputDelay() - 1);
                    break;
                case SDL_SCANCODE_RIGHT:
                case SDL_SCANCODE_KP_6:
                    lobby.setInputDelay(lobby.inputDelay() + 1);
                    break;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE:
                    if (!(event.key.keysym.mod & KMOD_ALT)) lobby.setReady(!lobby.ready());
                    break;
                default:
                    break;
            }
        };
        mode.update = [&](double frameTime) {
            refreshInputState();
            const unsigned presses = takePadPresses(frameTime);
            if ((presses & PadLeft) != 0) lobby.setInputDelay(lobby.inputDelay() - 1);
            if ((presses & PadRight) != 0) lobby.setInputDelay(lobby.inputDelay() + 1);
            if ((presses & PadSouth) != 0) lobby.setReady(!lobby.ready());
            if ((presses & (PadEast | PadBack)) != 0) leave = true;
            if (leave || gQuitRequested) return false;
            const std::int64_t now = nowMs();
            link_->poll(now);
            noteRefusal("the lobby goes on");
            if (lastSession_) lastSession_->linger(now);
            lobby.update(now);
            if (lobby.started()) {
                started = true;
                return false;
            }
            return !lobby.peerLeft() && lobby.silentForMs() <= PEER_SILENT_MS;
        };
        const auto lobbyView = [&] {
            LobbyView view;
            view.rematch = rematch;
            view.roundTripMs = lobby.roundTripMs();
            view.suggestedDelay = lobby.suggestedDelay();
            view.inputDelay = lobby.inputDelay();
            view.ready = lobby.ready();
            view.peerReady = lobby.peerReady();
            return view;
        };
        // The lobby stands still until what it shows changes.
        LobbyView drawnView;
        drawnView.roundTripMs = -2;
        mode.changed = [&] {
            const LobbyView view = lobbyView();
            const bool changed = view.rematch != drawnView.rematch || view.roundTripMs != drawnView.roundTripMs ||
                                 view.suggestedDelay != drawnView.suggestedDelay ||
                                 view.inputDelay != drawnView.inputDelay || view.ready != drawnView.ready ||
                                 view.peerReady != drawnView.peerReady;
            drawnView = view;
            return changed;
        };
        mode.draw = [&](SDL_Renderer* renderer) {
            drawWindow(renderer, [&](SDL_Renderer* screen) { drawLobbyScreen(screen, look_, lobbyView()); });
        };
        (void)runFrameLoop(mode);
        if (started) {
            start = lobby.start();
            matchDelay_ = lobby.inputDelay();
            if (lobby.roundTripMs() >= 0)
                std::printf("[INFO] : Round trip %d ms, suggested input delay %d, playing with %d.\n",
                            lobby.roundTripMs(), lobby.suggestedDelay(), matchDelay_);
            return true;
        }
        if (leave || gQuitRequested) {
            lobby.leave();
            end_ = OnlineEnd::Cancelled;
            std::printf("[INFO] : This side left the online lobby.\n");
        } else {
            end_ = lobby.peerLeft() ? OnlineEnd::PeerLeft : OnlineEnd::PeerSilent;
            std::printf("[INFO] : The other side %s.\n",
                        end_ == OnlineEnd::PeerLeft ? "left" : "went silent before the match");
        }
        std::fflush(stdout);
        return false;
    }

    void playMatch(const HandshakeResult& handshake, const StartMessage& start) {
        matchLook_ = normalLook(handshake.look);  // the host's look on both sides: it changes the hits
        const int inputDelay = matchDelay_;
        std::printf("[INFO] : The online match begins: this side plays the %s fighter, input delay %d.\n",
                    hosting_ ? "left" : "right", inputDelay);
        std::fflush(stdout);
        end_ = OnlineEnd::None;
        gGameState = STATE_FIGHT;
        setRumbleRoute(hosting_ ? 0 : 1);
        lastSession_.reset();
        lastGame_.reset();
        startOnlineMatch(matchLook_, RandomState{start.randomState});
        lastGame_ = std::make_unique<MatchRollbackGame>();
        MatchRollbackGame& game = *lastGame_;
        SessionSettings settings;
        settings.side = hosting_ ? 0 : 1;
        settings.session = start.session;
        settings.inputDelay = inputDelay;
        settings.firstStep = 0;
        lastSession_ = std::make_unique<RollbackSession>(game, split_->matchView(), settings);
        RollbackSession& session = *lastSession_;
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
            noteRefusal("the match goes on");
            const StepInput input = script_.drivesInputs
                                        ? script_.at(session.currentStep() + inputDelay, settings.side)
                                        : keyboardInput();
            session.update(now, input);
            game.makeLive();
            if (session.end() != OnlineEnd::None) {
                end_ = session.end();
                detail_.step = session.desyncStep();
                if (end_ == OnlineEnd::PeerLeft && gMatch.leaveFight) end_ = OnlineEnd::Finished;
                reportEnd(session);
                return false;
            }
            // Only a confirmed ending counts: a predicted one may still be rolled back. The side
            // that confirms it first stops stepping there, so this side's steps past it are never
            // confirmed: the state after the confirmed steps has left the fight too.
            if (gMatch.leaveFight && (session.confirmedStep() >= session.currentStep() ||
                                      game.leftFightBefore(session.confirmedStep()))) {
                end_ = OnlineEnd::Finished;
                reportEnd(session);
                return false;
            }
            if (script_.active) {
                if (scriptDoneAt < 0 && session.confirmedStep() > script_.steps()) {
                    printScriptedResult(game, session);
                    scriptDoneAt = now;
                }
                if (scriptDoneAt >= 0 && now - scriptDoneAt > SCRIPT_LINGER_MS) {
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
                // Silence past the usual jitter: say so, with the seconds before it ends the match.
                if (session.silentForMs() > SILENCE_SHOWN_MS) {
                    const std::int64_t left = PEER_SILENT_MS - session.silentForMs();
                    drawWaitingForOther(screen, look_, static_cast<int>((left + 999) / 1000));
                }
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
        const MatchWorld present = gMatch;
        game.loadState(step);
        std::string lines;
        for (const std::string& line : matchResultLines(currentMatchResult(MatchEnd::Quit)))
            lines += (lines.empty() ? "" : ", ") + line;
        std::printf("[INFO] : Online script done: step %d, checksum %08x, %s\n", step,
                    static_cast<unsigned>(game.checksum()), lines.c_str());
        std::fflush(stdout);
        gMatch = present;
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
        if (mapping_) {
            const bool mapped = mapping_->status() == MappingStatus::Mapped;
            mapping_->remove();
            if (mapped) std::printf("[INFO] : port mapping removed.\n");
            std::fflush(stdout);
            mapping_.reset();
        }
        if (!link_) return;
        link_->disconnect();
        // The link counts as closed at once; ENet still needs servicing to deliver the last packets.
        const std::int64_t until = nowMs() + LINGER_MS;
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
    const bool delayChosen_;
    const bool portMapping_;  // a host asks the router to forward its port
    std::unique_ptr<PortMapping> mapping_;
    bool mappingReported_ = false;  // --input-delay: the lobby's suggestion does not replace it
    int matchDelay_ = 0;            // the delay the lobby settled on
    const int look_;                // this side's look, for its own screens
    int matchLook_ = 0;
    InputScript script_;
    std::unique_ptr<EnetLink> link_;
    std::unique_ptr<PacketSplit> split_;            // the link shared by the lobby and the match
    std::unique_ptr<MatchRollbackGame> lastGame_;   // the newest match's, kept for its session
    std::unique_ptr<RollbackSession> lastSession_;  // lingers after a decided match
    OnlineEnd end_ = OnlineEnd::None;
    OnlineEndDetail detail_;
    int refusalsSeen_ = 0;
    OnlineEnd refusal_ = OnlineEnd::None;  // the newest guest the host refused, for its screen
    OnlineEndDetail refusalDetail_;
};

}  // namespace

CommandLine onlineCommandLine(bool host, int port, const std::string& address) {
    CommandLine options;
    if (host) {
        options.hostPort = port;
        return options;
    }
    std::string name, error;
    std::uint16_t joinPort = DEFAULT_ONLINE_PORT;
    if (splitHostPort(address, name, joinPort, error)) {
        options.joinHost = name;
        options.joinPort = joinPort;
    } else {
        std::printf("[WARN] : %s\n", error.c_str());
        options.joinHost = address.empty() ? std::string("?") : address;
    }
    return options;
}

bool wantsOnlinePlay(const CommandLine& options) { return options.hostPort || !options.joinHost.empty(); }

void runOnlinePlay(const CommandLine& options) {
    loadOnlineScreenResources();
    OnlinePlay(options).run();
    releaseOnlineScreenResources();
}

// Online play: the connection's screens, the match under a rollback session, and its ending.
#include "app/online_play.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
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
#include "fight/online_match_spectator.h"
#include "fight/online_match_spectator_stream.h"
#include "frontend/front_end.h"
#include "frontend/online_menu_rooms.h"
#include "frontend/online_screens.h"
#include "input/game_controllers.h"
#include "input/input.h"
#include "input/player_inputs.h"
#include "media/audio.h"
#include "net/enet_link.h"
#include "net/lobby_client.h"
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
#include "text/online_room_words.h"

namespace {

// How long a side that leaves keeps the link serviced, so its bye and last inputs go out.
constexpr std::int64_t LINGER_MS = 500;
// Silence from the other side shorter than this is a bad moment of the network, not worth a word.
constexpr std::int64_t SILENCE_SHOWN_MS = 700;
// A scripted side keeps sending this long after its last step, so the peer can confirm it too.
constexpr std::int64_t SCRIPT_LINGER_MS = 2000;
// Every refusal the lobby can send has its words.
static_assert(sizeof(OnlineRoomWords::refusals) / sizeof(OnlineRoomWords::refusals[0]) > LAST_LOBBY_REFUSAL);
// The host passes its confirmed steps on to the spectators when this many wait, or this often.
constexpr std::size_t SPECTATOR_FEED_STEPS = 30;
constexpr std::int64_t SPECTATOR_FEED_MS = 100;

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
        : room_(options.room),
          roomCode_(options.roomCode),
          lobbyAddress_(options.lobby.empty() ? lobbySetting() : options.lobby),
          hosting_(options.hostPort.has_value() || options.room == RoomAction::Create),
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
        if (room_ == RoomAction::Watch) {
            watchRoom();
            closeLink();
            if (script_.active) gQuitRequested = true;
            return;
        }
        if (room_ != RoomAction::None) {
            if (openLobby() && meetThroughLobby()) playWithGuest();
            if (!lobbyMessage_.empty() && !script_.active && !gQuitRequested) {
                showMessage();
            } else if (end_ != OnlineEnd::Cancelled && end_ != OnlineEnd::None && !gQuitRequested &&
                       !script_.active) {
                showMessage();
            }
            closeLink();
            if (script_.active) gQuitRequested = true;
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
        if (!link_ || link_->refusals() == refusalsSeen_) return;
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
        const HandshakeResult& handshake = handshakeResult();
        split_ = std::make_unique<PacketSplit>(packetLink(), handshake.session);
        std::uint32_t random = handshake.randomState;
        for (std::uint32_t match = 0; !gQuitRequested; ++match) {
            StartMessage start;
            if (!runLobby(match, random, start)) break;
            playMatch(handshake, start);
            // Through the lobby a room holds one match: its end closes the room.
            if (end_ != OnlineEnd::Finished || script_.active || lobby_) break;
            // The match's session goes on sending through the rematch's lobby (linger), so the
            // other side can confirm the ending too.
            random = randomState().value * 2654435761u + match + 1;  // the host's next; the guest's unused
        }
        if (lobby_) return;  // the session lingers through the message, for the other side's ending
        lastSession_.reset();
        lastGame_.reset();
        split_.reset();
    }

    // The lobby before match `match` (after one: the rematch's); true with the match's start once
    // both are ready, false when a side left, the link went or the window closed.
    bool runLobby(std::uint32_t match, std::uint32_t random, StartMessage& start) {
        LobbySettings settings;
        settings.host = hosting_;
        settings.session = handshakeResult().session;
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
            pollLink(now);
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
        session.onConfirmedStep([this](int, StepInput left, StepInput right) {
            recordOnlineStep(left, right);
            if (lobby_ && hosting_) feed_.push_back({left, right});
        });
        startFeed(start.randomState);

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
            pollLink(now);
            noteRefusal("the match goes on");
            feedSpectators(now, false);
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
                if (showPanel) {
                    drawConnectionPanel(screen, look_, session.stats());
                    if (lobby_)
                        drawConnectionPath(screen, look_, lobby_->path() == MatchPath::Relayed,
                                           lobby_->lobbyRoundTripMs());
                }
                // Silence past the usual jitter: say so, with the seconds before it ends the match.
                if (session.silentForMs() > SILENCE_SHOWN_MS) {
                    const std::int64_t left = PEER_SILENT_MS - session.silentForMs();
                    drawWaitingForOther(screen, look_, static_cast<int>((left + 999) / 1000));
                }
            });
        };
        (void)runFrameLoop(mode);
        feedSpectators(nowMs(), true);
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
        printScriptDone(step);
        gMatch = present;
    }

    // The link the match runs over: the lobby's client, or the ENet link to the host.
    PacketLink& packetLink() {
        if (lobby_) return *lobby_;
        return *link_;
    }
    const HandshakeResult& handshakeResult() const { return lobby_ ? lobby_->result() : link_->result(); }
    void pollLink(std::int64_t now) {
        if (lobby_) lobby_->poll(now);
        if (link_) link_->poll(now);
    }

    // The lobby's address split; false, with the message set, when there is none.
    bool lobbyEndpoint(std::string& host, std::uint16_t& port) {
        const OnlineRoomWords& w = onlineRoomWordsFor(languageSetting());
        if (lobbyAddress_.empty()) {
            std::printf("[WARN] : No lobby is set: --lobby HOST[:PORT], or Lobby in [Network] of the settings.\n");
            lobbyMessage_ = w.noLobby;
            return false;
        }
        const std::size_t colon = lobbyAddress_.rfind(':');
        host = lobbyAddress_.substr(0, colon);
        port = DEFAULT_LOBBY_PORT;
        if (colon != std::string::npos) {
            const std::string digits = lobbyAddress_.substr(colon + 1);
            const bool number = !digits.empty() && digits.size() <= 5 &&
                                digits.find_first_not_of("0123456789") == std::string::npos;
            const long value = number ? std::stol(digits) : 0;
            if (value < 1 || value > 65535) host.clear();
            port = static_cast<std::uint16_t>(value);
        }
        if (host.empty()) {
            std::printf("[WARN] : The lobby's address %s is not HOST or HOST:PORT.\n", lobbyAddress_.c_str());
            lobbyMessage_ = formattedWords(w.lobbyUnreachable, lobbyAddress_);
            return false;
        }
        return true;
    }

    static std::wstring formattedWords(const wchar_t* format, const std::string& text) {
        wchar_t buffer[FORMAT_WIDE_CAPACITY];
        formatWide(buffer, format, text.c_str());
        return buffer;
    }

    bool openLobby() {
        LobbyOptions options;
        if (!lobbyEndpoint(options.lobbyHost, options.lobbyPort)) return false;
        options.request = room_ == RoomAction::Create       ? LobbyRequest::CreateRoom
                          : room_ == RoomAction::Join       ? LobbyRequest::JoinRoom
                          : room_ == RoomAction::QuickMatch ? LobbyRequest::QuickMatch
                                                            : LobbyRequest::WatchRoom;
        options.code = roomCode_;
        options.identity = PeerIdentity{SENVARO_VERSION, gDataChecksum};
        options.randomState = randomState().value;
        options.look = look_;
        std::string error;
        lobby_ = LobbyClient::start(options, error);
        if (lobby_) return true;
        std::printf("[WARN] : %s\n", error.c_str());
        lobbyMessage_ = formattedWords(onlineRoomWordsFor(languageSetting()).lobbyUnreachable, lobbyAddress_);
        return false;
    }

    // Why the lobby's client failed, as the message screen says it.
    void noteLobbyFailure() {
        const LinkFailure& failure = lobby_->failure();
        std::printf("[WARN] : %s\n", failure.message.c_str());
        std::fflush(stdout);
        end_ = failure.reason;
        if (end_ == OnlineEnd::VersionRefused || end_ == OnlineEnd::DataRefused || end_ == OnlineEnd::Cancelled ||
            end_ == OnlineEnd::PeerLeft) {
            fillDetail(failure);
            return;
        }
        const OnlineRoomWords& w = onlineRoomWordsFor(languageSetting());
        const auto refusal = static_cast<std::size_t>(lobby_->refusal());
        if (refusal != 0) {
            lobbyMessage_ = w.refusals[refusal < std::size(w.refusals) ? refusal : 0];
            return;
        }
        if (!everHeardLobby_) {
            lobbyMessage_ = formattedWords(w.lobbyUnreachable, lobbyAddress_);
            return;
        }
        std::string why = failure.message;  // the lobby's own line (the room expired, the peer never answered)
        for (char& c : why) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lobbyMessage_ = formattedWords(w.lobbyRefused, why);
    }

    RoomScreenView roomView() const {
        RoomScreenView view;
        view.lobby = lobbyAddress_;
        view.code = lobby_->roomCode().empty() ? roomCode_ : lobby_->roomCode();
        switch (lobby_->stage()) {
            case LobbyStage::Connecting:
                view.phase = RoomPhase::AskingLobby;
                break;
            case LobbyStage::Waiting:
                view.phase = room_ == RoomAction::QuickMatch ? RoomPhase::LookingForPlayer
                             : lobby_->roomCode().empty()   ? RoomPhase::AskingLobby
                                                            : RoomPhase::WaitingForFriend;
                if (room_ == RoomAction::Join) view.phase = RoomPhase::Joining;
                break;
            case LobbyStage::Watching:
                view.phase = RoomPhase::WaitingForMatch;
                break;
            default:
                view.phase = RoomPhase::OpeningPath;
                break;
        }
        if (view.phase == RoomPhase::AskingLobby && room_ == RoomAction::Join) view.phase = RoomPhase::Joining;
        return view;
    }

    // The room's screens until the two are paired and the path is open; false when it failed or
    // the player left.
    bool meetThroughLobby() {
        bool leave = false, ready = false, codeShown = false;
        RoomScreenView drawn;
        drawn.phase = static_cast<RoomPhase>(-1);
        (void)runFrameLoop(screenMode(
            false, leave,
            [&] {
                lobby_->poll(nowMs());
                if (lobby_->stage() != LobbyStage::Connecting) everHeardLobby_ = true;
                if (!codeShown && room_ == RoomAction::Create && !lobby_->roomCode().empty()) {
                    codeShown = true;
                    std::printf("[INFO] : room code %s\n", lobby_->roomCode().c_str());
                    std::fflush(stdout);
                }
                if (lobby_->stage() == LobbyStage::Ready) {
                    ready = true;
                    return false;
                }
                if (lobby_->stage() == LobbyStage::Failed) {
                    noteLobbyFailure();
                    return false;
                }
                return true;
            },
            [&](SDL_Renderer* renderer) { drawRoomScreen(renderer, look_, roomView()); },
            [&] {
                const RoomScreenView view = roomView();
                const bool changed = view.phase != drawn.phase || view.code != drawn.code;
                drawn = view;
                return changed;
            }));
        if (ready) {
            hosting_ = lobby_->isHost();
            std::printf("[INFO] : connection %s\n", lobby_->path() == MatchPath::Relayed ? "relayed" : "direct");
            std::fflush(stdout);
            return true;
        }
        if (leave || gQuitRequested) {
            lobby_->cancel();
            end_ = OnlineEnd::Cancelled;
        }
        return false;
    }

    // The host's stream for its room's spectators: the match's start.
    void startFeed(std::uint32_t random) {
        feed_.clear();
        fedSteps_ = 0;
        lastFed_ = nowMs();
        if (!lobby_ || !hosting_) return;
        SpectatedPiece start;
        start.look = matchLook_;
        start.randomState = random;
        lobby_->sendToSpectators(writeSpectatedPiece(start));
    }

    // The confirmed steps in runs, a few times a second (at once when `last`, with the end). The
    // lobby passes them on, so the players' upload does not grow with the spectators.
    void feedSpectators(std::int64_t now, bool last) {
        if (!lobby_ || !hosting_) return;
        if (!last && feed_.size() < SPECTATOR_FEED_STEPS && now - lastFed_ < SPECTATOR_FEED_MS) return;
        lastFed_ = now;
        std::size_t from = 0;
        while (from < feed_.size()) {
            SpectatedPiece run;
            run.kind = SpectatedKind::Steps;
            run.first = fedSteps_;
            const std::size_t count = std::min<std::size_t>(SPECTATED_RUN_MAX, feed_.size() - from);
            run.steps.assign(feed_.begin() + static_cast<long>(from), feed_.begin() + static_cast<long>(from + count));
            lobby_->sendToSpectators(writeSpectatedPiece(run));
            fedSteps_ += static_cast<int>(count);
            from += count;
        }
        feed_.clear();
        if (last) {
            SpectatedPiece end;
            end.kind = SpectatedKind::End;
            end.first = fedSteps_;
            lobby_->sendToSpectators(writeSpectatedPiece(end));
        }
    }

    // A spectator: the room's screen until its match starts, then the match from its confirmed
    // steps, as far as the host has passed them on.
    void watchRoom() {
        if (!openLobby()) {
            if (!script_.active) showMessage();
            return;
        }
        std::unique_ptr<SpectatorPlayback> playback;
        bool leave = false, escapeDown = false, scriptDone = false, ended = false;
        const auto takePieces = [&] {
            std::vector<std::uint8_t> bytes;
            while (lobby_->receiveSpectated(bytes)) {
                SpectatedPiece piece;
                if (!readSpectatedPiece(bytes.data(), bytes.size(), piece)) {
                    ++refusedPieces_;
                    continue;
                }
                if (piece.kind == SpectatedKind::Start) {
                    if (playback) continue;  // one match a room
                    matchLook_ = piece.look;
                    gGameState = STATE_FIGHT;
                    playback = std::make_unique<SpectatorPlayback>(matchLook_, RandomState{piece.randomState});
                    if (script_.active) playback->stopAt(static_cast<int>(script_.steps()));
                    std::printf("[INFO] : Watching the match of room %s.\n", roomCode_.c_str());
                    std::fflush(stdout);
                } else if (playback && piece.kind == SpectatedKind::Steps) {
                    if (!playback->addSteps(piece.first, piece.steps)) ++refusedPieces_;
                } else if (piece.kind == SpectatedKind::End) {
                    ended = true;
                }
            }
        };
        FrameMode mode;
        mode.whileHidden = WhileHidden::Run;
        mode.drawUnseen = false;
        resetOnlineScreenKeys();
        mode.event = [&](const SDL_Event& event) {
            if (!playback) {
                if (onlineScreenLeaves(event, false)) leave = true;
                return;
            }
            if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                escapeDown = true;
            else if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                leave = leave || escapeDown;
                escapeDown = false;
            }
        };
        mode.update = [&](double frameTime) {
            refreshInputState();
            if ((takePadPresses(frameTime) & (PadBack | PadEast)) != 0) leave = true;
            if (leave || gQuitRequested) return false;
            lobby_->poll(nowMs());
            if (lobby_->stage() != LobbyStage::Connecting) everHeardLobby_ = true;
            if (lobby_->stage() == LobbyStage::Failed) {
                noteLobbyFailure();
                return false;
            }
            takePieces();
            if (!playback) return !lobby_->closed();
            playback->update(frameTime * 1000.0);
            if (script_.active && !scriptDone && playback->step() == static_cast<int>(script_.steps())) {
                printScriptDone(playback->step());
                scriptDone = true;
                return false;
            }
            if (playback->finished()) return false;
            // The stream ended (or the room went) and every step it gave is played.
            if ((ended || lobby_->closed()) && playback->starved()) return false;
            return true;
        };
        RoomScreenView drawnView;
        drawnView.phase = static_cast<RoomPhase>(-1);
        mode.changed = [&] {
            if (playback) return true;
            const RoomScreenView view = roomView();
            const bool changed = view.phase != drawnView.phase;
            drawnView = view;
            return changed;
        };
        mode.draw = [&](SDL_Renderer* renderer) {
            drawWindow(renderer, [&](SDL_Renderer* screen) {
                if (!playback) {
                    drawRoomScreen(screen, look_, roomView());
                    return;
                }
                gBackgroundLookShown = matchLook_;  // all of it in the host's look, its background too
                drawFightScreen(screen, matchLook_);
                gBackgroundLookShown = -1;
                drawSpectatorLines(screen, look_, playback->catchingUp());
            });
        };
        (void)runFrameLoop(mode);
        const OnlineRoomWords& w = onlineRoomWordsFor(languageSetting());
        if (playback) {
            const bool finished = playback->finished();
            std::printf("[INFO] : Stopped watching at step %d of %d (%s).\n", playback->step(), playback->received(),
                        finished     ? "the match is over"
                        : scriptDone ? "the script is done"
                        : leave      ? "this side left"
                                     : "the stream ended");
            std::fflush(stdout);
            if (lobbyMessage_.empty() && !leave) lobbyMessage_ = finished ? w.watchEnded : w.watchLost;
            endMatch();
            playback.reset();
            gGameState = STATE_MAIN_MENU;
        } else if (lobbyMessage_.empty() && end_ == OnlineEnd::None && !leave && !gQuitRequested) {
            lobbyMessage_ = w.watchLost;  // the room went before its match began
        }
        if (leave || gQuitRequested) end_ = OnlineEnd::Cancelled;
        if (refusedPieces_ > 0) std::printf("[WARN] : %d pieces of the room's stream were refused.\n", refusedPieces_);
        if (!script_.active && !gQuitRequested && !leave) showMessage();
    }

    // The scripted runs' closing line from the running match (the state before `step`): the same
    // on both players and every spectator.
    static void printScriptDone(int step) {
        std::string lines;
        for (const std::string& line : matchResultLines(currentMatchResult(MatchEnd::Quit)))
            lines += (lines.empty() ? "" : ", ") + line;
        std::printf("[INFO] : Online script done: step %d, checksum %08x, %s\n", step,
                    static_cast<unsigned>(matchStateChecksum()), lines.c_str());
        std::fflush(stdout);
    }

    void showMessage() {
        bool leave = false;
        (void)runFrameLoop(screenMode(
            true, leave,
            [&] {
                const std::int64_t now = nowMs();
                pollLink(now);
                if (lobby_ && lastSession_) lastSession_->linger(now);
                return true;
            },
            [&](SDL_Renderer* renderer) {
                if (!lobbyMessage_.empty())
                    drawOnlineTextMessage(renderer, look_, lobbyMessage_);
                else
                    drawOnlineMessage(renderer, look_, end_, detail_);
            }));
    }

    void closeLink() {
        if (mapping_) {
            const bool mapped = mapping_->status() == MappingStatus::Mapped;
            mapping_->remove();
            if (mapped) std::printf("[INFO] : port mapping removed.\n");
            std::fflush(stdout);
            mapping_.reset();
        }
        if (lobby_) {
            // A decided match closes the room; the last inputs and the bye go out first.
            const std::int64_t lingerUntil = nowMs() + LINGER_MS;
            while (lastSession_ && nowMs() < lingerUntil) {
                lastSession_->linger(nowMs());
                lobby_->poll(nowMs());
                SDL_Delay(5);
            }
            if (end_ == OnlineEnd::Finished) lobby_->matchOver();
            lobby_->disconnect();
        } else if (link_) {
            link_->disconnect();
        } else {
            return;
        }
        // The link counts as closed at once; ENet still needs servicing to deliver the last packets.
        const std::int64_t until = nowMs() + LINGER_MS;
        while (nowMs() < until) {
            pollLink(nowMs());
            SDL_Delay(5);
        }
        lastSession_.reset();
        lastGame_.reset();
        split_.reset();
        link_.reset();
        lobby_.reset();
    }

    const RoomAction room_;        // through the lobby, or None
    const std::string roomCode_;   // Join and Watch
    const std::string lobbyAddress_;
    bool hosting_;  // through the lobby: known once it paired the two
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
    std::unique_ptr<LobbyClient> lobby_;  // instead of link_, through the lobby
    std::wstring lobbyMessage_;           // a message of the lobby's, shown instead of end_'s
    std::vector<SpectatedStep> feed_;     // the host's confirmed steps not yet passed on
    int fedSteps_ = 0;                    // steps passed on to the spectators
    std::int64_t lastFed_ = 0;
    bool everHeardLobby_ = false;  // the lobby answered at least once
    int refusedPieces_ = 0;        // a spectator: pieces of the stream it could not read or place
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

bool wantsOnlinePlay(const CommandLine& options) {
    return options.hostPort || !options.joinHost.empty() || options.room != RoomAction::None;
}

void runOnlinePlay(const CommandLine& options) {
    loadOnlineScreenResources();
    OnlinePlay(options).run();
    releaseOnlineScreenResources();
}

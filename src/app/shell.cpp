// The program's spine: start-up in a fixed order, the main loop, resource sequences and shutdown.
#include "app/shell.h"

#include <filesystem>

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <physfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/command_line.h"
#include "app/data_lookup.h"
#include "app/frame_loop.h"
#include "app/frame_shots.h"
#include "app/intro_movie.h"
#include "app/loading_screen.h"
#include "app/online_play.h"
#include "app/recording_playback.h"
#include "app/recording_player.h"
#include "app/shell_internal.h"
#include "app/video_export.h"
#include "app/world_scores.h"
#include "fight/fight_resources.h"
#include "fight/match_recording.h"
#include "fighters/animation_catalogue.h"
#include "frontend/front_end.h"
#include "frontend/menu_resources.h"
#include "frontend/online_menu.h"
#include "frontend/recordings_screen.h"
#include "input/input.h"
#include "input/key_bindings.h"
#include "input/pad_bindings.h"
#include "input/pad_mappings.h"
#include "media/audio.h"
#include "media/backgrounds.h"
#include "media/images.h"
#include "media/picture_prefetch.h"
#include "media/speech.h"
#include "platform/archive_mount.h"
#include "platform/data_checksum.h"
#include "platform/data_files.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "settings/game_settings.h"
#include "settings/highscores.h"
#include "settings/settings_file.h"
#include "settings/system_language.h"
#include "settings/window_mode.h"

// The hooks are filled in by position, so this order must match the member order of ShellHooks; a
// member added in the struct needs its entry at the same place here.
ShellHooks defaultShellHooks() {
    return ShellHooks{SDL_GetPrefPath,   SDL_CreateWindow,         SDL_CreateRenderer,
                      SDL_DestroyWindow, SDL_ShowSimpleMessageBox, SDL_GetBasePath};
}

ShellHooks gShellHooks = defaultShellHooks();

namespace {

// SDL_GetPrefPath builds the save folder's path from these two names. Changing either one moves
// the folder, and files saved under the old names are no longer found there.
const char* const ORGANISATION = "Quillmark";
const char* const APPLICATION = "Senvaro";
const char* const TITLE = "Senvaro";
// In seconds. A frame that took 2 s counts as 0.1 s, so after a stall the game falls behind the
// clock instead of jumping ahead.
constexpr double MAX_FRAME_TIME = 0.1;
// The data folder asked for (--data-dir or SENVARO_DATA_DIR), where a pad mappings file may lie too.
std::string gAskedDataFolder;

// The last PhysicsFS error text, or null when there is none.
const char* lastPhysfsError() {
    // Reading the code also resets it in PhysicsFS, so a second call straight after this one gives
    // null. Callers have to keep the text they get.
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    return code == PHYSFS_ERR_OK ? nullptr : PHYSFS_getErrorByCode(code);
}

void storeWindowSize() {
    // In fullscreen the window has the size of the desktop; storing that would overwrite the size
    // to return to in windowed mode.
    if (isFullscreen()) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(gWindow, &width, &height);
    setWindowSizeSetting(width, height);
}

bool windowMaximized() { return gWindow && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_MAXIMIZED) != 0; }

// Maximized and restored events both report and store the window's maximized flag.
void storeMaximized(const char* format) {
    // The format must hold exactly one %s, which takes "true" or "false". The line is printed in
    // fullscreen too, but the setting is left alone there, as with the window size.
    const bool maximized = windowMaximized();
    std::printf(format, maximized ? "true" : "false");
    if (!isFullscreen()) setMaximizedSetting(maximized);
}

void handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            std::printf("[INFO] : Window size changed to %dx%d\n", window.data1, window.data2);
            // SDL reports each change of size as SIZE_CHANGED, and adds RESIZED when the change
            // came from outside the program. Dragging the border therefore stores the size twice,
            // which does no harm because storeWindowSize asks the window itself for its present
            // size.
            [[fallthrough]];
        case SDL_WINDOWEVENT_RESIZED:
            std::printf("[INFO] : Window resized to %dx%d\n", window.data1, window.data2);
            storeWindowSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            std::printf("[INFO] : Window minimized\n");
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            storeMaximized("[INFO] : Window maximized  (%s)\n");
            break;
        case SDL_WINDOWEVENT_RESTORED:
            storeMaximized("[INFO] : Window restored  (%s)\n");
            break;
        default:
            break;
    }
}

// Libraries up, file system mounted (the data looked for in dataDir too); 0 or the exit code of
// the failure. introPath is the movie to play.
int startLibraries(const std::string& dataDir, std::string& introPath) {
    // The steps build on each other: the save folder must exist before it is mounted, and
    // PhysicsFS must be up before anything is mounted. Each failure returns at once and undoes
    // nothing, because gameMain hands the code to shutdownTail, which copes with a start that
    // stopped halfway.
    if (SDL_Init(SDL_INIT_EVERYTHING) < 0) {
        showFatalError(EXIT_SDL_INIT, "Unable to init SDL.");
        return EXIT_SDL_INIT;
    }
    // IMG_Init returns the set of formats that are ready, so the PNG bit itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        showFatalError(EXIT_IMG_INIT, "Unable to init SDL Image.");
        return EXIT_IMG_INIT;
    }
    // No message here, since ensureSaveDirectory has already shown its own box.
    if (!ensureSaveDirectory()) return EXIT_SAVE_DIR_CREATE;
    if (!PHYSFS_init(nullptr)) {
        showFatalError(EXIT_PHYSFS_INIT, "Unable to init PHYSFS.");
        return EXIT_PHYSFS_INIT;
    }
    if (!mountFolder(saveDirectoryPath())) {
        showFatalError(EXIT_MOUNT_SAVE_DIR, "Unable mount save path in PHYSFS.");
        return EXIT_MOUNT_SAVE_DIR;
    }
    // Mounting makes a folder readable; PhysicsFS writes go to the one write folder, which has to
    // be set separately.
    if (!PHYSFS_setWriteDir(saveDirectoryPath().c_str())) {
        showFatalError(EXIT_WRITE_DIR, "Unable to set write dir to app save path in PHYSFS.");
        return EXIT_WRITE_DIR;
    }
    const std::vector<DataPlace> places =
        dataPlaces(workingDirectory(), dataDir, std::getenv("SENVARO_DATA_DIR"), programDirectory());
    // Kept for loadAllResources, which passes it to loadPadMappings. It stays empty when no place
    // was asked for, and the last one in the list wins when several were.
    gAskedDataFolder.clear();
    for (const DataPlace& place : places)
        if (place.asked) gAskedDataFolder = place.folder;
    bool archiveInWorkingDir = false;
    // The flag goes through mountGameData first and then to introMoviePath, so these two calls
    // cannot change places. introPath is set even when the mount fails; the caller has to look at
    // the code first.
    const int code = mountGameData(places, archiveInWorkingDir);
    introPath = introMoviePath(places, archiveInWorkingDir);
    if (code == EXIT_OK) gDataChecksum = mountedArchiveChecksum();  // names the data in match recordings
    return code;
}

// The window from the Window settings (or of exactly `size` pixels, for a video), its icon and
// renderer; 0 or the exit code of the failure.
int openWindow(const SDL_Point* size = nullptr) {
    // A given size switches off both fullscreen and maximized, because exportRecordingVideo
    // refuses to run unless the renderer's output has exactly the size of the video.
    const bool fullscreen = !size && fullscreenSetting();
    // An edited file may hold a size no window can have; only the value used is clamped.
    const int width = size ? size->x : clampWindowWidth(windowWidthSetting());
    const int height = size ? size->y : clampWindowHeight(windowHeightSetting());
    const bool maximized = !size && maximizedSetting();
    Uint32 flags = 0;
    if (fullscreen) {
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        flags = SDL_WINDOW_RESIZABLE;
        if (maximized) flags |= SDL_WINDOW_MAXIMIZED;
    }
    gWindow = gShellHooks.createWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       flags);
    if (!gWindow) {
        showFatalError(EXIT_CREATE_WINDOW, "Unable to create window.");
        return EXIT_CREATE_WINDOW;
    }
    // Half the logical screen of 640 x 400 in each direction.
    SDL_SetWindowMinimumSize(gWindow, 320, 200);
    SDL_SetWindowTitle(gWindow, TITLE);
    // A missing icon is no failure: the window opens without one. SDL keeps its own copy of the
    // picture, so the surface can be freed at once.
    if (SDL_Surface* icon = loadSurface(data_files::PICTURE_ICON)) {
        SDL_SetWindowIcon(gWindow, icon);
        SDL_FreeSurface(icon);
    }
    gRenderer = gShellHooks.createRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gRenderer) {
        // The window is closed and its pointer cleared here, so that shutdownTail does not destroy
        // it a second time.
        gShellHooks.destroyWindow(gWindow);
        gWindow = nullptr;
        showFatalError(EXIT_CREATE_RENDERER, "Unable to create renderer.");
        return EXIT_CREATE_RENDERER;
    }
    return EXIT_OK;
}

void runMainLoop() {
    FrameMode mode;
    mode.event = handleFrontEndEvent;
    mode.update = [](double frameTime) {
        // Without the focus the front end stands still, while the world scores below go on being
        // served with each update.
        if (hasInputFocus()) {
            updateFrontEnd(frameTime);
            refreshInputState();
        }
        noteWorldScoresFrame();
        // The online page asked to host or join, or the browser to watch a recording.
        return !gOnlineRequest.pending && !gWatchRequest.pending;
    };
    mode.changed = frontEndPictureChanged;
    mode.draw = [](SDL_Renderer* renderer) {
        drawWindow(renderer, drawFrontEnd);
        shootMatchFrame(recordedMatchFrames());
    };
    // Each round runs frames until the frame loop returns, and then the request flags, not its
    // result, tell why it ended: a recording to watch, online play, or the end of the game. A
    // request's flag is cleared before it is served, as mode.update would otherwise end the next
    // round straight away.
    for (;;) {
        (void)runFrameLoop(mode);
        // Watching is looked at before online play; an online request pending at the same time is
        // not touched here and is looked at again in the next round. Once quitting is requested,
        // neither is served.
        if (gWatchRequest.pending && !gQuitRequested) {
            gWatchRequest.pending = false;
            const bool recordingWas = gRecordMatches;
            gRecordMatches = false;  // watching is no new match
            (void)watchRecordingFile(gWatchRequest.path);
            gRecordMatches = recordingWas;
            refreshRecordingsScreen();
            if (!gQuitRequested) gGameState = STATE_RECORDINGS;  // back to the browser
            continue;
        }
        if (!gOnlineRequest.pending || gQuitRequested) break;
        // A copy, so that the values in use stay the same whatever happens to the global request
        // during online play.
        const OnlineRequest request = gOnlineRequest;
        gOnlineRequest.pending = false;
        CommandLine online = onlineCommandLine(request.host, request.port, request.address);
        // A room action starts from an empty CommandLine with just the room and its code; the
        // host, port and address of the request are dropped.
        if (request.room != RoomAction::None) {
            online = CommandLine{};
            online.room = request.room;
            online.roomCode = request.code;
        }
        runOnlinePlay(online);
        if (!gQuitRequested) gGameState = STATE_ONLINE;  // back to the online page
    }
}

// The same closing steps for every path, normal or failed.
int shutdownTail(int code) {
    // Reached from failures at several stages as well as from the normal end, so the window, the
    // renderer and PhysicsFS are each checked before they are closed. The code is passed through
    // unchanged, which lets callers write "return shutdownTail(code)".
    if (!gSoundDisabled) Mix_CloseAudio();
    Mix_Quit();
    // The renderer belongs to the window and has to go before it.
    if (gRenderer) {
        SDL_DestroyRenderer(gRenderer);
        gRenderer = nullptr;
    }
    if (gWindow) {
        gShellHooks.destroyWindow(gWindow);
        gWindow = nullptr;
    }
    if (PHYSFS_isInit()) PHYSFS_deinit();
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace

bool ensureSaveDirectory() {
    // The path itself is not needed here: the call is made because SDL_GetPrefPath creates the
    // folder when it is missing. saveDirectoryPath asks for the path again.
    char* path = gShellHooks.getPrefPath(ORGANISATION, APPLICATION);
    if (!path) {
        showFatalError(EXIT_SAVE_DIR_CREATE, "Unable to create application save directory.");
        return false;
    }
    SDL_free(path);
    return true;
}

std::string saveDirectoryPath() {
    char* path = gShellHooks.getPrefPath(ORGANISATION, APPLICATION);
    if (!path) {
        showFatalError(EXIT_SAVE_DIR_PATH, "Unable to determine application save directory.");
        return std::string();
    }
    std::string result = path;
    // SDL hands over ownership of the string, so it is freed with SDL_free once it has been
    // copied.
    SDL_free(path);
    return result;
}

std::string workingDirectory() {
    char buffer[2048];
    // getcwd fails when the path and its closing zero do not fit into the buffer, so a path of
    // 2048 characters or more also gives the empty string.
    if (!getcwd(buffer, sizeof buffer)) return std::string();
    return buffer;
}

std::string programDirectory() {
    char* path = gShellHooks.getBasePath();
    if (!path) return std::string();
    std::string result = path;
    SDL_free(path);
    return result;
}

double computeFrameTime(Uint64 now, Uint64& lastCounter, Uint64 frequency, bool& windowEventSeen) {
    // With a frequency of 1,000,000, a difference of 16,667 ticks gives about 0.0167 s; 500,000
    // ticks give 0.5 s, which is cut to 0.1 below.
    double frameTime =
        (static_cast<double>(now - lastCounter) * 1000.0) / static_cast<double>(frequency) / 1000.0;
    // Moved before the early return, so the time spent around a window event is dropped and does
    // not turn up in the next frame.
    lastCounter = now;
    if (windowEventSeen) {
        windowEventSeen = false;
        return 0.0;
    }
    if (frameTime > MAX_FRAME_TIME) frameTime = MAX_FRAME_TIME;
    return frameTime;
}

void handleShellEvent(const SDL_Event& event, bool& windowEventSeen) {
    switch (event.type) {
        case SDL_QUIT:
            // Just a flag: the loops look at it and end by themselves, so the closing steps in
            // gameMain still run.
            gQuitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // Makes computeFrameTime return 0 once, so that time held up by moving or resizing the
            // window does not advance the game.
            windowEventSeen = true;
            handleWindowEvent(event.window);
            break;
        case SDL_KEYUP:
            // Only the left Alt counts, and the toggle comes with the release of Return.
            if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_LALT)) {
                if (isFullscreen()) {
                    leaveFullscreen();
                } else {
                    enterFullscreen();
                }
            }
            break;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            rescanJoysticks();
            break;
        default:
            break;
    }
}

void showFatalError(int code, const std::string& message) {
    const char* sdlError = SDL_GetError();
    const char* physfsError = lastPhysfsError();
    if (!sdlError) sdlError = "[NOT INITIALIZED YET]";
    if (!physfsError) physfsError = "[NOT INITIALIZED YET]";
    // Copied before anything else is called, because SDL's error text lives in a buffer that later
    // SDL calls can overwrite.
    const std::string sdlText = sdlError;
    const std::string physfsText = physfsError;
    std::printf("[ERROR]: Error %d. %s( Last SDL Error: %s | Last PHYSFS Error: %s )\n", code,
                message.c_str(), sdlText.c_str(), physfsText.c_str());
    // The message box waits for the user; without the flush, a redirected output could hold the
    // line back until it is closed.
    std::fflush(stdout);
    const std::string title = "Error " + std::to_string(code);
    const std::string body = title + "\n" + message + "\n\nLast SDL Error: " + sdlText +
                             "\nLast PHYFS Error: " + physfsText + "\n";
    // The box has no parent window, as many of these errors come before one exists. SDL allows
    // this call even when SDL_Init has failed.
    gShellHooks.showMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), body.c_str(), nullptr);
}

void drawFrame(SDL_Renderer* renderer) { drawFrameWith(renderer, drawFrontEnd); }

void drawFrameWith(SDL_Renderer* renderer, const std::function<void(SDL_Renderer*)>& drawScreen) {
    // With the logical texture, the screen is drawn into it at 640 x 400 and then copied to the
    // window in one scaled step. Without it, the screen is drawn straight to the window, and
    // pixel-perfect scaling is applied before drawing instead of before the copy. Neither way
    // presents the frame; that is left to the caller, and the video export reads the pixels back
    // before it does so.
    if (gLogicalScreenTexture) SDL_SetRenderTarget(renderer, gLogicalScreenTexture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetLogicalSize(renderer, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    if (!gLogicalScreenTexture) applyPixelPerfect(renderer);
    drawScreen(renderer);
    if (gLogicalScreenTexture) {
        // From here on the window is the target, so blend mode and logical size are set again for
        // it.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetLogicalSize(renderer, LOGICAL_WIDTH, LOGICAL_HEIGHT);
        applyPixelPerfect(renderer);
        SDL_RenderCopy(renderer, gLogicalScreenTexture, nullptr, nullptr);
    }
}

void loadAllResources() {
    // "0" asks for nearest-pixel scaling. SDL reads the hint when a texture is created, so it has
    // to be set before the first picture is loaded.
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "0");
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    // The pictures decode on worker threads ahead of the loaders, which take them in their order;
    // the folders are named in the order the groups below load them.
    if (const int workers = pictureWorkerCount(std::getenv("SENVARO_PICTURE_WORKERS")))
        startPicturePrefetch(
            archivePicturesFor(languageSetting(), {"fonts", "menu", "bg", "minigame", "character"}), workers);
    drawLoadingProgress(0.0);
    initFrontEnd();
    drawLoadingProgress(0.2);
    loadBackgrounds();
    drawLoadingProgress(0.4);
    loadFightResources();
    drawLoadingProgress(0.6);
    loadFighterResources();
    drawLoadingProgress(0.8);
    loadHighscores();
    drawLoadingProgress(1.0);
    // Called after the last resource group, also when no workers were started.
    stopPicturePrefetch();
    // The mappings are loaded before the joysticks are opened; the folder is the one
    // startLibraries remembered, or empty.
    loadPadMappings(gAskedDataFolder);
    openJoysticks();
    loadKeyBindings();
    loadPadSettings();
    gMusic = loadMusic(data_files::MUSIC);
    // The music repeats without end (-1). If it cannot be played, a warning is printed and the
    // game goes on without it.
    if (!gSoundDisabled && gMusic) {
        if (Mix_PlayMusic(gMusic->music, -1) == -1) {
            std::printf("[WARN] - Failed to play music with SDL mixer. Last SDL Mixer Error: %s\n",
                        SDL_GetError());
        } else {
            Mix_VolumeMusic(mixerVolume(gMusicVolume));
        }
    }
    // If the renderer cannot draw into textures, or the texture cannot be created, the pointer
    // stays null and drawFrameWith takes its direct way to the window.
    if (gRenderer && SDL_RenderTargetSupported(gRenderer)) {
        gLogicalScreenTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, LOGICAL_WIDTH, LOGICAL_HEIGHT);
    }
}

void unloadAllResources() {
    // Must run before shutdownTail: textures need their renderer, and music needs the mixer, to be
    // still there when they are freed.
    closeJoysticks();
    closeSpeech();
    releaseFighterResources();
    releaseBackgrounds();
    releaseFightResources();
    releaseMenuResources();
    saveHighscores();
    freeMusic(gMusic);
    gMusic = nullptr;
    if (gLogicalScreenTexture) {
        SDL_DestroyTexture(gLogicalScreenTexture);
        gLogicalScreenTexture = nullptr;
    }
}

int gameMain(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    // Any action other than a run is answered here, before a library is started or a window
    // opened.
    if (options.action != CommandLineAction::Run) return reportCommandLine(options);
    const bool exporting = !options.exportVideo.empty();
    // These drivers are chosen through environment variables, which SDL reads while it starts, so
    // this has to come before startLibraries.
    if (exporting) useHeadlessDrivers();
    // An export is a playback too: with a recording named, both flags are true, and the tests
    // below rely on that to skip the intro, the splash and the saving of settings.
    const std::string recordingFile = exporting ? options.exportRecording : options.playRecording;
    const bool playback = !recordingFile.empty();
    // Online play goes straight to its own screen: the friend is waiting.
    const bool online = wantsOnlinePlay(options);
    std::string introPath;
    int code = startLibraries(options.dataDir, introPath);
    // Nothing has been loaded yet on the early returns, so they skip unloadAllResources and
    // saveSettings and do just the closing steps.
    if (code != EXIT_OK) return shutdownTail(code);
    loadSettings();
    setLanguageFallback(systemLanguage());
    // After loadSettings, so that options given on the command line win over the stored values.
    applyCommandLineSettings(options);
    applyPixelPerfectSetting();
    // A playback changes neither settings nor highscores and records nothing.
    if (playback && !loadRecordingForPlayback(recordingFile)) return shutdownTail(EXIT_RECORDING_REFUSED);
    if (!options.skipIntro && !playback && !online) playIntroMovie(introPath.c_str());
    // Without the option the video has the size of the logical screen; a scale of 3 gives 1920 x
    // 1200.
    const int scale = options.videoScale.value_or(1);
    const SDL_Point videoSize{LOGICAL_WIDTH * scale, LOGICAL_HEIGHT * scale};
    code = openWindow(exporting ? &videoSize : nullptr);
    if (code != EXIT_OK) return shutdownTail(code);
    if (exporting) {
        // The mixer is asked for the sample rate that the video format also uses, as the export
        // passes the mixer's samples on unconverted. pauseMixerDevice looks for a playing device,
        // so it has to follow this call.
        initAudio(VIDEO_SAMPLE_RATE, VIDEO_AUDIO_BUFFER);
        if (!gSoundDisabled) pauseMixerDevice();  // the export lets the mixer run picture by picture
    } else {
        initAudio();
    }
    SDL_RaiseWindow(gWindow);
    if (!playback && !online) showPublisherSplash(publisherPauseSeconds());
    // The splash textures are held just while loadAllResources draws its progress.
    loadSplashTextures();
    loadAllResources();
    freeSplashTextures();
    gRecordMatches = !playback;
    code = EXIT_OK;
    // Tested before playback, since an export sets that flag as well. Its exit code is kept and
    // returned after the normal closing steps.
    if (exporting) {
        code = exportRecordingVideo(options.exportVideo, scale);
    } else if (playback) {
        runRecordingPlayback();
    } else {
        // Online play from the command line runs first; when it ends without quitting, the main
        // loop opens on the online page.
        if (online) {
            runOnlinePlay(options);
            gGameState = STATE_ONLINE;  // the same screens as from the menu
        }
        // The server on the command line wins over the stored one. When both are empty, the world
        // scores are not started, though stopWorldScores is still called below.
        const std::string scoresServer =
            options.scoresServer.empty() ? scoresServerSetting() : options.scoresServer;
        if (!scoresServer.empty())
            startWorldScores(scoresServer,
                             (std::filesystem::path(saveDirectoryPath()) / "world-scores").string());
        runMainLoop();
        stopWorldScores();
        finishMatchRecording(MatchEnd::Quit);  // a match still running when the game ends
    }
    unloadAllResources();
    if (!playback) saveSettings();
    return shutdownTail(code);
}

// Turning a match recording into a video without a window: `senvaro --export-video RECORDING OUT`.
// The recording plays as in a playback, on the dummy video driver and the software renderer; each
// of the video's pictures is the screen at its time, and the mixer, on an audio driver that plays nothing,
// mixes the game's sound and music for exactly the time between two pictures.
#pragma once

#include <SDL.h>

#include <string>

// Pictures a second in the video.
constexpr int VIDEO_FRAMES_PER_SECOND = 60;
// The mixer's rate while exporting (the game's own; the encoder resamples to the file's 48 kHz) and
// its buffer: the sound a frame starts begins within a buffer (1.5 ms) of the frame's picture.
constexpr int VIDEO_SAMPLE_RATE = 22050;
constexpr int VIDEO_AUDIO_BUFFER = 32;

// Sets the drivers that show and play nothing: the dummy video driver, the software renderer, and
// the disk audio driver writing to /dev/null with no wait (the dummy one sleeps a millisecond a
// buffer, too slow for small buffers); call before SDL starts.
void useHeadlessDrivers();
// The mixer's audio device, paused from its opening until the export lets it mix (0: none found).
extern SDL_AudioDeviceID gMixerDevice;
// Finds the mixer's device and pauses it; call right after the mixer opens.
void pauseMixerDevice();
// The number of pictures a video of seconds has: every recorded frame is shown.
[[nodiscard]] long videoFramesFor(double seconds);
// Plays the recording loaded by loadRecordingForPlayback into the file `out` (a .webm or .mp4),
// `scale` window pixels for each screen pixel, printing a progress line. The exit code: EXIT_OK,
// or EXIT_VIDEO_EXPORT (with an "[ERROR]" line) when the video cannot be written; then no file is
// left at `out`.
[[nodiscard]] int exportRecordingVideo(const std::string& out, int scale);

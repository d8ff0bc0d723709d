// Movie decoding: demuxes a movie file with FFmpeg and yields timed YUV pictures and PCM samples.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/regular_file.h"

struct AVIOContext;
struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwsContext;
struct SwrContext;

// Silences FFmpeg's own log lines while it lives and then restores their level, so only the
// movie's picture speaks.
class QuietMovieLogs {
public:
    QuietMovieLogs();
    QuietMovieLogs(const QuietMovieLogs&) = delete;
    QuietMovieLogs& operator=(const QuietMovieLogs&) = delete;
    ~QuietMovieLogs();

private:
    int savedLevel_;
};

// One decoded picture in planar YUV 4:2:0 (the layout of SDL_PIXELFORMAT_IYUV).
struct MoviePicture {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    double time = 0.0;               // seconds after the first picture at which it is due
    std::vector<uint8_t> planes[3];  // Y, U, V
    int pitches[3] = {0, 0, 0};      // bytes per row of each plane
};

// The decoder of one movie file. Everything it holds is freed by close() (or its destructor).
struct MovieDecoder {
    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder() { close(); }

    // Opens the file by its plain path; false (and nothing held) when it has no decodable video.
    // Only a regular file is opened, so a FIFO or a device is refused at once.
    [[nodiscard]] bool open(const char* path);
    // Releases the file, the decoders and the converters.
    void close();

    // Sample rate and channel count of the audio stream; 0 when there is none.
    [[nodiscard]] int audioSampleRate() const;
    [[nodiscard]] int audioChannels() const;
    // Converts audio to signed 16-bit interleaved samples at this rate and channel count from now on.
    void setAudioOutput(int sampleRate, int channels);

    // Reads and decodes one packet; false once the file has ended (end, error or too many faults).
    bool decodeStep();
    // True when the file has ended and every decoded picture has been taken.
    [[nodiscard]] bool finished() const { return ended_ && pictures.empty(); }
    [[nodiscard]] bool ended() const { return ended_; }
    // How long one picture stays up, seconds (from the stream's frame rate).
    [[nodiscard]] double pictureDuration() const { return frameStep_; }

    // Decoded pictures waiting to be shown, oldest first.
    std::deque<MoviePicture> pictures;
    // Converted samples waiting to be played (interleaved, the output channel count).
    std::vector<int16_t> samples;

private:
    // Sends a packet (null: the end) to a decoder and takes every frame it yields.
    void decodePacket(AVCodecContext* codec, const AVPacket* packet);
    // Converts a video frame to a timed picture.
    void takeVideoFrame(const AVFrame* frame);
    // Converts an audio frame and appends it to the samples.
    void takeAudioFrame(const AVFrame* frame);
    // (Re)makes the resampler for the frame's rate, format and channels; false when impossible.
    bool configureResampler(const AVFrame* frame);
    // Flushes both decoders and marks the end of the file.
    void drain();

    FileHandle file_;                    // the movie file, read through io_
    AVIOContext* io_ = nullptr;          // FFmpeg's reader over file_
    AVFormatContext* format_ = nullptr;  // the open file
    AVCodecContext* video_ = nullptr;    // video decoder
    AVCodecContext* audio_ = nullptr;    // audio decoder, or null for a silent movie
    AVPacket* packet_ = nullptr;         // reused for every read
    AVFrame* frame_ = nullptr;           // reused for every decoded frame
    SwsContext* scaler_ = nullptr;       // pixel format conversion to YUV 4:2:0
    SwrContext* resampler_ = nullptr;    // sample conversion to the output's format
    int videoStream_ = -1;               // stream indices in the file
    int audioStream_ = -1;
    int outRate_ = 0;  // audio output; 0: audio is dropped
    int outChannels_ = 0;
    int resamplerInRate_ = 0;  // what the resampler was made for
    int resamplerInFormat_ = -1;
    int resamplerInChannels_ = 0;
    bool ended_ = false;         // the file has been read to its end
    int faults_ = 0;             // packets in a row the decoders refused
    bool havePrevious_ = false;  // whether a picture has been timed yet
    double previousPts_ = 0.0;   // stream time of the last timed picture, seconds
    double previousTime_ = 0.0;  // its due time, seconds
    double frameStep_ = 0.04;    // nominal picture duration, seconds
};

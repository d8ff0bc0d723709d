// Video encoding: writes pictures and stereo samples into a WebM (VP9 and Opus) or MP4 (H.264 and
// AAC) file with FFmpeg, at a fixed picture rate.
#pragma once

#include <cstdint>
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;
struct AVAudioFifo;

// What the file holds.
struct VideoFormat {
    std::string container;   // "webm" or "mp4"
    int width = 640;          // pixels
    int height = 400;         // pixels
    int framesPerSecond = 60;
    int sampleRate = 22050;   // of the samples given (stereo, signed 16-bit, interleaved); the file's are 48 kHz
};

// The encoder of one file. Everything it holds is freed by its destructor; a file that was not
// finished is left as it is (the caller removes it).
class VideoEncoder {
public:
    VideoEncoder() = default;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;
    ~VideoEncoder();

    // Creates the file and its two streams; false, with why, when an encoder or the file fails.
    [[nodiscard]] bool open(const std::string& path, const VideoFormat& format, std::string& why);
    // The next picture, ARGB8888 rows of `pitch` bytes, width x height of the format.
    [[nodiscard]] bool addPicture(const std::uint8_t* pixels, int pitch, std::string& why);
    // Samples (frames of two channels) following those given before.
    [[nodiscard]] bool addSamples(const std::int16_t* samples, int frames, std::string& why);
    // Flushes the encoders and writes the file's end.
    [[nodiscard]] bool finish(std::string& why);

private:
    bool send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& why);
    bool convert(const std::int16_t* samples, int frames, std::string& why);
    bool encodeAudio(bool last, std::string& why);

    VideoFormat format_;
    AVFormatContext* file_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    std::int64_t pictures_ = 0;
    std::int64_t samplesOut_ = 0;
    bool headerWritten_ = false;
};

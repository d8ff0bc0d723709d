// Video encoding: writes pictures and stereo samples into a WebM (VP9 and Opus) or MP4 (H.264 and
// AAC) file with FFmpeg, at a fixed picture rate.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    std::string container;  // "webm" or "mp4"
    int width = 640;        // pixels
    int height = 400;       // pixels
    int framesPerSecond = 60;
    int sampleRate =
        22050;  // of the samples given (stereo, signed 16-bit, interleaved); the file's are 48 kHz
};

// The encoder of one file. Pictures and samples are encoded on a thread of its own, in the order
// given, while the caller draws the next ones; a failure there is reported by the next call.
// Everything it holds is freed by its destructor; a file that was not finished is left as it is
// (the caller removes it).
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
    // A picture (pixels) or samples, copied for the encoding thread.
    struct Work {
        bool picture = false;
        int pitch = 0;
        std::vector<std::uint8_t> pixels;
        std::vector<std::int16_t> samples;
    };
    bool queue(Work&& work, std::string& why);
    void encodeQueued();
    bool encodePicture(const std::uint8_t* pixels, int pitch, std::string& why);
    bool encodeSamples(const std::int16_t* samples, int frames, std::string& why);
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

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Work> work_;
    bool closing_ = false;
    bool failed_ = false;
    std::string failure_;
    std::thread thread_;
};

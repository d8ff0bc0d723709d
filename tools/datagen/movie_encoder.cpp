// ASF encoding with libavformat/libavcodec: wmv2 video from ARGB pictures, wmav2 audio.
#include "movie_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <stdexcept>

namespace datagen {

namespace {

// A fixed fine quantiser rather than a bit rate: the rate control starved the frames where the
// title's letters land on the flash's fade (blocks round them) and smoothed the dithered sky
// back into bands. The bit rate is only what the header announces.
constexpr int64_t VIDEO_BIT_RATE = 6000000;
constexpr int VIDEO_QUANTISER = 2;
constexpr int VIDEO_KEY_EVERY = 5;  // frames: the sky's slow change would pile up in blocks between key frames
constexpr int64_t AUDIO_BIT_RATE = 64000;

// FFmpeg reports failure as a negative number, so zero and positive results pass. Throwing lets
// the Session destructor release whatever has been built so far.
void check(int result, const char* what) {
    if (result < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {0};
        av_strerror(result, reason, sizeof reason);
        throw std::runtime_error(std::string("intro movie: ") + what + ": " + reason);
    }
}

// Hands the pointer through, so an allocation can be checked in the same expression that stores
// it. A null carries no FFmpeg error code, hence only the given text.
template <typename T>
T* need(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string("intro movie: ") + what);
    return p;
}

// Every FFmpeg object of one encoding run; freed together whatever happens.
struct Session {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    // Both streams belong to the format context and go with it, so the destructor does not free
    // them separately.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Set only once avio_open has succeeded; it tells the destructor whether there is a file to
    // close.
    bool fileOpen = false;

    // Works on a half-built session too, since these free functions accept null. The file is
    // closed before the format context is freed, because its handle is stored in that context.
    ~Session() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        if (fileOpen) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one frame (null to flush) and writes every packet the encoder returns.
    void encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        check(avcodec_send_frame(codec, frame), "sending a frame to the encoder");
        for (;;) {
            int r = avcodec_receive_packet(codec, packet);
            // Both results are normal ends: EAGAIN means the encoder wants another frame first,
            // EOF that it has been flushed and is empty. One frame may therefore yield no packet
            // at all.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
            check(r, "encoding");
            // Encoder and stream may count time in different units. With a stream in milliseconds,
            // frame 3 at 25 fps becomes 120.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // serves the next round.
            check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    }
};

// Needs s.format to exist already, because the muxer's flags decide how the encoder is set up.
AVCodecContext* openVideo(Session& s, const MovieInput& movie) {
    const AVCodec* codec = need(avcodec_find_encoder(AV_CODEC_ID_WMV2), "no wmv2 encoder");
    AVCodecContext* c = need(avcodec_alloc_context3(codec), "out of memory");
    c->width = movie.width, c->height = movie.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so a picture's timestamp is simply its frame number.
    c->time_base = AVRational{1, movie.fps};
    c->framerate = AVRational{movie.fps, 1};
    c->bit_rate = VIDEO_BIT_RATE;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag the encoder works from this quality, which FFmpeg expects in lambda
    // units, hence the factor.
    c->global_quality = VIDEO_QUANTISER * FF_QP2LAMBDA;
    c->gop_size = VIDEO_KEY_EVERY;
    c->max_b_frames = 0;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    // Has to be set before avcodec_open2, which then puts the codec's setup data into the context
    // for the container's header.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(c, codec, nullptr), "opening the wmv2 encoder");
    return c;
}

AVCodecContext* openAudio(Session& s, const MovieInput& movie) {
    const AVCodec* codec = need(avcodec_find_encoder(AV_CODEC_ID_WMAV2), "no wmav2 encoder");
    AVCodecContext* c = need(avcodec_alloc_context3(codec), "out of memory");
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = movie.sampleRate;
    av_channel_layout_default(&c->ch_layout, 2);
    c->bit_rate = AUDIO_BIT_RATE;
    // One tick per sample, so a sound frame's timestamp is the index of its first sample.
    c->time_base = AVRational{1, movie.sampleRate};
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(c, codec, nullptr), "opening the wmav2 encoder");
    return c;
}

// Call it with an opened encoder, since opening fills in values that are copied here. The time
// base is only a proposal, which the muxer may replace when it writes the header.
AVStream* addStream(Session& s, AVCodecContext* c) {
    AVStream* st = need(avformat_new_stream(s.format, nullptr), "out of memory");
    check(avcodec_parameters_from_context(st->codecpar, c), "copying the stream parameters");
    st->time_base = c->time_base;
    return st;
}

}  // namespace

// The order of steps matters: the muxer comes first because the encoders read its flags, then the
// opened encoders describe the streams, and the header needs both streams and an open file. After
// that the loop feeds pictures and sound, both encoders are flushed, and the trailer closes the
// file.
void encodeAsfMovie(const std::string& path, const MovieInput& movie, const DrawFrame& draw) {
    // At the fine quantiser the encoder notes the odd clipped coefficient of the sun's bright
    // core; only its errors matter here, and those come back as results.
    av_log_set_level(AV_LOG_ERROR);
    Session s;
    check(avformat_alloc_output_context2(&s.format, nullptr, "asf", path.c_str()), "making the ASF muxer");
    s.format->flags |= AVFMT_FLAG_BITEXACT;
    s.video = openVideo(s, movie);
    s.audio = openAudio(s, movie);
    s.videoStream = addStream(s, s.video);
    s.audioStream = addStream(s, s.audio);
    check(avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
    s.fileOpen = true;
    check(avformat_write_header(s.format, nullptr), "writing the header");

    s.packet = need(av_packet_alloc(), "out of memory");
    s.picture = need(av_frame_alloc(), "out of memory");
    s.picture->format = AV_PIX_FMT_YUV420P, s.picture->width = movie.width, s.picture->height = movie.height;
    check(av_frame_get_buffer(s.picture, 0), "allocating a picture");
    s.sound = need(av_frame_alloc(), "out of memory");
    s.sound->format = AV_SAMPLE_FMT_FLTP, s.sound->sample_rate = movie.sampleRate;
    // The encoder dictates how many samples a frame holds, and that number is known only after it
    // has been opened.
    s.sound->nb_samples = s.audio->frame_size;
    check(av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout), "setting the channels");
    check(av_frame_get_buffer(s.sound, 0), "allocating a sound frame");
    // Cairo's ARGB32 is a 32-bit number per pixel, which on a little-endian machine lies in memory
    // as B, G, R, A.
    s.scaler = need(sws_getContext(movie.width, movie.height, AV_PIX_FMT_BGRA, movie.width, movie.height,
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                   nullptr, nullptr),
                    "no picture converter");

    std::vector<uint8_t> argb(static_cast<size_t>(movie.width) * movie.height * 4);
    const int stride = movie.width * 4;
    const int64_t totalSamples = static_cast<int64_t>(movie.audio.size() / 2);
    int frame = 0;
    int64_t samplePos = 0;
    // Feed whichever stream is behind, so the muxer gets its packets in time order.
    while (frame < movie.frames || samplePos < totalSamples) {
        // Video goes first on a tie, and once one stream has ended the other runs on alone. At 25
        // fps and 44100 Hz, for example, frame 1 is due at sample 1764, so it is sent before the
        // sound at sample 2048.
        bool videoNext = frame < movie.frames &&
                         (samplePos >= totalSamples ||
                          av_compare_ts(frame, s.video->time_base, samplePos, s.audio->time_base) <= 0);
        if (videoNext) {
            draw(frame, argb.data(), stride);
            // The encoder may still hold a reference to the last picture; this gives the frame its
            // own buffer in that case, so pixels in use are not overwritten.
            check(av_frame_make_writable(s.picture), "reusing a picture");
            const uint8_t* src[1] = {argb.data()};
            sws_scale(s.scaler, src, &stride, 0, movie.height, s.picture->data, s.picture->linesize);
            s.picture->pts = frame++;
            s.picture->quality = s.video->global_quality;
            s.encode(s.video, s.videoStream, s.picture);
        } else {
            check(av_frame_make_writable(s.sound), "reusing a sound frame");
            auto* left = reinterpret_cast<float*>(s.sound->data[0]);
            auto* right = reinterpret_cast<float*>(s.sound->data[1]);
            for (int i = 0; i < s.sound->nb_samples; ++i) {
                int64_t k = samplePos + i;
                // Sound frames have a fixed size, so the last one is filled up with silence. With
                // 5000 samples and frames of 2048, the third holds 904 real samples and 1144
                // zeros.
                left[i] = k < totalSamples ? movie.audio[2 * k] : 0.0f;
                right[i] = k < totalSamples ? movie.audio[2 * k + 1] : 0.0f;
            }
            s.sound->pts = samplePos;
            samplePos += s.sound->nb_samples;
            s.encode(s.audio, s.audioStream, s.sound);
        }
    }
    // A null frame makes each encoder hand over what it still holds, which must reach the file
    // before the trailer.
    s.encode(s.video, s.videoStream, nullptr);
    s.encode(s.audio, s.audioStream, nullptr);
    check(av_write_trailer(s.format), "writing the trailer");
}

}  // namespace datagen

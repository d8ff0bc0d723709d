// Test movies encoded as wmv2 and wmav2 in ASF, as the game's own intro is.
#include "support/movie_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstring>

namespace {

// Encodes a short synthetic movie, flat grey pictures and a 440 Hz tone, and muxes both into one
// ASF file. Each stream gets a context that is configured, opened and copied into the stream's
// parameters before the header is written. Pictures and sound then go through the same
// send-and-drain step, interleaved by time, and a flush of both encoders precedes the trailer.
struct Encoder {
    AVCodecContext* context = nullptr;
    AVStream* stream = nullptr;
};

// Returns null when the encoder is not in this FFmpeg build or an allocation fails. The stream
// belongs to the muxer context and is freed with it, while the returned codec context is the
// caller's to free.
AVCodecContext* makeContext(AVFormatContext* out, AVCodecID id, AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    stream = avformat_new_stream(out, nullptr);
    if (!stream) return nullptr;
    return avcodec_alloc_context3(codec);
}

bool openEncoder(AVFormatContext* out, Encoder& e) {
    // Must be set before avcodec_open2, because the encoder decides while opening whether its
    // headers go into extradata or into the packets.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) e.context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.context, e.context->codec, nullptr) < 0) return false;
    // Copied only after opening, so that values the encoder fills in itself, such as extradata,
    // reach the stream.
    if (avcodec_parameters_from_context(e.stream->codecpar, e.context) < 0) return false;
    // Only a hint: avformat_write_header may choose another time base, which is why encode
    // rescales every packet.
    e.stream->time_base = e.context->time_base;
    return true;
}

// Sends one frame (null: flush) and writes every packet the encoder has ready.
bool encode(AVFormatContext* out, Encoder& e, AVFrame* frame) {
    if (avcodec_send_frame(e.context, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    // Ends on any negative result: the encoder wanting more input, being fully flushed, or
    // failing.
    while (avcodec_receive_packet(e.context, packet) >= 0) {
        av_packet_rescale_ts(packet, e.context->time_base, e.stream->time_base);
        packet->stream_index = e.stream->index;
        // The muxer takes over the packet's reference and leaves the packet blank, so the same one
        // can be filled again.
        if (av_interleaved_write_frame(out, packet) < 0) ok = false;
    }
    av_packet_free(&packet);
    return ok;
}

}  // namespace

bool writeTestMovie(const std::string& path, double seconds, int luma, bool withPictures) {
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "asf", path.c_str()) < 0) return false;
    Encoder video;
    Encoder audio;
    AVFrame* picture = av_frame_alloc();
    AVFrame* sound = av_frame_alloc();
    bool ok = false;

    // Runs once; each break jumps to the shared clean-up below with ok still false.
    do {
        video.context = makeContext(out, AV_CODEC_ID_WMV2, video.stream);
        if (!video.context) break;
        video.context->width = 64;
        video.context->height = 48;
        video.context->time_base = AVRational{1, 25};
        video.context->framerate = AVRational{25, 1};
        video.context->pix_fmt = AV_PIX_FMT_YUV420P;
        video.context->bit_rate = 200000;
        video.context->gop_size = 12;
        if (!openEncoder(out, video)) break;

        audio.context = makeContext(out, AV_CODEC_ID_WMAV2, audio.stream);
        if (!audio.context) break;
        audio.context->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio.context->sample_rate = 22050;
        audio.context->time_base = AVRational{1, 22050};
        audio.context->bit_rate = 32000;
        av_channel_layout_default(&audio.context->ch_layout, 1);
        if (!openEncoder(out, audio)) break;

        if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) break;
        if (avformat_write_header(out, nullptr) < 0) break;

        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = 64;
        picture->height = 48;
        if (av_frame_get_buffer(picture, 0) < 0) break;
        sound->format = AV_SAMPLE_FMT_FLTP;
        sound->sample_rate = 22050;
        // frame_size is known only once the encoder is open; zero means it accepts any size, and
        // 1024 is used then.
        sound->nb_samples = audio.context->frame_size > 0 ? audio.context->frame_size : 1024;
        av_channel_layout_default(&sound->ch_layout, 1);
        if (av_frame_get_buffer(sound, 0) < 0) break;

        // For 0.5 seconds this gives 13 pictures (12.5 rounded up) and 11025 samples.
        const int pictures = static_cast<int>(std::lround(seconds * 25));
        const int64_t samples = std::lround(seconds * 22050);
        int64_t sampleAt = 0;
        bool written = true;
        for (int i = 0; i < pictures && written; ++i) {
            // The encoder may still hold a reference to the last picture's buffer, so it must not
            // be overwritten in place.
            if (av_frame_make_writable(picture) < 0) written = false;
            for (int y = 0; y < 48; ++y) std::memset(picture->data[0] + y * picture->linesize[0], luma, 64);
            // Chroma planes are half size in both directions, 32 x 24, and 128 is neutral, which
            // leaves pure grey.
            for (int y = 0; y < 24; ++y) {
                std::memset(picture->data[1] + y * picture->linesize[1], 128, 32);
                std::memset(picture->data[2] + y * picture->linesize[2], 128, 32);
            }
            picture->pts = i;
            if (withPictures) written = written && encode(out, video, picture);
            // Audio up to the end of this picture.
            const int64_t until = std::min<int64_t>(samples, (i + 1) * int64_t{22050} / 25);
            // Each picture spans 882 samples. With 1024-sample frames, the first picture writes
            // samples 0 to 1023 and the second, needing sound up to 1764, writes up to 2047.
            // Frames are always whole, so the tone can run slightly past the last picture.
            while (written && sampleAt < until) {
                if (av_frame_make_writable(sound) < 0) written = false;
                auto* data = reinterpret_cast<float*>(sound->data[0]);
                for (int s = 0; s < sound->nb_samples; ++s) {
                    data[s] = 0.3f * std::sin(2.0 * M_PI * 440.0 * (sampleAt + s) / 22050.0);
                }
                sound->pts = sampleAt;
                sampleAt += sound->nb_samples;
                written = written && encode(out, audio, sound);
            }
        }
        // A null frame drains what the encoders still buffer; this has to happen before the
        // trailer closes the file.
        if (!written || !encode(out, video, nullptr) || !encode(out, audio, nullptr)) break;
        ok = av_write_trailer(out) == 0;
    } while (false);

    av_frame_free(&picture);
    av_frame_free(&sound);
    avcodec_free_context(&video.context);
    avcodec_free_context(&audio.context);
    // The file handle was opened separately with avio_open, so freeing the muxer context would not
    // close it.
    if (out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

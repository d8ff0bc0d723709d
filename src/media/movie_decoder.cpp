// Movie decoding over libavformat, libavcodec, libswscale and libswresample.
#include "media/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "media/picture_limits.h"

// FFmpeg's log level is one setting for the whole process, so this saves the level it finds.
// Objects whose lives overlap must end in reverse order of creation, or the wrong level is put
// back.
QuietMovieLogs::QuietMovieLogs() : savedLevel_(av_log_get_level()) { av_log_set_level(AV_LOG_QUIET); }

QuietMovieLogs::~QuietMovieLogs() { av_log_set_level(savedLevel_); }

namespace {

// A broken file must not stall the movie: a jump in the timestamps waits at most this long.
constexpr double MAX_PICTURE_GAP = 1.0;
// Decoders refuse frames of more pixels than any picture may have.
constexpr int MAX_FRAME_PIXELS = MAX_PICTURE_SIDE * MAX_PICTURE_SIDE;
// Bytes FFmpeg reads from the file at a time (what its own file reader takes).
constexpr int IO_BUFFER_SIZE = 32768;
// Packets in a row that the decoders may refuse before the file counts as ended.
constexpr int MAX_FAULTS = 200;
// Pictures kept waiting at most; a stream that outruns the player loses the oldest.
constexpr size_t MAX_WAITING_PICTURES = 64;

// Gives an opened decoder that the caller frees with avcodec_free_context, or null when no decoder
// exists or it cannot be set up.
AVCodecContext* openDecoder(AVFormatContext* format, int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    // The limit must be in place before the decoder opens and sees any data: 4096 * 4096 =
    // 16777216 pixels.
    context->max_pixels = MAX_FRAME_PIXELS;
    if (avcodec_parameters_to_context(context, parameters) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// FFmpeg's read and seek over the movie's descriptor.
int readMovie(void* opaque, uint8_t* buffer, int size) {
    const FileHandle& file = *static_cast<const FileHandle*>(opaque);
    ssize_t got = 0;
    // A signal can interrupt the read before any byte arrives; that is no error, so the read is
    // repeated.
    do {
        got = read(file.fd(), buffer, static_cast<size_t>(size));
    } while (got < 0 && errno == EINTR);
    // FFmpeg expects its own end code here, since a plain 0 is not a valid answer from a read
    // callback.
    if (got == 0) return AVERROR_EOF;
    return got < 0 ? AVERROR(errno) : static_cast<int>(got);
}

int64_t seekMovie(void* opaque, int64_t offset, int whence) {
    const FileHandle& file = *static_cast<const FileHandle*>(opaque);
    // With AVSEEK_SIZE FFmpeg only asks for the file's length, so the position must stay where it
    // is.
    if (whence & AVSEEK_SIZE) return fileLength(file);
    // AVSEEK_FORCE is a flag that FFmpeg may add to whence; lseek does not know it, so it is
    // masked out.
    const off_t at = lseek(file.fd(), static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

// False when a video stream announces a frame larger than any picture may be.
bool frameSizesAllowed(const AVFormatContext* format) {
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* parameters = format->streams[i]->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        // 0 means the header did not say; the decoder's own limit then holds.
        if (parameters->width == 0 && parameters->height == 0) continue;
        // Only 0 by 0 counts as unannounced. A header with one zero side, such as 0 by 480, ends
        // here and is refused.
        if (!pictureSizeAllowed(parameters->width, parameters->height)) return false;
    }
    return true;
}

// Reads the streams' parameters, decoding a few frames; the probing decoders get the frame limit too.
bool findStreamInfo(AVFormatContext* format) {
    // avformat_find_stream_info takes an array with one dictionary per stream. It leaves the
    // options it did not use in them, so all are freed afterwards, whether it succeeded or not.
    std::vector<AVDictionary*> options(format->nb_streams, nullptr);
    for (AVDictionary*& o : options) av_dict_set_int(&o, "max_pixels", MAX_FRAME_PIXELS, 0);
    const bool found = avformat_find_stream_info(format, options.empty() ? nullptr : options.data()) >= 0;
    for (AVDictionary*& o : options) av_dict_free(&o);
    return found;
}

}  // namespace

// Builds the chain from file to reader to demuxer to decoders. Once the file is open, each failure
// goes through close(), which copes with a half-built chain because it accepts null members.
bool MovieDecoder::open(const char* path) {
    close();
    if (!path) return false;
    // FFmpeg's own file reader would wait for ever on a FIFO: the file is opened here, without
    // waiting, and read only when it is a regular one.
    FileKind kind = FileKind::Missing;
    file_ = openRegularFile(path, kind);
    if (!file_) return false;
    // The buffer comes from av_malloc because FFmpeg may free it and put another in its place;
    // afterwards it is reached only through io_->buffer.
    auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_SIZE));
    // The reader keeps the address of file_, so this object must stay where it is while the movie
    // is open. The 0 makes the reader read-only.
    io_ = buffer ? avio_alloc_context(buffer, IO_BUFFER_SIZE, 0, &file_, readMovie, nullptr, seekMovie)
                 : nullptr;
    // Without a reader nobody else owns the buffer. A null buffer is harmless to av_free.
    if (!io_) av_free(buffer);
    format_ = io_ ? avformat_alloc_context() : nullptr;
    if (!format_) {
        close();
        return false;
    }
    // Setting pb before the open makes FFmpeg read through io_ instead of opening the path itself.
    // It also leaves io_ for close() to free, as avformat_close_input does not release a reader it
    // was given.
    format_->pb = io_;
    if (avformat_open_input(&format_, path, nullptr, nullptr) < 0) {
        format_ = nullptr;  // freed by the failed open
        close();
        return false;
    }
    // The size a header announces is checked before any frame is decoded, and again once known.
    if (!frameSizesAllowed(format_) || !findStreamInfo(format_) || !frameSizesAllowed(format_)) {
        close();
        return false;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0 || !(video_ = openDecoder(format_, videoStream_))) {
        close();
        return false;
    }
    // Without a usable audio stream the movie plays silently.
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0) {
        audio_ = openDecoder(format_, audioStream_);
        // A decoder without a known rate or channel count could not be resampled. Freeing it also
        // nulls audio_, so a silent movie has both audio_ null and audioStream_ at -1.
        if (!audio_ || audio_->sample_rate <= 0 || audio_->ch_layout.nb_channels <= 0) {
            avcodec_free_context(&audio_);
            audioStream_ = -1;
        }
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) {
        close();
        return false;
    }
    // The step is the inverse of the frame rate: 25/1 gives 0.04 s, 30000/1001 about 0.0334 s. A
    // rate of 1000 or more, or below one picture a second, is not believed and the default of 0.04
    // s stays.
    const AVRational rate = av_guess_frame_rate(format_, format_->streams[videoStream_], nullptr);
    if (rate.num > 0 && rate.den > 0) {
        const double step = av_q2d(av_inv_q(rate));
        if (step > 0.001 && step <= MAX_PICTURE_GAP) frameStep_ = step;
    }
    return true;
}

// Also runs at the start of open() and on a decoder that holds nothing, so every step must accept
// null. Users come down before what they use: decoders, then the demuxer, then its reader, then
// the file.
void MovieDecoder::close() {
    // sws_freeContext takes the pointer by value and cannot null it, unlike the calls below that
    // take its address.
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    swr_free(&resampler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_close_input(&format_);
    // avio_context_free leaves the buffer alone, so it goes first, through the reader, because
    // FFmpeg may have replaced the one that open() allocated.
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    file_.close();
    pictures.clear();
    samples.clear();
    videoStream_ = audioStream_ = -1;
    // Because open() calls close(), the audio output is forgotten on each open: setAudioOutput
    // must be called after open(), or the audio is dropped.
    outRate_ = outChannels_ = 0;
    resamplerInRate_ = resamplerInChannels_ = 0;
    resamplerInFormat_ = -1;
    ended_ = false;
    faults_ = 0;
    havePrevious_ = false;
    previousPts_ = previousTime_ = 0.0;
    frameStep_ = 0.04;
}

// This is the rate of the stream itself, not the rate chosen with setAudioOutput.
int MovieDecoder::audioSampleRate() const { return audio_ ? audio_->sample_rate : 0; }

int MovieDecoder::audioChannels() const { return audio_ ? audio_->ch_layout.nb_channels : 0; }

// If either value is not positive, both become 0 and takeAudioFrame drops the audio. The old
// resampler goes, so the next audio frame builds one for the new output; samples already waiting
// keep their old rate and channel count.
void MovieDecoder::setAudioOutput(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0) sampleRate = channels = 0;
    outRate_ = sampleRate;
    outChannels_ = channels;
    swr_free(&resampler_);
    resamplerInRate_ = resamplerInChannels_ = 0;
    resamplerInFormat_ = -1;
}

// One packet may yield no picture or several. The call that returns false may still have added
// pictures and samples from drain(), so the caller has to look at them after that too.
bool MovieDecoder::decodeStep() {
    // A decoder that is not open counts as ended, so a loop waiting for finished() does not hang.
    if (ended_ || !format_) {
        ended_ = true;
        return false;
    }
    // A read error and the real end of the file are treated alike: what was decoded so far is
    // still delivered.
    if (av_read_frame(format_, packet_) < 0) {
        drain();
        return false;
    }
    if (packet_->stream_index == videoStream_) {
        decodePacket(video_, packet_);
    } else if (audio_ && packet_->stream_index == audioStream_) {
        decodePacket(audio_, packet_);
    }
    // av_read_frame hands over a reference to the data, which must be dropped before the packet is
    // used again. Packets of other streams pass through here undecoded.
    av_packet_unref(packet_);
    if (faults_ > MAX_FAULTS) {
        drain();
        return false;
    }
    return true;
}

// Decoders hold frames back to put them in display order, and a null packet makes them give these
// up. They take no more packets after that, which is why ended_ is set and decodeStep stops
// reading.
void MovieDecoder::drain() {
    if (video_) decodePacket(video_, nullptr);
    if (audio_) decodePacket(audio_, nullptr);
    ended_ = true;
}

void MovieDecoder::decodePacket(AVCodecContext* codec, const AVPacket* packet) {
    const int sent = avcodec_send_packet(codec, packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        // The null packet of drain() is not data from the file, so its refusal is no fault.
        if (packet) ++faults_;
        return;
    }
    // Both decoders share the count, so an accepted packet of either stream starts it again. A
    // broken audio track therefore does not end a movie whose video still decodes.
    if (packet) faults_ = 0;
    // A negative result means that the decoder wants more data, is fully drained or has failed;
    // each ends the loop. The frame is reused, so the two take functions must copy what they keep.
    while (avcodec_receive_frame(codec, frame_) >= 0) {
        if (codec == video_) {
            takeVideoFrame(frame_);
        } else {
            takeAudioFrame(frame_);
        }
        av_frame_unref(frame_);
    }
}

void MovieDecoder::takeVideoFrame(const AVFrame* frame) {
    const int width = frame->width;
    const int height = frame->height;
    // The size may change in mid-stream, so each frame is checked. This also bounds the planes
    // below: 4096 by 4096 needs 16 MiB for Y and 4 MiB each for U and V.
    if (!pictureSizeAllowed(width, height)) return;
    const AVPixelFormat source = static_cast<AVPixelFormat>(frame->format);
    if (source == AV_PIX_FMT_NONE || !sws_isSupportedInput(source)) return;
    // The context is kept while size and format stay the same and otherwise replaced, the old one
    // being freed by the call. Both sides have the same size, so only the pixel format changes.
    scaler_ = sws_getCachedContext(scaler_, width, height, source, width, height, AV_PIX_FMT_YUV420P,
                                   SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler_) return;

    MoviePicture picture;
    picture.width = width;
    picture.height = height;
    // Half a pixel rounds up so that the last odd column and row keep their colour: 641 pixels
    // need 321 chroma samples.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    picture.pitches[0] = width;
    picture.pitches[1] = picture.pitches[2] = chromaWidth;
    picture.planes[0].resize(static_cast<size_t>(width) * height);
    picture.planes[1].resize(static_cast<size_t>(chromaWidth) * chromaHeight);
    picture.planes[2].resize(static_cast<size_t>(chromaWidth) * chromaHeight);
    uint8_t* targets[4] = {picture.planes[0].data(), picture.planes[1].data(), picture.planes[2].data(),
                           nullptr};
    int pitches[4] = {picture.pitches[0], picture.pitches[1], picture.pitches[2], 0};
    // A picture with missing rows is dropped before the clock below is touched, so it does not
    // shift later pictures.
    if (sws_scale(scaler_, frame->data, frame->linesize, 0, height, targets, pitches) != height) return;

    // Due times follow the stream's timestamps, but never go back and never jump far ahead.
    const AVRational base = format_->streams[videoStream_]->time_base;
    const int64_t stamp = frame->best_effort_timestamp;
    double pts = previousPts_ + frameStep_;
    // The stamp counts units of the stream's time base: 3600 at 1/90000 is 0.04 s. A frame without
    // a stamp is taken to follow the last one by frameStep_.
    if (stamp != AV_NOPTS_VALUE && base.den > 0) pts = static_cast<double>(stamp) * av_q2d(base);
    if (!std::isfinite(pts)) pts = previousPts_ + frameStep_;
    double time = 0.0;
    if (havePrevious_) {
        // After a picture at 2.0 s, a stamp of 2.04 adds 0.04, one of 1.5 adds 0 and one of 10.0
        // adds only 1.0. The first picture is due at 0 whatever its stamp.
        const double gap = std::fmin(std::fmax(pts - previousPts_, 0.0), MAX_PICTURE_GAP);
        time = previousTime_ + gap;
    }
    havePrevious_ = true;
    // The unclamped stamp is kept, so after a jump from 2.0 to 10.0 a picture at 10.04 again adds
    // 0.04.
    previousPts_ = pts;
    previousTime_ = time;
    picture.time = time;

    if (pictures.size() >= MAX_WAITING_PICTURES) pictures.pop_front();
    pictures.push_back(std::move(picture));
}

bool MovieDecoder::configureResampler(const AVFrame* frame) {
    const int channels = frame->ch_layout.nb_channels;
    if (frame->sample_rate <= 0 || channels <= 0 || frame->format < 0) return false;
    // After a failed attempt resampler_ is null, so the next frame tries again instead of trusting
    // old values.
    if (resampler_ && resamplerInRate_ == frame->sample_rate && resamplerInFormat_ == frame->format &&
        resamplerInChannels_ == channels) {
        return true;
    }
    swr_free(&resampler_);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, outChannels_);
    AVChannelLayout inLayout;
    if (av_channel_layout_copy(&inLayout, &frame->ch_layout) < 0) return false;
    // Some streams give only a channel count and no speaker positions. The usual layout for that
    // count stands in, such as stereo for 2.
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_default(&inLayout, channels);
    }
    const int made =
        swr_alloc_set_opts2(&resampler_, &outLayout, AV_SAMPLE_FMT_S16, outRate_, &inLayout,
                            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (made < 0 || !resampler_ || swr_init(resampler_) < 0) {
        swr_free(&resampler_);
        return false;
    }
    // Recorded only after success, since takeAudioFrame uses the rate in its capacity sum and the
    // check above compares all three.
    resamplerInRate_ = frame->sample_rate;
    resamplerInFormat_ = frame->format;
    resamplerInChannels_ = channels;
    return true;
}

void MovieDecoder::takeAudioFrame(const AVFrame* frame) {
    if (outRate_ <= 0 || frame->nb_samples <= 0 || !configureResampler(frame)) return;
    // An upper bound per channel: samples still inside the resampler plus the new ones, at the
    // output rate, rounded up. With nothing held back, 1024 samples from 44100 to 48000 Hz need
    // 1115.
    const int64_t capacity = av_rescale_rnd(swr_get_delay(resampler_, resamplerInRate_) + frame->nb_samples,
                                            outRate_, resamplerInRate_, AV_ROUND_UP);
    if (capacity <= 0 || capacity > (int64_t{1} << 24)) return;
    // Converted straight onto the end of the samples, which then shrink to what was produced.
    const size_t held = samples.size();
    samples.resize(held + static_cast<size_t>(capacity) * outChannels_);
    // Taken after the resize, which may have moved the samples. Interleaved output needs only this
    // one pointer.
    uint8_t* target = reinterpret_cast<uint8_t*>(samples.data() + held);
    const int produced = swr_convert(resampler_, &target, static_cast<int>(capacity),
                                     const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    // A failed conversion gives a negative count, which is taken as 0 and restores the former
    // length.
    samples.resize(held + static_cast<size_t>(produced > 0 ? produced : 0) * outChannels_);
}

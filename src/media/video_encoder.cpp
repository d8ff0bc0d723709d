// The video encoder over libavformat, libavcodec, libswscale and libswresample.
#include "media/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The rate of the file's sound, the one Opus takes.
constexpr int FILE_SAMPLE_RATE = 48000;

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return text;
}

// Sets why and returns false, so a caller can leave with a single return. Only a negative code
// adds FFmpeg's text: a code of 0 gives just what, as in "no streams".
bool failed(std::string& why, const std::string& what, int code) {
    why = what + (code < 0 ? ": " + errorText(code) : std::string());
    return false;
}

// The first sample format the encoder takes, float planar when it names none.
AVSampleFormat sampleFormatOf(const AVCodec* codec) {
    return codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
}

}  // namespace

// The thread has to end before anything is freed, since it uses the codecs, the frames and the
// file. Pictures and samples still queued are encoded first, so this can take a while. The streams
// belong to file_ and go with it.
VideoEncoder::~VideoEncoder() {
    if (thread_.joinable()) {
        {
            // Set under the lock, so the thread cannot miss it between testing its condition and
            // going to sleep.
            std::lock_guard<std::mutex> guard(lock_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // After finish, or when open failed before the file was created, pb is null and this does
    // nothing.
    if (file_ && !(file_->oformat->flags & AVFMT_NOFILE)) avio_closep(&file_->pb);
    avformat_free_context(file_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    if (fifo_) av_audio_fifo_free(fifo_);
}

// Builds everything on the caller's thread and starts the encoding thread last, so none of the
// setup needs the lock. A failure returns at once and leaves what was made so far to the
// destructor.
bool VideoEncoder::open(const std::string& path, const VideoFormat& format, std::string& why) {
    format_ = format;
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are no news for a player
    const bool webm = format.container == "webm";
    int code = avformat_alloc_output_context2(&file_, nullptr, format.container.c_str(), path.c_str());
    if (code < 0 || !file_) return failed(why, "no " + format.container + " writer", code);
    const char* videoName = webm ? "libvpx-vp9" : "libx264";
    const char* audioName = webm ? "libopus" : "aac";
    const AVCodec* videoCodec = avcodec_find_encoder_by_name(videoName);
    const AVCodec* audioCodec = avcodec_find_encoder_by_name(audioName);
    if (!videoCodec) return failed(why, std::string("no ") + videoName + " encoder", 0);
    if (!audioCodec) return failed(why, std::string("no ") + audioName + " encoder", 0);

    video_ = avcodec_alloc_context3(videoCodec);
    video_->width = format.width;
    video_->height = format.height;
    // One tick is one picture, so a picture's time is simply its count: at 60 a second, picture 90
    // stands at 1.5 seconds.
    video_->time_base = AVRational{1, format.framesPerSecond};
    video_->framerate = AVRational{format.framesPerSecond, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key picture at least every two seconds, which bounds how far a player must decode when
    // seeking.
    video_->gop_size = 2 * format.framesPerSecond;
    video_->thread_count = 4;
    // For WebM the bit rate follows the size only: 640 x 400 x 8 is 2,048,000 bits a second at any
    // picture rate. MP4 sets no rate and holds a constant quality (crf) instead.
    if (webm) {
        // Real-time settings: a game's flat pictures look fine at this rate and encode fast.
        video_->bit_rate = format.width * format.height * 8;
        av_opt_set(video_->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(video_->priv_data, "cpu-used", 8, 0);
        av_opt_set_int(video_->priv_data, "row-mt", 1, 0);
    } else {
        av_opt_set(video_->priv_data, "preset", "veryfast", 0);
        av_opt_set(video_->priv_data, "crf", "20", 0);
    }
    // Has to be set before avcodec_open2: the encoder then puts its headers into extradata, which
    // the container stores once, rather than into the key pictures.
    if (file_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = avcodec_open2(video_, videoCodec, nullptr)) < 0)
        return failed(why, std::string("cannot open ") + videoName, code);

    audio_ = avcodec_alloc_context3(audioCodec);
    audio_->sample_rate = FILE_SAMPLE_RATE;
    audio_->sample_fmt = sampleFormatOf(audioCodec);
    av_channel_layout_default(&audio_->ch_layout, 2);
    audio_->bit_rate = 128000;
    audio_->time_base = AVRational{1, FILE_SAMPLE_RATE};
    if (file_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((code = avcodec_open2(audio_, audioCodec, nullptr)) < 0)
        return failed(why, std::string("cannot open ") + audioName, code);

    videoStream_ = avformat_new_stream(file_, nullptr);
    audioStream_ = avformat_new_stream(file_, nullptr);
    if (!videoStream_ || !audioStream_) return failed(why, "no streams", 0);
    // Copied only after both encoders are open, because opening fills in the extradata and the
    // final parameters.
    avcodec_parameters_from_context(videoStream_->codecpar, video_);
    avcodec_parameters_from_context(audioStream_->codecpar, audio_);
    // Only a wish: avformat_write_header may choose another time base, which is why send rescales
    // every packet.
    videoStream_->time_base = video_->time_base;
    audioStream_->time_base = audio_->time_base;

    picture_ = av_frame_alloc();
    picture_->format = AV_PIX_FMT_YUV420P;
    picture_->width = format.width;
    picture_->height = format.height;
    sound_ = av_frame_alloc();
    sound_->format = audio_->sample_fmt;
    sound_->sample_rate = FILE_SAMPLE_RATE;
    av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
    // A frame_size of 0 means the encoder takes any length, so 1024 is used. The count must stand
    // before av_frame_get_buffer, which sizes the buffer by it.
    sound_->nb_samples = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    packet_ = av_packet_alloc();
    if (!picture_ || !sound_ || !packet_ || av_frame_get_buffer(picture_, 0) < 0 ||
        av_frame_get_buffer(sound_, 0) < 0)
        return failed(why, "out of memory", 0);
    // Source and target have the same size, so only the colours are converted. BGRA is the byte
    // order of ARGB8888 on a little-endian machine.
    scaler_ = sws_getContext(format.width, format.height, AV_PIX_FMT_BGRA, format.width, format.height,
                             AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    code = swr_alloc_set_opts2(&resampler_, &audio_->ch_layout, audio_->sample_fmt, FILE_SAMPLE_RATE, &stereo,
                               AV_SAMPLE_FMT_S16, format.sampleRate, 0, nullptr);
    if (code < 0 || !scaler_ || (code = swr_init(resampler_)) < 0) return failed(why, "no converter", code);
    // Room for four frames to begin with; av_audio_fifo_write enlarges it when more comes in.
    fifo_ = av_audio_fifo_alloc(audio_->sample_fmt, 2, sound_->nb_samples * 4);
    if (!fifo_) return failed(why, "out of memory", 0);

    if (!(file_->oformat->flags & AVFMT_NOFILE) &&
        (code = avio_open(&file_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return failed(why, "cannot write " + path, code);
    if ((code = avformat_write_header(file_, nullptr)) < 0)
        return failed(why, "cannot write the header", code);
    headerWritten_ = true;
    thread_ = std::thread([this] { encodeQueued(); });
    return true;
}

namespace {
// Pictures waiting for the encoding thread at most: the drawing may run this far ahead.
constexpr std::size_t MOST_QUEUED = 8;
}  // namespace

// Blocks the caller while MOST_QUEUED pieces wait, which bounds the memory: eight pictures of 640
// x 400 at 4 bytes a pixel are about 8 MB. A failure ends the wait too. Needs the thread that open
// starts, since nothing else empties the queue.
bool VideoEncoder::queue(Work&& work, std::string& why) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return failed_ || work_.size() < MOST_QUEUED; });
    if (failed_) {
        why = failure_;
        return false;
    }
    work_.push_back(std::move(work));
    changed_.notify_all();
    return true;
}

void VideoEncoder::encodeQueued() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return closing_ || !work_.empty(); });
        // Empty here means closing_ is set, so whatever was queued before closing is still
        // encoded.
        if (work_.empty()) return;
        Work work = std::move(work_.front());
        work_.pop_front();
        // Encoding runs without the lock, so the caller can queue the next piece meanwhile.
        guard.unlock();
        std::string why;
        const bool done =
            work.picture ? encodePicture(work.pixels.data(), work.pitch, why)
                         : encodeSamples(work.samples.data(), static_cast<int>(work.samples.size() / 2), why);
        guard.lock();
        // Keeps the first failure; later ones are often just its consequences.
        if (!done && !failed_) {
            failed_ = true;
            failure_ = why;
        }
        changed_.notify_all();
    }
}

// Gives the encoder one frame and writes whatever packets are ready, which may be none or several.
// A null frame flushes it. Both codecs share packet_, so only one thread may be in here: the
// encoding thread, or finish once that has been joined.
bool VideoEncoder::send(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& why) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) return failed(why, "encoding failed", code);
    while ((code = avcodec_receive_packet(codec, packet_)) >= 0) {
        // From the codec's ticks to the stream's: with 1/60 and 1/1000, tick 90 becomes 1500.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Takes over the packet's data and leaves packet_ blank for the next round.
        if ((code = av_interleaved_write_frame(file_, packet_)) < 0)
            return failed(why, "writing failed", code);
    }
    // EAGAIN means the encoder wants another frame, EOF that a flush is complete; both are the
    // normal end of the loop.
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) return failed(why, "encoding failed", code);
    return true;
}

// Copies pitch x height bytes, so the caller may draw over its buffer at once. True means queued,
// not encoded.
bool VideoEncoder::addPicture(const std::uint8_t* pixels, int pitch, std::string& why) {
    Work work;
    work.picture = true;
    work.pitch = pitch;
    work.pixels.assign(pixels, pixels + static_cast<std::size_t>(pitch) * format_.height);
    return queue(std::move(work), why);
}

bool VideoEncoder::encodePicture(const std::uint8_t* pixels, int pitch, std::string& why) {
    // The encoder may still hold the previous picture's buffer; this gives the frame a new one in
    // that case.
    if (av_frame_make_writable(picture_) < 0) return failed(why, "out of memory", 0);
    const std::uint8_t* source[1] = {pixels};
    const int pitches[1] = {pitch};
    sws_scale(scaler_, source, pitches, 0, format_.height, picture_->data, picture_->linesize);
    picture_->pts = pictures_++;
    return send(video_, videoStream_, picture_, why);
}

bool VideoEncoder::addSamples(const std::int16_t* samples, int frames, std::string& why) {
    if (frames <= 0) return true;
    Work work;
    work.samples.assign(samples, samples + static_cast<std::size_t>(frames) * 2);
    return queue(std::move(work), why);
}

// Encodes whole frames only; a remainder stays in fifo_ for the next samples or for finish.
bool VideoEncoder::encodeSamples(const std::int16_t* samples, int frames, std::string& why) {
    return convert(samples, frames, why) && encodeAudio(false, why);
}

// Samples through the resampler into the queue of the encoder's frames; none flushes it.
bool VideoEncoder::convert(const std::int16_t* samples, int frames, std::string& why) {
    // An upper bound that counts samples held back in the resampler. For example, 2205 frames at
    // 22050 Hz are 0.1 seconds and give about 4800 at 48 kHz.
    const int most = swr_get_out_samples(resampler_, frames) + 16;
    uint8_t** converted = nullptr;
    if (av_samples_alloc_array_and_samples(&converted, nullptr, 2, most, audio_->sample_fmt, 0) < 0)
        return failed(why, "out of memory", 0);
    const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    const int made =
        swr_convert(resampler_, converted, most, samples ? source : nullptr, samples ? frames : 0);
    const bool written =
        made < 0 || av_audio_fifo_write(fifo_, reinterpret_cast<void**>(converted), made) == made;
    // Two frees: the first for the sample block all channels share, the second for the array of
    // channel pointers.
    av_freep(&converted[0]);
    av_freep(&converted);
    if (made < 0 || !written) return failed(why, "audio conversion failed", made);
    return true;
}

// With frames of 1024 and 2500 samples waiting, two frames go out and 452 samples stay; with last
// set, those go out as a short third frame.
bool VideoEncoder::encodeAudio(bool last, std::string& why) {
    const int size = sound_->nb_samples;
    while (av_audio_fifo_size(fifo_) >= size || (last && av_audio_fifo_size(fifo_) > 0)) {
        if (av_frame_make_writable(sound_) < 0) return failed(why, "out of memory", 0);
        const int taken = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(sound_->data), size);
        // The last frame may be shorter (both encoders take a small last frame).
        sound_->nb_samples = taken;
        // Counted in samples, matching the time base of 1/48000.
        sound_->pts = samplesOut_;
        samplesOut_ += taken;
        const bool sent = send(audio_, audioStream_, sound_, why);
        // Restored even when sending failed, since this field also serves as the frame size for
        // the next call.
        sound_->nb_samples = size;
        if (!sent) return false;
    }
    return true;
}

// To be called once, after the last picture and samples. The order matters: the queue is emptied
// and the thread joined, then the resampler, the fifo and the encoders are drained in turn, and
// the trailer comes last.
bool VideoEncoder::finish(std::string& why) {
    if (!headerWritten_) return failed(why, "the file was not opened", 0);
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // Read without the lock, as the thread has ended.
    if (failed_) {
        why = failure_;
        return false;
    }
    if (!convert(nullptr, 0, why) || !encodeAudio(true, why)) return false;
    if (!send(video_, videoStream_, nullptr, why) || !send(audio_, audioStream_, nullptr, why)) return false;
    const int code = av_write_trailer(file_);
    if (code < 0) return failed(why, "cannot write the end", code);
    // Closing writes out what is still buffered, so a full disk may show only here. It also nulls
    // pb, so the destructor does not close it again.
    if (!(file_->oformat->flags & AVFMT_NOFILE) && (avio_closep(&file_->pb)) < 0)
        return failed(why, "cannot close the file", 0);
    return true;
}

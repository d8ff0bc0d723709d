// The generated intro movie decodes as Windows Media video and audio in an ASF file.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>

namespace {

// Runs the movie through FFmpeg from file to decoded frames and judges it by how much comes out.
// The container is opened and probed, each stream gets its own decoder, and packets go to the
// decoder of their stream. The decoded pictures and samples are counted and turned into seconds at
// the end. A movie that has not been built skips the test.
TEST(GeneratedIntroMovie, DecodesAsWmv2AndWmav2InAsf) {
    const std::string path = std::string(SENVARO_BINARY_DIR) + "/intro.wmv";
    struct stat st;
    if (stat(path.c_str(), &st) != 0) GTEST_SKIP() << "build the data target first";

    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    EXPECT_STREQ(format->iformat->name, "asf");
    // Packets pick their decoder by stream index, so slot i must hold stream i's decoder; the
    // check for exactly two streams keeps that index inside the array.
    AVCodecContext* codecs[2] = {nullptr, nullptr};
    int video = -1, audio = -1;
    ASSERT_EQ(format->nb_streams, 2u);
    for (int i = 0; i < 2; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_id == AV_CODEC_ID_WMV2) video = i;
        if (par->codec_id == AV_CODEC_ID_WMAV2) audio = i;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        ASSERT_NE(codec, nullptr);
        codecs[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(codecs[i], par);
        ASSERT_EQ(avcodec_open2(codecs[i], codec, nullptr), 0);
    }
    ASSERT_GE(video, 0);
    ASSERT_GE(audio, 0);

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int pictures = 0;
    long samples = 0;
    // A packet can complete no frame or several, so frames are taken until the decoder has no more
    // to give.
    auto drain = [&](int i) {
        while (avcodec_receive_frame(codecs[i], frame) == 0) {
            if (i == video)
                ++pictures;
            else
                samples += frame->nb_samples;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        int i = packet->stream_index;
        if (avcodec_send_packet(codecs[i], packet) == 0) drain(i);
        av_packet_unref(packet);
    }
    // A null packet tells a decoder that the input has ended, so it hands out the frames it still
    // holds back; without this the counts would miss the tail.
    for (int i = 0; i < 2; ++i) {
        avcodec_send_packet(codecs[i], nullptr);
        drain(i);
    }
    // Read before the contexts are freed, since the duration of the sound is worked out after
    // that.
    const double rate = codecs[audio]->sample_rate;
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (AVCodecContext*& c : codecs) avcodec_free_context(&c);
    avformat_close_input(&format);

    // 150 pictures give 6.0; the tolerance admits 138 to 162.
    EXPECT_NEAR(pictures / 25.0, 6.0, 0.5);  // about six seconds of pictures
    EXPECT_NEAR(samples / rate, 6.0, 0.5);   // and of sound
}

}  // namespace

// Ogg Vorbis encoding with libvorbisenc.
#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace datagen {

namespace {

// Turns interleaved samples into a complete Ogg Vorbis stream in memory. Samples go in blocks to
// the Vorbis analysis, which yields packets; the Ogg stream gathers packets into pages, and
// `appendPage` copies each page out at once, since its pointers are into storage that the stream
// reuses. The three header packets must come first, and a zero-length write ends the audio.
constexpr int SERIAL = 0x53564e52;  // any constant will do; the encoder's output depends on it
constexpr int BLOCK = 1024;         // frames handed to the encoder at a time

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeVorbis(const std::vector<float>& interleaved, int channels, int rate,
                                  float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        // Only `vi` has been set up at this point, so it is all there is to release.
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, SERIAL);

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    // The decoder needs these in this order: identification, comments, codebooks. The packets
    // point into the encoder's memory and are not freed here.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);  // audio starts on a fresh page

    // The division drops a trailing incomplete frame.
    size_t frames = interleaved.size() / channels, done = 0;
    bool eos = false;
    while (!eos) {
        // `done` never passes `frames`, so the subtraction can't wrap. 2500 frames go in as 1024,
        // 1024 and 452; the next round gets 0 and ends the stream.
        int n = static_cast<int>(std::min<size_t>(BLOCK, frames - done));
        if (n > 0) {
            // The encoder's own buffer holds one array per channel, so the samples are
            // de-interleaved into it.
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = std::clamp(interleaved[(done + i) * channels + c], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        // A write may give no block or several, as the analysis looks ahead; hence the loop.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // If no page carried the end mark, this sends what is left and stops; otherwise the loop
        // would go on writing zero lengths.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);
            eos = true;
        }
    }

    // Teardown runs against the setup order: the block and the analysis state refer to `vi`, so it
    // goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace datagen

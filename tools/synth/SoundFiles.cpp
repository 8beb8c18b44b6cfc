/*
 * Turns a mono float buffer into a sound file, either as uncompressed WAV or as Ogg Vorbis. The
 * WAV path writes a fixed header, whose sizes are computed beforehand, and then the converted
 * samples. The Ogg path feeds chunks to the Vorbis encoder, puts its packets into an Ogg stream
 * and writes the finished pages. Both take the sample rate from the synth constant and report
 * success through the state of the output stream.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 goes
// out as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A pageout yields a page only once enough data has gathered, while a flush also forces out a
// partly filled one. The loop runs until the stream has no page left to give.
void WritePages(std::ofstream& out, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Buffer& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    // Bytes per second: 22050 samples of 2 bytes give 44100. The next two values are the bytes per
    // sample frame and the bits per sample.
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float v : samples) {
        // Clamping comes before scaling because a value beyond full scale would not fit 16 bits:
        // 1.2 would become 39320 and wrap to a negative sample.
        Put16(out,
              static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    }
    return static_cast<bool>(out);
}

bool WriteOgg(const std::filesystem::path& file, const Buffer& samples, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::ofstream out(file, std::ios::binary);
    ogg_packet header, headerComment, headerCode;
    // The three header packets have to lead the stream in this order. The flush after them makes
    // the audio start on a fresh page, as Vorbis in Ogg demands.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    WritePages(out, stream, true);

    // Drains the encoder after each write. One chunk may complete no block or several, so both
    // loops run until nothing is left.
    auto encodeWritten = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(out, stream, false);
            }
        }
    };
    constexpr size_t kChunk = 1024;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        encodeWritten();
    }
    // Without this the encoder would keep waiting for more input and the last samples would never
    // become packets.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    encodeWritten();
    WritePages(out, stream, true);
    // Cleared in the reverse order of setup, as the block refers to the dsp state and that refers
    // to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

}  // namespace synth

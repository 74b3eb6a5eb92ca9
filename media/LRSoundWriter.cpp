/*
 * Builds a complete sound file in memory from interleaved 16-bit samples. encodeSoundFile settles
 * the layout, has sampleBytes encode the samples, and passes the result to the writer for the file
 * kind, which puts the headers around it. Because the data is encoded first, every size field is
 * known when its header is written and nothing is patched later. resampleSound is a separate step
 * that callers run beforehand, as encodeSoundFile only records the rate.
 */
#include "media/LRSoundWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "media/LRByteOut.h"
#include "media/LRMovieWriter.h"

namespace {

// The 80-bit IEEE extended number of an AIFF sample rate.
void putExtended(std::string &out, uint32_t rate)
{
    // Zero has no top bit to shift into place, so the loop below would never end.
    if (rate == 0) {
        out.append(10, '\0');
        return;
    }
    // Shifts the rate until bit 31 is set, lowering the exponent by one each time. 22050 takes 17
    // shifts: exponent 14, stored as 16397, and mantissa 0xAC440000.
    int exponent = 31;
    uint64_t mantissa = rate;
    while (!(mantissa & 0x80000000u)) {
        mantissa <<= 1;
        exponent--;
    }
    put16be(out, uint32_t(16383 + exponent));
    put32be(out, uint32_t(mantissa));
    put32be(out, 0);
}

// The sample data in the file's own form.
std::string sampleBytes(const std::vector<int16_t> &samples, const LRSoundFileLayout &layout)
{
    std::string data;
    LRSoundCompression compression = layout.compression;
    if (compression == SC_IMA4)
        return layout.kind == SFK_WAVE ? encodeWaveImaBlocks(samples, layout.channels)
                                       : encodeIma4Packets(samples, layout.channels);
    // A compressor overrides sampleBits: mu-law and A-law give one byte per sample even in a
    // 16-bit layout.
    size_t width = compression != SC_NONE || layout.sampleBits == 8 ? 1 : 2;
    data.reserve(samples.size() * width);
    for (int16_t s : samples) {
        // Narrowing keeps the high byte: 0x1234 becomes 0x12 in AIFF and 0x92 in WAVE, where
        // silence is 128.
        if (compression == SC_ULAW)
            data += char(encodeMuLaw(s));
        else if (compression == SC_ALAW)
            data += char(encodeALaw(s));
        else if (width == 1) // AIFF is signed, WAVE offset binary
            data += char(layout.kind == SFK_WAVE ? (s >> 8) + 128 : s >> 8);
        else if (layout.kind == SFK_WAVE)
            put16le(data, uint16_t(s));
        else
            put16be(data, uint16_t(s));
    }
    return data;
}

// The four-character type and the name of an AIFF-C compressor.
const LRSoundCompressor &compressorOf(LRSoundCompression compression)
{
    for (const LRSoundCompressor &c : LRsoundcompressors)
        if (c.compression == compression)
            return c;
    return LRsoundcompressors[0];
}

void writeAiff(std::string &out, const std::string &data, const LRSoundFileLayout &layout,
               uint32_t frames)
{
    auto size = uint32_t(data.size());
    // Chunks start on even offsets. The pad byte counts in the FORM size but not in the SSND
    // chunk's own length.
    uint32_t pad = size & 1;
    bool compressed = layout.compression != SC_NONE;
    std::string comm;
    put16be(comm, layout.channels);
    // An IMA ADPCM file counts its packets.
    put32be(comm, layout.compression == SC_IMA4 ? uint32_t(size / kIma4PacketBytes / layout.channels)
                                                : frames);
    // Compressed sound is described by its 16-bit width before compression, whatever sampleBits
    // says.
    put16be(comm, compressed ? 16 : layout.sampleBits);
    putExtended(comm, layout.rate);
    if (compressed) {
        const LRSoundCompressor &c = compressorOf(layout.compression);
        comm += c.code;
        std::string name = c.name;
        // The name is stored as a length byte and its characters, then padded so the chunk stays
        // even: 23 bytes come before the characters, so a name of even length needs the pad.
        comm += char(name.size());
        comm += name;
        if (comm.size() & 1)
            comm += '\0';
    }
    out += "FORM";
    // The form type, the COMM header and body, 16 bytes of SSND header with its two zero fields,
    // the data, and 12 bytes of FVER when compressed. 100 bytes of uncompressed data give 4 + 8 +
    // 18 + 16 + 100 = 146.
    uint32_t form = 4 + 8 + uint32_t(comm.size()) + 16 + size + pad + (compressed ? 12 : 0);
    put32be(out, form);
    out += compressed ? "AIFC" : "AIFF";
    if (compressed) {
        out += "FVER";
        put32be(out, 4);
        put32be(out, 0xA2805140); // the AIFF-C version of May 1990
    }
    out += "COMM";
    put32be(out, uint32_t(comm.size()));
    out += comm;
    out += "SSND";
    // The length includes the two 32-bit zeros that follow, the offset and block size.
    put32be(out, 8 + size);
    put32be(out, 0);
    put32be(out, 0);
    out += data;
    if (pad)
        out += '\0';
}

// The WAVE format tag and bits per sample of each compressor.
struct WaveFormat {
    uint16_t tag, bits;
};

WaveFormat waveFormatOf(const LRSoundFileLayout &layout)
{
    switch (layout.compression) {
    case SC_ULAW:
        return {7, 8};
    case SC_ALAW:
        return {6, 8};
    case SC_IMA4:
        return {0x11, 4};
    case SC_NONE:
        break;
    }
    return {1, layout.sampleBits};
}

void writeWave(std::string &out, const std::string &data, const LRSoundFileLayout &layout,
               uint32_t frames)
{
    auto size = uint32_t(data.size());
    uint32_t pad = size & 1;
    uint16_t channels = layout.channels;
    WaveFormat format = waveFormatOf(layout);
    bool ima = layout.compression == SC_IMA4;
    // Uncompressed, a block is one frame across all channels: 16-bit stereo gives 4 bytes, so
    // 22050 Hz needs 88200 bytes per second. For IMA ADPCM it is a whole compressed block, and the
    // rate is scaled by the frames it holds.
    uint16_t block = ima ? uint16_t(channels * kWaveImaChannelBlock) : uint16_t(channels * (format.bits / 8));
    uint32_t perSecond = ima ? uint32_t(uint64_t(layout.rate) * block / kWaveImaBlockFrames)
                             : layout.rate * block;
    std::string fmt;
    put16le(fmt, format.tag);
    put16le(fmt, channels);
    put32le(fmt, layout.rate);
    put32le(fmt, perSecond);
    put16le(fmt, block);
    put16le(fmt, format.bits);
    if (format.tag != 1) { // the size of what follows, then the frames a block holds
        put16le(fmt, ima ? 2 : 0);
        if (ima)
            put16le(fmt, kWaveImaBlockFrames);
    }
    bool fact = format.tag != 1;
    out += "RIFF";
    // Everything after this field: the WAVE tag, the fmt header and body, 12 bytes of fact if
    // present, the data header, the data and its pad. 100 bytes of PCM give 4 + 8 + 16 + 8 + 100 =
    // 136.
    put32le(out, 4 + 8 + uint32_t(fmt.size()) + (fact ? 12 : 0) + 8 + size + pad);
    out += "WAVEfmt ";
    put32le(out, uint32_t(fmt.size()));
    out += fmt;
    if (fact) {
        out += "fact";
        put32le(out, 4);
        put32le(out, frames);
    }
    out += "data";
    put32le(out, size);
    out += data;
    if (pad)
        out += '\0';
}

// Expects one-byte samples: encodeSoundFile has already turned an uncompressed layout into mu-law,
// so anything but A-law is labelled mu-law.
void writeAu(std::string &out, const std::string &data, const LRSoundFileLayout &layout)
{
    constexpr uint32_t kAuMuLaw = 1, kAuALaw = 27;
    out += ".snd";
    put32be(out, 24);
    put32be(out, uint32_t(data.size()));
    put32be(out, layout.compression == SC_ALAW ? kAuALaw : kAuMuLaw);
    put32be(out, layout.rate);
    put32be(out, layout.channels);
    out += data;
}

} // namespace

bool soundFileTakes(LRSoundFileKind kind, LRSoundCompression compression)
{
    return !(kind == SFK_ULAW && compression == SC_IMA4);
}

std::vector<int16_t> resampleSound(const std::vector<int16_t> &samples, uint16_t channels,
                                   uint32_t fromRate, uint32_t toRate)
{
    if (channels == 0 || fromRate == 0 || toRate == 0 || fromRate == toRate)
        return samples;
    uint64_t frames = samples.size() / channels;
    // Division rounds down, so the source frame computed below stays under frames. Samples of an
    // incomplete last frame are dropped.
    uint64_t outFrames = frames * toRate / fromRate;
    std::vector<int16_t> out(size_t(outFrames * channels));
    for (uint64_t f = 0; f < outFrames; f++) {
        // Takes the source frame at or just before the output time, without interpolation: 44100
        // to 22050 keeps every second frame, and the reverse uses each frame twice.
        uint64_t from = f * fromRate / toRate;
        for (uint16_t c = 0; c < channels; c++)
            out[size_t(f * channels + c)] = samples[size_t(from * channels + c)];
    }
    return out;
}

std::string encodeSoundFile(const std::vector<int16_t> &samples, const LRSoundFileLayout &given)
{
    if (!soundFileTakes(given.kind, given.compression))
        return std::string();
    LRSoundFileLayout layout = given;
    if (layout.channels == 0)
        layout.channels = 1;
    if (layout.kind == SFK_ULAW && layout.compression == SC_NONE)
        layout.compression = SC_ULAW;
    // Only the encoding sees the changed kind; layout keeps SFK_MOVIE so the switch below still
    // picks the movie writer.
    LRSoundFileLayout dataLayout = layout;
    if (layout.kind == SFK_MOVIE) // a movie's sound track holds AIFF's samples
        dataLayout.kind = SFK_AIFF;
    std::string data = sampleBytes(samples, dataLayout);
    // The margin of 128 leaves room for the header bytes that writeAiff and writeWave add to the
    // data size in their 32-bit totals.
    constexpr size_t kLargest = std::numeric_limits<uint32_t>::max() - 128;
    if (data.size() > kLargest || samples.size() / layout.channels > kLargest)
        return std::string();
    auto frames = uint32_t(samples.size() / layout.channels);
    std::string out;
    switch (layout.kind) {
    case SFK_AIFF:
        writeAiff(out, data, layout, frames);
        break;
    case SFK_WAVE:
        writeWave(out, data, layout, frames);
        break;
    case SFK_ULAW:
        writeAu(out, data, layout);
        break;
    case SFK_MOVIE:
        if (!writeSoundMovie(out, data, layout, frames))
            return std::string();
        break;
    }
    return out;
}

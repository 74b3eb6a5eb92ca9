/*
 * Converts 16-bit samples to and from mu-law, A-law and two block layouts of 4-bit IMA ADPCM. The
 * first two map each sample on its own, but an IMA nibble only has meaning relative to the
 * predictor and step index left by the nibbles before it. ImaState holds that pair, one per
 * channel, and its encode and decode must step it identically or the output drifts. The packet and
 * block functions interleave the channels, write or read the headers that set the state, and leave
 * the nibbles to packNibbles and unpackNibbles.
 */
#include "core/LRSoundCodecs.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Codes are compared whole, so the blank that ends "raw " counts.
const LRSoundCompressor LRsoundcompressors[4] = {
    {SC_NONE, "raw ", "No compression"},
    {SC_ULAW, "ulaw", "mu-Law 2:1"},
    {SC_ALAW, "alaw", "A-Law 2:1"},
    {SC_IMA4, "ima4", "IMA 4:1"},
};

// An unknown code returns false and leaves compression as it was.
bool soundCompressionFromCode(const std::string &code, LRSoundCompression &compression)
{
    for (const LRSoundCompressor &c : LRsoundcompressors)
        if (code == c.code) {
            compression = c.compression;
            return true;
        }
    return false;
}

uint8_t encodeMuLaw(int16_t sample)
{
    // The clip plus the bias is 32767, so a biased magnitude never passes bit 14, where the search
    // for the exponent starts.
    constexpr int kBias = 0x84, kClip = 32635;
    int s = sample;
    int sign = s < 0 ? 0x80 : 0;
    if (s < 0)
        s = -s;
    if (s > kClip)
        s = kClip;
    s += kBias;
    // The exponent is the position of the highest set bit, less 7; the bias guarantees that bit 7
    // or a higher one is set. Sample 1000 becomes 1132, whose top bit is 10: exponent 3, mantissa
    // 1, byte 0xCE, which muLawToLinear turns back into 988.
    int exponent = 7;
    for (int mask = 0x4000; exponent > 0 && !(s & mask); mask >>= 1)
        exponent--;
    int mantissa = (s >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | exponent << 4 | mantissa));
}

uint8_t encodeALaw(int16_t sample)
{
    int s = sample >> 3; // 13 bits
    int mask = 0xD5;     // positive samples have the sign bit set
    if (s < 0) {
        mask = 0x55;
        // The one's complement maps -1 to 0 and -4096 to 4095, so both signs cover the same range.
        s = -s - 1;
    }
    // Segment limits double from 31 up to 4095. Sample 1000 gives s = 125, which is over 63 but
    // not over 127: segment 2, code 0x2F, byte 0xFA. aLawToLinear returns 1008 for it.
    int segment = 0;
    while (segment < 8 && s > (0x20 << segment) - 1)
        segment++;
    if (segment >= 8)
        return uint8_t(0x7F ^ mask);
    // Segments 0 and 1 both use steps of two, hence the shared shift.
    int code = segment << 4 | ((segment < 2 ? s >> 1 : s >> segment) & 0x0F);
    return uint8_t(code ^ mask);
}

int16_t muLawToLinear(uint8_t byte)
{
    uint8_t u = uint8_t(~byte);
    int magnitude = ((u & 0x0F) << 3) + 0x84;
    magnitude <<= (u & 0x70) >> 4;
    return int16_t((u & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

int16_t aLawToLinear(uint8_t byte)
{
    int a = byte ^ 0x55;
    int magnitude = (a & 0x0F) << 4;
    int segment = (a & 0x70) >> 4;
    // The 8 puts the result in the middle of its 16-wide step; from segment 1 up, 0x100 also
    // restores the leading bit that the code leaves out.
    magnitude += segment == 0 ? 8 : 0x108;
    if (segment > 1)
        magnitude <<= segment - 1;
    // The sign bit is set for positive samples.
    return int16_t((a & 0x80) ? magnitude : -magnitude);
}

namespace {

constexpr int16_t kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the nibble without its sign: small differences shrink the step slowly, large ones
// widen it fast.
constexpr int kImaIndexSteps[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// The predictor is the last decoded sample, not the last original one, so coding errors do not add
// up. The index has to stay within kImaSteps, because both methods look it up unchecked.
struct ImaState {
    int predictor = 0;
    int index = 0;

    // The nibble of one sample, stepping the state as a decoder will.
    uint8_t encode(int sample)
    {
        int step = kImaSteps[index];
        int diff = sample - predictor;
        uint8_t nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        // delta rebuilds what decode will compute, including its rounding. From a fresh state
        // (step 7), sample 10 sets bit 4 (rest 3), then bit 2 at step 3 (rest 0): nibble 6, delta
        // 10, predictor 10, and the index rises by 6.
        int delta = step >> 3;
        for (uint8_t bit = 4; bit != 0; bit >>= 1, step >>= 1)
            if (diff >= step) {
                nibble |= bit;
                diff -= step;
                delta += step;
            }
        predictor = std::clamp(nibble & 8 ? predictor - delta : predictor + delta, -32768, 32767);
        index = std::clamp(index + kImaIndexSteps[nibble & 7], 0, int(std::size(kImaSteps)) - 1);
        return nibble;
    }

    // The sample of one nibble.
    int16_t decode(uint8_t nibble)
    {
        int step = kImaSteps[index];
        int delta = step >> 3;
        if (nibble & 4)
            delta += step;
        if (nibble & 2)
            delta += step >> 1;
        if (nibble & 1)
            delta += step >> 2;
        predictor = std::clamp(nibble & 8 ? predictor - delta : predictor + delta, -32768, 32767);
        index = std::clamp(index + kImaIndexSteps[nibble & 7], 0, int(std::size(kImaSteps)) - 1);
        return int16_t(predictor);
    }
};

// count bytes of nibbles (the first sample in the low nibble) into every
// channels-th sample of out from at.
void unpackNibbles(std::string_view bytes, ImaState &state, std::vector<int16_t> &out, size_t at,
                   uint16_t channels)
{
    // Each byte fills two frames of one channel. Nothing is bounds-checked here, so the caller
    // must have sized out beforehand.
    for (char b : bytes) {
        out[at] = state.decode(uint8_t(b) & 0x0F);
        out[at + channels] = state.decode(uint8_t(b) >> 4);
        at += 2 * size_t(channels);
    }
}

// The sample of a frame and channel, silence past the end.
int sampleAt(const std::vector<int16_t> &samples, uint16_t channels, size_t frame, uint16_t channel)
{
    size_t i = frame * channels + channel;
    return i < samples.size() ? samples[i] : 0;
}

// Two samples a byte, the first in the low nibble.
void packNibbles(std::string &out, ImaState &state, const std::vector<int16_t> &samples,
                 uint16_t channels, size_t frame, size_t count, uint16_t channel)
{
    // Samples are taken in pairs, so count has to be even; frames past the end are coded as
    // silence, which pads the last packet or block.
    for (size_t i = 0; i < count; i += 2) {
        uint8_t low = state.encode(sampleAt(samples, channels, frame + i, channel));
        uint8_t high = state.encode(sampleAt(samples, channels, frame + i + 1, channel));
        out += char(low | high << 4);
    }
}

} // namespace

std::string encodeIma4Packets(const std::vector<int16_t> &samples, uint16_t channels)
{
    std::string out;
    if (channels == 0)
        return out;
    size_t frames = samples.size() / channels;
    // Rounded up, so a partly filled last packet is still written whole.
    size_t packets = (frames + kIma4PacketFrames - 1) / kIma4PacketFrames;
    out.reserve(packets * channels * kIma4PacketBytes);
    // The states outlive the packet loop: each packet continues where the channel's previous one
    // ended.
    std::vector<ImaState> states(channels);
    for (size_t p = 0; p < packets; p++)
        for (uint16_t c = 0; c < channels; c++) {
            ImaState &state = states[c];
            // The header keeps the top nine bits of the predictor; the
            // coder goes on from the whole one, as decoders that keep it do.
            uint16_t header = uint16_t((uint16_t(state.predictor) & 0xFF80) | state.index);
            out += char(header >> 8);
            out += char(header);
            packNibbles(out, state, samples, channels, p * kIma4PacketFrames, kIma4PacketFrames, c);
        }
    return out;
}

std::string encodeWaveImaBlocks(const std::vector<int16_t> &samples, uint16_t channels)
{
    std::string out;
    if (channels == 0)
        return out;
    size_t frames = samples.size() / channels;
    size_t blocks = (frames + kWaveImaBlockFrames - 1) / kWaveImaBlockFrames;
    out.reserve(blocks * channels * kWaveImaChannelBlock);
    // Only the step index carries over from block to block; the predictor is replaced by each
    // block's first sample.
    std::vector<ImaState> states(channels);
    for (size_t b = 0; b < blocks; b++) {
        size_t first = b * kWaveImaBlockFrames;
        // Each channel's header: its first sample whole, the step index.
        for (uint16_t c = 0; c < channels; c++) {
            ImaState &state = states[c];
            state.predictor = sampleAt(samples, channels, first, c);
            // The low byte goes first here, unlike in the packet headers above.
            out += char(state.predictor);
            out += char(state.predictor >> 8);
            out += char(state.index);
            out += '\0';
        }
        // Then eight samples of each channel in turn.
        for (size_t f = first + 1; f < first + kWaveImaBlockFrames; f += 8)
            for (uint16_t c = 0; c < channels; c++)
                packNibbles(out, states[c], samples, channels, f, 8, c);
    }
    return out;
}

std::vector<int16_t> decodeIma4Packets(std::string_view data, uint16_t channels)
{
    std::vector<int16_t> out;
    if (channels == 0)
        return out;
    size_t group = size_t(kIma4PacketBytes) * channels;
    // Bytes after the last whole group of packets, one per channel, are ignored.
    size_t groups = data.size() / group;
    out.resize(groups * kIma4PacketFrames * channels);
    std::vector<ImaState> states(channels);
    for (size_t g = 0; g < groups; g++)
        for (uint16_t c = 0; c < channels; c++) {
            std::string_view packet = data.substr(g * group + size_t(c) * kIma4PacketBytes, kIma4PacketBytes);
            auto header = uint16_t(uint8_t(packet[0]) << 8 | uint8_t(packet[1]));
            ImaState &state = states[c];
            // The whole predictor of the packet before is kept while the
            // header's nine bits agree with it and the step is the same.
            int predictor = int16_t(header & 0xFF80), index = header & 0x7F;
            // A predictor of 1000 is stored as 896; the difference of 104 is within 0x7F, so the
            // exact 1000 stays. A larger gap or another index means the stream does not continue
            // the state, and the header takes over.
            if (g == 0 || index != state.index || std::abs(predictor - state.predictor) > 0x7F) {
                state.predictor = predictor;
                // Seven bits can hold up to 127, but the table ends at 88.
                state.index = std::min<int>(index, int(std::size(kImaSteps)) - 1);
            }
            unpackNibbles(packet.substr(2), state, out, g * kIma4PacketFrames * channels + c, channels);
        }
    return out;
}

// Returns false with out empty when the block size does not fit the channel count; empty data
// succeeds with no samples.
bool decodeWaveImaBlocks(std::string_view data, uint16_t channels, uint32_t blockBytes,
                         std::vector<int16_t> &out)
{
    out.clear();
    // Both the headers of a block and one round of nibble groups take four bytes per channel, so
    // this size serves for both.
    uint32_t header = 4u * channels;
    if (channels == 0 || blockBytes <= header || (blockBytes - header) % header != 0)
        return false;
    // The extra frame is the sample in the header. Stereo blocks of 40 bytes hold (40 - 8) / 8 * 8
    // + 1 = 33 frames.
    size_t blockFrames = size_t(blockBytes - header) / header * 8 + 1;
    size_t blocks = data.size() / blockBytes;
    // A shorter last block holds its header and whole groups of four bytes.
    size_t tail = data.size() % blockBytes;
    // The division comes first to drop an incomplete group: a stereo tail of 20 bytes gives one
    // group and 9 frames.
    size_t tailFrames = tail < header ? 0 : (tail - header) / header * 8 + 1;
    out.resize((blocks * blockFrames + tailFrames) * channels);
    std::vector<ImaState> states(channels);
    for (size_t b = 0; b * blockBytes < data.size(); b++) {
        std::string_view block = data.substr(b * blockBytes, blockBytes);
        if (block.size() < header)
            break;
        // Only the last block can be short, so every start is a multiple of the full block's
        // frames.
        size_t first = b * blockFrames * channels;
        for (uint16_t c = 0; c < channels; c++) {
            ImaState &state = states[c];
            state.predictor = int16_t(uint8_t(block[4 * c]) | uint8_t(block[4 * c + 1]) << 8);
            state.index = std::min<int>(uint8_t(block[4 * c + 2]), int(std::size(kImaSteps)) - 1);
            out[first + c] = int16_t(state.predictor);
        }
        size_t groups = (block.size() - header) / header;
        // Four bytes yield eight samples, so group g of a channel starts at frame 1 + 8 * g, after
        // the header's sample.
        for (size_t g = 0; g < groups; g++)
            for (uint16_t c = 0; c < channels; c++)
                unpackNibbles(block.substr(header + g * header + 4 * c, 4), states[c], out,
                              first + (1 + 8 * g) * channels + c, channels);
    }
    return true;
}

#include "media/LRSoundWriter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

void put16be(std::string &out, uint32_t v)
{
    out += char(v >> 8);
    out += char(v);
}

void put32be(std::string &out, uint32_t v)
{
    put16be(out, v >> 16);
    put16be(out, v);
}

void put16le(std::string &out, uint32_t v)
{
    out += char(v);
    out += char(v >> 8);
}

void put32le(std::string &out, uint32_t v)
{
    put16le(out, v);
    put16le(out, v >> 16);
}

// The 80-bit IEEE extended number of an AIFF sample rate.
void putExtended(std::string &out, uint32_t rate)
{
    if (rate == 0) {
        out.append(10, '\0');
        return;
    }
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
    size_t width = layout.kind == SFK_ULAW || layout.sampleBits == 8 ? 1 : 2;
    data.reserve(samples.size() * width);
    for (int16_t s : samples) {
        if (layout.kind == SFK_ULAW)
            data += char(encodeMuLaw(s));
        else if (width == 1) // AIFF is signed, WAVE offset binary
            data += char(layout.kind == SFK_WAVE ? (s >> 8) + 128 : s >> 8);
        else if (layout.kind == SFK_WAVE)
            put16le(data, uint16_t(s));
        else
            put16be(data, uint16_t(s));
    }
    return data;
}

} // namespace

uint8_t encodeMuLaw(int16_t sample)
{
    constexpr int kBias = 0x84, kClip = 32635;
    int s = sample;
    int sign = s < 0 ? 0x80 : 0;
    if (s < 0)
        s = -s;
    if (s > kClip)
        s = kClip;
    s += kBias;
    int exponent = 7;
    for (int mask = 0x4000; exponent > 0 && !(s & mask); mask >>= 1)
        exponent--;
    int mantissa = (s >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | exponent << 4 | mantissa));
}

std::vector<int16_t> resampleSound(const std::vector<int16_t> &samples, uint16_t channels,
                                   uint32_t fromRate, uint32_t toRate)
{
    if (channels == 0 || fromRate == 0 || toRate == 0 || fromRate == toRate)
        return samples;
    uint64_t frames = samples.size() / channels;
    uint64_t outFrames = frames * toRate / fromRate;
    std::vector<int16_t> out(size_t(outFrames * channels));
    for (uint64_t f = 0; f < outFrames; f++) {
        uint64_t from = f * fromRate / toRate;
        for (uint16_t c = 0; c < channels; c++)
            out[size_t(f * channels + c)] = samples[size_t(from * channels + c)];
    }
    return out;
}

std::string encodeSoundFile(const std::vector<int16_t> &samples, const LRSoundFileLayout &layout)
{
    std::string data = sampleBytes(samples, layout);
    if (data.size() > std::numeric_limits<uint32_t>::max() - 64)
        return std::string();
    auto size = uint32_t(data.size());
    uint16_t channels = layout.channels == 0 ? 1 : layout.channels;
    uint16_t bits = layout.kind == SFK_ULAW ? 8 : layout.sampleBits;
    std::string out;
    switch (layout.kind) {
    case SFK_AIFF: {
        uint32_t pad = size & 1;
        out += "FORM";
        put32be(out, 4 + 26 + 16 + size + pad);
        out += "AIFFCOMM";
        put32be(out, 18);
        put16be(out, channels);
        put32be(out, size / (bits / 8) / channels);
        put16be(out, bits);
        putExtended(out, layout.rate);
        out += "SSND";
        put32be(out, 8 + size);
        put32be(out, 0);
        put32be(out, 0);
        out += data;
        if (pad)
            out += '\0';
        break;
    }
    case SFK_WAVE: {
        uint32_t pad = size & 1;
        uint16_t block = uint16_t(channels * (bits / 8));
        out += "RIFF";
        put32le(out, 4 + 24 + 8 + size + pad);
        out += "WAVEfmt ";
        put32le(out, 16);
        put16le(out, 1); // PCM
        put16le(out, channels);
        put32le(out, layout.rate);
        put32le(out, layout.rate * block);
        put16le(out, block);
        put16le(out, bits);
        out += "data";
        put32le(out, size);
        out += data;
        if (pad)
            out += '\0';
        break;
    }
    case SFK_ULAW:
        out += ".snd";
        put32be(out, 24);
        put32be(out, size);
        put32be(out, 1); // 8-bit mu-law
        put32be(out, layout.rate);
        put32be(out, channels);
        out += data;
        break;
    }
    return out;
}

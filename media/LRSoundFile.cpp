#include "media/LRSoundFile.h"

#include <vector>

#include "core/LRNumbers.h"

namespace {

uint32_t be32(std::string_view d, size_t at)
{
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 |
           uint32_t(uint8_t(d[at + 2])) << 8 | uint8_t(d[at + 3]);
}
uint16_t be16(std::string_view d, size_t at) { return uint16_t(uint8_t(d[at]) << 8 | uint8_t(d[at + 1])); }
uint32_t le32(std::string_view d, size_t at)
{
    return uint32_t(uint8_t(d[at + 3])) << 24 | uint32_t(uint8_t(d[at + 2])) << 16 |
           uint32_t(uint8_t(d[at + 1])) << 8 | uint8_t(d[at]);
}
uint16_t le16(std::string_view d, size_t at) { return uint16_t(uint8_t(d[at + 1]) << 8 | uint8_t(d[at])); }

// A chunk of an AIFF or WAVE file: its id, where its body starts and its
// body length, all inside the data.
struct Chunk {
    std::string_view id;
    size_t body;
    size_t length;
};

// Steps to the chunk at pos; false when its header does not lie wholly
// inside the data. The body may run past the end: the caller decides.
bool chunkAt(std::string_view d, size_t pos, bool bigEndian, Chunk &chunk)
{
    if (pos > d.size() || d.size() - pos < 8)
        return false;
    chunk.id = d.substr(pos, 4);
    chunk.length = bigEndian ? be32(d, pos + 4) : le32(d, pos + 4);
    chunk.body = pos + 8;
    return true;
}

size_t nextChunk(const Chunk &c) { return c.body + c.length + (c.length & 1); }
bool bodyInside(std::string_view d, const Chunk &c) { return c.length <= d.size() - c.body; }

// A sound the engine can time and play: at least one channel, one to four
// bytes per sample and a rate.
bool playable(const LRSoundData &s)
{
    return s.channels != 0 && s.sampleBytes >= 1 && s.sampleBytes <= 4 && s.rate != 0;
}

// Decoded samples become the clip's: 16-bit, big-endian.
void takeLinear(const std::vector<int16_t> &samples, LRSoundData &s)
{
    s.samples.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); i++) {
        s.samples[2 * i] = char(uint16_t(samples[i]) >> 8);
        s.samples[2 * i + 1] = char(samples[i]);
    }
    s.format = SOUND_LINEAR;
    s.sampleBytes = 2;
}

void takeALaw(std::string_view bytes, LRSoundData &s)
{
    std::vector<int16_t> samples(bytes.size());
    for (size_t i = 0; i < bytes.size(); i++)
        samples[i] = aLawToLinear(uint8_t(bytes[i]));
    takeLinear(samples, s);
}

void takeMuLaw(std::string_view bytes, LRSoundData &s)
{
    s.samples.assign(bytes);
    s.format = SOUND_MULAW;
    s.sampleBytes = 1;
}

bool readAU(std::string_view d, LRSoundData &s)
{
    if (d.size() < 24)
        return false;
    uint32_t offset = be32(d, 4);
    if (offset < 24 || offset > d.size())
        return false;
    switch (be32(d, 12)) {
    case 0:
    case 1: s.format = SOUND_MULAW; s.sampleBytes = 1; break;
    // Linear samples, also over a clip that held another kind.
    case 2: s.format = SOUND_LINEAR; s.sampleBytes = 1; break;
    case 3: s.format = SOUND_LINEAR; s.sampleBytes = 2; break;
    case 4:
    case 5: s.format = SOUND_LINEAR; s.sampleBytes = 3; break;
    default: break;
    }
    s.rate = uint16_t(be32(d, 16));
    s.channels = uint16_t(be32(d, 20));
    constexpr uint32_t kAuALaw = 27;
    if (be32(d, 12) == kAuALaw) {
        takeALaw(d.substr(offset), s);
    } else {
        s.samples.assign(d.substr(offset));
    }
    return true;
}

// The sample data of an AIFF-C file by its compression type; false for a
// type the engine does not read.
bool takeAiffSamples(std::string_view compression, std::string_view bytes, LRSoundData &s)
{
    if (compression == "NONE" || compression == "twos") {
        s.samples.assign(bytes);
        s.format = SOUND_LINEAR;
    } else if (compression == "sowt") {
        // Little-endian samples: WAVE's order, except single signed bytes.
        s.samples.assign(bytes);
        s.format = s.sampleBytes > 1 ? SOUND_WAVE_ORDER : SOUND_LINEAR;
    } else if (compression == "raw ") {
        if (s.sampleBytes != 1)
            return false;
        s.samples.assign(bytes);
        s.format = SOUND_WAVE_ORDER; // offset binary
    } else if (compression == "ulaw" || compression == "ULAW") {
        takeMuLaw(bytes, s);
    } else if (compression == "alaw" || compression == "ALAW") {
        takeALaw(bytes, s);
    } else if (compression == "ima4") {
        takeLinear(decodeIma4Packets(bytes, s.channels), s);
    } else {
        return false;
    }
    return true;
}

bool readAIFF(std::string_view d, LRSoundData &s)
{
    bool common = false;
    bool compressed = d.size() >= 12 && d.substr(8, 4) == "AIFC";
    std::string_view compression = "NONE";
    Chunk c;
    for (size_t pos = 12; chunkAt(d, pos, true, c); pos = nextChunk(c)) {
        if (!bodyInside(d, c))
            return false;
        if (c.id == "COMM") {
            if (c.length < 18)
                return false;
            s.channels = be16(d, c.body);
            s.sampleBytes = uint16_t(be16(d, c.body + 6) / 8);
            uint8_t extended[10];
            for (int i = 0; i < 10; i++)
                extended[i] = uint8_t(d[c.body + 8 + i]);
            double rate = extendedToDouble(extended);
            s.rate = rate >= 1 && rate < 65536 ? uint16_t(rate) : 0;
            if (compressed) {
                if (c.length < 22)
                    return false;
                compression = d.substr(c.body + 18, 4);
            }
            common = true;
        } else if (c.id == "SSND") {
            if (c.length < 8 || !common)
                return false;
            return takeAiffSamples(compression, d.substr(c.body + 8, c.length - 8), s);
        }
    }
    return false;
}

// The data chunk of a WAVE file by its format tag (tags other than the
// compressed ones are taken as plain samples); false when it cannot be
// decoded. frames, when not 0, is the count the fact chunk gives.
bool takeWaveSamples(uint16_t tag, uint32_t blockBytes, uint32_t frames, std::string_view bytes,
                     LRSoundData &s)
{
    constexpr uint16_t kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11;
    switch (tag) {
    case kALaw: takeALaw(bytes, s); return true;
    case kMuLaw: takeMuLaw(bytes, s); return true;
    case kImaAdpcm: {
        std::vector<int16_t> samples;
        if (!decodeWaveImaBlocks(bytes, s.channels, blockBytes, samples))
            return false;
        // The last block is filled out past the sound.
        if (frames != 0 && uint64_t(frames) * s.channels < samples.size())
            samples.resize(size_t(frames) * s.channels);
        takeLinear(samples, s);
        return true;
    }
    default:
        s.samples.assign(bytes);
        s.format = SOUND_WAVE_ORDER;
        return true;
    }
}

bool readWAVE(std::string_view d, LRSoundData &s)
{
    bool format = false;
    uint16_t tag = 1;
    uint32_t blockBytes = 0, frames = 0;
    Chunk c;
    for (size_t pos = 12; chunkAt(d, pos, false, c); pos = nextChunk(c)) {
        if (c.id == "fmt ") {
            if (!bodyInside(d, c) || c.length < 16)
                return false;
            s.channels = le16(d, c.body + 2);
            s.rate = uint16_t(le32(d, c.body + 4));
            s.sampleBytes = uint16_t(le16(d, c.body + 14) / 8);
            tag = le16(d, c.body);
            blockBytes = le16(d, c.body + 12);
            format = true;
        } else if (c.id == "fact" && bodyInside(d, c) && c.length >= 4) {
            frames = le32(d, c.body);
        } else if (c.id == "data" && format) {
            if (!bodyInside(d, c))
                return false;
            return takeWaveSamples(tag, blockBytes, frames, d.substr(c.body, c.length), s);
        }
    }
    return false;
}

// Whether the four bytes at pos are the tag.
bool hasTag(std::string_view d, size_t pos, std::string_view tag)
{
    return d.size() >= pos + 4 && d.substr(pos, 4) == tag;
}

} // namespace

bool readSoundFile(std::string_view d, LRSoundData &sound)
{
    if (d.empty())
        return false;
    LRSoundData s = sound;
    bool ok;
    if (hasTag(d, 0, ".snd"))
        ok = readAU(d, s) && playable(s);
    else if (hasTag(d, 0, "FORM") || hasTag(d, 8, "AIFF"))
        ok = readAIFF(d, s) && playable(s);
    else if (hasTag(d, 0, "RIFF") && hasTag(d, 8, "WAVE"))
        ok = readWAVE(d, s) && playable(s);
    else {
        s.samples.assign(d);
        s.rate = 11000;
        ok = true;
    }
    if (ok)
        sound = std::move(s);
    return ok;
}

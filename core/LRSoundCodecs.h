// The sound compressors of recordings and their expanders for importing:
// mu-law and A-law (one byte per sample) and IMA ADPCM (four bits per
// sample), in Apple's 34-byte packets of AIFF-C files and in the blocks of
// WAVE files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum LRSoundCompression : uint8_t { SC_NONE, SC_ULAW, SC_ALAW, SC_IMA4 };

struct LRSoundCompressor {
    LRSoundCompression compression;
    const char *code; // the four-character code of recordCompression
    const char *name; // the name recordCompressionTypes lists
};

// Every compressor, "No compression" first.
extern const LRSoundCompressor LRsoundcompressors[4];

// The compressor of a four-character code; false for a code no compressor
// here has.
bool soundCompressionFromCode(const std::string &code, LRSoundCompression &compression);

// One 16-bit sample as mu-law and as A-law.
uint8_t encodeMuLaw(int16_t sample);
uint8_t encodeALaw(int16_t sample);
// The ITU-T G.711 expansions of one byte to a 16-bit sample.
int16_t muLawToLinear(uint8_t byte);
int16_t aLawToLinear(uint8_t byte);

// Frames of IMA ADPCM in one Apple packet of one channel.
constexpr uint32_t kIma4PacketFrames = 64;
constexpr uint32_t kIma4PacketBytes = 34;
// Interleaved samples as Apple IMA packets: for every 64 frames one packet
// per channel, channel after channel; the last packets are filled out with
// silence.
std::string encodeIma4Packets(const std::vector<int16_t> &samples, uint16_t channels);
// Apple IMA packets back to interleaved samples, 64 frames for every
// packet of each channel; bytes short of a whole group of packets at the
// end are dropped.
std::vector<int16_t> decodeIma4Packets(std::string_view data, uint16_t channels);

// The bytes per channel of one IMA ADPCM block of a WAVE file, and the
// frames it holds (the header's sample and eight per four bytes).
constexpr uint32_t kWaveImaChannelBlock = 512;
constexpr uint32_t kWaveImaBlockFrames = (kWaveImaChannelBlock - 4) * 2 + 1;
// Interleaved samples as WAVE IMA ADPCM blocks; the last block is filled
// out with silence.
std::string encodeWaveImaBlocks(const std::vector<int16_t> &samples, uint16_t channels);
// WAVE IMA ADPCM blocks of blockBytes bytes back to interleaved samples;
// a shorter last block gives the frames it holds. False when the block
// size does not fit the channels (a header and whole groups of four bytes
// per channel).
bool decodeWaveImaBlocks(std::string_view data, uint16_t channels, uint32_t blockBytes,
                         std::vector<int16_t> &out);

// Sound files written from 16-bit samples: AIFF (big-endian PCM), WAVE
// (little-endian PCM), Sun mu-law (.au) and QuickTime movies of one sound
// track, uncompressed or through a compressor: AIFF-C, WAVE and movies take
// mu-law, A-law and IMA ADPCM, the Sun file mu-law and A-law. The samples are resampled to the file's rate and,
// uncompressed, narrowed to its sample size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRSoundCodecs.h"

// The recordFormat numbers of the files; every other number is a movie.
enum LRSoundFileKind : uint8_t { SFK_AIFF = 13, SFK_WAVE = 14, SFK_ULAW = 15, SFK_MOVIE = 16 };

struct LRSoundFileLayout {
    LRSoundFileKind kind = SFK_AIFF;
    uint16_t channels = 1;
    uint16_t sampleBits = 8; // 8 or 16; mu-law is always 8
    uint32_t rate = 22050;   // Hz
    LRSoundCompression compression = SC_NONE;
};

// Whether the kind of file can hold sound through the compressor.
bool soundFileTakes(LRSoundFileKind kind, LRSoundCompression compression);

// Interleaved samples captured at fromRate, resampled (nearest sample) to
// the layout's rate.
std::vector<int16_t> resampleSound(const std::vector<int16_t> &samples, uint16_t channels,
                                   uint32_t fromRate, uint32_t toRate);
// The whole file's bytes; empty when the data would not fit its 32-bit
// sizes or the kind of file does not take the compressor.
std::string encodeSoundFile(const std::vector<int16_t> &samples, const LRSoundFileLayout &layout);

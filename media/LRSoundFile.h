// The sound file readers of audio clips: AU, AIFF and WAVE, and raw bytes
// taken as 8-bit samples. Every offset and length read from a file is
// checked against the data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LRSoundCodecs.h"

// Sample encodings of an audio clip.
enum LRSoundFormat : uint16_t {
    SOUND_LINEAR = 0,    // two's complement, multi-byte samples big-endian
    SOUND_MULAW = 1,     // one mu-law byte per sample
    SOUND_WAVE_ORDER = 2 // 8-bit offset binary, multi-byte little-endian
};

struct LRSoundData {
    std::string samples;
    uint16_t format = SOUND_LINEAR;
    uint16_t channels = 1;
    uint16_t sampleBytes = 1;
    uint16_t rate = 8000;
};

// Reads a whole sound file over sound. Fields the file does not give keep
// their values (a file of unknown kind is all samples at 11000 Hz). False
// for empty data or a malformed AU, AIFF or WAVE file; sound is then left
// as it was.
bool readSoundFile(std::string_view data, LRSoundData &sound);

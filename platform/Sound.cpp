/*
 * Computes a sine tone as 16-bit little-endian samples and hands it to a SoundSink. The sink stays
 * in a variable of this file, so it outlives the call and soundBusy can ask it.
 */
#include "platform/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SoundSink.h"

namespace platform {

namespace {

constexpr int kLongestToneMs = 10000;
constexpr uint16_t kToneRate = 22050;

// The tone being played; a new one replaces it.
std::unique_ptr<SoundSink> tone;

} // namespace

bool playTone(int pitch, int durationMs, int loudness)
{
    durationMs = std::clamp(durationMs, 0, kLongestToneMs);
    // 500 ms give 11025 samples; a duration of 0 gives none.
    size_t count = size_t(kToneRate) * size_t(durationMs) / 1000;
    std::vector<uint8_t> samples(count * 2);
    double amplitude = 32767.0 * std::clamp(loudness, 0, 100) / 100.0;
    for (size_t i = 0; i < count; i++) {
        // Goes through int16_t because converting a negative double straight to an unsigned type
        // is undefined.
        auto value = uint16_t(int16_t(amplitude * std::sin(2 * M_PI * std::max(pitch, 1) * double(i) / kToneRate)));
        samples[2 * i] = uint8_t(value & 0xFF);
        samples[2 * i + 1] = uint8_t(value >> 8);
    }
    SoundLayout layout;
    layout.sampleBytes = 2;
    layout.rate = kToneRate;
    layout.littleEndian = true;
    // Loudness is already in the amplitude, hence full volume here.
    tone = SoundSink::start(samples.data(), samples.size(), layout, 100);
    return tone != nullptr && tone->onDevice();
}

bool soundBusy()
{
    return tone != nullptr && tone->busy();
}

} // namespace platform

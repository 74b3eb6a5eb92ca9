// Sound output for audio clips and beeps: one block of samples played through Qt
// Multimedia's QAudioSink on the default output device. Without a device
// (headless machines, CI) or without the Qt module a null sink plays
// nothing but stays busy for the sound's real duration, so the engine's
// timing is the same either way.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// How the samples of a block are laid out: interleaved channels, 1 to 4
// bytes per sample; 8-bit samples are offset binary (128 is silence),
// wider ones two's complement in the byte order given.
struct SoundLayout {
    uint16_t channels = 1;
    uint16_t sampleBytes = 1;
    uint16_t rate = 8000;
    bool littleEndian = false;
};

class SoundSink {
public:
    // Starts playing a copy of the block at the volume (0 to 100); null
    // when the layout cannot be played.
    static std::unique_ptr<SoundSink> start(const uint8_t *data, size_t size, const SoundLayout &layout,
                                            int volume);
    ~SoundSink();
    SoundSink(const SoundSink &) = delete;
    SoundSink &operator=(const SoundSink &) = delete;

    // Whether the sound is still being heard.
    bool busy();
    // Plays the same block again from its start.
    bool restart();
    double duration() const { return seconds; }
    // Whether the sound went to a device (else the null sink keeps time).
    bool onDevice() const { return output != nullptr; }
    // The seconds until the sound ends (0 once it has).
    double remaining() const;

private:
    SoundSink() = default;
    void begin();

    struct SoundOutput *output = nullptr; // null for the null sink
    double seconds = 0;
    std::chrono::steady_clock::time_point started;
};

// The device side of a sink, in the Qt module: a copy of the block on its
// way to the default output device; null when there is no device or it
// cannot play the layout. Starting plays it from its start; false when
// the device failed.
struct SoundOutput;
namespace qt {
SoundOutput *openSoundOutput(const uint8_t *data, size_t size, const SoundLayout &layout, int volume);
bool startSoundOutput(SoundOutput &output);
void freeSoundOutput(SoundOutput *output);
// Lets the device take more of what plays.
void pumpSoundOutput();
} // namespace qt

// The default output volume of the engine's sounds, 0 to 100.
int defaultSoundVolume();
void setDefaultSoundVolume(int percent);

} // namespace platform

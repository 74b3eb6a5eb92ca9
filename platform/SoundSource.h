// Sound input for recording: 16-bit samples captured through Qt
// Multimedia's QAudioSource from an input device. Without any input device
// (headless machines, CI) or without the Qt module a null source records
// silence at the real rate, so a recording of a given length gives a file
// of that length either way.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The error number of a recording that cannot start because the named
// input does not exist.
constexpr int kNoSuchSoundInput = -1;

class SoundSource {
public:
    // Starts capturing interleaved 16-bit samples at the rate (Hz) with the
    // channel count from the input: "dflt" is the default one, any other
    // code the first input whose identifier or name begins with it. Null
    // with the error number when the input is missing or does not start.
    static std::unique_ptr<SoundSource> start(uint32_t rate, uint16_t channels, const std::string &input,
                                              int &error);
    ~SoundSource();
    SoundSource(const SoundSource &) = delete;
    SoundSource &operator=(const SoundSource &) = delete;

    // Appends the samples captured since the last call.
    void take(std::vector<int16_t> &samples);
    // The level of the last samples taken, 0 to 255.
    int level() const { return lastLevel; }
    bool onDevice() const { return input != nullptr; }

private:
    SoundSource() = default;

    struct SoundInput *input = nullptr; // null for the null source
    uint32_t rate = 0;
    uint16_t channels = 1;
    uint64_t framesGiven = 0;
    int lastLevel = 0;
    std::chrono::steady_clock::time_point started;
};

// The device side of a source, in the Qt module.
struct SoundInput;
namespace qt {
// Whether any input device is there.
bool soundInputsExist();
// Starts capturing from the input named as for SoundSource::start; null
// with the error number when it is missing or does not start.
SoundInput *openSoundInput(uint32_t rate, uint16_t channels, const std::string &code, int &error);
// Appends the samples captured since the last call.
void readSoundInput(SoundInput &input, std::vector<int16_t> &samples);
void freeSoundInput(SoundInput *input);
} // namespace qt

} // namespace platform

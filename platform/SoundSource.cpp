/*
 * Feeds a recorder with 16-bit samples, read from an input device or, where there is none, made up
 * as silence by the clock. Starting settles which of the two it is for the life of the object.
 * Taking appends to the caller's samples and measures the level of just the part it added.
 */
#include "platform/SoundSource.h"

#include <algorithm>
#include <cstdlib>

#include "platform/QtModule.h"

namespace platform {

std::unique_ptr<SoundSource> SoundSource::start(uint32_t rate, uint16_t channels,
                                                const std::string &input, int &error)
{
    error = 0;
    std::unique_ptr<SoundSource> sound(new SoundSource);
    sound->rate = rate;
    sound->channels = channels == 0 ? 1 : channels;
    sound->started = std::chrono::steady_clock::now();
    if (!loadQtModule() || !qt::soundInputsExist())
        return input == "dflt" ? std::move(sound) : nullptr;
    sound->input = qt::openSoundInput(rate, sound->channels, input, error);
    if (sound->input == nullptr)
        return nullptr;
    return sound;
}

SoundSource::~SoundSource()
{
    if (input != nullptr)
        qt::freeSoundInput(input);
}

void SoundSource::take(std::vector<int16_t> &samples)
{
    size_t first = samples.size();
    if (input != nullptr) {
        qt::readSoundInput(*input, samples);
    } else {
        // Silence for the time gone by.
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        // Counted from the start, not from the last call, so rounding never adds up: at 8000 Hz,
        // calls after 0.5 and 0.75 s give 4000 and then 2000 frames.
        auto due = uint64_t(elapsed.count() * rate);
        if (due > framesGiven) {
            samples.resize(first + size_t(due - framesGiven) * channels, 0);
            framesGiven = due;
        }
    }
    if (samples.size() == first)
        return;
    int peak = 0;
    for (size_t i = first; i < samples.size(); i++)
        peak = std::max(peak, std::abs(int(samples[i])));
    // A peak of 32768 gives 255, one of 16384 gives 127.
    lastLevel = peak * 255 / 32768;
}

} // namespace platform

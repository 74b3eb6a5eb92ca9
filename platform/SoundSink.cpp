/*
 * Plays a block of samples through the Qt module when that loads and a device opens, and in any
 * case keeps time for it. start works out the length in seconds and begin sets the clock; busy and
 * remaining go by that clock alone, with or without a device.
 */
#include "platform/SoundSink.h"

#include "platform/QtModule.h"

namespace platform {

std::unique_ptr<SoundSink> SoundSink::start(const uint8_t *data, size_t size, const SoundLayout &layout,
                                            int volume)
{
    // Also keeps the division below from dividing by zero.
    if (layout.channels == 0 || layout.rate == 0 || layout.sampleBytes < 1 || layout.sampleBytes > 4)
        return nullptr;
    std::unique_ptr<SoundSink> sound(new SoundSink);
    // Bytes over bytes per second: 44100 bytes at rate 22050, one channel and 2 bytes a sample
    // last 1 second.
    sound->seconds = double(size) / (double(layout.rate) * layout.channels * layout.sampleBytes);
    if (loadQtModule())
        sound->output = qt::openSoundOutput(data, size, layout, volume);
    sound->begin();
    return sound;
}

void SoundSink::begin()
{
    started = std::chrono::steady_clock::now();
    if (output != nullptr && !qt::startSoundOutput(*output)) {
        qt::freeSoundOutput(output); // the device failed: keep time without it
        output = nullptr;
    }
}

SoundSink::~SoundSink()
{
    if (output != nullptr)
        qt::freeSoundOutput(output);
}

bool SoundSink::busy()
{
    // Lets Qt handle its pending events while the caller polls.
    if (output != nullptr)
        qt::pumpSoundOutput();
    return remaining() > 0;
}

double SoundSink::remaining() const
{
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    return elapsed.count() < seconds ? seconds - elapsed.count() : 0;
}

bool SoundSink::restart()
{
    // Resets the clock too, so the full length remains again; without an output only the time
    // restarts.
    begin();
    return true;
}

} // namespace platform

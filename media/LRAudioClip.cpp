#include "media/LRAudioClip.h"

uint8_t LRsoundavailable = 0;
uint16_t LRplayloudness = 100;

void LRAudioClip::initSound(LRAudioClip *templateClip)
{
    LRsoundavailable = 1;
    LRplayloudness = templateClip->getLoudness();
}

void stopSound() {}

void stopRecording(LRPlayer *) {}

void LRAudioClip::setSamples(std::string data, uint8_t sampleFormat, uint8_t channelCount,
                             uint8_t sampleBytes, uint16_t sampleRate)
{
    samples = std::move(data);
    format = sampleFormat;
    channels = channelCount;
    bytesPerSample = sampleBytes;
    rate = sampleRate;
}

// The audioClip object. Only what start-up needs is here so far.
#pragma once

#include <string>

#include "objects/LRObject.h"

class LRAudioClip : public LRObject {
public:
    LRAudioClip() = default;
    LRAudioClip(const LRAudioClip &other) = default;
    LRChunkType getType() const override { return CT_AUDIO_CLIP; }
    const char *getTypeName() const override { return "audioClip"; }
    // Clips are never drawn.
    void redraw(const LRRect &, bool) override {}

    // Marks sound output available and takes the template's playLoudness.
    static void initSound(LRAudioClip *templateClip);

    uint16_t getLoudness() const { return loudness; }

    // The sound's samples: format 0 is linear signed, channels and bytes
    // per sample as given, at the rate in samples per second.
    void setSamples(std::string data, uint8_t sampleFormat, uint8_t channelCount,
                    uint8_t sampleBytes, uint16_t sampleRate);
    const std::string &getSamples() const { return samples; }
    uint16_t getRate() const { return rate; }

private:
    uint16_t loudness = 100;
    std::string samples;
    uint16_t rate = 8000;
    uint8_t format = 0;
    uint8_t channels = 1;
    uint8_t bytesPerSample = 1;
};

extern uint8_t LRsoundavailable;
extern uint16_t LRplayloudness;
// Stops the sound being played, if any; nothing plays yet.
void stopSound();
// Stops sound recording; nothing records yet.
class LRPlayer;
void stopRecording(LRPlayer *player);

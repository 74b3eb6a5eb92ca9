// The audioClip object. Only what start-up needs is here so far.
#pragma once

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

private:
    uint16_t loudness = 100;
};

extern uint8_t LRsoundavailable;
extern uint16_t LRplayloudness;
// Stops the sound being played, if any; nothing plays yet.
void stopSound();
// Stops sound recording; nothing records yet.
class LRPlayer;
void stopRecording(LRPlayer *player);

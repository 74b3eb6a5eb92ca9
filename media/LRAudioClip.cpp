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

// QuickTime movies of one sound track, the movie form of a recording.
#pragma once

#include <cstdint>
#include <string>

struct LRSoundFileLayout;

// Appends a whole movie holding the sample data (AIFF's big-endian signed
// samples, mu-law or A-law bytes, or Apple IMA packets) of the frames at
// the layout's rate; false when the rate does not fit a sound description.
bool writeSoundMovie(std::string &out, const std::string &data, const LRSoundFileLayout &layout,
                     uint32_t frames);

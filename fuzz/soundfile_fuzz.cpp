// libFuzzer entry point: arbitrary bytes read as an AU, AIFF or WAVE file
// (or raw samples). What reads must be at most four times the input (IMA
// ADPCM expands four bits to a 16-bit sample), give a sound the engine can
// time, and convert for playback without fault.
// Built only with -DLR_FUZZ=ON and clang.
#include <string_view>

#include "media/LRAudioClip.h"
#include "media/LRSoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    LRSoundData sound;
    if (!readSoundFile(bytes, sound))
        return 0;
    if (sound.samples.size() > 4 * size || sound.channels == 0 || sound.sampleBytes == 0 || sound.rate == 0)
        __builtin_trap();
    LRAudioClip clip;
    if (!clip.importSoundData(LRStringRef("fuzz"), bytes) || clip.duration() < 0)
        __builtin_trap();
    return 0;
}

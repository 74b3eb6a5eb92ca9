/*
 * Encodes a few 16-bit samples in memory, reads the bytes back with readSoundFile, and compares
 * the rate, channels, format and size with a table. Mu-law coding and resampling are then checked
 * directly, without a file.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "media/LRSoundFile.h"
#include "media/LRSoundWriter.h"

namespace {

// What the engine's own reader sees in a written file.
struct Written {
    LRSoundFileKind kind;
    uint16_t channels, bits;
    // Expected from the reader, not passed to the encoder: the mu-law row asks for 16 bits but
    // expects one byte a sample.
    uint16_t format, sampleBytes;
};

TEST(LRSoundWriter, TheReaderTakesBackEveryFormWritten)
{
    // Interleaved, so the six values make three stereo frames; the count must stay even for the
    // two-channel rows.
    const std::vector<int16_t> samples = {0, 256, -256, 32767, -32768, 1000};
    const Written cases[] = {
        {SFK_AIFF, 1, 16, SOUND_LINEAR, 2}, {SFK_AIFF, 2, 8, SOUND_LINEAR, 1},
        {SFK_WAVE, 2, 16, SOUND_WAVE_ORDER, 2}, {SFK_WAVE, 1, 8, SOUND_WAVE_ORDER, 1},
        {SFK_ULAW, 1, 16, SOUND_MULAW, 1},
    };
    for (const Written &c : cases) {
        LRSoundFileLayout layout{c.kind, c.channels, c.bits, 11025};
        std::string file = encodeSoundFile(samples, layout);
        LRSoundData sound;
        ASSERT_TRUE(readSoundFile(file, sound)) << int(c.kind);
        EXPECT_EQ(sound.rate, 11025) << int(c.kind);
        EXPECT_EQ(sound.channels, c.channels) << int(c.kind);
        EXPECT_EQ(sound.format, c.format) << int(c.kind);
        EXPECT_EQ(sound.sampleBytes, c.sampleBytes) << int(c.kind);
        EXPECT_EQ(sound.samples.size(), samples.size() * c.sampleBytes) << int(c.kind);
    }
}

TEST(LRSoundWriter, MuLawComesBackWithinItsStep)
{
    for (int s = -32768; s <= 32767; s += 97) {
        int back = muLawToLinear(encodeMuLaw(int16_t(s)));
        // The allowance grows with loudness as mu-law steps do: -32768 can come back no nearer
        // than -32124, 644 off where 2188 is allowed.
        EXPECT_LE(std::abs(back - s), std::abs(s) / 16 + 140) << s;
    }
}

TEST(LRSoundWriter, ResamplingKeepsTheDurationAndTheChannels)
{
    // One second of stereo, left 1 and right -1, so mixed or swapped channels would change the
    // values.
    std::vector<int16_t> stereo(44100 * 2);
    for (size_t i = 0; i < stereo.size(); i++)
        stereo[i] = int16_t(i % 2 == 0 ? 1 : -1);
    std::vector<int16_t> out = resampleSound(stereo, 2, 44100, 8000);
    ASSERT_EQ(out.size(), 8000u * 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[out.size() - 1], -1);
    EXPECT_TRUE(resampleSound({}, 1, 44100, 8000).empty());
}

} // namespace

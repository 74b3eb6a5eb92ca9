#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/LRSoundCodecs.h"
#include "media/LRSoundWriter.h"

namespace {

// Compressed sound files and movies written by the engine, read again by ffprobe and
// decoded by sox (which has no compressed AIFF-C) or ffmpeg.
class LRSoundCodecsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/lr_sound_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0); }
    // What a command run in the scratch folder prints; empty when it fails.
    std::string run(const std::string &command) const
    {
        std::string out;
        FILE *p = popen(("cd " + dir + " && " + command + " 2>/dev/null").c_str(), "r");
        if (p == nullptr)
            return out;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        return pclose(p) == 0 ? out : std::string();
    }
    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // The file decoded to interleaved 16-bit samples.
    std::vector<int16_t> decoded(const std::string &name, bool bySox) const
    {
        std::string raw = run(bySox ? "sox " + name + " -t raw -e signed-integer -b 16 -L -"
                                    : "ffmpeg -v error -i " + name + " -f s16le -");
        std::vector<int16_t> samples(raw.size() / 2);
        for (size_t i = 0; i < samples.size(); i++)
            samples[i] = int16_t(uint8_t(raw[2 * i]) | uint8_t(raw[2 * i + 1]) << 8);
        return samples;
    }
    std::string dir;
};

// Two channels of tones, loud and quiet, with a jump at the middle.
std::vector<int16_t> tones(size_t frames)
{
    std::vector<int16_t> out;
    for (size_t f = 0; f < frames; f++) {
        double t = double(f) / 22050;
        double loud = f < frames / 2 ? 20000 : -12000;
        out.push_back(int16_t(loud * std::sin(2 * M_PI * 440 * t)));
        out.push_back(int16_t(900 * std::sin(2 * M_PI * 1250 * t)));
    }
    return out;
}

TEST_F(LRSoundCodecsTest, TheSystemsToolsDecodeEveryCompressedFileToTheSound)
{
    struct Case {
        LRSoundFileKind kind;
        LRSoundCompression compression;
        const char *name;
        const char *codec; // as ffprobe names it
        double tolerance;  // root mean square error against the loud tone
    };
    const Case cases[] = {
        {SFK_AIFF, SC_ULAW, "u.aifc", "pcm_mulaw", 0.01},
        {SFK_AIFF, SC_ALAW, "a.aifc", "pcm_alaw", 0.01},
        {SFK_AIFF, SC_IMA4, "i.aifc", "adpcm_ima_qt", 0.03},
        {SFK_WAVE, SC_ULAW, "u.wav", "pcm_mulaw", 0.01},
        {SFK_WAVE, SC_ALAW, "a.wav", "pcm_alaw", 0.01},
        {SFK_WAVE, SC_IMA4, "i.wav", "adpcm_ima_wav", 0.03},
        {SFK_ULAW, SC_NONE, "n.au", "pcm_mulaw", 0.01},
        {SFK_ULAW, SC_ALAW, "a.au", "pcm_alaw", 0.01},
        {SFK_MOVIE, SC_NONE, "n.mov", "pcm_s16be", 0.0001},
        {SFK_MOVIE, SC_ALAW, "a.mov", "pcm_alaw", 0.01},
        {SFK_MOVIE, SC_IMA4, "i.mov", "adpcm_ima_qt", 0.03},
    };
    // Not a whole number of packets or blocks.
    const size_t frames = 3000;
    const std::vector<int16_t> sound = tones(frames);
    for (const Case &c : cases) {
        write(c.name, encodeSoundFile(sound, {c.kind, 2, 16, 22050, c.compression}));
        std::string info = run(std::string("ffprobe -v error -show_entries "
                                           "stream=codec_name,sample_rate,channels -of csv=p=0 ") +
                               c.name);
        EXPECT_EQ(info, std::string(c.codec) + ",22050,2\n") << c.name;
        std::vector<int16_t> back = decoded(c.name, c.kind == SFK_WAVE || c.kind == SFK_ULAW);
        // IMA files are filled out to whole packets or blocks.
        EXPECT_GE(back.size(), sound.size()) << c.name;
        if (back.size() < sound.size())
            continue;
        if (c.compression != SC_IMA4) {
            EXPECT_EQ(back.size(), sound.size()) << c.name;
        }
        double error = 0;
        for (size_t i = 0; i < sound.size(); i++)
            error += std::pow(back[i] - sound[i], 2);
        EXPECT_LT(std::sqrt(error / double(sound.size())), c.tolerance * 20000) << c.name;
    }
}

TEST(LRSoundCodecs, ALawKeepsTheSignAndTheSegmentEnds)
{
    const struct {
        int16_t sample;
        uint8_t code;
    } cases[] = {{0, 0xD5}, {-8, 0x55}, {32767, 0xAA}, {-32768, 0x2A}, {1024, 0xE5}, {-1024, 0x7A}, {-1032, 0x65}, {300, 0xC7}, {-5000, 0x06}};
    for (const auto &c : cases)
        EXPECT_EQ(encodeALaw(c.sample), c.code) << c.sample;
}

TEST(LRSoundCodecs, ImaPacketsAndBlocksHaveTheirSizes)
{
    const std::vector<int16_t> stereo(2 * 65, 100);
    // 65 frames take two packets per channel.
    EXPECT_EQ(encodeIma4Packets(stereo, 2).size(), 4 * kIma4PacketBytes);
    EXPECT_EQ(encodeWaveImaBlocks(stereo, 2).size(), 2 * kWaveImaChannelBlock);
    EXPECT_TRUE(encodeIma4Packets({}, 1).empty());
    EXPECT_TRUE(encodeSoundFile(stereo, {SFK_ULAW, 2, 16, 8000, SC_IMA4}).empty());
    EXPECT_FALSE(soundFileTakes(SFK_ULAW, SC_IMA4));
}

} // namespace

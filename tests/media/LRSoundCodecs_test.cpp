/*
 * Checks the sound codecs and file writers from three sides: the system's tools decode what the
 * engine writes, the engine reads what the tools write, and the engine reads back its own files.
 * Sound starts as interleaved stereo samples from tones(), becomes file bytes through
 * encodeSoundFile or a shell command, and returns as samples through decoded() or imported().
 * Lossy results are held to a root mean square error; two decoders of the same file must agree
 * exactly. Files passed to the tools live in a scratch folder made for each test. The last tests
 * check single A-law codes and encoded sizes without files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/LRSoundCodecs.h"
#include "media/LRSoundFile.h"
#include "media/LRSoundWriter.h"

namespace {

// Compressed sound files and movies written by the engine, read again by ffprobe and
// decoded by sox (which has no compressed AIFF-C) or ffmpeg.
class LRSoundCodecsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lr_sound_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // A folder that cannot be removed fails the test.
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + dir).c_str()), 0); }
    // What a command run in the scratch folder prints; empty when it fails.
    std::string run(const std::string &command) const
    {
        std::string out;
        FILE *p = popen(("cd " + dir + " && " + command + " 2>/dev/null").c_str(), "r");
        if (p == nullptr)
            return out;
        // The output is read to its end before pclose, because only pclose tells the exit status
        // that decides whether the text is kept.
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        return pclose(p) == 0 ? out : std::string();
    }
    void write(const std::string &name, const std::string &bytes) const
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a tool opens it.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // The file decoded to interleaved 16-bit samples.
    std::vector<int16_t> decoded(const std::string &name, bool bySox) const
    {
        // Both commands give headerless signed 16-bit samples, low byte first, whatever the byte
        // order of the file.
        std::string raw = run(bySox ? "sox " + name + " -t raw -e signed-integer -b 16 -L -"
                                    : "ffmpeg -v error -i " + name + " -f s16le -");
        std::vector<int16_t> samples(raw.size() / 2);
        // The casts to uint8_t stop a negative low byte from spreading its sign into the high one:
        // bytes 0x18 0xFC give 0xFC18, which is -1000.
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
        // The change of amplitude and sign makes a step that codecs with adaptive step sizes must
        // catch up with: at 3000 frames the loud tone goes from about -10500 to about 5000 between
        // frames 1499 and 1500.
        double loud = f < frames / 2 ? 20000 : -12000;
        out.push_back(int16_t(loud * std::sin(2 * M_PI * 440 * t)));
        // The second channel differs in loudness and pitch, so swapped or mixed channels raise the
        // error far above the tolerances.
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
        // The expected line holds codec, rate and channel count, so a header that misstates one of
        // them fails even if the samples decode well.
        EXPECT_EQ(info, std::string(c.codec) + ",22050,2\n") << c.name;
        // WAVE and .au files go to sox; AIFF-C files and movies go to ffmpeg.
        std::vector<int16_t> back = decoded(c.name, c.kind == SFK_WAVE || c.kind == SFK_ULAW);
        // IMA files are filled out to whole packets or blocks.
        EXPECT_GE(back.size(), sound.size()) << c.name;
        // The expectation above does not stop the test; skipping here keeps the error loop within
        // back and lets the other cases run.
        if (back.size() < sound.size())
            continue;
        // These formats code each sample by itself, so the length must be exact. IMA packets hold
        // 64 frames: 3000 frames need 47 packets per channel, which decode to 3008 frames.
        if (c.compression != SC_IMA4) {
            EXPECT_EQ(back.size(), sound.size()) << c.name;
        }
        // Only the samples of the original count, not the padding. The tolerance is a share of the
        // amplitude 20000: 0.01 allows an error of 200, 0.03 allows 600, and 0.0001 allows 2 for
        // the uncompressed movie.
        double error = 0;
        for (size_t i = 0; i < sound.size(); i++)
            error += std::pow(back[i] - sound[i], 2);
        EXPECT_LT(std::sqrt(error / double(sound.size())), c.tolerance * 20000) << c.name;
    }
}

// The samples the engine's reader gives for a file, as 16-bit values.
std::vector<int16_t> imported(const std::string &file, LRSoundData &sound)
{
    // The result stays empty when the reader refuses the file or gives another sample layout, and
    // the callers' size checks then fail. The rate and channels are left in sound for them.
    std::vector<int16_t> out;
    if (!readSoundFile(file, sound))
        return out;
    const std::string &b = sound.samples;
    // Mu-law samples arrive still coded, one byte each, and are expanded here; the other branch
    // takes samples that are already linear.
    if (sound.format == SOUND_MULAW) {
        for (char c : b)
            out.push_back(muLawToLinear(uint8_t(c)));
    } else if (sound.sampleBytes == 2) {
        // Anything but SOUND_WAVE_ORDER is read high byte first: bytes 0x03 0xE8 are 1000 that way
        // and -6141 the other way.
        bool little = sound.format == SOUND_WAVE_ORDER;
        for (size_t i = 0; i + 1 < b.size(); i += 2)
            out.push_back(int16_t(little ? uint8_t(b[i]) | uint8_t(b[i + 1]) << 8
                                         : uint8_t(b[i]) << 8 | uint8_t(b[i + 1])));
    }
    return out;
}

// A file that cannot be opened gives an empty string.
std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LRSoundCodecsTest, CompressedFilesOfTheSystemsToolsImportAsTheyDecodeThem)
{
    const struct {
        const char *name;
        const char *make; // the command making it from tones.raw
    } cases[] = {
        {"u.aifc", "ffmpeg -c:a pcm_mulaw"},
        {"a.aifc", "ffmpeg -c:a pcm_alaw"},
        {"i.aifc", "ffmpeg -c:a adpcm_ima_qt"},
        {"s.aifc", "ffmpeg -c:a pcm_s16le"}, // 'sowt'
        {"u.wav", "sox -e u-law"},
        {"a.wav", "sox -e a-law"},
        {"i.wav", "sox -e ima-adpcm"},
        {"f.wav", "ffmpeg -c:a adpcm_ima_wav"},
    };
    // ffmpeg's IMA ADPCM WAVE decoder rounds its steps otherwise than the
    // format's own decoder (and sox) do: WAVE files are compared with sox.
    const size_t frames = 3000;
    const std::vector<int16_t> sound = tones(frames);
    // The samples are written low byte first to match the -L and s16le options in the commands
    // below.
    std::string raw;
    for (int16_t v : sound)
        raw += char(v), raw += char(uint16_t(v) >> 8);
    write("tones.raw", raw);
    for (const auto &c : cases) {
        // The first word picks the tool and is cut off; the remaining options go after the input,
        // where they apply to the output file. "sox -e u-law" becomes "sox -r 22050 ... tones.raw
        // -e u-law u.wav".
        std::string make = c.make;
        std::string command =
            make.rfind("sox", 0) == 0
                ? "sox -r 22050 -e signed -b 16 -c 2 -L -t raw tones.raw" + make.substr(3) + " " + c.name
                : "ffmpeg -v error -f s16le -ar 22050 -ac 2 -i tones.raw" + make.substr(6) + " " + c.name;
        ASSERT_EQ(run(command), "") << command;
        LRSoundData got;
        std::vector<int16_t> ours = imported(bytesOf(dir + "/" + c.name), got);
        std::vector<int16_t> theirs = decoded(c.name, std::string(c.name).find(".wav") != std::string::npos);
        EXPECT_EQ(got.rate, 22050) << c.name;
        EXPECT_EQ(got.channels, 2) << c.name;
        // Both lengths are asserted because the loop below indexes both vectors up to the length
        // of the original.
        ASSERT_GE(ours.size(), sound.size()) << c.name;
        ASSERT_GE(theirs.size(), sound.size()) << c.name;
        // No tolerance is needed: both sides decode the same compressed bytes, so the loss from
        // encoding is the same in both.
        size_t differing = 0;
        for (size_t i = 0; i < sound.size(); i++)
            differing += ours[i] != theirs[i];
        EXPECT_EQ(differing, 0u) << c.name;
    }
}

TEST_F(LRSoundCodecsTest, WhatTheEngineRecordsCompressedImportsBack)
{
    const size_t frames = 3000;
    const std::vector<int16_t> sound = tones(frames);
    for (LRSoundFileKind kind : {SFK_AIFF, SFK_WAVE, SFK_ULAW})
        for (LRSoundCompression compression : {SC_ULAW, SC_ALAW, SC_IMA4}) {
            // Pairs the file kind cannot hold are passed over, such as SFK_ULAW with SC_IMA4.
            if (!soundFileTakes(kind, compression))
                continue;
            std::string file = encodeSoundFile(sound, {kind, 2, 16, 22050, compression});
            LRSoundData got;
            std::vector<int16_t> back = imported(file, got);
            // Adds the numbers of the kind and compression to the failures that follow in this
            // pass.
            SCOPED_TRACE(std::to_string(int(kind)) + " " + std::to_string(int(compression)));
            EXPECT_EQ(got.channels, 2);
            // WAVE keeps the frame count in its fact chunk; AIFF-C IMA fills
            // out its last packets.
            if (compression != SC_IMA4 || kind == SFK_WAVE) {
                EXPECT_EQ(back.size(), sound.size());
            }
            // An empty encoding or a refused import ends the test here, before the loop can read
            // past back.
            ASSERT_GE(back.size(), sound.size());
            double error = 0;
            for (size_t i = 0; i < sound.size(); i++)
                error += std::pow(back[i] - sound[i], 2);
            EXPECT_LT(std::sqrt(error / double(sound.size())), (compression == SC_IMA4 ? 0.03 : 0.01) * 20000);
        }
}

TEST(LRSoundCodecs, ALawKeepsTheSignAndTheSegmentEnds)
{
    // A code is the sign, segment and step xored with 0x55. 1024 gives 0xE5, which is 0xB0
    // unmasked: positive, segment 3, step 0. -1024 gives 0x2F unmasked, the last step of segment
    // 2, and -1032 gives 0x30, the first of segment 3, so the two signs change segment at
    // different magnitudes.
    const struct {
        int16_t sample;
        uint8_t code;
    } cases[] = {{0, 0xD5}, {-8, 0x55}, {32767, 0xAA}, {-32768, 0x2A}, {1024, 0xE5}, {-1024, 0x7A}, {-1032, 0x65}, {300, 0xC7}, {-5000, 0x06}};
    for (const auto &c : cases)
        EXPECT_EQ(encodeALaw(c.sample), c.code) << c.sample;
}

TEST(LRSoundCodecs, ImaPacketsAndBlocksHaveTheirSizes)
{
    // One frame more than a 64-frame packet holds, so each channel needs a second packet that is
    // mostly padding.
    const std::vector<int16_t> stereo(2 * 65, 100);
    // 65 frames take two packets per channel.
    EXPECT_EQ(encodeIma4Packets(stereo, 2).size(), 4 * kIma4PacketBytes);
    // All 65 frames fit in one WAVE block, which has one part for each of the two channels.
    EXPECT_EQ(encodeWaveImaBlocks(stereo, 2).size(), 2 * kWaveImaChannelBlock);
    // No samples give no packets, not one packet of padding.
    EXPECT_TRUE(encodeIma4Packets({}, 1).empty());
    // A pair the file kind cannot hold gives empty bytes, in agreement with soundFileTakes.
    EXPECT_TRUE(encodeSoundFile(stereo, {SFK_ULAW, 2, 16, 8000, SC_IMA4}).empty());
    EXPECT_FALSE(soundFileTakes(SFK_ULAW, SC_IMA4));
}

} // namespace

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "media/LRAudioClip.h"
#include "media/LRSoundFile.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"

namespace {

std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string le32(uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string au(uint32_t offset, uint32_t encoding, size_t total)
{
    std::string d = ".snd" + be32(offset) + be32(0) + be32(encoding) + be32(8000) + be32(1);
    d.resize(total, 'x');
    return d;
}

// COMM for one channel of 16-bit samples at 8000 Hz (extended 8000.0).
std::string comm()
{
    std::string body = std::string("\0\1", 2) + be32(0) + std::string("\0\x10", 2) +
                       std::string("\x40\x0B\xFA\0\0\0\0\0\0\0", 10);
    return "COMM" + be32(18) + body;
}

std::string aiff(const std::string &chunks) { return "FORM" + be32(uint32_t(4 + chunks.size())) + "AIFF" + chunks; }

// An AIFF-C file, its COMM giving the compression type.
std::string aifc(const std::string &code, const std::string &chunks)
{
    std::string common = comm().substr(8) + code + std::string("\0\0", 2);
    return "FORM" + be32(uint32_t(4 + 8 + common.size() + chunks.size())) + "AIFC" + "COMM" +
           be32(uint32_t(common.size())) + common + chunks;
}

std::string fmt(uint16_t bits)
{
    std::string body = std::string("\1\0\1\0", 4) + le32(8000) + le32(8000) + std::string("\1\0", 2) +
                       std::string(1, char(bits)) + std::string(1, '\0');
    return "fmt " + le32(16) + body;
}

// fmt of a compressed WAVE file: one channel, its tag and block size.
std::string fmtTagged(uint16_t tag, uint16_t block)
{
    std::string body = std::string{char(tag), char(tag >> 8), 1, 0} + le32(8000) + le32(8000) +
                       std::string{char(block), char(block >> 8), 4, 0};
    return "fmt " + le32(16) + body;
}

std::string wave(const std::string &chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

TEST(LRSoundFile, ReadsTheHeaderFields)
{
    LRSoundData s;
    ASSERT_TRUE(readSoundFile(au(24, 3, 1000), s));
    EXPECT_EQ(s.samples.size(), 976u);
    EXPECT_EQ(s.sampleBytes, 2);
    ASSERT_TRUE(readSoundFile(aiff(comm() + "SSND" + be32(12) + be32(0) + be32(0) + "abcd"), s));
    EXPECT_EQ(s.samples, "abcd");
    EXPECT_EQ(s.sampleBytes, 2);
    EXPECT_EQ(s.rate, 8000);
    EXPECT_EQ(s.format, SOUND_LINEAR);
    ASSERT_TRUE(readSoundFile(wave(fmt(24) + "data" + le32(3) + "xyz"), s));
    EXPECT_EQ(s.samples, "xyz");
    EXPECT_EQ(s.sampleBytes, 3);
    EXPECT_EQ(s.format, SOUND_WAVE_ORDER);
    // AIFF-C: plain samples, and little-endian ones in WAVE's order.
    ASSERT_TRUE(readSoundFile(aifc("NONE", "SSND" + be32(12) + be32(0) + be32(0) + "abcd"), s));
    EXPECT_EQ(s.samples, "abcd");
    EXPECT_EQ(s.format, SOUND_LINEAR);
    ASSERT_TRUE(readSoundFile(aifc("sowt", "SSND" + be32(12) + be32(0) + be32(0) + "abcd"), s));
    EXPECT_EQ(s.format, SOUND_WAVE_ORDER);
    // A-law and IMA become 16-bit samples; an IMA block cut short gives the
    // frames it holds (its header's sample and eight per four bytes).
    ASSERT_TRUE(readSoundFile(aifc("alaw", "SSND" + be32(10) + be32(0) + be32(0) + "\xD5\x2A"), s));
    EXPECT_EQ(s.samples, std::string("\0\x08\x82\x00", 4)); // 8 and -32256
    EXPECT_EQ(s.sampleBytes, 2);
    ASSERT_TRUE(readSoundFile(wave(fmtTagged(0x11, 12) + "data" + le32(12 + 8) + std::string(20, '\0')), s));
    EXPECT_EQ(s.samples.size(), 2u * (17 + 9));
    LRSoundData raw;
    ASSERT_TRUE(readSoundFile(std::string(5000, '\x55'), raw));
    EXPECT_EQ(raw.samples.size(), 5000u);
    EXPECT_EQ(raw.rate, 11000);
    EXPECT_EQ(raw.channels, 1);
    EXPECT_EQ(raw.sampleBytes, 1);
}

// Each damaged file is refused and leaves the sound as it was.
TEST(LRSoundFile, RefusesDamagedFiles)
{
    const std::string ssnd = "SSND" + be32(12) + be32(0) + be32(0) + "abcd";
    const std::string cases[] = {
        "",
        ".snd",
        au(5000, 2, 100),                                        // offset past the end
        au(8, 2, 100),                                           // offset inside the header
        aiff(comm() + "SSND" + be32(100000) + be32(0) + be32(0)), // SSND past the end
        aiff("JUNK" + be32(0xFFFFFFF0u) + comm() + ssnd),        // a chunk length past the end
        aiff(ssnd),                                              // samples without COMM
        aiff(comm()),                                            // no SSND
        aiff("COMM" + be32(4) + "abcd" + ssnd),                  // COMM too short
        wave(fmt(8)),                                            // no data chunk
        wave(fmt(8) + "data" + le32(50) + "abc"),                // data past the end
        wave("JUNK" + le32(0xFFFFFFF0u) + fmt(8) + "data" + le32(1) + "a"),
        wave(fmt(4) + "data" + le32(1) + "a"),                   // under 8 bits a sample
        wave("data" + le32(1) + "a"),                            // data before fmt
        aifc("fl32", ssnd),                                      // a compression not read
        "FORM" + be32(4 + 26 + 20) + "AIFC" + comm() + ssnd,     // COMM without a type
        aifc("raw ", ssnd),                                      // offset binary of 16 bits
        wave(fmtTagged(0x11, 5) + "data" + le32(4) + "abcd"),    // IMA blocks of no whole group
        wave(fmtTagged(0x11, 4) + "data" + le32(4) + "abcd"),    // IMA blocks of a header alone
    };
    for (const std::string &file : cases) {
        LRSoundData s;
        s.samples = "kept";
        s.rate = 1234;
        EXPECT_FALSE(readSoundFile(file, s)) << file.size();
        EXPECT_EQ(s.samples, "kept");
        EXPECT_EQ(s.rate, 1234);
    }
}

TEST(LRSoundFile, MuLawExpansion)
{
    EXPECT_EQ(muLawToLinear(0xFF), 0);
    EXPECT_EQ(muLawToLinear(0x7F), 0);
    EXPECT_EQ(muLawToLinear(0x80), 32124);
    EXPECT_EQ(muLawToLinear(0x00), -32124);
}

// A played mu-law clip plays a converted copy but saves its mu-law bytes;
// a played 8-bit linear clip saves its samples made offset binary.
TEST(LRAudioClip, SavesWhatWasImported)
{
    setenv("LUMORAND_NO_SOUND", "1", 1);
    uint8_t oldAvailable = LRsoundavailable;
    LRmediastate.setSoundAvailable(1);
    LRAudioClip clip;
    ASSERT_TRUE(clip.importSoundData(LRStringRef("a/b.au"), au(24, 1, 28)));
    EXPECT_EQ(clip.getName(), "b.au");
    ASSERT_TRUE(clip.startPlayback());
    EXPECT_EQ(clip.getSound().format, SOUND_WAVE_ORDER);
    clip.stop();

    FILE *file = tmpfile();
    ASSERT_NE(file, nullptr);
    LRStream *stream = openStreamOnFile(file);
    ASSERT_EQ(clip.save(stream), 0);
    writeU8(0, stream);
    seekStreamTo(stream, 1);
    LRAudioClip back;
    ASSERT_EQ(back.load(stream, "2.4"), 0);
    closeStream(stream);
    EXPECT_EQ(back.getSound().format, SOUND_MULAW);
    EXPECT_EQ(back.getSamples(), "xxxx");

    LRAudioClip linear;
    linear.setSamples(std::string("\x00\x7F", 2), SOUND_LINEAR, 1, 1, 8000);
    ASSERT_TRUE(linear.startPlayback());
    linear.stop();
    EXPECT_EQ(linear.getSound().format, SOUND_WAVE_ORDER);
    EXPECT_EQ(linear.getSamples(), std::string("\x80\xFF", 2));
    LRmediastate.setSoundAvailable(oldAvailable);
}

// A record whose sample count runs past the file is refused.
TEST(LRAudioClip, RefusesASizePastTheFile)
{
    LRAudioClip clip;
    clip.setSamples("abcd", SOUND_LINEAR, 1, 1, 8000);
    FILE *file = tmpfile();
    ASSERT_NE(file, nullptr);
    LRStream *stream = openStreamOnFile(file);
    ASSERT_EQ(clip.save(stream), 0);
    uint64_t size = streamSize(stream);
    writeU8(0, stream);
    seekStreamTo(stream, 1);
    LRAudioClip back;
    ASSERT_EQ(back.load(stream, "2.4"), 0);
    EXPECT_EQ(back.getSamples(), "abcd");
    // The count lies just before the four samples and the four u16s.
    seekStreamTo(stream, int64_t(size - 8 - 4 - 4));
    writeU32(0x7FFFFFF0u, stream);
    seekStreamTo(stream, 1);
    LRAudioClip damaged;
    EXPECT_NE(damaged.load(stream, "2.4"), 0);
    closeStream(stream);
}

} // namespace

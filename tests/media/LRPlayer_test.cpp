// The player control: its record, its selection, and a movie made with
// ffmpeg played without an interface (skipped when ffmpeg or a movie
// engine is missing).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/LRPlayer.h"
#include "media/LRVideoClip.h"
#include "script/LRPropertyList.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/TempFiles.h"

namespace {

class LRPlayerTest : public StackFixture {};

// The bytes of a record read back into a new object of the class.
template <class T> int reload(const std::string &bytes, T &into)
{
    // After the tag, with the end tag that follows in a stack file.
    std::string record = bytes.substr(1) + std::string(1, '\0');
    LRStream *s = openMemoryStream(record.data(), uint32_t(record.size()));
    int r = into.load(s, "2.4");
    closeStream(s);
    return r;
}

} // namespace

TEST_F(LRPlayerTest, RecordKeepsFileSelectionRateAndCallbacks)
{
    LRPlayer *p = place<LRPlayer>(card, "movie");
    EXPECT_EQ(setProperty(p, P_FILENAME, "/nowhere/intro.mov"), "");
    EXPECT_EQ(setProperty(p, P_PLAY_RATE, "0.5"), "");
    EXPECT_EQ(setProperty(p, P_CALLBACKS, "500,checkPoint here"), "");
    EXPECT_EQ(setProperty(p, P_END_TIME, "50"), ""); // no selection yet: the start becomes 0
    EXPECT_EQ(propertyText(p, P_START_TIME), "0");
    EXPECT_EQ(setProperty(p, P_START_TIME, "100"), ""); // past the end: the end follows
    EXPECT_EQ(propertyText(p, P_END_TIME), "100");
    std::string bytes = bytesWritten([&](LRStream *s) { return p->save(s); });
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(uint8_t(bytes[0]), 23);
    // playRate 0.5 is stored as 0.05 of the 31-bit range.
    std::string rate = bytesWritten([](LRStream *s) { return writeI32(107374182, s); });
    EXPECT_NE(bytes.find(rate), std::string::npos);
    LRPlayer back;
    EXPECT_EQ(reload(bytes, back), 0);
    EXPECT_EQ(propertyText(&back, P_FILENAME), "/nowhere/intro.mov");
    EXPECT_EQ(propertyText(&back, P_START_TIME), "100");
    EXPECT_EQ(propertyText(&back, P_CALLBACKS), "500,checkPoint here");
    EXPECT_NEAR(std::stod(propertyText(&back, P_PLAY_RATE)), 0.5, 1e-8);
    EXPECT_EQ(setProperty(p, P_START_TIME, ""), "");
    EXPECT_EQ(propertyText(p, P_END_TIME), "");
    EXPECT_NE(setProperty(p, P_LOOPING, "maybe"), "");
    // A damaged record fails and changes nothing it read before.
    EXPECT_NE(reload(bytes.substr(0, bytes.size() - 6), back), 0);
}

TEST_F(LRPlayerTest, VideoClipRecordStoresScaleAndFrameRateOnlyWhenSet)
{
    LRVideoClip clip;
    EXPECT_EQ(setProperty(&clip, P_TEXT, "MOVIEDATA"), "");
    std::string plain = bytesWritten([&](LRStream *s) { return clip.save(s); });
    EXPECT_EQ(setProperty(&clip, P_SCALE, "2"), "");
    EXPECT_EQ(setProperty(&clip, P_FRAME_RATE, "12"), "");
    std::string both = bytesWritten([&](LRStream *s) { return clip.save(s); });
    EXPECT_EQ(both.size(), plain.size() + 6);
    LRVideoClip back;
    EXPECT_EQ(reload(both, back), 0);
    EXPECT_EQ(propertyText(&back, P_SCALE), "2");
    EXPECT_EQ(propertyText(&back, P_FRAME_RATE), "12");
    EXPECT_EQ(propertyText(&back, P_SIZE), "9");
    EXPECT_EQ(setProperty(&back, P_FRAME_RATE, ""), "");
    EXPECT_EQ(propertyText(&back, P_FRAME_RATE), "");
    // The size field may not claim more than the record holds.
    std::string lying = plain;
    size_t at = lying.find("MOVIEDATA");
    ASSERT_NE(at, std::string::npos);
    lying[at - 4] = '\x7f';
    EXPECT_NE(reload(lying, back), 0);
    // A temporary file of the clip's bytes, the owner's only.
    std::string path = back.writeTempFile();
    ASSERT_FALSE(path.empty());
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[16] = {};
    EXPECT_EQ(fread(text, 1, sizeof text, f), 9u);
    fclose(f);
    EXPECT_STREQ(text, "MOVIEDATA");
    remove(path.c_str());
}

TEST_F(LRPlayerTest, AMovieFromFfmpegPlaysToItsEnd)
{
    std::string movie = processTempPath("player_test.mp4");
    std::string make = "ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 -y '" + movie +
                       "' >/dev/null 2>&1";
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0 || system(make.c_str()) != 0)
        GTEST_SKIP() << "ffmpeg is not installed (Debian package ffmpeg): no movie to play";
    LRPlayer *p = place<LRPlayer>(card, "movie");
    p->setScript("on playStopped\n put \"playStopped\" & return after $LOG\nend playStopped\n"
                    "on checkPoint x\n put \"checkPoint\" && x & return after $LOG\nend checkPoint\n");
    EXPECT_EQ(setProperty(p, P_CALLBACKS, "400,checkPoint reached"), "");
    EXPECT_EQ(setProperty(p, P_FILENAME, movie.c_str()), "");
    if (!p->prepare() || !p->hasMovie())
        GTEST_SKIP() << "no movie engine plays mp4 here (GStreamer or FFmpeg back end of Qt Multimedia)";
    EXPECT_EQ(propertyText(p, P_DURATION), "1000");
    EXPECT_EQ(propertyText(p, P_TIMESCALE), "1000");
    EXPECT_EQ(propertyText(p, P_PAUSED), "true");
    ASSERT_TRUE(p->playFile());
    auto until = [&](auto test) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!test() && std::chrono::steady_clock::now() < end)
            LRdisplay->wait(0.02, true, false);
        return test();
    };
    EXPECT_TRUE(until([&] { return std::stoi(propertyText(p, P_CURRENT_TIME)) >= 300; }));
    EXPECT_EQ(propertyText(p, P_PAUSED), "false");
    EXPECT_TRUE(until([&] { return log().find("playStopped") != std::string::npos; }));
    EXPECT_EQ(log(), "checkPoint reached\nplayStopped\n");
    remove(movie.c_str());
}

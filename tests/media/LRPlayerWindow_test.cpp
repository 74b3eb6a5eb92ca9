// A player with its controller bar in a real stack window, worked by the
// window system's mouse: the bar's place, the play button, the thumb
// dragged to a time, a shift-drag selecting, the badge bringing the bar
// back, the size rules, and the bar drawn. The movie is made with ffmpeg
// (the test is skipped without it or without a movie engine).
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "media/LRPlayer.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "script/LRVariable.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/TempFiles.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kLogger[] =
    "on playStarted\n put \"started\" & return after $LOG\nend playStarted\n"
    "on playPaused\n put \"paused\" & return after $LOG\nend playPaused\n"
    "on playStopped\n put \"stopped\" & return after $LOG\nend playStopped\n"
    "on currentTimeChanged t\n put \"time\" && t & return after $LOG\nend currentTimeChanged\n"
    "on selectionChanged\n put \"selection\" && the startTime of the target & \"-\" & the endTime of the target"
    " & return after $LOG\nend selectionChanged\n"
    "on mouseDown b\n put \"down\" && b & return after $LOG\nend mouseDown\n"
    "on mouseUp b\n put \"up\" && b & return after $LOG\nend mouseUp\n";

// The movie files the suite made, removed when the process ends.
struct MadeMovies {
    std::vector<std::string> paths;
    ~MadeMovies()
    {
        for (const std::string &p : paths)
            remove(p.c_str());
    }
};

// A movie file made once for the suite: pictures (and sound when asked)
// for two seconds; empty when ffmpeg cannot make it.
std::string makeMovie(const char *name, bool pictures, bool sound)
{
    static MadeMovies made;
    std::string path = processTempPath(name);
    made.paths.push_back(path);
    std::string make = "ffmpeg -v error";
    if (pictures)
        make += " -f lavfi -i testsrc=size=160x120:rate=10";
    if (sound)
        make += " -f lavfi -i sine=frequency=440:sample_rate=22050";
    make += " -t 2";
    if (pictures)
        make += " -c:v mpeg4";
    if (sound)
        make += " -c:a aac";
    make += " -y '" + path + "' >/dev/null 2>&1";
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0 || system(make.c_str()) != 0)
        return std::string();
    return path;
}

class PlayerWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stack->setName("Movies");
        stack->setRect(LRRect{60, 60, 260, 200});
        stack->setScript(kLogger);
        card->setSize(260, 200);
    }
    // A player of the movie, open in the window; null (the test skipped)
    // without a movie.
    LRPlayer *openPlayer(const std::string &movie, bool controller = true, bool border = true)
    {
        if (movie.empty()) {
            skipReason = "ffmpeg is not installed (Debian package ffmpeg): no movie to play";
            return nullptr;
        }
        LRPlayer *p = placeWithId<LRPlayer>(card, "film");
        p->setRect(LRRect{20, 20, 100, 40});
        if (!border) {
            EXPECT_EQ(setProperty(p, P_SHOW_BORDER, "false"), "");
        }
        EXPECT_EQ(setProperty(p, P_SHOW_CONTROLLER, controller ? "true" : "false"), "");
        EXPECT_EQ(setProperty(p, P_FILENAME, movie.c_str()), "");
        window = openAndShow();
        if (window == nullptr || !p->prepare() || !p->hasMovie()) {
            skipReason = "no movie engine plays mp4 here";
            return nullptr;
        }
        settle();
        return p;
    }
    QPoint centre(const LRRect &r) const { return QPoint(r.x + r.width / 2, r.y + r.height / 2); }
    void click(QPoint at)
    {
        mouse(window, QEvent::MouseMove, at, clock += 10, Qt::NoButton);
        mouse(window, QEvent::MouseButtonPress, at, clock += 10);
        settle();
        mouse(window, QEvent::MouseButtonRelease, at, clock += 10);
        settle();
        clock += 1000; // no double-clicks between the cases
    }
    void held(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::NoButton,
                      Qt::LeftButton, modifiers);
        e.setTimestamp(clock += 10);
        QCoreApplication::sendEvent(window, &e);
        settle();
    }
    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(window, QEvent::MouseMove, at, clock += 10, Qt::NoButton);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
        e.setTimestamp(clock += 10);
        QCoreApplication::sendEvent(window, &e);
        settle();
    }
    void release(QPoint at)
    {
        mouse(window, QEvent::MouseButtonRelease, at, clock += 10);
        settle();
        clock += 1000;
    }
    void clearLog()
    {
        if (LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef("$LOG")))
            v->setText(LRStringRef(""));
    }

    QWidget *window = nullptr;
    std::string skipReason;
    ulong clock = 1000;
};

} // namespace

TEST_F(PlayerWindowTest, TheBarRunsAlongTheBottomOfAPlayerTheMovieSized)
{
    static const std::string movie = makeMovie("lr_player_bar.mp4", true, false);
    LRPlayer *p = openPlayer(movie);
    if (p == nullptr)
        GTEST_SKIP() << skipReason;
    // The movie's size and 16 pixels for the bar inside the border (2),
    // centred where it was.
    EXPECT_EQ(p->getRect().width, 164);
    EXPECT_EQ(p->getRect().height, 140);
    EXPECT_EQ(p->getRect().x, 70 - 82);
    LRRect r = p->getRect(), bar = p->partRect(LRPlayer::CP_PLAY);
    EXPECT_EQ(bar.y, r.y + 2 + 120);
    EXPECT_EQ(bar.height, 16);
    EXPECT_EQ(bar.x, r.x + 2);
    EXPECT_EQ(p->partRect(LRPlayer::CP_STEP_FORWARD).x, r.x + 2 + 144);
    EXPECT_EQ(p->partRect(LRPlayer::CP_SLIDER).width, 112);
    EXPECT_EQ(p->movieRect().height, 120);
    EXPECT_EQ(p->partAt(r.x + 10, r.y + 130), LRPlayer::CP_PLAY);
    // Hiding the bar makes the player 16 pixels lower; showing it again
    // higher.
    EXPECT_EQ(setProperty(p, P_SHOW_CONTROLLER, "false"), "");
    EXPECT_EQ(p->getRect().height, 124);
    EXPECT_EQ(p->partAt(r.x + 10, r.y + 130), LRPlayer::CP_NONE);
    EXPECT_EQ(setProperty(p, P_SHOW_CONTROLLER, "true"), "");
    EXPECT_EQ(p->getRect().height, 140);
    // A bar too narrow for its parts keeps them inside the player.
    for (int width : {40, 20, 4}) {
        p->setRect(LRRect{10, 10, uint16_t(width), 60});
        for (auto part : {LRPlayer::CP_PLAY, LRPlayer::CP_SLIDER, LRPlayer::CP_STEP_BACK, LRPlayer::CP_STEP_FORWARD}) {
            LRRect q = p->partRect(part);
            EXPECT_TRUE(q.width == 0 || (q.x >= 12 && q.x + q.width <= 10 + width - 2)) << width << " " << part;
        }
        card->redraw(card->getRect(), true);
        settle();
    }
}

TEST_F(PlayerWindowTest, APlayClickStartsTheMovieAndASecondPausesIt)
{
    static const std::string movie = makeMovie("lr_player_play.mp4", true, false);
    LRPlayer *p = openPlayer(movie);
    if (p == nullptr)
        GTEST_SKIP() << skipReason;
    p->setRect(LRRect{40, 20, 160, 136});
    clearLog();
    click(centre(p->partRect(LRPlayer::CP_PLAY)));
    EXPECT_TRUE(until([&] { return log() == "started\n"; })) << log();
    EXPECT_EQ(propertyText(p, P_PAUSED), "false");
    // The movie goes on (a loaded machine may take its time to start it).
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::stoi(propertyText(p, P_CURRENT_TIME)) <= 100 && std::chrono::steady_clock::now() < end)
        LRdisplay->wait(0.02, true, false);
    EXPECT_GT(std::stoi(propertyText(p, P_CURRENT_TIME)), 100);
    click(centre(p->partRect(LRPlayer::CP_PLAY)));
    EXPECT_TRUE(until([&] { return log() == "started\npaused\n"; })) << log();
    EXPECT_EQ(propertyText(p, P_PAUSED), "true");
    // A click on the pictures is the script's.
    click(QPoint(100, 60));
    EXPECT_EQ(log(), "started\npaused\ndown 1\nup 1\n");
}

TEST_F(PlayerWindowTest, TheThumbDraggedGoesToATimeAndAShiftDragSelects)
{
    static const std::string movie = makeMovie("lr_player_drag.mp4", true, false);
    LRPlayer *p = openPlayer(movie);
    if (p == nullptr)
        GTEST_SKIP() << skipReason;
    p->setRect(LRRect{40, 20, 160, 136});
    // A loaded machine may take its time to read the movie's length.
    until([&] { return propertyText(p, P_DURATION) != "0"; });
    ASSERT_EQ(propertyText(p, P_DURATION), "2000");
    LRRect slider = p->partRect(LRPlayer::CP_SLIDER);
    int y = slider.y + 8;
    // The time under the point of the slider nearest to a time.
    auto near = [p](uint32_t t) { return std::to_string(p->sliderTime(p->sliderX(t))); };
    EXPECT_EQ(near(0), "0");
    EXPECT_LT(std::abs(std::stoi(near(1000)) - 1000), 25);
    clearLog();
    press(QPoint(p->sliderX(0), y));
    held(QPoint(p->sliderX(1000), y));
    release(QPoint(p->sliderX(1000), y));
    EXPECT_EQ(log(), "time " + near(1000) + "\n");
    EXPECT_TRUE(until([&] { return propertyText(p, P_CURRENT_TIME) == near(1000); }))
        << propertyText(p, P_CURRENT_TIME);
    // Past the end the thumb stops at the duration.
    clearLog();
    press(QPoint(p->sliderX(1000), y));
    held(QPoint(slider.x + slider.width + 30, y));
    release(QPoint(slider.x + slider.width + 30, y));
    EXPECT_EQ(log(), "time 2000\n");
    // Shift-dragging selects only while the selection shows; otherwise it
    // goes to the time.
    EXPECT_EQ(setProperty(p, P_CURRENT_TIME, near(500).c_str()), "");
    clearLog();
    press(QPoint(p->sliderX(1500), y), Qt::ShiftModifier);
    release(QPoint(p->sliderX(1500), y));
    EXPECT_EQ(log(), "time " + near(1500) + "\n");
    EXPECT_EQ(setProperty(p, P_CURRENT_TIME, near(500).c_str()), "");
    EXPECT_EQ(setProperty(p, P_SHOW_SELECTION, "true"), "");
    clearLog();
    press(QPoint(p->sliderX(500), y), Qt::ShiftModifier);
    held(QPoint(p->sliderX(1500), y), Qt::ShiftModifier);
    release(QPoint(p->sliderX(1500), y));
    EXPECT_EQ(log(), "selection " + near(500) + "-" + near(500) + "\nselection " + near(500) + "-" + near(1500) + "\n");
    EXPECT_EQ(propertyText(p, P_CURRENT_TIME), near(500));
    // The steps go a frame (a tenth of a second) forth and back, by the
    // buttons and by the arrow keys.
    int at = std::stoi(near(500));
    clearLog();
    click(centre(p->partRect(LRPlayer::CP_STEP_FORWARD)));
    click(centre(p->partRect(LRPlayer::CP_STEP_FORWARD)));
    click(centre(p->partRect(LRPlayer::CP_STEP_BACK)));
    key(window, QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString());
    key(window, QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString());
    settle();
    EXPECT_EQ(log(), "time " + std::to_string(at + 100) + "\ntime " + std::to_string(at + 200) + "\ntime " +
                         std::to_string(at + 100) + "\ntime " + std::to_string(at) + "\n");
    // Space plays and pauses.
    clearLog();
    key(window, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    key(window, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(until([&] { return log() == "started\n"; })) << log();
}

TEST_F(PlayerWindowTest, TheBadgeBringsTheBarBackAndASoundIsAsHighAsTheBar)
{
    static const std::string movie = makeMovie("lr_player_badge.mp4", true, false);
    LRPlayer *p = openPlayer(movie, false, false);
    if (p == nullptr)
        GTEST_SKIP() << skipReason;
    p->setRect(LRRect{40, 20, 160, 120});
    EXPECT_EQ(setProperty(p, P_SHOW_BADGE, "true"), "");
    LRRect badge = p->partRect(LRPlayer::CP_BADGE);
    EXPECT_EQ(badge.x, 40);
    EXPECT_EQ(badge.y, 20 + 120 - 16);
    clearLog();
    click(centre(badge));
    EXPECT_EQ(log(), "");
    EXPECT_EQ(propertyText(p, P_SHOW_CONTROLLER), "true");
    EXPECT_EQ(p->getRect().height, 136);
    EXPECT_EQ(p->partRect(LRPlayer::CP_BADGE).width, 0);
    // A sound alone: 16 pixels high; in a taller locked rectangle the bar
    // does not reach the bottom and is not shown.
    static const std::string sound = makeMovie("lr_player_sound.m4a", false, true);
    EXPECT_EQ(setProperty(p, P_FILENAME, sound.c_str()), "");
    ASSERT_TRUE(p->hasMovie());
    EXPECT_EQ(p->getRect().height, 16);
    EXPECT_EQ(p->partRect(LRPlayer::CP_PLAY).y, p->getRect().y);
    EXPECT_EQ(setProperty(p, P_FILENAME, ""), "");
    p->setRect(LRRect{40, 20, 160, 100});
    EXPECT_EQ(setProperty(p, P_LOCK_LOCATION, "true"), "");
    EXPECT_EQ(setProperty(p, P_FILENAME, sound.c_str()), "");
    ASSERT_TRUE(p->hasMovie());
    EXPECT_EQ(p->getRect().height, 100);
    EXPECT_EQ(propertyText(p, P_SHOW_CONTROLLER), "false");
}

TEST_F(PlayerWindowTest, TheBarIsDrawnWithItsThumbAndSelection)
{
    static const std::string movie = makeMovie("lr_player_picture.mp4", true, false);
    LRPlayer *p = openPlayer(movie);
    if (p == nullptr)
        GTEST_SKIP() << skipReason;
    p->setRect(LRRect{40, 20, 160, 136});
    EXPECT_EQ(setProperty(p, P_SHOW_SELECTION, "true"), "");
    EXPECT_EQ(setProperty(p, P_START_TIME, "400"), "");
    EXPECT_EQ(setProperty(p, P_END_TIME, "1200"), "");
    EXPECT_EQ(setProperty(p, P_CURRENT_TIME, "1600"), "");
    EXPECT_TRUE(until([&] { return propertyText(p, P_CURRENT_TIME) == "1600"; }));
    card->redraw(card->getRect(), true);
    settle();
    LRRect bar = p->partRect(LRPlayer::CP_PLAY);
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    platform::Surface surface(160, 16, 32);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 160; x++)
            surface.setColor(x, y, picture.pixel(bar.x + x, bar.y + y) & 0xFFFFFF);
    EXPECT_EQ(compareWithReference(surface, "media", "controller-bar"), "");
}

// Stack windows on the screen display, driven as a user would drive them:
// Qt input events sent to the window, the engine's wait dispatching them.
// Runs on the offscreen plugin, and on X11 under Xvfb (windows.xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/PictureCompare.h"

namespace {

// A control that fills its rectangle with red and counts its draws.
class RedBox : public LRControl {
public:
    // Ignores the area passed in and fills the whole control. One call adds one to the counter,
    // however small the area asked for.
    void draw(LRDisplay *display, const LRRect &) override
    {
        fillRed(display, rect);
        draws++;
    }
    // Tests compare this before and after a step to tell whether the card drew its controls. It
    // starts at 0, so a box on a card not yet shown still reads 0.
    int draws = 0;
};

// Each handler appends one line to the global $LOG, so a test that compares the log exactly checks
// the order and the number of messages as well as their parameters. A message without a handler
// here leaves no trace.
const char kLoggingScript[] =
    "on mouseDown b\n put \"mouseDown\" && b & return after $LOG\nend mouseDown\n"
    "on mouseUp b\n put \"mouseUp\" && b & return after $LOG\nend mouseUp\n"
    "on mouseDoubleDown b\n put \"mouseDoubleDown\" && b & return after $LOG\nend mouseDoubleDown\n"
    "on mouseDoubleUp b\n put \"mouseDoubleUp\" && b & return after $LOG\nend mouseDoubleUp\n"
    "on rawKeyDown k\n put k & return after $LOG\nend rawKeyDown\n"
    "on moveStack x, y\n put \"moveStack\" && x,y & return after $LOG\nend moveStack\n"
    "on resizeStack w, h\n put \"resizeStack\" && w,h & return after $LOG\nend resizeStack\n";

// Sets the stack's name, rectangle and script before a window exists. A test may still change them
// before it calls openAndShow(), as those that need a small 64 by 48 window do.
class StackWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be checked here before the stack is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        stack->setName("Field Notes");
        // The order is left, top, width, height: the window is 320 by 240 with its corner at
        // 100,120.
        stack->setRect(LRRect{100, 120, 320, 240});
        stack->setScript(kLoggingScript);
    }
};

TEST_F(StackWindowTest, AStackOpensInAWindowOfItsTitleAndSize)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // An editable toplevel stack of one card: its name and the editable mark.
    EXPECT_EQ(w->windowTitle().toStdString(), "Field Notes *");
    EXPECT_EQ(w->width(), 320);
    EXPECT_EQ(w->height(), 240);
    EXPECT_TRUE(w->isVisible());
    LRRect r;
    ASSERT_TRUE(LRdisplay->getWindowGeometry(stack->getWindow(), r));
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 240);
    // Closing hides it; the card no longer takes events.
    stack->close();
    // The widget is hidden and not deleted by the close, which is why w can still be read here.
    EXPECT_FALSE(w->isVisible());
}

// The last argument of mouse() is the event's own time in milliseconds. The click intervals come
// from these numbers, so the result does not depend on how fast the test runs.
TEST_F(StackWindowTest, TwoQuickClicksAreADoubleClickAndAThirdATriple)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // 200 ms from the first mouse up to the second down, 3 pixels apart.
    mouse(w, QEvent::MouseMove, {20, 20}, 1000);
    mouse(w, QEvent::MouseButtonPress, {20, 20}, 1000);
    mouse(w, QEvent::MouseButtonRelease, {20, 20}, 1050);
    mouse(w, QEvent::MouseButtonPress, {23, 22}, 1250);
    mouse(w, QEvent::MouseButtonRelease, {23, 22}, 1300);
    settle();
    EXPECT_EQ(log(), "mouseDown 1\nmouseUp 1\nmouseDoubleDown 1\nmouseDoubleUp 1\n");
    EXPECT_FALSE(LRdisplay->isTripleClick());
    // The third press comes 100 ms after the last release at the same point. It sets the triple
    // click state, but in the log below it is a plain mouseDown and mouseUp, not a second double
    // click.
    mouse(w, QEvent::MouseButtonPress, {23, 22}, 1400);
    mouse(w, QEvent::MouseButtonRelease, {23, 22}, 1450);
    settle();
    EXPECT_TRUE(LRdisplay->isTripleClick());
    // Too slow, and too far (the delta is exclusive): single clicks.
    mouse(w, QEvent::MouseButtonPress, {23, 22}, 2000);
    // This click began 550 ms after the release at 1450, which is too slow. The next one comes
    // only 90 ms after this release, but 26 is 4 pixels below 22, which is too far, while the 3
    // pixels of the earlier double click were near enough.
    mouse(w, QEvent::MouseButtonRelease, {23, 22}, 2010);
    mouse(w, QEvent::MouseButtonPress, {26, 26}, 2100);
    mouse(w, QEvent::MouseButtonRelease, {26, 26}, 2110);
    // The right button is button 3.
    mouse(w, QEvent::MouseButtonPress, {60, 60}, 5000, Qt::RightButton);
    mouse(w, QEvent::MouseButtonRelease, {60, 60}, 5010, Qt::RightButton);
    settle();
    // After the double click come three single pairs for button 1: the third click, the slow one
    // and the far one. The pair for button 3 ends the log.
    EXPECT_EQ(log(), "mouseDown 1\nmouseUp 1\nmouseDoubleDown 1\nmouseDoubleUp 1\n"
                     "mouseDown 1\nmouseUp 1\nmouseDown 1\nmouseUp 1\nmouseDown 1\nmouseUp 1\n"
                     "mouseDown 3\nmouseUp 3\n");
    // The click position is that of the latest click, the right button's at 60,60.
    EXPECT_EQ(LRclickx, 60);
    EXPECT_EQ(LRclicky, 60);
    EXPECT_EQ(LRmousestack, stack);
}

TEST_F(StackWindowTest, KeysReachTheStackAsTheirKeysyms)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        // The keysym in decimal, as rawKeyDown logs it: 65293 is 0xFF0D. The text alone does not
        // decide it, since Return and Enter both send "\r" and yet differ.
        const char *keysym;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", "65293"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "65421"},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", "33"},
        {Qt::Key_C, Qt::MetaModifier, "c", "67"},    // the control key
        {Qt::Key_C, Qt::ControlModifier, "\x03", "99"}, // the command key
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "65535"},
        {Qt::Key_5, Qt::KeypadModifier, "5", "65437"},
        // Keypad 5 without Num Lock is Qt's Clear key: still keypad 5.
        {Qt::Key_Clear, Qt::KeypadModifier, "", "65437"},
        {Qt::Key_5, Qt::KeypadModifier | Qt::ShiftModifier, "5", "65461"},
        {Qt::Key_Left, Qt::NoModifier, "", "65361"},
    };
    std::string expected;
    for (const Case &c : cases) {
        key(w, QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        // The release adds nothing to the log because the script has no handler for it, so one
        // line is expected for each press and release.
        key(w, QEvent::KeyRelease, c.key, c.modifiers, QString::fromLatin1(c.text));
        expected += std::string(c.keysym) + "\n";
    }
    settle();
    EXPECT_EQ(log(), expected);
}

TEST_F(StackWindowTest, TheCursorsShowTheirShapesAndNoneHidesThePointer)
{
    // An open image with the id of a cursor is that cursor.
    auto *image = place<LRImage>(card, "cross");
    // This id is what the row for cursor 7 in the table below looks up. Without it that row would
    // have no image to take its bitmap shape from.
    image->setId(7);
    image->setRect(LRRect{0, 0, 4, 4});
    // Four bytes for each pixel of the 4 by 4 image, 64 in all.
    std::string data(4 * 4 * 4, '\x20');
    ASSERT_EQ(image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))), ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    LRdisplay->resetCursors();
    struct Case {
        const char *cursor;
        Qt::CursorShape shape;
        // What the script reads back, which is a number even when the cursor was set by name:
        // "hand" reads as 28. Two numbers can share a shape, as 5 and 14 both show the wait
        // cursor.
        const char *reads;
    } cases[] = {
        {"hand", Qt::PointingHandCursor, "28"}, {"watch", Qt::WaitCursor, "14"},
        {"5", Qt::WaitCursor, "5"},            {"busy", Qt::BusyCursor, "16"},
        {"ibeam", Qt::IBeamCursor, "9"},        {"arrow", Qt::ArrowCursor, "29"},
        {"help", Qt::WhatsThisCursor, "15"},    {"none", Qt::BlankCursor, "0"},
        {"7", Qt::BitmapCursor, "7"},           {"13", Qt::CrossCursor, "13"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(runForOutput(std::string("set the cursor to ") + c.cursor + "\nput the cursor into $OUT"), c.reads)
            << c.cursor;
        EXPECT_EQ(w->cursor().shape(), c.shape) << c.cursor;
    }
}

TEST_F(StackWindowTest, KeysDownListsTheHeldKeysInKeyOrder)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    key(w, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, "");
    key(w, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    settle();
    LRExecContext ctxt;
    LRdisplay->queryKeysDown(ctxt);
    // Shift went down first, but the list is sorted by keysym, so 65 for A comes before 65505 for
    // Shift.
    EXPECT_EQ(std::string(ctxt.text.view()), "65,65505");
    EXPECT_EQ(LRdisplay->queryModifiers(), 1);
    key(w, QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    key(w, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, "");
    // There is no settle() after the releases, so the held keys must be up to date as soon as the
    // events are sent. The same context is used again, so the query has to replace the earlier
    // text, even with an empty list.
    LRdisplay->queryKeysDown(ctxt);
    EXPECT_EQ(std::string(ctxt.text.view()), "");
}

TEST_F(StackWindowTest, CommandPeriodInterruptsAWaitUnlessInterruptsAreOff)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    auto press = [w] { key(w, QEvent::KeyPress, Qt::Key_Period, Qt::ControlModifier, "."); };
    // The timer can fire only while events are dispatched, so the key arrives 50 ms into the wait
    // below. It has to be set first because the wait blocks.
    QTimer::singleShot(50, w, press);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(LRdisplay->wait(20, false, false));
    // The wait was asked for 20 seconds, so ending within 10 shows that the key cut it short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    LRallowinterrupts = 0;
    // Clears the request left by the first key press, so that the check at the end sees only the
    // one made by the second.
    LRdisplaystate.requestInterrupt(false);
    QTimer::singleShot(20, w, press);
    // The key comes at 20 ms, well within the 0.3 seconds, but the wait runs to its end and
    // returns false.
    EXPECT_FALSE(LRdisplay->wait(0.3, false, false));
    // The setting is global and would carry over into later tests. The request itself is still
    // recorded while interrupts are off, as the next line checks.
    LRallowinterrupts = 1;
    EXPECT_TRUE(LRinterruptrequested);
}

TEST_F(StackWindowTest, TheWindowShowsTheCardAndRedrawsItAfterAnExpose)
{
    stack->setRect(LRRect{40, 40, 64, 48});
    RedBox *box = place<RedBox>(card, "box");
    box->setRect(LRRect{8, 8, 32, 16});
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.width(), 64);
    platform::Surface surface(64, 48, 32);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            surface.setColor(x, y, picture.pixel(x, y) & 0xFFFFFF);
    // An empty string means that the picture matches the reference; the comparison goes through a
    // plain surface filled with the grabbed pixels, their alpha masked off.
    EXPECT_EQ(compareWithReference(surface, "display/mac", "window_red_box"), "");
    // An area the engine did not draw itself is drawn again by the card.
    int before = box->draws;
    w->repaint(QRect(0, 0, 64, 48));
    // The redraw may come after repaint() has returned, so the test waits for the count to rise.
    // The count was taken after the grab, so drawing done for the grab does not pass for the
    // answer.
    EXPECT_TRUE(until([&] { return box->draws > before; }));
}

TEST_F(StackWindowTest, AWindowMovedOrSizedOutsideShowsInTheStacksRect)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // Moves the widget through Qt, past the engine, as a window manager would. The stack learns of
    // it only from the events that follow.
    w->setGeometry(150, 160, 300, 200);
    EXPECT_TRUE(until([&] { return stack->getRect() == LRRect{150, 160, 300, 200}; }));
    EXPECT_EQ(card->getRect().width, 300);
    // Searches the log instead of comparing it whole, since the move and the opening may log lines
    // of their own.
    EXPECT_NE(log().find("resizeStack 300,200"), std::string::npos) << log();
    // Setting the rectangle moves the window.
    stack->setRect(LRRect{90, 80, 200, 100});
    EXPECT_TRUE(until([&] { return w->geometry() == QRect(90, 80, 200, 100); }));
}

TEST_F(StackWindowTest, ACloseRequestClosesTheStackUnlessAHandlerKeepsIt)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // The handler does not pass the message on, and that alone keeps the stack open. Emptying the
    // script later lets the same request close it.
    card->setScript("on closeStackRequest\n put \"kept\" & return after $LOG\nend closeStackRequest\n");
    w->close();
    settle();
    EXPECT_EQ(log(), "kept\n");
    EXPECT_EQ(stack->getOpenCount(), 1);
    card->setScript("");
    w->close();
    EXPECT_TRUE(until([&] { return stack->getOpenCount() == 0; }));
}

TEST_F(StackWindowTest, ASnapshotOfAWindowHoldsItsPixels)
{
    stack->setRect(LRRect{40, 40, 64, 48});
    RedBox *box = place<RedBox>(card, "box");
    box->setRect(LRRect{8, 8, 32, 16});
    ASSERT_NE(openAndShow(), nullptr);
    LRRect area{0, 0, 100, 100}; // clipped to the window
    LRImageBuffer *shot = LRdisplay->snapshot(area, stack->getWindow(), nullptr);
    ASSERT_NE(shot, nullptr);
    // The snapshot writes the area it really took back into its argument: 100 by 100 becomes the
    // window's 64 by 48.
    EXPECT_EQ(area, (LRRect{0, 0, 64, 48}));
    EXPECT_EQ(shot->depth, 32);
    // The box covers 8 to 39 across and 8 to 23 down, so 10,10 is red and 1,1 is the card's white.
    EXPECT_EQ(LRDisplay::getPixel(shot, 10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(LRDisplay::getPixel(shot, 1, 1) & 0xFFFFFF, 0xFFFFFFu);
    // The buffer belongs to the caller and has to be given back to the display.
    LRdisplay->destroyImage(shot);
    LRDrawable stranger;
    stranger.kind = DK_WINDOW;
    // Being marked as a window is not enough: a drawable that the display has no window for gives
    // null.
    EXPECT_EQ(LRdisplay->snapshot(area, &stranger, nullptr), nullptr);
}

} // namespace

// The window class and attributes of a stack's mode and decorations.
TEST(StackWindowClass, ModesAndDecorationsGiveTheirClasses)
{
    struct Case {
        int mode;
        // For a document this adds 0x10 to the attributes, turning 15 into 31.
        bool resizable;
        bool custom;
        uint16_t decorations;
        int windowClass;
        uint32_t attributes;
    } cases[] = {
        {3, false, false, 0, 6, 15},           // document, standard set without resizing
        {3, true, false, 0, 6, 31},            // and with it
        {4, false, true, 0x10 | 0x4, 5, 9},    // palette: close and collapse boxes
        {1, false, true, 0x80, 6, 0x200000},   // only no shadow
        {5, false, true, 0x10, 3, 0},          // modal without title: not movable
        {5, false, false, 0, 4, 0},            // movable modal
        {6, true, false, 0, 11, 0x10},         // sheet
        {8, false, false, 0, 13, 0},           // popup menu: plain
        {1, false, true, 0x100 | 0x1, 8, 0},   // the system decoration: utility
        {13, false, false, 0, 5, 9},           // a drawer floats
    };
    for (const Case &c : cases) {
        // Derives from the stack to reach its protected members, so the class can be worked out
        // without opening a window. Each row gets a fresh stack, so no flag carries over.
        struct Probe : LRStack {
            void configure(int m, bool r, bool custom, uint16_t d)
            {
                mode = m;
                setFlag(F_RESIZABLE, r);
                // The flag that makes the decorations field count. Without it the mode gives the
                // standard set.
                setFlag(0x200000, custom);
                decorations = d;
            }
        } probe;
        probe.configure(c.mode, c.resizable, c.custom, c.decorations);
        uint32_t attributes = 0;
        int windowClass = 0;
        probe.getWindowClass(attributes, windowClass);
        EXPECT_EQ(windowClass, c.windowClass) << "mode " << c.mode;
        EXPECT_EQ(attributes, c.attributes) << "mode " << c.mode;
    }
}

TEST(Keysyms, TheCharacterOrTheTableGivesTheKeysym)
{
    // The arguments are the character, the key code and the modifiers. Return and Enter both give
    // character 13, so only the key codes 36 and 76 tell 0xFF0D from 0xFF8D.
    EXPECT_EQ(keysymForKey(13, 36, 0), 0xFF0Du);
    EXPECT_EQ(keysymForKey(13, 76, 0), 0xFF8Du);
    EXPECT_EQ(keysymForKey('!', 18, 1), 33u);
    // With control held the character is 3, and the keysym is that of the letter C, 67, which is 3
    // + 64.
    EXPECT_EQ(keysymForKey(3, 8, 8), 67u);
    EXPECT_EQ(keysymForKey(0xAB, 14, 4), 0x65u); // option-e
    EXPECT_EQ(keysymForKey(127, 117, 0), 0xFFFFu);
    EXPECT_EQ(keysymForKey(0, 114, 0), 0x1004FF6Au);
    EXPECT_EQ(keysymForKey('5', 87, 0), 0xFF9Du);
    // The same key and character as above; the modifier 0x80 alone moves keypad 5 from 0xFF9D to
    // 0xFFB5.
    EXPECT_EQ(keysymForKey('5', 87, 0x80), 0xFFB5u);
}

namespace {

TEST_F(StackWindowTest, AModalStackHoldsTheOpenUntilItIsClosed)
{
    // The window is asked to close once the modal loop runs.
    QTimer::singleShot(100, [this] {
        // The window may not be there when the timer fires, so it is looked up then and not
        // captured beforehand.
        if (LRDrawable *w = stack->getWindow())
            static_cast<QWidget *>(static_cast<platform::Window *>(w->handle)->nativeObject())->close();
    });
    auto start = std::chrono::steady_clock::now();
    // Does not return until the stack is closed, so the closing timer has to be set before it. On
    // return the open count is already back at 0.
    EXPECT_TRUE(stack->openWindow(5));
    EXPECT_EQ(stack->getOpenCount(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

} // namespace

namespace {

TEST_F(StackWindowTest, TheBeepSoundsForItsDurationThroughTheSoundSink)
{
    // 160 is 10 ticks: a sixth of a second, on a device or the null sink.
    LRdisplay->setBeepProperty(35, 160);
    LRdisplay->beep();
    EXPECT_TRUE(platform::soundBusy());
    // Longer than the beep's 167 ms, with room to spare. Sleeping dispatches no events, so the
    // short wait after it gives the display a turn before the sound is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    LRdisplay->wait(0.01, true, false);
    EXPECT_FALSE(platform::soundBusy());
    // Replaces the duration set above, which the global display could otherwise keep for later
    // tests.
    LRdisplay->setBeepProperty(35, -1);
}

} // namespace

namespace {

TEST_F(StackWindowTest, GoingToAnotherCardShowsIt)
{
    LRCard *second = addCard();
    RedBox *box = place<RedBox>(second, "box");
    box->setRect(LRRect{8, 8, 32, 16});
    ASSERT_NE(openAndShow(), nullptr);
    EXPECT_EQ(box->draws, 0);
    ASSERT_TRUE(stack->setCurrentCard(second, true, false));
    // Nothing is dispatched in between, so the new card must be drawn before setCurrentCard()
    // returns.
    EXPECT_GT(box->draws, 0);
    platform::Surface &s = static_cast<platform::Window *>(stack->getWindow()->handle)->surface();
    EXPECT_EQ(s.getColor(10, 10), 0xFF0000u);
}

} // namespace

namespace {

TEST_F(StackWindowTest, ARecreatedWindowTakesTheNewKind)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
    struct Decorations : LRStack {
        // Naming setFlag through the derived class gives access to the protected member, yet the
        // pointer's type is that of a member of LRStack, so it can be applied to the fixture's
        // plain stack.
        static void none(LRStack *s) { (s->*&Decorations::setFlag)(0x200000, true); }
    };
    Decorations::none(stack); // custom decorations without a title bar: a plain window
    stack->recreateWindow();
    ASSERT_NE(stack->getWindow(), nullptr);
    // The widget is fetched anew because w belonged to the window before it was recreated and must
    // not be used after that.
    auto *fresh = static_cast<QWidget *>(static_cast<platform::Window *>(stack->getWindow()->handle)->nativeObject());
    EXPECT_TRUE(fresh->windowFlags() & Qt::FramelessWindowHint);
    // The new window is shown and titled without another call to open it, so recreating carries
    // over both.
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->windowTitle().toStdString(), "Field Notes *");
}

} // namespace

// Window work that cannot get its memory, outside any statement or
// message: a paint from the window system, the redraw of what changed, a
// press on a control. The work ends where it is, the engine goes on, and
// the next paint shows the window whole. Runs on the offscreen plugin, and
// on X11 under Xvfb (windows.xvfb).
#include <gtest/gtest.h>

#include <QWidget>

#include <new>
#include <string>

#include "core/LRGlobals.h"
#include "platform/Raster.h"
#include "platform/Window.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/WindowFixture.h"

namespace {

// A control drawn red in two halves; while hungry, the right half and a
// press cannot get their memory, as a failed new does.
class HungryBox : public LRControl {
public:
    void draw(LRDisplay *display, const LRRect &) override
    {
        fillRed(display, LRRect{rect.x, rect.y, uint16_t(rect.width / 2), rect.height});
        if (hungry)
            throw std::bad_alloc();
        fillRed(display, LRRect{int16_t(rect.x + rect.width / 2), rect.y, uint16_t(rect.width / 2), rect.height});
    }
    bool mouseDown(uint16_t button) override
    {
        if (hungry)
            throw std::bad_alloc();
        return LRControl::mouseDown(button);
    }
    bool hungry = false;
};

class OutOfMemoryWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stack->setName("Hungry");
        stack->setRect(LRRect{60, 60, 120, 80});
        card->setScript("on tick\n  put \"ticked\" into $OUT\nend tick\n");
        box = placeWithId<HungryBox>(card, "box");
        box->setRect(LRRect{10, 10, 40, 20});
    }
    platform::Surface &surface() { return static_cast<platform::Window *>(stack->getWindow()->handle)->surface(); }
    // Whether the box's left and right halves show red.
    std::string halves()
    {
        auto red = [this](int x) { return surface().getColor(x, 20) == 0xFF0000u ? "red" : "-"; };
        return std::string(red(15)) + "," + red(45);
    }
    void wipe()
    {
        platform::Surface &s = surface();
        for (int y = 0; y < s.getHeight(); y++)
            for (int x = 0; x < s.getWidth(); x++)
                s.setColor(x, y, 0xFFFFFF);
    }
    // The engine still runs scripts, and a message sent in time arrives.
    void expectTheEngineGoesOn()
    {
        EXPECT_EQ(runForOutput("put 1 + 1 into $OUT"), "2");
        runForOutput("send \"tick\" to this card in 10 milliseconds");
        EXPECT_TRUE(until([] { return std::string(getenv("OUT")) == "ticked"; }));
    }
    HungryBox *box = nullptr;
};

TEST_F(OutOfMemoryWindowTest, APaintThatCannotGetItsMemoryDrawsWhatItCouldAndTheNextShowsAll)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_EQ(halves(), "red,red");
    // The window system asks for the window again, or the engine draws
    // what changed.
    for (bool exposed : {true, false}) {
        SCOPED_TRACE(exposed ? "exposed" : "changed");
        wipe();
        box->hungry = true;
        if (exposed)
            w->repaint(QRect(0, 0, 120, 80));
        else
            stack->addDirtyRect(LRRect{0, 0, 120, 80});
        EXPECT_NO_THROW(settle());
        // What was drawn before the failure shows, or nothing (a redraw
        // through the stack's buffer).
        std::string shown = halves();
        EXPECT_TRUE(shown == "red,-" || (!exposed && shown == "-,-")) << shown;
        box->hungry = false;
        w->repaint(QRect(0, 0, 120, 80));
        EXPECT_TRUE(until([this] { return halves() == "red,red"; }));
        expectTheEngineGoesOn();
    }
}

TEST_F(OutOfMemoryWindowTest, APressThatCannotGetItsMemoryEndsThere)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    settle();
    box->hungry = true;
    mouse(w, QEvent::MouseMove, QPoint(20, 20), 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, QPoint(20, 20), 1010);
    EXPECT_NO_THROW(settle());
    box->hungry = false;
    mouse(w, QEvent::MouseButtonRelease, QPoint(20, 20), 1020);
    EXPECT_NO_THROW(settle());
    expectTheEngineGoesOn();
}

// The window layer queues events from inside the window system's own
// handlers: an event that cannot get the memory to be queued is dropped
// there, and the next one is queued.
TEST_F(OutOfMemoryWindowTest, AnEventThatCannotBeQueuedIsDropped)
{
    if (!failing_allocations::available())
        GTEST_SKIP() << "the sanitizer's allocator cannot be made to fail";
    platform::Event e;
    e.kind = platform::EventKind::TextInput;
    e.text = std::string(100, 'x');
    size_t before = platform::queuedEventCount();
    failing_allocations::failAfter(0);
    EXPECT_NO_THROW(platform::queueEvent(e));
    failing_allocations::disarm();
    EXPECT_TRUE(failing_allocations::fired());
    EXPECT_EQ(platform::queuedEventCount(), before);
    platform::queueEvent(e);
    EXPECT_EQ(platform::queuedEventCount(), before + 1);
    settle();
}

} // namespace

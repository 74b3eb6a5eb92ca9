// Buttons in a real stack window, driven by the window system's mouse and
// key events: a push button pressed, dragged out and back, released inside
// or outside; the right and middle buttons; check boxes and a radio family
// in the Macintosh look; Return and Enter on the default button; and the
// buttons drawn in the window. The stack script logs every message.
#include "controls/LRButton.h"

#include <gtest/gtest.h>

#include <QImage>

#include "core/LRGlobals.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kLogger[] =
    "on mouseDown b\n put \"down\" && b && the short name of the target & return after $LOG\nend mouseDown\n"
    "on mouseUp b\n put \"up\" && b && the short name of the target & return after $LOG\nend mouseUp\n"
    "on mouseRelease b\n put \"release\" && b && the short name of the target & return after $LOG\n"
    "end mouseRelease\n"
    "on menuPick a, b\n put \"pick\" && a && b & return after $LOG\nend menuPick\n";

class ButtonWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stack->setName("Buttons");
        stack->setRect(LRRect{60, 60, 300, 200});
        stack->setScript(kLogger);
        card->setSize(300, 200);
        LRlookandfeel = LF_MACINTOSH;
    }
    LRButton *button(const char *buttonName, LRRect r, const char *style = nullptr)
    {
        auto *b = placeWithId<LRButton>(card, buttonName);
        b->setRect(r);
        if (style != nullptr) {
            EXPECT_EQ(setProperty(b, P_STYLE, style), "");
        }
        return b;
    }
    // A press at the first point, moves with the button held through the
    // others, and the release at the last one.
    void drag(QWidget *w, std::initializer_list<QPoint> path, Qt::MouseButton which = Qt::LeftButton)
    {
        auto at = path.begin();
        mouse(w, QEvent::MouseMove, *at, clock, Qt::NoButton);
        mouse(w, QEvent::MouseButtonPress, *at, clock += 10, which);
        settle();
        QPoint last = *at;
        for (++at; at != path.end(); ++at) {
            held(w, *at, which);
            last = *at;
        }
        mouse(w, QEvent::MouseButtonRelease, last, clock += 10, which);
        settle();
        clock += 1000; // no double-clicks between the cases
    }
    void held(QWidget *w, QPoint at, Qt::MouseButton which)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                      Qt::MouseButtons(which), Qt::NoModifier);
        e.setTimestamp(clock += 10);
        QCoreApplication::sendEvent(w, &e);
        settle();
    }
    ulong clock = 1000;
};

} // namespace

TEST_F(ButtonWindowTest, APushButtonFollowsThePressAndEndsInUpOrRelease)
{
    LRButton *b = button("Push", {20, 20, 80, 24});
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    mouse(w, QEvent::MouseMove, {40, 30}, clock, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, {40, 30}, clock += 10);
    settle();
    EXPECT_TRUE(b->getStateBit(CS_HILITED));
    held(w, {200, 150}, Qt::LeftButton);
    EXPECT_FALSE(b->getStateBit(CS_HILITED)) << "dragged out";
    held(w, {50, 32}, Qt::LeftButton);
    EXPECT_TRUE(b->getStateBit(CS_HILITED)) << "dragged back";
    mouse(w, QEvent::MouseButtonRelease, {50, 32}, clock += 10);
    settle();
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(propertyText(b, P_VISITED), "true");
    EXPECT_EQ(log(), "down 1 Push\nup 1 Push\n");
    clock += 1000;
    // Released outside: "mouseRelease", and the button is not hilited.
    drag(w, {{40, 30}, {200, 150}});
    EXPECT_FALSE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(log(), "down 1 Push\nup 1 Push\ndown 1 Push\nrelease 1 Push\n");
}

TEST_F(ButtonWindowTest, TheRightAndMiddleButtonsSendTheirNumbers)
{
    button("Push", {20, 20, 80, 24});
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    drag(w, {{40, 30}}, Qt::RightButton);
    drag(w, {{40, 30}, {250, 150}}, Qt::RightButton);
    drag(w, {{40, 30}}, Qt::MiddleButton);
    EXPECT_EQ(log(), "down 3 Push\nup 3 Push\ndown 3 Push\nrelease 3 Push\ndown 2 Push\nup 2 Push\n");
}

TEST_F(ButtonWindowTest, CheckBoxesToggleOnAReleaseInsideAndRadioFamiliesKeepOne)
{
    LRButton *check = button("Check", {20, 20, 100, 20}, "checkbox");
    LRButton *a = button("A", {20, 60, 100, 20}, "radiobutton");
    LRButton *b = button("B", {20, 90, 100, 20}, "radiobutton");
    for (LRButton *r : {a, b})
        EXPECT_EQ(setProperty(r, P_FAMILY, "1"), "");
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // The Macintosh check box changes only when released inside.
    mouse(w, QEvent::MouseMove, {30, 30}, clock, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, {30, 30}, clock += 10);
    settle();
    EXPECT_FALSE(check->getStateBit(CS_HILITED));
    mouse(w, QEvent::MouseButtonRelease, {30, 30}, clock += 10);
    settle();
    clock += 1000;
    EXPECT_TRUE(check->getStateBit(CS_HILITED));
    drag(w, {{30, 30}, {250, 30}});
    EXPECT_TRUE(check->getStateBit(CS_HILITED)) << "released outside: unchanged";
    drag(w, {{30, 30}});
    EXPECT_FALSE(check->getStateBit(CS_HILITED));
    // The family: one hilited at a time; clicking the hilited one keeps it.
    drag(w, {{30, 70}});
    EXPECT_TRUE(a->getStateBit(CS_HILITED));
    drag(w, {{30, 100}});
    EXPECT_TRUE(b->getStateBit(CS_HILITED));
    EXPECT_FALSE(a->getStateBit(CS_HILITED));
    drag(w, {{30, 100}});
    EXPECT_TRUE(b->getStateBit(CS_HILITED));
    EXPECT_EQ(propertyText(a, P_HILITE), "false");
    EXPECT_EQ(log(), "down 1 Check\nup 1 Check\ndown 1 Check\nrelease 1 Check\ndown 1 Check\nup 1 Check\n"
                     "down 1 A\nup 1 A\ndown 1 B\nup 1 B\ndown 1 B\nup 1 B\n");
}

TEST_F(ButtonWindowTest, ReturnAndEnterActivateTheDefaultButton)
{
    LRButton *ok = button("OK", {20, 20, 80, 24});
    button("Cancel", {120, 20, 80, 24});
    EXPECT_EQ(setProperty(ok, P_DEFAULT, "true"), "");
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    key(w, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    key(w, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    settle();
    key(w, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r");
    key(w, QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier, "\r");
    settle();
    EXPECT_EQ(log(), "up 1 OK\nup 1 OK\n");
    // The window shows the ring: black around the button, outside its
    // rectangle as stored.
    QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    LRRect r = ok->getRect();
    EXPECT_EQ(r.width, 88);
    EXPECT_EQ(picture.pixel(r.x + r.width / 2, r.y) & 0xFFFFFF, 0u) << "the ring's top edge";
    EXPECT_EQ(picture.pixel(r.x + r.width / 2, r.y + 3) & 0xFFFFFF, 0u) << "the button's frame";
}

TEST_F(ButtonWindowTest, ATabbedButtonTakesClicksOnlyInItsRowOfTabs)
{
    LRButton *tabs = button("Tabs", {10, 20, 280, 120}, "menu");
    EXPECT_EQ(setProperty(tabs, P_MENU_MODE, "tabbed"), "");
    EXPECT_EQ(setProperty(tabs, P_TEXT, "One\nTwo"), "");
    EXPECT_EQ(setProperty(tabs, P_MENU_HISTORY, "2"), "");
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // The first tab, at the row's left end: chosen when released on it.
    drag(w, {{16, 26}});
    EXPECT_EQ(tabs->getMenuHistory(), 1);
    // The pane below the row is the card's.
    drag(w, {{100, 100}});
    std::string card = "card id " + std::to_string(this->card->getId());
    // Setting menuHistory sent its own menuPick.
    EXPECT_EQ(log(), "pick Two One\ndown 1 Tabs\npick One Two\nup 1 Tabs\ndown 1 " + card + "\nup 1 " + card + "\n");
}

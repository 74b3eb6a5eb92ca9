// A stack fixture with the screen display on the window system: windows go
// to Qt's offscreen plugin unless the run names a window system itself
// (tests/run_xvfb.sh sets xcb). Suites built on it whose names end in
// "WindowTest" run again under Xvfb (the windows.xvfb test).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "objects/LRUndoList.h"
#include "platform/Window.h"
#include "tests/stacks/StackFixture.h"

// Fills the rectangle with pure red (what the drawing tests look for).
inline void fillRed(LRDisplay *display, const LRRect &area)
{
    LRColor red;
    red.red = 0xFFFF;
    red.flags = 7;
    display->allocColor(red, false);
    display->setForeground(red);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    display->fillRect(area);
}

class WindowFixture : public StackFixture {
protected:
    void SetUp() override
    {
        // Windows go to the offscreen plugin unless the run names a
        // window system itself (the Xvfb run sets xcb).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        StackFixture::SetUp();
        savedNoUi = LRnoui;
        LRnoui = 0;
        delete LRdisplay;
        LRdisplay = nullptr;
        // The widget application before the display, whose fonts would
        // start one without windows; a run of the whole test program may
        // have made a GUI application without widgets already (ctest runs
        // each test alone).
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr &&
            QCoreApplication::instance() != nullptr)
            GTEST_SKIP() << "a GUI application without widgets runs already";
        ASSERT_TRUE(platform::startWindowSystem());
        screen = new LRMacDisplay;
        LRdisplay = screen;
        ASSERT_TRUE(screen->open());
        card->setId(stack->newId());
    }
    void TearDown() override
    {
        LRmainloop.setDefaultStack(nullptr);
        delete LRdispatcher; // closes the stack and destroys its window
        LRdispatcher = nullptr;
        platform::releaseAllKeys();
        LRnoui = savedNoUi;
        if (ownUndoList) {
            delete LRundolist;
            LRundolist = nullptr;
            ownUndoList = false;
        }
        StackFixture::TearDown();
    }

    // An undo list for the test when the engine has none; it goes with
    // the test.
    void useUndoList()
    {
        if (LRundolist == nullptr) {
            LRundolist = new LRUndoList;
            ownUndoList = true;
        }
    }

    // Opens the stack and waits (at most 5 seconds) until its window
    // painted.
    QWidget *openAndShow()
    {
        EXPECT_TRUE(stack->openWindow(1));
        EXPECT_NE(stack->getWindow(), nullptr);
        if (stack->getWindow() == nullptr)
            return nullptr;
        auto *w = static_cast<platform::Window *>(stack->getWindow()->handle);
        until([w] { return w->isPainted(); });
        return static_cast<QWidget *>(w->nativeObject());
    }
    // Runs the lines in a handler of the stack; what they put into $OUT.
    std::string runForOutput(const std::string &body)
    {
        setenv("OUT", "", 1);
        stack->setScript("on doIt\n" + body + "\nend doIt\n");
        EXPECT_EQ(card->message(LRStringRef("doIt"), nullptr, true, true), ES_NORMAL) << errorCodes();
        const char *out = getenv("OUT");
        return out != nullptr ? out : "";
    }
    // Dispatches events until the test holds or 5 seconds passed.
    template <class Test> bool until(Test test)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!test() && std::chrono::steady_clock::now() < end)
            LRdisplay->wait(0.02, true, false);
        return test();
    }
    // Dispatches what is queued.
    void settle()
    {
        for (int i = 0; i < 5; i++)
            LRdisplay->wait(0.01, true, false);
    }

    static void mouse(QWidget *w, QEvent::Type type, QPoint at, ulong time,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        e.setTimestamp(time);
        QCoreApplication::sendEvent(w, &e);
    }
    static void key(QWidget *w, QEvent::Type type, int k, Qt::KeyboardModifiers m, const QString &text)
    {
        QKeyEvent e(type, k, m, text);
        QCoreApplication::sendEvent(w, &e);
    }

    LRMacDisplay *screen = nullptr;
    uint8_t savedNoUi = 0;
    bool ownUndoList = false;
};

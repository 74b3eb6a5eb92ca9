// answer and ask with an interface: the system colour dialog, the
// recording settings dialog and a dialog
// stack answered as a user would answer them, while the engine's wait
// keeps dispatching. Runs on the offscreen plugin and under Xvfb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDrawable.h"
#include "objects/LRDispatch.h"
#include "stacks/LRStack.h"
#include "platform/Dialogs.h"
#include "script/LRVariable.h"
#include "tests/support/WindowFixture.h"

namespace {

// Runs the action once the test (checked every 20 ms inside the engine's
// wait) holds, or gives up after 5 seconds.
void whenReady(std::function<bool()> ready, std::function<void()> action, int triesLeft = 250)
{
    QTimer::singleShot(20, [=] {
        if (ready())
            action();
        else if (triesLeft > 0)
            whenReady(ready, action, triesLeft - 1);
    });
}

void pressReturn(QWidget *target)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

class AnswerWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LRscriptstate.setDialogData(new LRVariable("LRdialogdata"));
    }
    void TearDown() override
    {
        delete LRdialogdata;
        LRscriptstate.setDialogData(nullptr);
        WindowFixture::TearDown();
    }
    std::string run(const std::string &body) { return runForOutput(body); }
};

TEST_F(AnswerWindowTest, AnswerColorStartsFromThePresetAndReturnAcceptsIt)
{
    openAndShow();
    whenReady([] { return platform::currentDialog() != nullptr; },
              [] { pressReturn(static_cast<QWidget *>(platform::currentDialog())); });
    EXPECT_EQ(run("answer color with \"10,20,30\"\nput it && \"[\" & the result & \"]\" into $OUT"), "10,20,30 []");
    EXPECT_EQ(platform::currentDialog(), nullptr);
    // Escape cancels: an empty answer and "Cancel".
    whenReady([] { return platform::currentDialog() != nullptr; }, [] {
        auto *d = static_cast<QWidget *>(platform::currentDialog());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &esc);
    });
    EXPECT_EQ(run("answer color\nput \"<\" & it & \">\" && the result into $OUT"), "<> Cancel");
}

TEST_F(AnswerWindowTest, AnswerRecordShowsThePropertiesAndSetsTheChoice)
{
    openAndShow();
    // What the dialog's lists hold, in order, once it is up; then mu-law
    // is chosen and the dialog confirmed.
    std::string shown;
    auto dialog = [] { return static_cast<QDialog *>(platform::currentDialog()); };
    whenReady([=] { return dialog() != nullptr; }, [&, dialog] {
        for (const char *name : {"compression", "rate", "sampleSize", "channels"})
            shown += dialog()->findChild<QComboBox *>(name)->currentData().toString().toStdString() + "|";
        auto *compression = dialog()->findChild<QComboBox *>("compression");
        compression->setCurrentIndex(compression->findData(QStringLiteral("ulaw")));
        dialog()->accept();
    });
    EXPECT_EQ(run("set the recordCompression to \"ima4\"\nset the recordRate to 22.255\n"
                  "set the recordSampleSize to 16\nset the recordChannels to 2\nanswer record\n"
                  "put the recordCompression && the recordRate && the recordSampleSize && the recordChannels && "
                  "\"[\" & the result & \"]\" into $OUT"),
              "ulaw 22.255 16 2 []");
    EXPECT_EQ(shown, "ima4|22255|16|2|");
    whenReady([=] { return dialog() != nullptr; }, [=] { dialog()->reject(); });
    EXPECT_EQ(run("answer record\nput the recordCompression && the result into $OUT"), "ulaw Cancel");
}

TEST_F(AnswerWindowTest, ADialogStackAnswersByAKeyWhileTheAnswerWaits)
{
    openAndShow();
    // The dialog stack: the key typed in its window is the answer.
    run("create stack \"Answer Dialog\"\n"
        "set the script of stack \"Answer Dialog\" to \"on keyDown k\" & return & "
        "\"set the dialogData to k\" & return & \"close this stack\" & return & \"end keyDown\"\n"
        "close stack \"Answer Dialog\"");
    // The dialog stack's window, once it is shown.
    auto dialogWindow = []() -> QWidget * {
        LRStack *d = LRdispatcher->findStackByName(LRStringRef("Answer Dialog"));
        platform::Window *w = d != nullptr ? platformWindowOf(d->getWindow()) : nullptr;
        return w != nullptr && w->isPainted() ? static_cast<QWidget *>(w->nativeObject()) : nullptr;
    };
    whenReady([=] { return dialogWindow() != nullptr; },
              [=] {
                  QWidget *w = dialogWindow();
                  key(w, QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
                  key(w, QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, "y");
              });
    EXPECT_EQ(run("answer \"Go on?\" with \"y\" or \"n\"\nput it && \"[\" & the result & \"]\" into $OUT"), "y []");
}

} // namespace

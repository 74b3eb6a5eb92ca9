// Drag and drop inside the engine's windows, between two controls: a
// mouse-down handler that sets the drag data starts a drag that the
// pressed mouse carries; the control it enters hears "dragEnter" and
// accepts; the release drops it there ("dragDrop"), the source hears
// "dragEnd" once, and afterwards the drag data and the drag's objects are
// forgotten. A drop that nothing accepted only ends the drag.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "controls/LRControl.h"
#include "script/LRExecContext.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRToolChoice.h"
#include "platform/Drag.h"
#include "tests/display/mac/DragFixture.h"

namespace {

const char kSource[] =
    "on mouseDown\n set the dragData[\"text\"] to the short name of me\n end mouseDown\n"
    "on dragEnd\n put \"dragEnd\" && the dragData[\"text\"] & return after $LOG\nend dragEnd\n";
const char kTarget[] =
    "on dragEnter\n put \"dragEnter\" & return after $LOG\n set the acceptDrop to true\nend dragEnter\n"
    "on dragDrop\n put \"dragDrop\" && the dragSource & return after $LOG\n"
    " set the dropped of me to the dragData[\"text\"]\nend dragDrop\n";
const char kCard[] =
    "on dragDrop\n put \"card dragDrop\" & return after $LOG\nend dragDrop\n";

class DragWindowTest : public DragFixture {
protected:
    void SetUp() override
    {
        if (!startDragStack("Drag Case"))
            return;
        card->setScript(kCard);
        from = box("carried", LRRect{10, 10, 120, 30}, kSource);
        to = box("to", LRRect{10, 100, 120, 30}, kTarget);
    }
    // The custom property the drop set on the target.
    std::string dropped()
    {
        LRExecContext ctxt;
        ctxt.copyText("dropped", 7);
        if (to->getProperty(0, P_CUSTOM, ctxt, LRStringRef(), false) != ES_NORMAL)
            return "?";
        return std::string(ctxt.text.view());
    }
    void dragTo(QWidget *w, QPoint end)
    {
        mouse(w, QEvent::MouseMove, {30, 20}, 1000);
        mouse(w, QEvent::MouseButtonPress, {30, 20}, 1000);
        settle();
        mouse(w, QEvent::MouseMove, {40, 60}, 1100);
        mouse(w, QEvent::MouseMove, end, 1200);
        settle();
        mouse(w, QEvent::MouseButtonRelease, end, 1300);
        settle();
    }
    DragBox *from = nullptr;
    DragBox *to = nullptr;
};

} // namespace

TEST_F(DragWindowTest, ADragFromOneControlDropsOnTheOther)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    dragTo(w, {30, 110});
    EXPECT_EQ(errorCodes(), "");
    EXPECT_EQ(log(), "dragEnter\ndragEnd carried\ndragDrop control id 1003 of card id 1002 of stack \"Drag Case\"\n");
    EXPECT_EQ(dropped(), "carried");
    EXPECT_TRUE(LRdragdata->isEmpty());
    EXPECT_EQ(LRdragsource, nullptr);
    EXPECT_EQ(LRdragdest, nullptr);
    EXPECT_FALSE(LRdisplay->dragPending);
}

TEST_F(DragWindowTest, ADropThatNothingAcceptsOnlyEndsTheDrag)
{
    to->setScript("");
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    dragTo(w, {200, 160});
    EXPECT_EQ(log(), "dragEnd carried\n");
    EXPECT_EQ(dropped(), "");
    EXPECT_TRUE(LRdragdata->isEmpty());
}

TEST_F(DragWindowTest, TheCardTakesADropItsMouseMoveAccepts)
{
    to->setScript("");
    card->setScript("on dragEnter\n put \"dragEnter\" && the name of the target & return after $LOG\nend dragEnter\n"
                    "on mouseMove\n if the target is me then set the acceptDrop to true\nend mouseMove\n" +
                    std::string(kCard));
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    // The drag goes over the card, over the control (whose "dragEnter"
    // the card hears) and back: each move over the card itself clears
    // acceptDrop before the card's "mouseMove", which sets it again. The
    // card hears no "dragEnter" of its own.
    mouse(w, QEvent::MouseMove, {30, 20}, 1000);
    mouse(w, QEvent::MouseButtonPress, {30, 20}, 1000);
    settle();
    for (QPoint at : {QPoint{200, 60}, QPoint{30, 110}, QPoint{200, 160}, QPoint{210, 165}, QPoint{220, 170}})
        mouse(w, QEvent::MouseMove, at, 1100);
    settle();
    mouse(w, QEvent::MouseButtonRelease, {220, 170}, 1300);
    settle();
    EXPECT_EQ(log(), "dragEnter control \"to\"\ndragEnd carried\ncard dragDrop\n");
    EXPECT_FALSE(LRdisplay->dragPending);
}

TEST_F(DragWindowTest, ADragShowsAPictureOfWhatItCarries)
{
    using platform::ClipFormat;
    auto darkPixels = [](const QImage &picture) {
        int dark = 0;
        for (int y = 0; y < picture.height(); y++)
            for (int x = 0; x < picture.width(); x++)
                dark += qGray(picture.pixel(x, y)) < 100;
        return dark;
    };
    // Text: its first four lines; files: their names.
    QImage four = platform::dragPicture({{ClipFormat::Text, "one\ntwo\nthree\nfour"}});
    QImage seven = platform::dragPicture({{ClipFormat::Text, "one\ntwo\nthree\nfour\nfive\nsix\nseven"}});
    QImage files = platform::dragPicture({{ClipFormat::Files, "/tmp/a b.txt\n/tmp/c.txt"}});
    ASSERT_FALSE(four.isNull());
    EXPECT_GT(darkPixels(four), 20);
    EXPECT_EQ(seven.height(), four.height());
    ASSERT_FALSE(files.isNull());
    EXPECT_LT(files.height(), four.height());
    EXPECT_GT(darkPixels(files), 20);
    // An image, made smaller to fit, keeping its shape.
    QImage big(400, 200, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QByteArray png;
    QBuffer out(&png);
    big.save(&out, "PNG");
    QImage shown = platform::dragPicture({{ClipFormat::Png, png.toStdString()}, {ClipFormat::Text, "x"}});
    EXPECT_EQ(shown.size(), QSize(240, 120));
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    // Nothing to show.
    EXPECT_TRUE(platform::dragPicture({{ClipFormat::Text, "\n"}}).isNull());
    EXPECT_TRUE(platform::dragPicture({{ClipFormat::Styled, "abc"}}).isNull());
}

// Drags of other programs over the engine's window, as the window system
// delivers them (Qt drag events sent to the window with an offer of
// formats): the controls hear "dragEnter" and "dragDrop" with the dragData
// filled from the offer; an unlocked field takes offered text (styled from
// HTML) at the drop; the drop reports a move, or a copy with Alt; nothing
// accepted refuses it. And an input method asking at once where the caret
// of the active field is.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QUrl>

#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRExecContext.h"
#include "tests/display/mac/DragFixture.h"

namespace {

const char kTaker[] =
    "on dragEnter\n put \"dragEnter\" && the dragData[\"text\"] & return after $LOG\n"
    " set the acceptDrop to true\nend dragEnter\n"
    "on dragMove x, y\n put \"dragMove\" && x & \",\" & y & return after $LOG\nend dragMove\n"
    "on dragLeave\n put \"dragLeave\" & return after $LOG\nend dragLeave\n"
    "on dragDrop\n put \"dragDrop\" && the dragSource & return & the dragData[\"files\"] & return after $LOG\n"
    "end dragDrop\n";

class ForeignDragWindowTest : public DragFixture {
protected:
    void SetUp() override
    {
        if (!startDragStack("Foreign Drag"))
            return;
        field = place<LRField>(card, "f");
        field->setRect(LRRect{10, 10, 200, 60});
        taker = box("taker", LRRect{10, 120, 120, 30}, kTaker);
        window = openAndShow();
        ASSERT_NE(window, nullptr);
        field->setText(0, LRStringRef("here"));
        settle();
    }
    // Enters at the first point, moves to each, drops at the last: the
    // action the drop took (IgnoreAction when refused).
    Qt::DropAction dragOver(const QMimeData &offer, std::initializer_list<QPoint> points,
                            Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(*points.begin(), actions, &offer, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(window, &enter);
        for (QPoint p : points) {
            QDragMoveEvent move(p, actions, &offer, Qt::LeftButton, keys);
            QCoreApplication::sendEvent(window, &move);
            lastMoveAccepted = move.isAccepted();
        }
        QDropEvent drop(QPointF(*(points.end() - 1)), actions, &offer, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(window, &drop);
        settle();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    std::string textOf(LRField *f, bool html = false)
    {
        LRExecContext ctxt;
        if (html)
            f->getHTMLText(0, ctxt);
        else
            f->getText(0, ctxt);
        return std::string(ctxt.text.view());
    }
    void expectDragForgotten()
    {
        EXPECT_TRUE(LRdragdata->isEmpty());
        EXPECT_EQ(LRdragsource, nullptr);
        EXPECT_EQ(LRdragdest, nullptr);
        EXPECT_FALSE(LRdisplay->dragPending);
        EXPECT_FALSE(LRdisplay->dropAccepted);
    }

    LRField *field = nullptr;
    DragBox *taker = nullptr;
    QWidget *window = nullptr;
    bool lastMoveAccepted = false;
};

} // namespace

TEST_F(ForeignDragWindowTest, OfferedTextDropsIntoTheFieldAsAMoveOrWithAltACopy)
{
    QMimeData offer;
    offer.setText("dropped ");
    // The caret of the drop lands before the text: the left edge of the
    // field's first line.
    EXPECT_EQ(dragOver(offer, {{150, 100}, {14, 18}}), Qt::MoveAction);
    EXPECT_TRUE(lastMoveAccepted);
    EXPECT_EQ(textOf(field), "dropped here");
    expectDragForgotten();
    EXPECT_EQ(dragOver(offer, {{14, 18}}, Qt::AltModifier), Qt::CopyAction);
    EXPECT_EQ(textOf(field), "dropped dropped here");
    EXPECT_EQ(errorCodes(), "");
}

TEST_F(ForeignDragWindowTest, OfferedHtmlDropsWithItsStylesAndItsTitleAsTheLabel)
{
    QMimeData offer;
    offer.setText("bold plain ");
    offer.setHtml("<title>Offered</title><b>bold</b> plain ");
    EXPECT_EQ(dragOver(offer, {{14, 18}}), Qt::MoveAction);
    EXPECT_EQ(textOf(field, true), "<p><b>bold</b> plain here</p>");
    // The title of another program's HTML becomes the field's label.
    EXPECT_EQ(runForOutput("put the label of field 1 into $OUT"), "Offered");
}

TEST_F(ForeignDragWindowTest, AControlReadsTheOfferedTextAndFiles)
{
    QMimeData offer;
    offer.setText("two files");
    offer.setUrls({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl::fromLocalFile("/tmp/c.txt"),
                   QUrl("https://example.org/not-a-file")});
    EXPECT_EQ(dragOver(offer, {{150, 100}, {20, 130}, {22, 131}}), Qt::MoveAction);
    // The moves go to the control before it is entered; the drop feeds the
    // pointer once more.
    EXPECT_EQ(log(), "dragMove 20,130\ndragEnter two files\ndragMove 22,131\ndragMove 22,131\n"
                     "dragDrop \n/tmp/a b.txt\n/tmp/c.txt\n");
    expectDragForgotten();
}

TEST_F(ForeignDragWindowTest, WhatNothingAcceptsIsRefusedAndLeavingSendsDragLeave)
{
    QMimeData offer;
    offer.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    // The field takes only text; the card area takes nothing.
    EXPECT_EQ(dragOver(offer, {{14, 18}, {150, 100}}), Qt::IgnoreAction);
    EXPECT_FALSE(lastMoveAccepted);
    EXPECT_EQ(textOf(field), "here");
    taker->setScript("on dragEnter\n put \"dragEnter\" & return after $LOG\nend dragEnter\n"
                     "on dragLeave\n put \"dragLeave\" & return after $LOG\nend dragLeave\n");
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(20, 130), actions, &offer, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(QPoint(20, 130), actions, &offer, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    EXPECT_FALSE(move.isAccepted());
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
    settle();
    EXPECT_EQ(log(), "dragEnter\ndragLeave\n");
    EXPECT_FALSE(LRdisplay->dragPending);
    EXPECT_EQ(LRmousestack, nullptr);
}

TEST_F(ForeignDragWindowTest, AnInputMethodFindsTheCaretOfTheActiveField)
{
    LRRect r;
    runForOutput("select empty");
    EXPECT_EQ(screen->textServiceOffsetToPoint(stack->getWindow(), -1, r), PA_OFFSET_OUTSIDE_VIEW);
    field->selectRange(2, 2, true);
    settle();
    ASSERT_EQ(LRactivefield, field);
    QRect caret = window->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    LRRect expected = field->getCaretRect();
    EXPECT_EQ(caret.left(), expected.x);
    EXPECT_EQ(caret.top(), expected.y);
    EXPECT_GT(caret.height(), 0);
    // Composed text moves the caret after it.
    QInputMethodEvent composing("xyz", {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1)});
    QCoreApplication::sendEvent(window, &composing);
    settle();
    QRect after = window->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(after.left(), caret.left());
    EXPECT_NEAR(after.top(), caret.top(), 2);
}

// Editing fields in a window as a user does: Qt mouse and key events sent
// to the stack's window, the engine's wait dispatching them, the field's
// text, selection and messages checked after each step. Runs on the
// offscreen plugin, and on X11 under Xvfb (windows.xvfb).
#include <gtest/gtest.h>

#include <string>

#include <QInputMethodEvent>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRFieldUndo.h"
#include "objects/LRClipboardData.h"
#include "fields/LRTextParagraph.h"
#include "functions/LRFieldFunctions.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "objects/LRTextAttributes.h"
#include "platform/Clipboard.h"
#include "tests/support/WindowFixture.h"

namespace {

// Each handler adds one line to the global $LOG, so the order of lines is the order of messages.
// returnInField, rawKeyDown and tabKey are passed on because the engine acts on the key only when
// they are. rawKeyDown logs just 65293, the Return key, so that typed letters do not fill the log.
const char kFieldScript[] =
    "on mouseDown b\n put \"mouseDown\" && b & return after $LOG\nend mouseDown\n"
    "on mouseUp b\n put \"mouseUp\" && b & return after $LOG\nend mouseUp\n"
    "on mouseRelease b\n put \"mouseRelease\" && b & return after $LOG\nend mouseRelease\n"
    "on selectionChanged\n put \"selectionChanged\" & return after $LOG\nend selectionChanged\n"
    "on linkClicked t\n put \"linkClicked\" && t & return after $LOG\nend linkClicked\n"
    "on returnInField\n put \"returnInField\" & return after $LOG\n pass returnInField\nend returnInField\n"
    "on rawKeyDown k\n if k is 65293 then put \"rawKeyDown\" && k & return after $LOG\n"
    " pass rawKeyDown\nend rawKeyDown\n"
    "on tabKey\n put \"tabKey\" & return after $LOG\n pass tabKey\nend tabKey\n"
    "on scrollbarDrag v\n put \"scrollbarDrag\" && v & return after $LOG\nend scrollbarDrag\n";

class FieldEditingWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything is built on the stack.
        if (IsSkipped() || HasFatalFailure())
            return;
        useUndoList();
        stack->setName("Field Editing");
        stack->setRect(LRRect{100, 120, 320, 240});
        field = place<LRField>(card, "f");
        field->setRect(LRRect{10, 10, 200, 100});
        field->setScript(kFieldScript);
        other = place<LRField>(card, "g");
        other->setRect(LRRect{10, 150, 200, 40});
        window = openAndShow();
        ASSERT_NE(window, nullptr);
        // The text is set once the window is up, and the log and the undo record are emptied after
        // it has settled. A test therefore sees only the messages and undo steps it causes itself.
        field->setText(0, LRStringRef("hello world\nsecond line here\nthird"));
        settle();
        clearLog();
        clearTextUndo();
        // A clipboard or drag object is made only when the engine has none, and is then also kept
        // in an own pointer. TearDown deletes just what was made here.
        if (LRclipboarddata == nullptr)
            LRclipboarddata = ownClipboard = new LRClipboardData(1);
        if (LRdragdata == nullptr)
            LRdragdata = ownDragData = new LRClipboardData(2);
        // Needed even for a fresh start, as a clipboard that already existed may hold paragraphs
        // from an earlier test.
        LRclipboarddata->clearItems();
    }
    void TearDown() override
    {
        // The undo record goes first, while the stack and its fields still exist. The clipboard
        // objects go after the window is torn down, and their globals return to null so that the
        // next SetUp makes new ones.
        clearTextUndo();
        WindowFixture::TearDown();
        if (ownClipboard != nullptr) {
            delete ownClipboard;
            LRclipboarddata = ownClipboard = nullptr;
        }
        if (ownDragData != nullptr) {
            delete ownDragData;
            LRdragdata = ownDragData = nullptr;
        }
    }

    void clearLog()
    {
        // The variable is looked up by name on each call and may be missing, in which case there
        // is nothing to clear.
        LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef("$LOG"));
        if (v != nullptr)
            v->clear(true);
    }
    std::string takeLog()
    {
        // Reading empties the log, so each expectation covers only the messages since the last
        // takeLog or clearLog.
        std::string text = log();
        clearLog();
        return text;
    }
    std::string text()
    {
        LRExecContext ctxt;
        field->getText(0, ctxt);
        return std::string(ctxt.text.view());
    }
    // The selection as "start,end", or "none".
    std::string selection(LRField *f = nullptr)
    {
        uint32_t s, e;
        // The offsets are set only when there is a selection, so they are not read otherwise. A
        // bare caret is a selection whose ends are equal, as in "6,6".
        if (!(f != nullptr ? f : field)->getSelectedRange(false, s, e, false, false))
            return "none";
        return std::to_string(s) + "," + std::to_string(e);
    }
    // The window point of a character of the field's text: the middle of
    // its left edge.
    QPoint pointOf(uint32_t offset, LRField *f = nullptr)
    {
        f = f != nullptr ? f : field;
        // findParagraph works on these copies and leaves them relative to the paragraph it
        // returns. Offset 14 of the starting text gives the second paragraph and at = 2, which is
        // what the position calls below expect.
        uint32_t at = offset, end = offset;
        LRTextParagraph *p = LRField::findParagraph(f->getParagraphs(), at, end);
        int32_t x, y;
        p->getOffsetPosition(at, 0, f->getFixedLineHeight(), x, y, f->getTextFont());
        LRRect caret = p->getCaretRect(at, 0, f->getFixedLineHeight(), f->getTextFont());
        // The parts add up from the outside in: the text's origin in the window, the paragraph's
        // place in the text, then the line and character in the paragraph. The one extra pixel
        // puts the point inside the character instead of on the border with the one before it.
        return QPoint(f->textOriginX() + x + 1, f->textOriginY() + f->getParagraphY(p) + y + caret.height / 2);
    }
    void click(QPoint at, ulong &time)
    {
        // The move comes first so that the engine has the mouse over the right place when the
        // button goes down. Press and release share the point, so this is no drag. The caller's
        // clock is taken by reference and moves on with every click.
        mouse(window, QEvent::MouseMove, at, time);
        mouse(window, QEvent::MouseButtonPress, at, time);
        mouse(window, QEvent::MouseButtonRelease, at, time + 20);
        time += 1000; // never a double click
        settle();
    }
    void type(int k, const QString &t, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Settling after the release lets the engine handle the key before the caller looks at the
        // text.
        key(window, QEvent::KeyPress, k, m, t);
        key(window, QEvent::KeyRelease, k, m, t);
        settle();
    }
    void typeText(const char *s)
    {
        // Works for letters only: setting bit 0x20 gives the lower case letter, and its distance
        // from 'a' picks the Qt key, so 'b' becomes Key_A + 1. That is why a space is typed with
        // type() instead.
        for (const char *c = s; *c != 0; c++)
            type(Qt::Key_A + (*c | 0x20) - 'a', QString(QChar(*c)));
    }
    void mouseWith(QEvent::Type type, QPoint at, ulong t, Qt::KeyboardModifiers m)
    {
        // Qt reports in buttons() what is down after the event, so a release has none. Moves also
        // report none, including those sent in the middle of a drag.
        Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                    ? Qt::NoButton
                                    : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(type, QPointF(at), QPointF(window->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, m);
        // The constructor takes no time, and the engine needs one to tell a double click from two
        // single ones.
        e.setTimestamp(t);
        // Delivery is immediate, so the event can live on the stack. There is no settle here,
        // which lets a caller send a whole gesture before the engine's wait runs.
        QCoreApplication::sendEvent(window, &e);
    }
    template <class F> std::string value()
    {
        // Evaluates one of the engine's built-in functions with a new context, as a script would,
        // and returns its result as text.
        F f;
        LRExecContext ctxt;
        f.eval(ctxt);
        return std::string(ctxt.text.view());
    }

    LRField *field = nullptr;
    LRField *other = nullptr;
    QWidget *window = nullptr;
    // The clock given to the events. It only moves forward within a test, and its steps decide
    // whether presses count as one multiple click.
    ulong time = 1000;
    // Null unless SetUp had to make the object. TearDown relies on this, also after a skipped
    // SetUp.
    LRClipboardData *ownClipboard = nullptr;
    LRClipboardData *ownDragData = nullptr;
};

// In an unlocked field the click belongs to editing: the script has handlers for mouseDown and
// mouseUp, yet only selectionChanged reaches the log.
TEST_F(FieldEditingWindowTest, AClickPlacesTheCaretWithoutMessagesAndTypingInsertsThere)
{
    click(pointOf(6), time);
    EXPECT_TRUE(field->getStateBit(CS_KFOCUSED));
    EXPECT_EQ(selection(), "6,6");
    EXPECT_EQ(takeLog(), "selectionChanged\n");
    // A caret is written as a chunk whose end is one less than its start. Offset 6 lies before
    // character 7, hence "char 7 to 6", while the click functions give the whole word hit,
    // characters 7 to 11.
    EXPECT_EQ(value<LRSelectedchunkFunction>(), "char 7 to 6 of field 1");
    EXPECT_EQ(value<LRClickchunkFunction>(), "char 7 to 11 of field 1");
    EXPECT_EQ(value<LRClicktextFunction>(), "world");
    EXPECT_EQ(value<LRClicklineFunction>(), "line 1 of field 1");
    // The mouse forms ask the point the mouse is over now.
    mouse(window, QEvent::MouseMove, pointOf(14), time);
    settle();
    EXPECT_EQ(value<LRMousetextFunction>(), "second");
    EXPECT_EQ(value<LRMousecharchunkFunction>(), "char 15 to 15 of field 1");
    EXPECT_EQ(value<LRMouselineFunction>(), "line 2 of field 1");
    // Moving the mouse changes the mouse functions but leaves the click functions at the last
    // click.
    EXPECT_EQ(value<LRClicktextFunction>(), "world");
    // Three letters and a space put the caret at 6 + 4 = 10.
    typeText("big");
    type(Qt::Key_Space, " ");
    EXPECT_EQ(text(), "hello big world\nsecond line here\nthird");
    EXPECT_EQ(selection(), "10,10");
    EXPECT_TRUE(field->getStateBit(FS_TEXT_CHANGED));
}

// Locking the text gives the mouse messages back to the script, and the click still sets a
// selection between them.
TEST_F(FieldEditingWindowTest, ALockedFieldHearsBothMessagesAndAClickBelowAListSelectsNothing)
{
    field->setFlag(FF_LOCK_TEXT, true);
    click(pointOf(13), time);
    EXPECT_EQ(takeLog(), "mouseDown 1\nselectionChanged\nmouseUp 1\n");
    EXPECT_EQ(value<LRClicklineFunction>(), "line 2 of field 1");
    field->setFlag(FF_LIST_BEHAVIOR, true);
    // The point is inside the field, which ends at y = 110, but below its three lines. As no line
    // is hit, the script gets mouseRelease in place of mouseUp, no selectionChanged is sent and
    // the click chunk is empty.
    click(QPoint(50, 100), time);
    EXPECT_EQ(takeLog(), "mouseDown 1\nmouseRelease 1\n");
    EXPECT_EQ(value<LRClickchunkFunction>(), "");
    click(pointOf(13), time);
    LRExecContext lines;
    field->getHilitedLines(lines);
    EXPECT_EQ(std::string(lines.text.view()), "2");
    // The selected text of a hilited line comes without its line break.
    EXPECT_EQ(field->getSelectedText(), "second line here");
    EXPECT_EQ(takeLog(), "mouseDown 1\nselectionChanged\nmouseUp 1\n");
}

TEST_F(FieldEditingWindowTest, ListClicksHiliteLinesShiftExtendsOnlyWithMultipleHilites)
{
    field->setText(0, LRStringRef("one\ntwo\nthree\nfour"));
    field->setFlag(FF_LIST_BEHAVIOR, true);
    field->setFlag(FF_LOCK_TEXT, true);
    auto hilited = [&] {
        LRExecContext lines;
        field->getHilitedLines(lines);
        return std::string(lines.text.view());
    };
    // The modifiers go on all three events of the click, which the plain click() helper cannot do.
    auto clickWith = [&](uint32_t offset, Qt::KeyboardModifiers m) {
        QPoint at = pointOf(offset);
        mouseWith(QEvent::MouseMove, at, time, m);
        mouseWith(QEvent::MouseButtonPress, at, time, m);
        mouseWith(QEvent::MouseButtonRelease, at, time + 20, m);
        time += 1000;
        settle();
    };
    clickWith(1, Qt::NoModifier);
    EXPECT_EQ(hilited(), "1");
    clickWith(9, Qt::ShiftModifier); // no multipleHilites: Shift does not extend
    EXPECT_EQ(hilited(), "3");
    field->setFlag(FF_MULTIPLE_HILITES, true);
    clickWith(1, Qt::NoModifier);
    clickWith(9, Qt::ShiftModifier);
    EXPECT_EQ(hilited(), "1,2,3");
    EXPECT_EQ(field->getSelectedText(), "one\ntwo\nthree");
    // Command-click with nonContiguousHilites toggles one line.
    field->setFlag(FF_NONCONTIGUOUS_HILITES, true);
    // Drops the messages of the earlier clicks so that the order checked below is that of the
    // toggle alone.
    takeLog();
    clickWith(5, Qt::ControlModifier);
    EXPECT_EQ(hilited(), "1,3");
    EXPECT_EQ(field->getSelectedText(), "one\nthree");
    // The toggle tells of the change as the mouse goes down.
    EXPECT_EQ(takeLog(), "selectionChanged\nmouseDown 1\nmouseUp 1\n");
    clickWith(15, Qt::ControlModifier);
    EXPECT_EQ(hilited(), "1,3,4");
    // Arrow keys move the hilite of a list.
    clickWith(5, Qt::NoModifier);
    type(Qt::Key_Down, "");
    EXPECT_EQ(hilited(), "3");
    type(Qt::Key_Up, "");
    EXPECT_EQ(hilited(), "2");
}

// With traversal off the click cannot start editing, so no caret is placed and no selectionChanged
// is sent. The script hears the mouseDown, but no mouseUp follows as it would in a locked field.
TEST_F(FieldEditingWindowTest, WithoutTraversalAnUnlockedFieldHearsOnlyTheMouseDown)
{
    field->setFlag(F_TRAVERSAL_ON, false);
    click(pointOf(3), time);
    EXPECT_EQ(takeLog(), "mouseDown 1\n");
}

// The presses come 100 apart at one point, close enough to count as one series. click() would not
// do, as it moves the clock on by 1000.
TEST_F(FieldEditingWindowTest, DoubleAndTripleClicksSelectAWordAndALine)
{
    QPoint at = pointOf(14);
    mouse(window, QEvent::MouseMove, at, time);
    mouse(window, QEvent::MouseButtonPress, at, time);
    mouse(window, QEvent::MouseButtonRelease, at, time + 20);
    mouse(window, QEvent::MouseButtonPress, at, time + 100);
    mouse(window, QEvent::MouseButtonRelease, at, time + 120);
    settle();
    // Offset 14 lies in "second", which runs from 12 to 18.
    EXPECT_EQ(selection(), "12,18");
    EXPECT_EQ(field->getSelectedText(), "second");
    mouse(window, QEvent::MouseButtonPress, at, time + 200);
    mouse(window, QEvent::MouseButtonRelease, at, time + 220);
    settle();
    // The third press widens the selection to the line, and the text returned leaves out the
    // break.
    EXPECT_EQ(field->getSelectedText(), "second line here");
    EXPECT_EQ(value<LRSelectedlineFunction>(), "line 2 of field 1");
}

TEST_F(FieldEditingWindowTest, ShiftClickAndShiftArrowsExtendFromTheAnchor)
{
    click(pointOf(2), time);
    QPoint to = pointOf(15);
    mouse(window, QEvent::MouseMove, to, time);
    // The engine's own modifier state is set as well as the Shift flag that both Qt events carry.
    LRinputstate.setModifiers(1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(to), QPointF(window->mapToGlobal(to)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    press.setTimestamp(time);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(window->mapToGlobal(to)),
                        Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    release.setTimestamp(time + 20);
    QCoreApplication::sendEvent(window, &release);
    time += 1000;
    settle();
    // The caret of the first click, at 2, stays as the anchor and the Shift-click moves only the
    // other end.
    EXPECT_EQ(selection(), "2,15");
    EXPECT_EQ(field->getSelectedText(), "llo world\nsec");
    EXPECT_EQ(value<LRSelectedlineFunction>(), "line 1 to 2 of field 1");
    // Shift-Right moves the free end on from 15 to 16. Left without Shift then drops the selection
    // and leaves the caret at its start, not one character before its end.
    type(Qt::Key_Right, "", Qt::ShiftModifier);
    EXPECT_EQ(selection(), "2,16");
    type(Qt::Key_Left, "");
    EXPECT_EQ(selection(), "2,2");
}

TEST_F(FieldEditingWindowTest, ArrowKeysMoveByCharactersWordsAndLines)
{
    click(pointOf(0), time);
    type(Qt::Key_Right, "");
    EXPECT_EQ(selection(), "1,1");
    // With Control, Right goes to the end of the word, from 1 to 5, the end of "hello".
    type(Qt::Key_Right, "", Qt::ControlModifier);
    EXPECT_EQ(selection(), "5,5");
    type(Qt::Key_Down, "");
    EXPECT_EQ(value<LRSelectedlineFunction>(), "line 2 of field 1");
    type(Qt::Key_End, "");
    EXPECT_EQ(selection(), "28,28");
    type(Qt::Key_Right, "");
    EXPECT_EQ(selection(), "29,29");
    type(Qt::Key_Down, "", Qt::ControlModifier);
    EXPECT_EQ(selection(), "34,34");
    type(Qt::Key_Home, "", Qt::ControlModifier);
    EXPECT_EQ(selection(), "0,0");
    // With this global off, the arrow key leaves the caret where it is. It is set back before the
    // check because later tests share it.
    LRtextarrows = false;
    type(Qt::Key_Right, "");
    LRtextarrows = true;
    EXPECT_EQ(selection(), "0,0");
}

TEST_F(FieldEditingWindowTest, ReturnSendsItsMessagesThenBreaksTheLine)
{
    click(pointOf(5), time);
    // Drops the selectionChanged of the click.
    takeLog();
    type(Qt::Key_Return, "\r");
    // rawKeyDown comes first, and the script has to pass it for returnInField to be sent at all.
    // The break goes in after both.
    EXPECT_EQ(takeLog(), "rawKeyDown 65293\nreturnInField\n");
    EXPECT_EQ(text(), "hello\n world\nsecond line here\nthird");
    EXPECT_EQ(selection(), "6,6");
    // This handler does not pass the message, so Return changes nothing.
    field->setScript("on returnInField\nend returnInField\n");
    type(Qt::Key_Return, "\r");
    EXPECT_EQ(text(), "hello\n world\nsecond line here\nthird");
}

// Backspace at the very start finds nothing to delete. At offset 12 it deletes the break at 11 and
// so joins the first two lines.
TEST_F(FieldEditingWindowTest, BackspaceJoinsLinesAndUndoSplitsThemWithTheBreakSelected)
{
    click(pointOf(0), time);
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(text(), "hello world\nsecond line here\nthird");
    click(pointOf(12), time);
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(text(), "hello worldsecond line here\nthird");
    EXPECT_EQ(selection(), "11,11");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nsecond line here\nthird");
    // Undo selects what it brings back, here the single break from 11 to 12. The Delete that
    // follows therefore removes that selection and joins the lines again.
    EXPECT_EQ(selection(), "11,12");
    type(Qt::Key_Delete, "\x7f");
    EXPECT_EQ(text(), "hello worldsecond line here\nthird");
}

// Letters typed in a row form one undo step, so one Command-Z removes all of "abc", and a second
// one brings it back.
TEST_F(FieldEditingWindowTest, UndoTakesBackTypingAndRedoesIt)
{
    click(pointOf(5), time);
    typeText("abc");
    EXPECT_EQ(text(), "helloabc world\nsecond line here\nthird");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nsecond line here\nthird");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "helloabc world\nsecond line here\nthird");
    // Typing over a selection, undone, gives the old text back selected.
    field->selectRange(0, 5, true);
    // Replacing the selection and typing both letters is a single step too: one undo removes "xy"
    // and restores "hello" from 0 to 5.
    typeText("xy");
    EXPECT_EQ(text(), "xyabc world\nsecond line here\nthird");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "helloabc world\nsecond line here\nthird");
    EXPECT_EQ(selection(), "0,5");
}

TEST_F(FieldEditingWindowTest, CutCopyAndPasteKeepTheTextAndItsBreaks)
{
    click(pointOf(0), time);
    type(Qt::Key_C, "c", Qt::ControlModifier); // a bare caret copies nothing
    // Holds because SetUp emptied the clipboard.
    EXPECT_EQ(LRclipboarddata->getParagraphs(), nullptr);
    field->selectRange(12, 29, true); // "second line here\n"
    // The 17 characters cut include the line's break, so the clipboard holds the line and an empty
    // paragraph after it. That is why the paste at 0 makes a line of its own and leaves the caret
    // at 17.
    type(Qt::Key_X, "x", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nthird");
    field->selectRange(0, 0, true);
    type(Qt::Key_V, "v", Qt::ControlModifier);
    EXPECT_EQ(text(), "second line here\nhello world\nthird");
    EXPECT_EQ(selection(), "17,17");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nthird");
    // Two paragraphs pasted into the middle of one.
    field->selectRange(14, 14, true);
    type(Qt::Key_V, "v", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nthsecond line here\nird");
    EXPECT_EQ(selection(), "31,31");
    // Nothing pastes into locked text, or into a stack that cannot be
    // changed.
    field->setFlag(FF_LOCK_TEXT, true);
    type(Qt::Key_V, "v", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nthsecond line here\nird");
    // The lock is lifted before the stack is protected, so each of the two conditions is shown to
    // stop the paste by itself.
    field->setFlag(FF_LOCK_TEXT, false);
    stack->setFlag(F_CANT_MODIFY, true);
    type(Qt::Key_V, "v", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nthsecond line here\nird");
    stack->setFlag(F_CANT_MODIFY, false);
    // A list copies every hilited line, also apart.
    field->setFlag(FF_LIST_BEHAVIOR, true);
    field->setHilitedLines(LRStringRef("1,3"));
    field->copySelection();
    const LRTextParagraph *held = LRclipboarddata->getParagraphs();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getText(), "hello world");
    EXPECT_EQ(held->next()->getText(), "ird");
}

TEST_F(FieldEditingWindowTest, ControlKTwiceCutsTheRestOfTheLineThenItsBreak)
{
    click(pointOf(6), time);
    // MetaModifier is used for the Control key because ControlModifier stands for Command here.
    // The first press cuts from the caret to the end of the line, the second, with nothing left
    // there, cuts the break.
    type(Qt::Key_K, "k", Qt::MetaModifier);
    EXPECT_EQ(text(), "hello \nsecond line here\nthird");
    type(Qt::Key_K, "k", Qt::MetaModifier);
    EXPECT_EQ(text(), "hello second line here\nthird");
    const LRTextParagraph *held = LRclipboarddata->getParagraphs();
    ASSERT_NE(held, nullptr);
    // The second cut adds to the first instead of replacing it: "world" and then the break, held
    // as an empty second paragraph.
    EXPECT_EQ(held->getText(), "world");
    EXPECT_EQ(held->next()->getText(), "");
    // Clipboard paragraphs form a ring, so after the two of them next() is back at the first.
    EXPECT_EQ(held->next()->next(), held);
}

// The script passes tabKey, so the engine's own action follows: the focus goes to the next field.
// Once the field has tab stops, the same key puts a tab character in the text.
TEST_F(FieldEditingWindowTest, TabMovesTheFocusUnlessTheFieldHasTabStops)
{
    click(pointOf(0), time);
    takeLog();
    type(Qt::Key_Tab, "\t");
    EXPECT_EQ(takeLog(), "tabKey\n");
    EXPECT_TRUE(other->getStateBit(CS_KFOCUSED));
    field->setTabStops({40});
    click(pointOf(0), time);
    type(Qt::Key_Tab, "\t");
    EXPECT_EQ(text(), "\thello world\nsecond line here\nthird");
}

TEST_F(FieldEditingWindowTest, DraggingSelectedTextMovesItAndTheCopyModifierCopiesIt)
{
    auto drag = [&](uint32_t from, uint32_t to, Qt::KeyboardModifiers m) {
        // Both points are worked out before the first event, so from and to are offsets in the
        // text as it stands before the drag. The press has to land inside the selection to pick
        // the text up.
        QPoint a = pointOf(from), b = pointOf(to);
        mouseWith(QEvent::MouseMove, a, time, m);
        mouseWith(QEvent::MouseButtonPress, a, time, m);
        mouseWith(QEvent::MouseMove, b, time + 50, m);
        mouseWith(QEvent::MouseButtonRelease, b, time + 100, m);
        time += 1000;
        settle();
    };
    field->selectRange(0, 6, true); // "hello "
    // The target 16 is after "seco" in the old text. Taking the six characters out from before it
    // moves that place to 10, so the moved text is then selected from 10 to 16.
    drag(2, 16, Qt::NoModifier);
    EXPECT_EQ(text(), "world\nsecohello nd line here\nthird");
    EXPECT_EQ(field->getSelectedText(), "hello ");
    // Option copies under the Macintosh look.
    drag(12, 2, Qt::AltModifier);
    EXPECT_EQ(text(), "wohello rld\nsecohello nd line here\nthird");
    EXPECT_EQ(selection(), "2,8");
    // Dropped inside its own selection only the caret moves.
    drag(4, 5, Qt::NoModifier);
    EXPECT_EQ(text(), "wohello rld\nsecohello nd line here\nthird");
    EXPECT_EQ(selection(), "5,5");
}

TEST_F(FieldEditingWindowTest, TextDraggedToAnotherFieldMovesThereAndTheCopyModifierCopiesIt)
{
    other->setText(0, LRStringRef("abc"));
    // Both scripts pass their drag messages so that the engine still does its own part. Each logs
    // a different text, which shows which field was told.
    other->setScript("on dragEnd\n put \"other dragEnd\" & return after $LOG\n pass dragEnd\nend dragEnd\n");
    field->setScript("on dragDrop\n put \"dragDrop\" && the dropChunk & return after $LOG\n pass dragDrop\n"
                     "end dragDrop\non dragEnd\n put \"dragEnd\" && the dragData[\"text\"] & return after $LOG\n"
                     " pass dragEnd\nend dragEnd\n");
    settle();
    auto drag = [&](LRField *from, uint32_t at, LRField *onto, uint32_t to, Qt::KeyboardModifiers m) {
        QPoint a = pointOf(at, from), b = pointOf(to, onto);
        mouseWith(QEvent::MouseMove, a, time, m);
        mouseWith(QEvent::MouseButtonPress, a, time, m);
        // Here the engine handles the press before the mouse moves, and the moves before the
        // release. The move to the midpoint makes the mouse travel between the fields instead of
        // jumping.
        settle();
        mouseWith(QEvent::MouseMove, (a + b) / 2, time + 30, m);
        mouseWith(QEvent::MouseMove, b, time + 60, m);
        settle();
        mouseWith(QEvent::MouseButtonRelease, b, time + 100, m);
        time += 1000;
        settle();
    };
    // text() reads the first field only, and these checks need both.
    auto textOf = [](LRField *f) {
        LRExecContext ctxt;
        f->getText(0, ctxt);
        return std::string(ctxt.text.view());
    };
    field->selectRange(0, 6, true); // "hello "
    drag(field, 2, other, 1, Qt::NoModifier);
    EXPECT_EQ(textOf(other), "ahello bc");
    EXPECT_EQ(text(), "world\nsecond line here\nthird");
    EXPECT_EQ(selection(other), "1,7");
    EXPECT_EQ(LRactivefield, other);
    // The script of the source also handles dragDrop, but that message goes to the field dropped
    // on, so only dragEnd is logged. The drag data can still be read in dragEnd and is empty once
    // the drag is over.
    EXPECT_EQ(takeLog(), "dragEnd hello \n");
    EXPECT_EQ(LRdragsource, nullptr);
    EXPECT_EQ(LRdragdest, nullptr);
    EXPECT_TRUE(LRdragdata->isEmpty());
    // Back again with Option (the Macintosh look): a copy, dropped into a
    // field whose script passes "dragDrop".
    drag(other, 2, field, 5, Qt::AltModifier);
    EXPECT_EQ(textOf(other), "ahello bc");
    EXPECT_EQ(text(), "worldhello \nsecond line here\nthird");
    EXPECT_EQ(selection(), "5,11");
    // The source hears dragEnd before the target hears dragDrop.
    EXPECT_EQ(takeLog(), "other dragEnd\ndragDrop char 5 to 5 of field 1\n");
    // Text dropped on the card, away from any field, stays where it was.
    field->selectRange(0, 5, true);
    // Dropped inside its own selection, the text stays and only a caret is left.
    drag(field, 1, field, 1, Qt::NoModifier);
    EXPECT_EQ(selection(), "1,1");
    field->selectRange(0, 5, true);
    QPoint a = pointOf(1);
    mouseWith(QEvent::MouseMove, a, time, Qt::NoModifier);
    mouseWith(QEvent::MouseButtonPress, a, time, Qt::NoModifier);
    settle();
    // This point is right of both fields, which end at x = 210, and between them in height, so the
    // drop lands on the card.
    mouseWith(QEvent::MouseMove, QPoint(250, 130), time + 60, Qt::NoModifier);
    mouseWith(QEvent::MouseButtonRelease, QPoint(250, 130), time + 100, Qt::NoModifier);
    time += 1000;
    settle();
    EXPECT_EQ(text(), "worldhello \nsecond line here\nthird");
    EXPECT_EQ(textOf(other), "ahello bc");
    EXPECT_TRUE(LRdragdata->isEmpty());
}

TEST_F(FieldEditingWindowTest, CopiedTextGoesToTheSystemClipboardAndComesBackWithItsStyles)
{
    if (!platform::clipboardAvailable())
        GTEST_SKIP() << "no system clipboard";
    LRField *ownTemplate = nullptr;
    // A template field is made if the engine has none, and removed again at the end of the test.
    if (LRtemplatefield == nullptr)
        LRtemplatefield = ownTemplate = new LRField;
    // getRangeAttributes fills in every attribute of the range at once. Only the style is wanted,
    // and the other variables are there to receive the rest.
    auto styleAt = [](LRField *f, uint32_t from, uint32_t to) {
        std::string font;
        uint16_t size = 0, style = 0, mixed = 0;
        int16_t shift = 0;
        LRColor fore, back;
        f->cardParagraphs(0)->getRangeAttributes(from, to, font, size, style, fore, back, shift, mixed);
        return style;
    };
    const uint16_t italic = FA_PLAIN | FA_ITALIC;
    field->cardParagraphs(0)->setRangeAttribute(6, 11, P_TEXT_STYLE, "", 0, italic, nullptr, "", 0);
    field->selectRange(0, 11, true);
    field->copySelection();
    EXPECT_EQ(platform::clipboardGet(platform::ClipFormat::Text), "hello world");
    // The copy is offered both as plain text for other programs and in a styled form that keeps
    // the italics.
    EXPECT_TRUE(platform::clipboardHas(platform::ClipFormat::Styled));
    // Held no more (as when another program took the clipboard): the
    // paste takes the system's text with its styles.
    LRclipboarddata->clearItems();
    other->selectRange(0, 0, true);
    other->pasteClipboard();
    LRExecContext ctxt;
    other->getText(0, ctxt);
    EXPECT_EQ(std::string(ctxt.text.view()), "hello world");
    EXPECT_EQ(styleAt(other, 6, 11), italic);
    // Only "world" was italic, so the styles have to come back for the right range and not for the
    // whole text.
    EXPECT_NE(styleAt(other, 0, 5), italic);
    // Text beyond Latin-1 comes as UTF-16, without styles.
    platform::clipboardClear();
    // The literal is split after the hex escape because the following b would be read as another
    // hex digit.
    platform::clipboardPut(platform::ClipFormat::Text, "a\xE2\x88\x91" "b\r\nc");
    other->selectRange(0, 11, true);
    other->pasteClipboard();
    other->getUnicodeText(0, ctxt);
    // Two bytes for each character, low byte first: the sum sign U+2211 is 11 22, and the CR LF
    // pair has become one line feed. The length 10 is given because the zero bytes would end a
    // plain C string.
    EXPECT_EQ(std::string(ctxt.text.view()), std::string("a\0\x11\x22" "b\0\n\0c\0", 10));
    if (ownTemplate != nullptr) {
        delete ownTemplate;
        LRtemplatefield = nullptr;
    }
}

TEST_F(FieldEditingWindowTest, AClickOnALinkOfLockedTextSendsLinkClicked)
{
    field->setFlag(FF_LOCK_TEXT, true);
    LRTextParagraph *p = field->getParagraphs();
    p->setRangeAttribute(6, 11, P_TEXT_STYLE, "", 0, 0x4055, nullptr, "", 0);
    // The style was set on the paragraph directly, so the field has to lay out its text again
    // before pointOf and the click use it.
    field->relayout();
    click(pointOf(8), time);
    // On a link, linkClicked takes the place of both selectionChanged and mouseUp.
    EXPECT_EQ(takeLog(), "mouseDown 1\nlinkClicked world\n");
    // With no linkClicked handler in the script, the same click on the link ends in an ordinary
    // mouseUp.
    field->setScript("on mouseUp\n put \"mouseUp\" & return after $LOG\nend mouseUp\n");
    click(pointOf(8), time);
    EXPECT_EQ(takeLog(), "mouseUp\n");
}

TEST_F(FieldEditingWindowTest, TheWheelScrollsALockedFieldByAPartOfItsHeight)
{
    std::string lines;
    // Forty lines are far more than the field can show, so there is room to scroll.
    for (int i = 1; i <= 40; i++)
        lines += "line " + std::to_string(i) + "\n";
    field->setText(0, LRStringRef(lines));
    field->setFlag(FF_LOCK_TEXT, true);
    mouse(window, QEvent::MouseMove, QPoint(50, 50), time);
    settle();
    // The scroll is given to the field as a key code, without a Qt wheel event.
    field->keyDown(LRStringRef(""), 0xFF1C);
    // Fifteen percent of the height, rounded down: a text area 90 high would scroll by 13.
    int32_t expected = field->getTextAreaHeight() * 15 / 100;
    EXPECT_EQ(field->getVScroll(), expected);
    EXPECT_EQ(takeLog(), "scrollbarDrag " + std::to_string(expected) + "\n");
}

TEST_F(FieldEditingWindowTest, AnInputMethodComposesInTheTextThenCommits)
{
    click(pointOf(5), time);
    auto send = [&](const QString &preedit, const QString &commit) {
        QInputMethodEvent e(preedit, {});
        // A commit string is set only when there is one, so a call with just a preedit changes the
        // composition and commits nothing.
        if (!commit.isEmpty())
            e.setCommitString(commit);
        QCoreApplication::sendEvent(window, &e);
        settle();
    };
    send("e", "");
    EXPECT_EQ(text().substr(0, 7), "helloe ");
    send("e\u0301", ""); // composing a decomposed e acute
    // Only the start is compared: the new preedit replaces the "e" of the last one instead of
    // adding a second, whatever the combining accent turns into.
    EXPECT_EQ(text().substr(0, 6), "helloe");
    send("", QString::fromUtf8("\u00e9"));
    // The commit takes the place of the composed text. The letter is stored as one byte, 0x8E in
    // Mac Roman, so the caret moves just from 5 to 6.
    EXPECT_EQ(text(), "hello\x8e world\nsecond line here\nthird");
    EXPECT_EQ(selection(), "6,6");
    // The commit is typing: undone at once.
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(text(), "hello world\nsecond line here\nthird");
    // A composition that ends empty leaves nothing behind.
    send("xy", "");
    send("", "");
    EXPECT_EQ(text(), "hello world\nsecond line here\nthird");
}

} // namespace

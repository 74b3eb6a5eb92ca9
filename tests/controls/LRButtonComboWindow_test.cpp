// A combo box in a real stack window: text typed into its entry field
// becomes the label, a line chosen from its list replaces the entry's
// text, and the typed text is drawn inside the combo frame.
#include "controls/LRButton.h"

#include <gtest/gtest.h>

#include "core/LRGlobals.h"
#include "controls/LRButtonMenu.h"
#include "fields/LRField.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Window.h"
#include "platform/Raster.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kComboLogger[] =
    "on menuPick a, b\n put \"pick\" && a && b & return after $LOG\nend menuPick\n"
    "on openField\n put \"openField\" && the short name of the target & return after $LOG\nend openField\n"
    "on focusIn\n put \"focusIn\" && the short name of the target & return after $LOG\nend focusIn\n";

class ComboBoxWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LRlookandfeel = LF_MACINTOSH;
        stack->setName("Combos");
        stack->setRect(LRRect{100, 120, 200, 80});
        stack->setScript(kComboLogger);
        card->setSize(200, 80);
        combo = place<LRButton>(card, "Colour");
        combo->setRect(LRRect{20, 20, 120, 24});
        ASSERT_EQ(combo->setPropertyText(P_STYLE, LRStringRef("menu")), ES_NORMAL);
        ASSERT_EQ(combo->setPropertyText(P_MENU_MODE, LRStringRef("comboBox")), ES_NORMAL);
        ASSERT_EQ(combo->setPropertyText(P_TEXT, LRStringRef("Red\nGreen\nBlue")), ES_NORMAL);
        setenv("LOG", "", 1);
    }
    std::string log() { return getenv("LOG") != nullptr ? getenv("LOG") : ""; }
    void type(QWidget *w, int k, const QString &text)
    {
        key(w, QEvent::KeyPress, k, Qt::NoModifier, text);
        key(w, QEvent::KeyRelease, k, Qt::NoModifier, text);
    }
    LRButton *combo = nullptr;
};

} // namespace

TEST_F(ComboBoxWindowTest, TypedTextBecomesTheLabelAndAChosenLineReplacesIt)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(combo->getEntryField(), nullptr);
    EXPECT_EQ(combo->getLabel(), "Red");
    int16_t blink = LRblinkrate;
    LRblinkrate = 30000; // the caret stays shown for the picture
    ASSERT_TRUE(stack->setFocus(combo));
    settle();
    for (int i = 0; i < 3; i++)
        type(w, Qt::Key_Delete, "\x7f");
    for (const char *c : {"T", "e", "a", "l"})
        type(w, c[0], c);
    settle();
    EXPECT_EQ(combo->getLabel(), "Teal");
    EXPECT_EQ(combo->getSelectedText(), "Teal");
    const platform::Surface &surface = static_cast<platform::Window *>(stack->getWindow()->handle)->surface();
    EXPECT_EQ(compareWithReference(surface, "controls", "combo_box_typed"), "");
    LRblinkrate = blink;
    // The list opens from the indicator at the right; the released line
    // is picked and shown in the entry.
    QPoint arrow(20 + 120 - 8, 32);
    mouse(w, QEvent::MouseMove, arrow, 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, arrow, 1010);
    settle();
    ASSERT_NE(combo->getShownMenu(), nullptr);
    // Down to the first line, then the second; Return picks it.
    type(w, Qt::Key_Down, "");
    type(w, Qt::Key_Down, "");
    type(w, Qt::Key_Return, "\r");
    settle();
    EXPECT_EQ(combo->getShownMenu(), nullptr);
    EXPECT_EQ(combo->getLabel(), "Green");
    EXPECT_EQ(combo->getMenuHistory(), 2);
    combo->syncEntryText(); // the entry shows the chosen line
    EXPECT_EQ(combo->getLabel(), "Green");
    EXPECT_EQ(log(), "openField Colour\nfocusIn Colour\npick Green \n");
}

// A click in the entry field places the caret there and a drag selects;
// neither opens the list, and the list still opens from the indicator.
TEST_F(ComboBoxWindowTest, ClicksInTheEntryPlaceTheCaretAndDragsSelect)
{
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    LRField *entry = combo->getEntryField();
    ASSERT_NE(entry, nullptr);
    const LRRect r = entry->getRect();
    QPoint pastEnd(r.x + r.width - 4, r.y + r.height / 2);
    QPoint start(r.x + 1, r.y + r.height / 2);
    uint32_t s = 99, e = 99;
    mouse(w, QEvent::MouseMove, pastEnd, 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, pastEnd, 1010);
    mouse(w, QEvent::MouseButtonRelease, pastEnd, 1020);
    settle();
    EXPECT_EQ(combo->getShownMenu(), nullptr);
    EXPECT_TRUE(combo->getStateBit(CS_KFOCUSED));
    ASSERT_TRUE(entry->getSelectedRange(false, s, e, false, false));
    EXPECT_EQ(s, 3u);
    EXPECT_EQ(e, 3u);
    // Pressed before the first letter and dragged past the last: all of
    // it is selected, and typing replaces it.
    mouse(w, QEvent::MouseMove, start, 2000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, start, 2010);
    settle();
    ASSERT_TRUE(entry->getSelectedRange(false, s, e, false, false));
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(e, 0u);
    mouse(w, QEvent::MouseMove, pastEnd, 2100, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, pastEnd, 2200);
    settle();
    ASSERT_TRUE(entry->getSelectedRange(false, s, e, false, false));
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(e, 3u);
    type(w, 'X', "X");
    settle();
    EXPECT_EQ(combo->getLabel(), "X");
    EXPECT_EQ(combo->getShownMenu(), nullptr);
    // The indicator still opens the list.
    QPoint arrow(20 + 120 - 8, 32);
    mouse(w, QEvent::MouseMove, arrow, 3000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, arrow, 3010);
    settle();
    EXPECT_NE(combo->getShownMenu(), nullptr);
    type(w, Qt::Key_Escape, "\x1b");
    settle();
    EXPECT_EQ(combo->getShownMenu(), nullptr);
}

// The list is a scrolling list field in a window below the combo box: the
// line under the mouse hilites, and the released line is picked.
TEST_F(ComboBoxWindowTest, TheListShowsBelowTheBoxAndTheReleasedLineIsPicked)
{
    ASSERT_EQ(combo->setPropertyText(P_TEXT, LRStringRef("Red\nGreen\nBlue\nCyan\nMagenta\nYellow\nBlack\n")),
              ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    QPoint arrow(20 + 120 - 8, 32);
    mouse(w, QEvent::MouseMove, arrow, 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, arrow, 1010);
    settle();
    ASSERT_NE(combo->getShownMenu(), nullptr);
    LRStack *list = combo->getMenuStack();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getWindow(), nullptr);
    EXPECT_EQ(list->getMode(), WM_COMBO);
    // Below the box, as wide as it; five of the seven lines (the text's
    // last newline makes no line) with a scrollbar.
    EXPECT_EQ(list->getRect().x, 100 + 20);
    EXPECT_EQ(list->getRect().y, 120 + 44);
    EXPECT_EQ(list->getRect().width, 120);
    auto *field = dynamic_cast<LRField *>(list->getCurrentCard()->findControl(CT_FIELD, 10, LRStringRef(), 0));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isList());
    EXPECT_TRUE(field->getFlag(FF_VSCROLLBAR));
    const int lineHeight = (list->getRect().height - 4) / 5;
    ASSERT_GT(lineHeight, 8);
    // Dragged onto the second line (the list's lines start below its top
    // margin) and released there.
    QPoint green(60, 44 + 1 + 6 + lineHeight + lineHeight / 2);
    mouse(w, QEvent::MouseMove, green, 1100, Qt::LeftButton);
    settle();
    EXPECT_EQ(field->hilitedLine(), 2u);
    const platform::Surface &shown = static_cast<platform::Window *>(list->getWindow()->handle)->surface();
    EXPECT_EQ(compareWithReference(shown, "controls", "combo_box_list"), "");
    // Released later than the quarter second that keeps a list open.
    auto opened = std::chrono::steady_clock::now();
    until([&] { return std::chrono::steady_clock::now() - opened > std::chrono::milliseconds(300); });
    mouse(w, QEvent::MouseButtonRelease, green, 1400);
    settle();
    EXPECT_EQ(combo->getShownMenu(), nullptr);
    EXPECT_EQ(list->getOpenCount(), 0u);
    EXPECT_EQ(combo->getLabel(), "Green");
    EXPECT_EQ(combo->getMenuHistory(), 2);
    EXPECT_EQ(log(), "openField Colour\nfocusIn Colour\npick Green \n");
}

// With the mouse held after the press that opened the list, each move
// below the list scrolls it down a line (up to its last line) and each
// move above the box scrolls it back up.
TEST_F(ComboBoxWindowTest, TheHeldMouseAboveOrBelowTheListScrollsIt)
{
    ASSERT_EQ(combo->setPropertyText(P_TEXT, LRStringRef("Red\nGreen\nBlue\nCyan\nMagenta\nYellow\nBlack\n")),
              ES_NORMAL);
    QWidget *w = openAndShow();
    ASSERT_NE(w, nullptr);
    QPoint arrow(20 + 120 - 8, 32);
    mouse(w, QEvent::MouseMove, arrow, 1000, Qt::NoButton);
    mouse(w, QEvent::MouseButtonPress, arrow, 1010);
    settle();
    ASSERT_NE(combo->getShownMenu(), nullptr);
    LRStack *list = combo->getMenuStack();
    auto *field = dynamic_cast<LRField *>(list->getCurrentCard()->findControl(CT_FIELD, 10, LRStringRef(), 0));
    ASSERT_NE(field, nullptr);
    std::string font;
    uint16_t step = 0, size = 0, style = 0;
    combo->getFontAttributes(font, step, size, style);
    ASSERT_GT(step, 8);
    const int below = 44 + list->getRect().height + 20;
    // Three moves below, then three above the box.
    std::vector<int32_t> seen;
    uint32_t time = 1100;
    for (int y : {below, below + 2, below + 4, 5, 3, 1}) {
        mouse(w, QEvent::MouseMove, QPoint(60, y), time += 50, Qt::LeftButton);
        settle();
        seen.push_back(field->getVScroll());
    }
    // A line (the box's text height) per move; two of the seven lines are
    // hidden, so the second move down reaches the last line and the third
    // stays there; up again a line per move, down to the first.
    const int32_t last = seen[1];
    EXPECT_GT(last, step);
    EXPECT_LE(last, 2 * step);
    EXPECT_EQ(seen, (std::vector<int32_t>{step, last, last, last - step, 0, 0}));
    mouse(w, QEvent::MouseButtonRelease, QPoint(60, 1), time + 400);
    settle();
}

// Typing text beyond Mac Roman into a field of a window: Qt key events
// carrying Greek, Cyrillic, CJK and an emoji, and an input method's
// committed text, go into the field as UTF-16 runs in the font the display
// chooses; the caret steps over each character (a surrogate pair as one),
// Backspace removes a whole character, and undo takes the typing back.
#include <gtest/gtest.h>

#include <string>

#include <QInputMethodEvent>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/RgbColor.h"
#include "tests/support/WindowFixture.h"

namespace {

const char kLogKeys[] =
    "on keyDown k\n put \"keyDown\" && k & return after $LOG\n pass keyDown\nend keyDown\n"
    "on rawKeyDown k\n put \"rawKeyDown\" && k & return after $LOG\n pass rawKeyDown\nend rawKeyDown\n";

class FieldTypingWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useUndoList();
        stack->setName("Field Typing");
        stack->setRect(LRRect{100, 120, 320, 160});
        field = place<LRField>(card, "f");
        field->setRect(LRRect{10, 10, 300, 60});
        field->setScript(kLogKeys);
        window = openAndShow();
        ASSERT_NE(window, nullptr);
        field->setText(0, LRStringRef("ab"));
        settle();
        // A click after the text gives the field the focus.
        mouse(window, QEvent::MouseMove, QPoint(200, 20), 1000);
        mouse(window, QEvent::MouseButtonPress, QPoint(200, 20), 1000);
        mouse(window, QEvent::MouseButtonRelease, QPoint(200, 20), 1020);
        settle();
        ASSERT_EQ(selection(), "2,2");
        clearTextUndo();
        takeLog();
    }
    void TearDown() override
    {
        clearTextUndo();
        WindowFixture::TearDown();
    }

    // A key typing the text, pressed and released.
    void type(int k, const QString &t, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        key(window, QEvent::KeyPress, k, m, t);
        key(window, QEvent::KeyRelease, k, m, t);
        settle();
    }
    // Each character its own key, as a keyboard of its script types it.
    void typeEach(const QString &text)
    {
        for (uint c : text.toUcs4())
            type(Qt::Key_unknown, QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
    }
    void commit(const QString &preedit, const QString &committed)
    {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(committed);
        QCoreApplication::sendEvent(window, &e);
        settle();
    }
    // The field's unicodeText as UTF-8.
    std::string unicodeText()
    {
        LRExecContext ctxt;
        field->getUnicodeText(0, ctxt);
        return utf16ToUtf8String(ctxt.text.view());
    }
    std::string selection()
    {
        uint32_t s, e;
        if (!field->getSelectedRange(false, s, e, false, false))
            return "none";
        return std::to_string(s) + "," + std::to_string(e);
    }
    std::string takeLog()
    {
        std::string text = log();
        if (LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef("$LOG")))
            v->clear(true);
        return text;
    }
    // The family the display chooses for Japanese text in Helvetica: an
    // installed family that draws it (Helvetica itself when none does).
    static std::string japaneseFamily()
    {
        char *chosen = LRdisplay->fontForCharset(CS_JAPANESE, "helvetica");
        std::string family = chosen != nullptr ? chosen : "helvetica";
        delete[] chosen;
        return family;
    }
    // The fonts of the runs of the first paragraph, "|" between them, each
    // with a "*" when its text is UTF-16.
    std::string runFonts()
    {
        std::string out;
        LRTextParagraph *p = field->getParagraphs();
        LRTextRun *head = p->getRuns(), *r = head;
        do {
            std::string name;
            uint16_t size, style;
            if (!r->getFont(name, size, style))
                name = "-";
            out += (out.empty() ? "" : "|") + name + (r->isUnicode() ? "*" : "");
            r = r->next();
        } while (r != head);
        return out;
    }

    LRField *field = nullptr;
    QWidget *window = nullptr;
};

TEST_F(FieldTypingWindowTest, ScriptsTypedOnTheKeyboardGoInAsUtf16RunsWithTheirFonts)
{
    typeEach(QString::fromUtf8("αβγ"));
    EXPECT_EQ(unicodeText(), "abαβγ");
    EXPECT_EQ(selection(), "8,8");
    typeEach(QString::fromUtf8(" Привет"));
    typeEach(QString::fromUtf8("日本"));
    type(Qt::Key_unknown, QString::fromUtf8("😀"));
    EXPECT_EQ(unicodeText(), "abαβγ Привет日本😀");
    EXPECT_EQ(selection(), "29,29");
    // The space was Roman: it breaks the Greek run; each script has its set.
    const std::string japanese = japaneseFamily() + ",Japanese*";
    EXPECT_EQ(runFonts(), "-|helvetica,Greek*|helvetica|helvetica,Russian*|" + japanese);
    // Keys of other scripts are Unicode input, not "keyDown" (whose text is
    // Mac Roman); Roman keys go the key way.
    EXPECT_EQ(takeLog(), "rawKeyDown 32\nkeyDown  \n");
    typeEach("x");
    EXPECT_EQ(takeLog(), "rawKeyDown 120\nkeyDown x\n");
    EXPECT_EQ(unicodeText(), "abαβγ Привет日本😀x");
    // Roman text after it goes back to the field's own font.
    EXPECT_EQ(runFonts(), "-|helvetica,Greek*|helvetica|helvetica,Russian*|" + japanese + "|helvetica");
}

TEST_F(FieldTypingWindowTest, TheCaretStepsOverCharactersAndBackspaceTakesASurrogatePairWhole)
{
    typeEach(QString::fromUtf8("日😀本"));
    EXPECT_EQ(selection(), "10,10");
    type(Qt::Key_Left, "");
    EXPECT_EQ(selection(), "8,8");
    type(Qt::Key_Left, "");
    EXPECT_EQ(selection(), "4,4"); // over the pair at once
    type(Qt::Key_Left, "");
    EXPECT_EQ(selection(), "2,2");
    type(Qt::Key_Right, "");
    type(Qt::Key_Right, "");
    EXPECT_EQ(selection(), "8,8");
    // No point of the line falls between the two halves of the pair.
    LRTextParagraph *p = field->getParagraphs();
    for (int32_t x = 0; x < 80; x++) {
        uint32_t start = 0, end = 0;
        p->getOffsetAtPoint(x, 5, 0, 0, start, end, field->getTextFont(), false, false);
        EXPECT_NE(start, 6u) << x;
    }
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(unicodeText(), "ab日本");
    EXPECT_EQ(selection(), "4,4");
    type(Qt::Key_Delete, "\x7f");
    EXPECT_EQ(unicodeText(), "ab日");
    type(Qt::Key_Backspace, "\b");
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(unicodeText(), "a");
}

TEST_F(FieldTypingWindowTest, UndoTakesTheTypingBackAndRedoesItWithItsRuns)
{
    typeEach(QString::fromUtf8("Привет"));
    type(Qt::Key_unknown, QString::fromUtf8("😀"));
    std::string typedFonts = runFonts();
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(unicodeText(), "ab");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(unicodeText(), "abПривет😀");
    EXPECT_EQ(runFonts(), typedFonts);
    // Typing over a selection, undone, gives the selected text back.
    field->selectRange(2, 8, true);
    typeEach(QString::fromUtf8("ש"));
    EXPECT_EQ(unicodeText(), "abשвет😀");
    type(Qt::Key_Z, "z", Qt::ControlModifier);
    EXPECT_EQ(unicodeText(), "abПривет😀");
    EXPECT_EQ(selection(), "2,8");
}

TEST_F(FieldTypingWindowTest, CommittedTextOfDeadKeysAndInputMethodsGoesInTheSameWay)
{
    // A dead key and a compose sequence: Mac Roman text stays 8-bit.
    commit("", QString::fromUtf8("é"));
    EXPECT_EQ(unicodeText(), "abé");
    EXPECT_EQ(runFonts(), "-");
    // A character Mac Roman lacks goes in as UTF-16.
    commit("", QString::fromUtf8("ǎ"));
    EXPECT_EQ(unicodeText(), "abéǎ");
    EXPECT_EQ(runFonts(), "-|helvetica,Greek*");
    // An input method composes in the text, then commits.
    commit(QString::fromUtf8("にほ"), "");
    EXPECT_EQ(unicodeText(), "abéǎにほ");
    commit("", QString::fromUtf8("日本"));
    EXPECT_EQ(unicodeText(), "abéǎ日本");
    EXPECT_EQ(selection(), "9,9");
    EXPECT_EQ(takeLog(), "");
    // A composition of another script that ends in Roman text leaves no
    // run of that script behind.
    commit(QString::fromUtf8("ǎ"), "");
    commit("", QString::fromUtf8("é"));
    EXPECT_EQ(unicodeText(), "abéǎ日本é");
    EXPECT_EQ(runFonts(), "-|helvetica,Greek*|" + japaneseFamily() + ",Japanese*|helvetica");
}

TEST_F(FieldTypingWindowTest, HtmlTextAndTheTextOfTypedScripts)
{
    typeEach(QString::fromUtf8("Жa"));
    LRExecContext ctxt;
    field->getHTMLText(0, ctxt);
    EXPECT_EQ(std::string(ctxt.text.view()), "<p>ab<font lang=\"ru\">&#1046;</font>a</p>");
    LRExecContext text;
    field->getText(0, text);
    EXPECT_EQ(std::string(text.text.view()), std::string("ab\x16\x04" "a", 5));
}

TEST_F(FieldTypingWindowTest, TypedScriptsDrawInTheirFonts)
{
    LRExecContext font;
    font.copyText("DejaVu Sans", 11);
    ASSERT_EQ(field->setProperty(0, P_TEXT_FONT, font, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    font.copyText("12", 2);
    ASSERT_EQ(field->setProperty(0, P_TEXT_SIZE, font, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    typeEach(QString::fromUtf8(" αβγ Привет mixed"));
    EXPECT_EQ(runFonts(), "-|DejaVu Sans,Greek*|DejaVu Sans|DejaVu Sans,Russian*|DejaVu Sans");
    field->focusOut(); // no caret in the picture
    LRDrawable *pixmap = screen->createPixmap(320, 80, 32);
    screen->setDrawTarget(pixmap, 0);
    screen->setForeground(rgbColor(0xDDDDDD));
    screen->fillRect(LRRect{0, 0, 320, 80});
    field->draw(screen, LRRect{0, 0, 320, 80});
    std::string problem = compareWithReference(*pixmap->surface, "fields", "field_typed_scripts");
    EXPECT_TRUE(problem.empty()) << problem;
    screen->resetDrawTarget();
    screen->destroyPixmap(pixmap);
}

TEST_F(FieldTypingWindowTest, ALockedFieldOrAnEditingToolTakesNoUnicodeInput)
{
    field->setFlag(FF_LOCK_TEXT, true);
    typeEach(QString::fromUtf8("Ж"));
    EXPECT_EQ(unicodeText(), "ab");
    field->setFlag(FF_LOCK_TEXT, false);
    int tool = LRtool;
    LRtool = T_POINTER;
    typeEach(QString::fromUtf8("Ж"));
    LRtool = tool;
    EXPECT_EQ(unicodeText(), "ab");
    typeEach(QString::fromUtf8("Ж"));
    EXPECT_EQ(unicodeText(), "abЖ");
}

} // namespace

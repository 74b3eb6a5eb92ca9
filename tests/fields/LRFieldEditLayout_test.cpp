// Edits of an open field's text lay out only the paragraphs they touch (and
// none until something needs them, without an interface): the
// field's measures after each edit (its text's height and widest line, the
// formatted lines, the page heights, the focus paragraph's top) are those
// of a field given the same text at once, with the real fonts of the
// screen display, wrapping or not, with fixed or measured line heights.
#include <gtest/gtest.h>

#include <string>

#include "display/mac/LRMacDisplay.h"
#include "core/LRCommandLine.h"
#include "core/LRKeyCodes.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRStack.h"
#include "tests/support/EngineFixture.h"

namespace {

class FieldEditLayout : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        delete LRdisplay;
        LRdisplay = new LRMacDisplay;
        card->setId(stack->newId());
        edited = make();
        fresh = make();
    }
    void TearDown() override
    {
        for (LRField *f : {edited, fresh}) {
            if (f->getOpenCount() != 0)
                f->close();
            delete f;
        }
        EngineFixture::TearDown();
    }
    LRField *make()
    {
        LRField *f = new LRField;
        f->setId(stack->newId());
        f->setOwner(card);
        set(f, P_TEXT_FONT, "DejaVu Sans");
        set(f, P_TEXT_SIZE, "12");
        f->setRect(LRRect{10, 10, 160, 200});
        return f;
    }
    static void set(LRField *f, int which, const char *value)
    {
        LRExecContext ctxt;
        ctxt.copyText(value, uint32_t(strlen(value)));
        ASSERT_EQ(f->setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
    static std::string get(LRField *f, int which)
    {
        LRExecContext ctxt;
        f->getProperty(0, which, ctxt, LRStringRef(), false);
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        return std::string(ctxt.text.view());
    }
    static std::string measures(LRField *f)
    {
        return std::to_string(f->getTextHeight()) + " " + std::to_string(f->getWidestLine()) + " " +
               get(f, P_FORMATTED_HEIGHT) + " " + get(f, P_FORMATTED_WIDTH) + " [" +
               get(f, P_PAGE_HEIGHTS) + "] [" + get(f, P_FORMATTED_TEXT) + "]";
    }

    LRField *edited = nullptr;
    LRField *fresh = nullptr;
};

struct Edit {
    uint32_t start, end;
    const char *text;
};

// Shortening the widest lines one by one, a much wider one, line breaks in
// and out, edits at the start and past the end.
const Edit kEdits[] = {
    {0, 4, "x"},
    {60, 70, ""},
    {20, 21, "a rather longer line than the others, wrapped at least twice in this narrow field"},
    {5, 5, "\nnew\nlines\n"},
    {3, 40, ""},
    {0, 0, "head\n"},
    {100000, 100000, "\ntail"},
    {10, 11, "w"},
    {30, 200, "joined"},
    {0, 100000, "only"},
    {4, 4, "\n\n\nand after"},
};

void fillLines(std::string &text)
{
    const std::string words = "the quick brown fox jumps over the lazy dog again and again and more";
    for (int i = 1; i <= 40; i++)
        text += "line " + std::to_string(i) + " " + words.substr(0, size_t(i * 7 % 61)) + "\n";
}

} // namespace

TEST_F(FieldEditLayout, EditsMeasureAsTheWholeTextLaidOut)
{
    const char *kinds[][2] = {{"false", "false"}, {"true", "false"}, {"true", "true"}};
    // With an interface each edit lays its paragraphs out; without one the
    // layout waits for the measures.
    for (uint8_t noUi : {0, 1})
    for (auto &kind : kinds) {
        LRnoui = noUi;
        for (LRField *f : {edited, fresh}) {
            set(f, P_FIXED_LINE_HEIGHT, kind[0]);
            set(f, P_DONT_WRAP, kind[1]);
        }
        std::string text;
        fillLines(text);
        edited->setText(0, LRStringRef(text));
        edited->open();
        fresh->open();
        // Nothing is laid out before it is asked for.
        EXPECT_EQ(edited->getContents()->getParagraphs()->getLineCount() == 0, noUi == 1);
        for (bool indexed : {true, false}) {
            int i = 0;
            for (const Edit &e : kEdits) {
                SCOPED_TRACE(std::string(kind[0]) + kind[1] + (indexed ? " indexed " : " ") +
                             std::to_string(i++));
                // A read first keeps the text for the edit, as chunk
                // expressions do.
                if (indexed)
                    edited->viewText(0);
                edited->replaceRange(0, e.start, e.end, LRStringRef(e.text));
                LRExecContext now;
                edited->getText(0, now);
                fresh->setText(0, now.text);
                EXPECT_EQ(measures(edited), measures(fresh));
                ASSERT_NE(edited->getFocusParagraph(), nullptr);
                EXPECT_EQ(edited->getFocusTop(), edited->getParagraphY(edited->getFocusParagraph()));
            }
            edited->setText(0, LRStringRef(text));
        }
        edited->close();
        fresh->close();
    }
}

// Keys typed into a long open field lay out only the paragraphs they
// change: a paragraph far below, its lines cleared as a probe, gets none
// back through typing, Return, and Backspace within a line, at its start
// and over a styled run; and after each key the field measures as the
// same text laid out at once.
TEST_F(FieldEditLayout, KeysLayOutOnlyTheParagraphsTheyChange)
{
    LRnoui = 0;
    struct Key {
        const char *text;
        uint32_t code;
    };
    const Key keys[] = {{"a", 'a'},
                        {"b", 'b'},
                        {"\r", KEY_RETURN},
                        {"c", 'c'},
                        {"\b", KEY_BACKSPACE},
                        {"\b", KEY_BACKSPACE},
                        {"\b", KEY_BACKSPACE},
                        {"\b", KEY_BACKSPACE},
                        {"\b", KEY_BACKSPACE},
                        {"\b", KEY_BACKSPACE},
                        {"w", 'w'}};
    for (bool probe : {true, false}) {
        std::string text;
        fillLines(text);
        fillLines(text);
        edited->setText(0, LRStringRef(text));
        edited->open();
        fresh->open();
        // A bold run that the Backspaces empty and remove, which drops the
        // paragraph's lines before it is laid out again.
        LRExecContext bold;
        bold.copyText("bold", 4);
        ASSERT_TRUE(edited->setChunkProperty(0, P_TEXT_STYLE, bold, 198, 201));
        edited->selectRange(200, 200, false);
        ASSERT_NE(edited->getFocusParagraph(), nullptr);
        LRTextParagraph *far = edited->getParagraphs();
        for (int i = 0; i < 60; i++)
            far = far->next();
        int i = 0;
        for (const Key &k : keys) {
            SCOPED_TRACE(std::to_string(i++));
            if (probe)
                far->clearLines();
            // Words that wrap make the paragraph taller.
            for (int n = 0; n < (k.code == 'w' ? 45 : 1); n++) {
                bool space = k.code == 'w' && n % 3 == 2;
                edited->keyDown(LRStringRef(space ? " " : k.text), space ? ' ' : k.code);
            }
            if (probe) {
                EXPECT_EQ(far->getLineCount(), 0u);
                continue;
            }
            // The styles go across with the text.
            LRExecContext now;
            edited->getHTMLText(0, now);
            ASSERT_TRUE(fresh->setHTMLText(0, now.text));
            EXPECT_EQ(measures(edited), measures(fresh));
            EXPECT_EQ(edited->getFocusTop(), edited->getParagraphY(edited->getFocusParagraph()));
        }
        edited->close();
        fresh->close();
    }
}

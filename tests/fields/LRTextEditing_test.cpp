// Editing sequences: the resulting paragraphs, runs and caret.
#include "objects/LRTextAttributes.h"
#include "tests/fields/TextFixture.h"

// Inserts, deletes, splits, joins and moves the caret, then compares the text, runs and caret that
// are left. The paragraphs hang together in a ring that texts() lists in order, so a split shows
// as another entry and a join as one fewer. Edits work either at the caret, which the tests place
// first, or on a half-open byte range. Bold serves as a marker for telling runs apart: one helper
// sets the style over a range, the other asks the run at an offset for it.
class LRTextEditingTest : public TextFixture {
protected:
    void bold(LRTextParagraph *p, uint32_t from, uint32_t to)
    {
        p->setRangeAttribute(from, to, P_TEXT_STYLE, "", 0, 0x57, nullptr, "", 0);
    }
    // A run without a font of its own gets false from getFont, so a style it merely inherits
    // doesn't count as bold here.
    static bool isBold(LRTextParagraph *p, uint32_t offset)
    {
        std::string name;
        uint16_t size = 0, style = 0;
        return p->runAt(offset)->getFont(name, size, style) && style == 0x57;
    }
};

TEST_F(LRTextEditingTest, InsertingSplitsAtLineFeeds)
{
    LRTextParagraph *p = paragraph("");
    // True says that the text was split into further paragraphs; the insert into "xy" below stays
    // in one and answers false.
    EXPECT_TRUE(p->insertText("ab\ncd", 5));
    EXPECT_EQ(texts(), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(p->getCaret(), 0u);
    EXPECT_FALSE(p->hasSelection());
    LRTextParagraph *second = p->next();
    uint32_t start, end;
    second->getSelection(start, end);
    // The caret moves to the end of what was inserted, offset 2 in "cd", with the selection's
    // start and anchor on the same offset.
    EXPECT_EQ(second->getCaret(), 2u);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(second->getAnchor(), 2u);

    LRTextParagraph *q = paragraph("xy");
    q->setCaret(1);
    EXPECT_FALSE(q->insertText("123", 3));
    EXPECT_EQ(q->getText(), "x123y");
    EXPECT_EQ(q->getCaret(), 4u);
}

TEST_F(LRTextEditingTest, ManyLinesSplitInOrderAndHoldOnlyTheirOwnText)
{
    // A thousand lines into the middle of a bold paragraph: each becomes a
    // paragraph of its own, in order, in the style of the text they joined,
    // and none keeps room for the lines after it.
    LRTextParagraph *p = paragraph("[]");
    bold(p, 0, 2);
    std::string lines;
    for (int i = 0; i < 1000; i++)
        lines += (i == 0 ? "" : "\n") + std::to_string(i);
    // Between the brackets: the first line joins "[" and the last one joins "]", so the caret ends
    // at 3, after "999".
    p->setCaret(1);
    EXPECT_TRUE(p->insertText(lines.data(), uint32_t(lines.size())));
    std::vector<std::string> all = texts();
    ASSERT_EQ(all.size(), 1000u);
    EXPECT_EQ(all.front(), "[0");
    EXPECT_EQ(all[500], "500");
    EXPECT_EQ(all.back(), "999]");
    LRTextParagraph *last = p->previous();
    EXPECT_EQ(last->getCaret(), 3u);
    EXPECT_TRUE(isBold(p, 0) && isBold(last, 3));
    for (LRTextParagraph *q = p;; q = q->next()) {
        // The bound follows the paragraph's own length: "1" may have room for 66 bytes, while the
        // whole insert is 3889.
        EXPECT_LE(q->textCapacity(), 2 * q->getLength() + 64);
        if (q == last)
            break;
    }
}

TEST_F(LRTextEditingTest, TypedTextTakesTheStyleBefore)
{
    LRTextParagraph *p = paragraph("boldplain");
    bold(p, 0, 4);
    p->setCaret(0);
    p->insertText("X", 1);
    EXPECT_TRUE(isBold(p, 0)); // at the start: the first run's
    p->setCaret(5);
    p->insertText("Y", 1);
    EXPECT_EQ(p->getText(), "XboldYplain");
    EXPECT_TRUE(isBold(p, 5)); // after bold, before plain: bold
    EXPECT_FALSE(isBold(p, 6));
}

TEST_F(LRTextEditingTest, DeletingAroundTheCaret)
{
    LRTextParagraph *removed = nullptr;
    LRTextParagraph *p = paragraph("one two  ");
    p->setCaret(0);
    // Nothing lies before the caret, so the answer is -1 and removed is left alone; at the end,
    // deleting forwards answers 1. A deletion that took place answers 0.
    EXPECT_EQ(p->deleteAtCaret(DK_CHAR_BEFORE, removed), -1);
    EXPECT_EQ(removed, nullptr);
    p->setCaret(p->getLength());
    EXPECT_EQ(p->deleteAtCaret(DK_CHAR_AFTER, removed), 1);
    // Goes back over the two spaces and then the word, from 9 to 4. The cut text comes back as a
    // paragraph that the caller has to delete before the next call writes the pointer again.
    EXPECT_EQ(p->deleteAtCaret(DK_WORD_BEFORE, removed), 0);
    EXPECT_EQ(p->getText(), "one ");
    EXPECT_EQ(p->getCaret(), 4u);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->getText(), "two  ");
    delete removed;

    LRTextParagraph *q = paragraph("ab  cd ef");
    q->setCaret(1);
    // Takes the rest of "ab", the spaces and "cd", bytes 1 to 6, and stops before the space that
    // follows.
    EXPECT_EQ(q->deleteAtCaret(DK_WORD_AFTER, removed), 0);
    EXPECT_EQ(q->getText(), "a ef");
    delete removed;
    q->setCaret(2);
    EXPECT_EQ(q->deleteAtCaret(DK_CHAR_BEFORE, removed), 0);
    EXPECT_EQ(q->getText(), "aef");
    EXPECT_EQ(q->getCaret(), 1u);
    delete removed;
}

TEST_F(LRTextEditingTest, DeletingARangeAcrossRuns)
{
    LRTextParagraph *p = paragraph("aaabbbcccddd");
    bold(p, 3, 6);
    p->setRangeAttribute(6, 9, P_TEXT_SIZE, "", 20, 0, nullptr, "", 0);
    // The two outer runs get different shifts, so the checks can tell which run each remaining
    // letter belongs to.
    p->setRangeAttribute(9, 12, P_TEXT_SHIFT, "", 0, 0, nullptr, "", 3);
    p->setRangeAttribute(0, 3, P_TEXT_SHIFT, "", 0, 0, nullptr, "", 2);
    p->deleteRange(1, 11); // parts of the first and last, two whole runs
    EXPECT_EQ(p->getText(), "ad");
    LRTextRun *r = p->getRuns();
    EXPECT_EQ(r->getLength(), 1u);
    EXPECT_EQ(r->getTextShift(), 2);
    EXPECT_EQ(r->next()->getStart(), 1u);
    EXPECT_EQ(r->next()->getTextShift(), 3);
    EXPECT_EQ(r->next()->next(), r);
    p->deleteRange(0, 9); // beyond the text: nothing
    EXPECT_EQ(p->getText(), "ad");
}

TEST_F(LRTextEditingTest, SplittingAndJoining)
{
    LRTextParagraph *p = paragraph("abplain");
    bold(p, 0, 2);
    p->setCaret(7);
    p->splitAtCaret();
    ASSERT_EQ(texts(), (std::vector<std::string>{"abplain", ""}));
    EXPECT_EQ(p->next()->getRuns()->getLength(), 0u); // the style at the end carries over
    // Empties the ring, so that texts() lists just what follows; p must not be used until it is
    // set again.
    deleteParagraphs(ring);

    p = paragraph("", false);
    p->setText("ab\ncd");
    p->setCaret(2);
    p->splitAtCaret(); // the line feed goes
    EXPECT_EQ(texts(), (std::vector<std::string>{"ab", "cd"}));
    // Nothing is put between the two texts, and the caret keeps offset 2, now the place of the
    // join.
    EXPECT_TRUE(p->joinNext());
    EXPECT_EQ(texts(), (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(p->getCaret(), 2u);

    LRTextParagraph *copy = p->copyRange(1, 3);
    EXPECT_EQ(copy->getText(), "bc");
    delete copy;
}

TEST_F(LRTextEditingTest, JoinsPastTheLimitAreRefused)
{
    LRTextParagraph *p = paragraph(std::string(40000, 'a'));
    paragraph(std::string(30000, 'b'));
    // Together they would be 70000 bytes. The refused join changes neither the number of
    // paragraphs nor the length of the first.
    EXPECT_FALSE(p->joinNext());
    EXPECT_EQ(texts().size(), 2u);
    EXPECT_EQ(p->getLength(), 40000u);
}

TEST_F(LRTextEditingTest, LongInsertsWithoutLineFeedsMakeRoom)
{
    // Near the limit, text without line feeds goes into new paragraphs.
    LRTextParagraph *p = paragraph(std::string(65490, 'a') + "zz");
    p->setCaret(65490);
    std::string inserted(200, 'x');
    EXPECT_TRUE(p->insertText(inserted.data(), uint32_t(inserted.size())));
    std::string all;
    // Where the cuts fall is left open: the pieces must fit the limit and give the whole text when
    // put together in order.
    for (const std::string &t : texts()) {
        EXPECT_LE(t.size(), LR_INSERT_LIMIT);
        all += t;
    }
    EXPECT_EQ(all, std::string(65490, 'a') + inserted + "zz");

    // A whole paragraph's worth at once goes in as well.
    deleteParagraphs(ring);
    p = paragraph("ab");
    p->setCaret(1);
    std::string huge(200000, 'y');
    EXPECT_TRUE(p->insertText(huge.data(), uint32_t(huge.size())));
    all.clear();
    for (const std::string &t : texts()) {
        EXPECT_LE(t.size(), LR_INSERT_LIMIT);
        all += t;
    }
    EXPECT_EQ(all, "a" + huge + "b");
}

TEST_F(LRTextEditingTest, CaretMoves)
{
    struct Case {
        const char *text;
        uint32_t from;
        int action;
        // 0 after a move, and the action itself when the caret is already at that end. An unknown
        // action such as 99 also answers 0, so 0 alone doesn't prove a move.
        int answer;
        uint32_t to;
    } cases[] = {
        {"ab  cd", 1, CM_WORD_RIGHT, 0, 6},
        {"ab  cd", 6, CM_WORD_LEFT, 0, 4},
        {"ab  cd", 0, CM_CHAR_LEFT, CM_CHAR_LEFT, 0},
        {"ab  cd", 6, CM_CHAR_RIGHT, CM_CHAR_RIGHT, 6},
        {"ab  cd", 3, CM_PARAGRAPH_START, 0, 0},
        {"ab  cd", 0, CM_PARAGRAPH_START, CM_PARAGRAPH_START, 0},
        {"ab  cd", 3, CM_PARAGRAPH_END, 0, 6},
        {"One. Two three.", 9, CM_SENTENCE_LEFT, 0, 5},
        {"One. Two three.", 5, CM_SENTENCE_LEFT, 0, 0},
        {"One. Two three.", 1, CM_SENTENCE_RIGHT, 0, 5},
        {"ab  cd", 3, 99, 0, 3},
    };
    for (const Case &c : cases) {
        LRTextParagraph *p = paragraph(c.text);
        p->setCaret(c.from);
        EXPECT_EQ(p->moveCaret(c.action), c.answer) << c.text << " " << c.action;
        EXPECT_EQ(p->getCaret(), c.to) << c.text << " " << c.action;
    }
}

TEST_F(LRTextEditingTest, LineFeedsInsertedAfterAJoinSplitOnce)
{
    // Two paragraphs joined keep a run each; line feeds typed at and then
    // after the join split there, and the line feed goes with each split.
    LRTextParagraph *p = paragraph("ab");
    paragraph("cd");
    ASSERT_TRUE(p->joinNext());
    p->setCaret(2);
    EXPECT_TRUE(p->insertText("\n", 1));
    EXPECT_EQ(texts(), (std::vector<std::string>{"ab", "cd"}));
    LRTextParagraph *second = p->next();
    second->setCaret(1);
    EXPECT_TRUE(second->insertText("\n", 1));
    EXPECT_EQ(texts(), (std::vector<std::string>{"ab", "c", "d"}));
    for (LRTextParagraph *q = p;; q = q->next()) {
        // The runs must cover the text without a gap or an overlap: each starts where the lengths
        // before it add up to, the first at 0, and the sum is the paragraph's length.
        uint32_t covered = 0;
        LRTextRun *r = q->getRuns();
        do {
            EXPECT_EQ(r->getStart(), covered);
            covered += r->getLength();
            r = r->next();
        } while (r != q->getRuns());
        EXPECT_EQ(covered, q->getLength());
        if (q->next() == p)
            break;
    }
}

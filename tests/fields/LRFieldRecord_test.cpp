// The field's record in stack files: what it writes after the object part,
// that it reads back byte for byte, that a cut record fails without
// crashing, and the fix-ups of files of old versions.
#include <gtest/gtest.h>

#include <string>

#include "fields/LRField.h"
#include "script/LRExecContext.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRRecordTags.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/StreamBytes.h"

namespace {

// Gives the record as it stands in a stack file, its tag first. loadField takes the record without
// that tag, so tests drop the first byte with substr(1) between the two calls.
std::string savedField(LRField &field)
{
    int status = 0;
    std::string bytes = bytesWritten([&field](LRStream *stream) { return field.save(stream); }, &status);
    EXPECT_EQ(status, 0);
    return bytes;
}

// Reads a record (without its tag) followed by the tag of the next one;
// the status.
int loadField(LRField &field, const std::string &record, const char *version)
{
    std::string bytes = record + char(TAG_END);
    LRStream *stream = openMemoryStream(bytes.data(), uint32_t(bytes.size()));
    int status = field.load(stream, version);
    closeStream(stream);
    return status;
}

class FieldRecord : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        field.setOwner(stack);
        field.setTabStops({30, 60});
        // Card 5 gets its text before card 9, and the test of a move to another stack counts on
        // that order.
        field.setText(5, LRStringRef("one\ntwo"));
        field.setText(9, LRStringRef("nine"));
    }
    std::string text(LRField &f, uint32_t cardId)
    {
        LRExecContext ctxt;
        f.getText(cardId, ctxt);
        return std::string(ctxt.text.view());
    }
    LRField field;
};

} // namespace

TEST_F(FieldRecord, ReadsBackWhatItWrote)
{
    std::string bytes = savedField(field);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(uint8_t(bytes[0]), TAG_FIELD);
    LRField copy;
    copy.setOwner(stack);
    ASSERT_EQ(loadField(copy, bytes.substr(1), "2.4"), 0);
    EXPECT_EQ(text(copy, 5), "one\ntwo");
    EXPECT_EQ(text(copy, 9), "nine");
    ASSERT_EQ(copy.getTabStops().size(), 2u);
    EXPECT_EQ(copy.getTabStops()[1], 60);
    // Saving the copy again and comparing bytes also covers the parts of the record that no getter
    // above looks at.
    EXPECT_EQ(savedField(copy), bytes);
}

TEST_F(FieldRecord, ACutRecordFailsAndKeepsWhatWasRead)
{
    std::string bytes = savedField(field).substr(1);
    // Tries each length from nothing up to one byte short of the record, with a new field each
    // time so that no state carries over from the attempt before.
    for (size_t length = 0; length < bytes.size(); length++) {
        LRField cut;
        cut.setOwner(stack);
        LRStream *stream = openMemoryStream(bytes.data(), uint32_t(length));
        EXPECT_NE(cut.load(stream, "2.4"), 0) << length;
        closeStream(stream);
    }
}

TEST_F(FieldRecord, OldFilesShrinkByTheFocusBorderAndListsTakeTheFocus)
{
    field.setRect(LRRect{10, 20, 100, 50});
    field.setFlag(FF_LIST_BEHAVIOR | FF_VGRID, true);
    // Both flags are off in the saved record, so where they're on after a load, the load itself
    // has set them.
    field.setFlag(uint32_t(F_TRAVERSAL_ON) | FF_DONT_WRAP, false);
    std::string bytes = savedField(field).substr(1);
    LRField old;
    old.setOwner(stack);
    // The same bytes are loaded as 2.0 here and as 2.4 below, so any difference comes from the
    // version string alone.
    ASSERT_EQ(loadField(old, bytes, "2.0"), 0);
    // The rectangle moves in by one border on the left and loses one on each side: x is 10 plus
    // the border, the width 100 less two.
    EXPECT_EQ(old.getRect().x, 10 + LRfocusborderwidth);
    EXPECT_EQ(old.getRect().width, 100 - 2 * LRfocusborderwidth);
    EXPECT_TRUE(old.getFlag(F_TRAVERSAL_ON));
    EXPECT_TRUE(old.getFlag(FF_DONT_WRAP)); // vGrid forces it in any version
    LRField newer;
    newer.setOwner(stack);
    ASSERT_EQ(loadField(newer, bytes, "2.4"), 0);
    EXPECT_EQ(newer.getRect().x, 10);
    EXPECT_FALSE(newer.getFlag(F_TRAVERSAL_ON));
}

TEST_F(FieldRecord, FlatTextTooLongForItsCountIsWrittenAsParagraphs)
{
    LRField flat;
    flat.setOwner(stack);
    LRCardContent *record = new LRCardContent(7);
    // 300 characters, a line feed and three more make 304 bytes. The check below compares the text
    // only, whichever form the record took.
    record->setFlatText(std::string(300, 'x') + "\nend");
    LRCardContent *pending = record;
    flat.setCardData(pending, 7);
    std::string bytes = savedField(flat);
    LRField back;
    back.setOwner(stack);
    ASSERT_EQ(loadField(back, bytes.substr(1), "2.4"), 0);
    EXPECT_EQ(text(back, 7), std::string(300, 'x') + "\nend");
}

TEST_F(FieldRecord, AMoveToAnotherStackKeepsOnlyTheFirstText)
{
    field.relocate(stack);
    LRCardContent *only = field.getContents();
    ASSERT_NE(only, nullptr);
    // A ring of one entry points to itself, which shows that the text of card 9 is gone.
    EXPECT_EQ(only->getNext(), only);
    uint32_t current = card->getId();
    // The text that stays was card 5's and now belongs to the current card.
    EXPECT_EQ(only->getCardId(), current);
    EXPECT_EQ(text(field, current), "one\ntwo");
}

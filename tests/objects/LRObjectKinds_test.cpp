/*
 * Checks the table of object kinds, which ties each chunk type to its class, record tag, place in
 * a stack and template. Each test walks the whole table, so a new row is covered without further
 * code, then tries values that are no kind. New objects come from newObjectOfKind, which copies
 * the kind's template if there is one. Records are written by the class's own save and read back
 * through loadObjectRecord.
 */
#include "objects/LRObjectKinds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "controls/LRButton.h"
#include "controls/LRColorPalette.h"
#include "controls/LREPS.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "media/LRAudioClip.h"
#include "media/LRPlayer.h"
#include "media/LRVideoClip.h"
#include "stacks/LRGroup.h"
#include "system/LRStream.h"
#include "tests/support/EngineFixture.h"

namespace {

// Clears the templates the test made; the fixture starts without any.
template <class T> void dropTemplate(T *&prototype)
{
    // The pointer is cleared as well, because a template left dangling would be copied by the next
    // object made of its kind.
    delete prototype;
    prototype = nullptr;
}
// Rows without a template give nullptr here, which cannot bind to the pointer reference above, so
// this overload lets the macro expand for them too.
void dropTemplate(std::nullptr_t) {}

class LRObjectKindsTest : public EngineFixture {
protected:
    void TearDown() override
    {
#define LR_DROP_TEMPLATE(type, Class, tag, place, templ, function, reset) dropTemplate(templ);
        // Expands to one dropTemplate call for each row of the table. The templates go before the
        // base fixture is torn down.
        LR_OBJECT_KINDS(LR_DROP_TEMPLATE)
#undef LR_DROP_TEMPLATE
        EngineFixture::TearDown();
    }
};

// A kind's record as its class writes it, tag first.
std::string recordOf(LRObject *object, const LRObjectKind &kind, const std::string &file)
{
    LRStream *out = openFileStream(file.c_str(), "wb");
    // A kind that none of the branches below can save keeps this value and fails the check for 0.
    int r = 2;
    // The casts are unchecked, so object must really be of the kind passed with it.
    if (kind.place == KP_CONTROL)
        r = static_cast<LRControl *>(object)->save(out);
    else if (kind.type == CT_CARD)
        r = static_cast<LRCard *>(object)->save(out);
    else if (kind.type == CT_AUDIO_CLIP)
        r = static_cast<LRAudioClip *>(object)->save(out);
    else if (kind.type == CT_VIDEO_CLIP)
        r = static_cast<LRVideoClip *>(object)->save(out);
    // The file has to be closed before it is read back, or buffered bytes could be missing.
    closeStream(out);
    EXPECT_EQ(r, 0);
    FILE *in = fopen(file.c_str(), "rb");
    std::string bytes;
    // c is an int so that a byte of 0xFF is not mistaken for EOF.
    for (int c; (c = fgetc(in)) != EOF;)
        bytes.push_back(char(c));
    fclose(in);
    return bytes;
}

} // namespace

TEST_F(LRObjectKindsTest, EveryKindMakesAnObjectOfItsOwnClass)
{
    for (const LRObjectKind &kind : kObjectKinds) {
        SCOPED_TRACE(kind.type);
        std::unique_ptr<LRObject> made(newObjectOfKind(kind.type));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getType(), kind.type);
        EXPECT_EQ(kindPlace(kind.type), kind.place);
        // Asking for a control must give null for kinds held elsewhere, such as cards and clips.
        std::unique_ptr<LRControl> control(newControlOfKind(kind.type));
        EXPECT_EQ(control != nullptr, kind.place == KP_CONTROL);
        if (control != nullptr) {
            EXPECT_EQ(control->getType(), kind.type);
        }
    }
    // Chunk words that are no kind of their own make nothing.
    for (int word : {int(CT_UNDEFINED), int(CT_BACKGROUND), int(CT_MENU), int(CT_LAYER), int(CT_MARKED),
                     int(CT_LINE), int(CT_TYPES), -1, 1000}) {
        // The list includes -1 and 1000, so values outside the table must be turned away as well.
        // A place of 0 means that the type is held nowhere.
        EXPECT_EQ(newObjectOfKind(LRChunkType(word)), nullptr) << word;
        EXPECT_EQ(kindPlace(word), 0u) << word;
    }
}

TEST_F(LRObjectKindsTest, NewObjectsCopyTheTemplateUntilItIsReset)
{
    // The engine state is made with its templates; this begins without.
    freeTemplates();
    for (const LRObjectKind &kind : kObjectKinds) {
        SCOPED_TRACE(kind.type);
        // Without a template a new object is a fresh one.
        ASSERT_EQ(templateOfKind(kind.type), nullptr);
        std::unique_ptr<LRObject> fresh(newObjectOfKind(kind.type));
        // Makes sure the name is not there by default, so that finding it later proves it came
        // from the template.
        ASSERT_NE(fresh->getName(), "shaped");
        resetTemplate(kind.type);
        LRObject *prototype = templateOfKind(kind.type);
        // resetTemplate makes a template just for the kinds marked as having one. For the others
        // it leaves none, and there is nothing more to check.
        ASSERT_EQ(prototype != nullptr, kind.hasTemplate);
        if (prototype == nullptr)
            continue;
        EXPECT_EQ(prototype->getType(), kind.type);
        prototype->setName("shaped");
        std::unique_ptr<LRObject> copy(newObjectOfKind(kind.type));
        EXPECT_NE(copy.get(), prototype);
        EXPECT_EQ(copy->getName(), "shaped");
        // Reset puts a fresh template in its place.
        resetTemplate(kind.type);
        ASSERT_NE(templateOfKind(kind.type), nullptr);
        EXPECT_NE(templateOfKind(kind.type)->getName(), "shaped");
        // An object made after the reset must copy the new template and not the renamed one.
        std::unique_ptr<LRObject> after(newObjectOfKind(kind.type));
        EXPECT_NE(after->getName(), "shaped");
    }
}

TEST_F(LRObjectKindsTest, EachRecordIsReadAsItsKindWhereThatKindIsHeld)
{
    char pattern[] = "/tmp/lrkindsXXXXXX";
    // mkstemp creates the file and writes its real name into pattern. Just the name is needed, so
    // the descriptor is closed and each kind's record overwrites the file.
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    const unsigned everywhere = KP_STACK | KP_CARD | KP_CLIP | KP_CONTROL;
    for (const LRObjectKind &kind : kObjectKinds) {
        // Stack records are not read through loadObjectRecord, as the second half of this test
        // shows.
        if (kind.place == KP_STACK)
            continue;
        SCOPED_TRACE(kind.type);
        std::unique_ptr<LRObject> original(newObjectOfKind(kind.type));
        original->setOwner(stack);
        original->setName("kept");
        std::string bytes = recordOf(original.get(), kind, pattern);
        ASSERT_GT(bytes.size(), 1u);
        EXPECT_EQ(uint8_t(bytes[0]), kind.tag);
        bytes.push_back(char(TAG_END)); // a record is followed by the next tag
        // Elsewhere the tag is no record: nothing past it is read.
        LRStream *in = openMemoryStream(bytes.data() + 1, uint32_t(bytes.size() - 1));
        LRObject *made = nullptr;
        // The mask allows every place but the kind's own. The same stream is used again for the
        // real load below, which would fail if this call had read from it.
        EXPECT_EQ(loadObjectRecord(kind.tag, everywhere & ~kind.place, stack, in, "2.4", made),
                  LR_NOT_A_RECORD);
        EXPECT_EQ(made, nullptr);
        ASSERT_EQ(loadObjectRecord(kind.tag, kind.place, stack, in, "2.4", made), 0);
        // The loaded object is the caller's to delete, even though the stack is its owner in the
        // object tree.
        std::unique_ptr<LRObject> loaded(made);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getType(), kind.type);
        EXPECT_EQ(loaded->getOwner(), stack);
        EXPECT_EQ(loaded->getName(), "kept");
        closeStream(in);
    }
    unlink(pattern);
    // Stack records, the parts of records and unknown tags are no object
    // record anywhere, and the stream is left alone.
    for (uint8_t tag : {uint8_t(TAG_STACK), uint8_t(TAG_PROTECTED_STACK), uint8_t(TAG_BUTTON_DATA),
                        uint8_t(TAG_PARAGRAPH), uint8_t(TAG_GROUP_END), uint8_t(TAG_END),
                        uint8_t(200)}) {
        // With no bytes to read, the answer has to come from the tag alone.
        LRStream *empty = openMemoryStream("", 0);
        LRObject *made = nullptr;
        EXPECT_EQ(loadObjectRecord(tag, everywhere, stack, empty, "2.4", made), LR_NOT_A_RECORD)
            << int(tag);
        closeStream(empty);
    }
}

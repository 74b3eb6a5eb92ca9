// Cursors made from images through the display, without windows: the
// image cursor replaced and freed, the tool cursors of the tips; and the
// magnifier's record in a stack file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "controls/LRButton.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "images/LRToolShapes.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Cursors as numbered tokens; what was made and freed is kept.
class CursorDisplay : public LRDisplay {
public:
    LRCursor createCursor(LRDrawable *, LRDrawable *image, uint16_t width, uint16_t height, int16_t hotX,
                          int16_t hotY, const LRColor &, bool) override
    {
        sizes.push_back({width, height, hotX, hotY, image != nullptr && image->surface != nullptr});
        return reinterpret_cast<LRCursor>(uintptr_t(0x1000 + sizes.size()));
    }
    void freeCursor(LRCursor cursor) override
    {
        if (cursor != nullptr)
            freed.push_back(reinterpret_cast<uintptr_t>(cursor));
    }
    struct Made {
        int width, height, hotX, hotY;
        bool hasPixels;
    };
    std::vector<Made> sizes;
    std::vector<uintptr_t> freed;
};

class ImageCursorTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        delete LRdisplay;
        LRdisplay = display = new CursorDisplay;
        image = place<LRImage>(card, "pointer");
        image->setRect(LRRect{0, 0, 6, 4});
        std::string data(6 * 4 * 4, '\x40');
        ASSERT_EQ(image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size()))),
                  ES_NORMAL);
        ASSERT_EQ(setProperty(image, P_HOTSPOT, "3,2"), "");
    }
    void TearDown() override
    {
        LRdisplaystate.setImageCursor(nullptr);
        for (uint16_t entry : {2, 3, 4})
            LRdisplaystate.setCursor(entry, nullptr);
        resetToolShapes();
        StackFixture::TearDown();
    }
    CursorDisplay *display = nullptr;
    LRImage *image = nullptr;
};

TEST_F(ImageCursorTest, InstallingAgainFreesTheCursorBefore)
{
    ASSERT_TRUE(image->installCursor());
    LRCursor first = LRimagecursor;
    ASSERT_EQ(display->sizes.size(), 1u);
    EXPECT_EQ(display->sizes[0].width, 6);
    EXPECT_EQ(display->sizes[0].height, 4);
    EXPECT_EQ(display->sizes[0].hotX, 3);
    EXPECT_EQ(display->sizes[0].hotY, 2);
    EXPECT_TRUE(display->sizes[0].hasPixels);
    ASSERT_TRUE(image->installCursor());
    EXPECT_NE(LRimagecursor, first);
    EXPECT_EQ(display->freed, std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(first)});
    // An image without a picture gives none, and the one before goes.
    LRImage empty;
    EXPECT_FALSE(empty.installCursor());
    EXPECT_EQ(LRimagecursor, nullptr);
    EXPECT_EQ(display->freed.size(), 2u);
}

TEST_F(ImageCursorTest, TipsGiveTheToolCursors)
{
    image->setToolShape(P_SPRAY);
    ASSERT_EQ(display->sizes.size(), 1u);
    EXPECT_EQ(LRcursors[3], reinterpret_cast<LRCursor>(uintptr_t(0x1001)));
    EXPECT_EQ(toolShape(T_SPRAY).width, 6);
    // A tip from the built-in shapes when no image has the id.
    restoreToolShape(P_SPRAY, 134);
    EXPECT_EQ(toolShape(T_SPRAY).width, 16);
    ASSERT_EQ(display->sizes.size(), 2u);
    EXPECT_EQ(display->sizes[1].width, 16);
    EXPECT_EQ(display->sizes[1].hotX, 8);
    EXPECT_EQ(display->freed, std::vector<uintptr_t>{0x1001});
    // At start-up the image with the brush's id gives its tip.
    image->setId(108);
    LRImage::setDefaultToolShapes();
    EXPECT_EQ(toolShape(T_BRUSH).width, 6);
    EXPECT_EQ(toolShape(T_ERASER).width, 16);
}

// A magnifier with a default and a named property set, and a button after
// it, so that the reader must find where the magnifier's record ends.
class MagnifierRecordTest : public ImageCursorTest {
protected:
    void placeViewAndButton()
    {
        auto *view = placeWithId<LRMagnifier>(card, "view");
        view->setRect(LRRect{4, 6, 120, 80});
        ASSERT_EQ(setProperty(view, P_VISIBLE, "false"), "");
        ASSERT_EQ(setProperty(view, P_CUSTOM_KEYS, "uPlain"), "");
        ASSERT_EQ(setProperty(view, P_CUSTOM_PROPERTY_SET, "extra"), "");
        ASSERT_EQ(setProperty(view, P_CUSTOM_KEYS, "uNamed"), "");
        ASSERT_EQ(setProperty(view, P_CUSTOM_PROPERTY_SET, ""), "");
        placeWithId<LRButton>(card, "after");
        stack->setName("Views");
    }

    // Reads a stack file; the magnifier is the control after the image of
    // the fixture, the button the one after it.
    LRControl *readView(const std::string &path)
    {
        LRStream *stream = openFileStream(path.c_str(), "rb");
        EXPECT_NE(stream, nullptr);
        if (stream == nullptr)
            return nullptr;
        LRStack *loaded = nullptr;
        int status = LRdispatcher->readStackFile(stream, path, "with-view", loaded);
        closeStream(stream);
        EXPECT_EQ(status, 0);
        if (loaded == nullptr || loaded->getControls() == nullptr)
            return nullptr;
        auto *read = static_cast<LRControl *>(loaded->getControls()->getNext());
        EXPECT_EQ(read->getType(), CT_MAGNIFIER);
        EXPECT_EQ(read->getName(), "view");
        EXPECT_EQ(read->getRect(), (LRRect{4, 6, 120, 80}));
        EXPECT_FALSE(read->getFlag(F_VISIBLE));
        EXPECT_EQ(propertyText(read, P_CUSTOM_KEYS), "uPlain");
        auto *after = static_cast<LRControl *>(read->getNext());
        EXPECT_EQ(after->getType(), CT_BUTTON);
        EXPECT_EQ(after->getName(), "after");
        EXPECT_EQ(loaded->getCards()->getControlIds().back(), after->getId());
        return read;
    }
};

// The record is the tag and the common record: the default set travels in
// it, named sets are not written.
TEST_F(MagnifierRecordTest, KeepsItsNamedSetsThroughASave)
{
    char pattern[] = "/tmp/lrmagnifyXXXXXX";
    std::string folder = mkdtemp(pattern), path = folder + "/with-view.lr";
    placeViewAndButton();
    ASSERT_EQ(LRdispatcher->saveStack(stack, LRStringRef(path.c_str())), 0);
    LRdispatcher->removeStack(stack);
    LRmainloop.setDefaultStack(nullptr);
    delete stack;
    stack = nullptr;
    LRControl *read = readView(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(propertyText(read, P_CUSTOM_PROPERTY_SETS), "extra");
    std::string cmd = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

// Files written with the named sets after the common record read with them.
TEST_F(MagnifierRecordTest, ReadsNamedSetsAfterTheCommonRecord)
{
    LRControl *read = readView(std::string(LR_SOURCE_DIR) + "/tests/data/magnifier/sets-after-record.lr");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(propertyText(read, P_CUSTOM_PROPERTY_SETS), "extra");
    ASSERT_EQ(setProperty(read, P_CUSTOM_PROPERTY_SET, "extra"), "");
    EXPECT_EQ(propertyText(read, P_CUSTOM_KEYS), "uNamed");
}

} // namespace

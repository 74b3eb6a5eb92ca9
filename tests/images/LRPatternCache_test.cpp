// The pattern cache: one shared pixmap per image while it has users, made
// anew in place when the image's picture changes, and the pattern slots of
// objects that take their pixmaps from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LRButton.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "images/LRPatternCache.h"
#include "platform/Raster.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Runs each test with a display whose pixmaps can be read back through their surface, and with a
// fresh cache that is also installed as the global LRpatterncache, where objects with pattern
// slots find it.
class LRPatternCacheTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        // The display is exchanged before a test makes images or pixmaps, so that all of these
        // come from the new one.
        delete LRdisplay;
        LRdisplay = new LRMacDisplay;
        LRpatterncache = cache = new LRPatternCache;
    }
    void TearDown() override
    {
        // The cache outlives the base teardown, so objects that go away there can still give
        // patterns back. The global is cleared once the cache is gone.
        StackFixture::TearDown();
        delete cache;
        LRpatterncache = nullptr;
    }

    // A closed image with that id holding one row of pixels.
    LRImage *image(LRStack *in, LRCard *on, uint32_t id, const std::vector<uint32_t> &pixels)
    {
        LRImage *made = new LRImage;
        made->setOwner(in);
        in->appendControl(made);
        on->addControl(made, false);
        made->setId(id);
        // The rectangle is set before the pixels because its width must fit the data: one row with
        // four bytes for each pixel.
        made->setRect(LRRect{0, 0, uint16_t(pixels.size()), 1});
        setPixels(made, pixels);
        return made;
    }
    static void setPixels(LRImage *on, const std::vector<uint32_t> &pixels)
    {
        std::string data;
        for (uint32_t p : pixels)
            data += {'\0', char(p >> 16), char(p >> 8), char(p)};
        LRExecContext ctxt;
        // The length is passed along because the data contains zero bytes, at least one for each
        // pixel.
        ctxt.copyText(data.data(), uint32_t(data.size()));
        ASSERT_EQ(on->setProperty(0, P_IMAGE_DATA, ctxt, LRStringRef(), LRStringRef(), false), ES_NORMAL);
    }
    static std::vector<uint32_t> pixelsOf(const LRDrawable *pixmap)
    {
        std::vector<uint32_t> out;
        // Only row 0 is read, which is the whole picture for images made by this fixture.
        for (int x = 0; x < pixmap->surface->getWidth(); x++)
            out.push_back(pixmap->surface->getColor(x, 0));
        return out;
    }

    LRPatternCache *cache = nullptr;
};

} // namespace

TEST_F(LRPatternCacheTest, UsersShareOnePixmapUntilTheLastGivesItBack)
{
    image(stack, card, 1001, {0x112233, 0x445566});
    // The second argument is the object from which the id is looked up; the test with two stacks
    // shows that it decides which image is found.
    LRDrawable *first = cache->acquire(1001, card);
    LRDrawable *second = cache->acquire(1001, card);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(pixelsOf(first), (std::vector<uint32_t>{0x112233, 0x445566}));
    EXPECT_EQ(cache->getEntryCount(), 1u);
    EXPECT_EQ(cache->getEntries()->getUseCount(), 2u);
    // release takes the pointer by reference and nulls it. The use count falls from 2 to 1 here,
    // so the entry stays; the second release brings it to 0 and the entry goes.
    cache->release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(cache->getEntryCount(), 1u);
    cache->release(second);
    EXPECT_EQ(cache->getEntryCount(), 0u);
}

TEST_F(LRPatternCacheTest, NoImageNoPatternAndForeignPixmapsStay)
{
    image(stack, card, 1001, {0x112233});
    // Neither an unknown id nor 0 may leave an entry behind, as the count below shows.
    EXPECT_EQ(cache->acquire(4242, card), nullptr);
    EXPECT_EQ(cache->acquire(0, card), nullptr);
    EXPECT_EQ(cache->getEntryCount(), 0u);
    LRDrawable *held = cache->acquire(1001, card);
    LRDrawable *foreign = LRdisplay->createPixmap(1, 1, 32);
    // The copy lets the test see that release leaves a pixmap it doesn't know in the caller's
    // variable. The caller still owns that pixmap and destroys it through the display.
    LRDrawable *slot = foreign;
    cache->release(slot);
    EXPECT_EQ(slot, foreign);
    EXPECT_EQ(cache->getEntryCount(), 1u);
    LRdisplay->destroyPixmap(foreign);
    LRDrawable *empty = nullptr;
    // A null pointer is accepted and leaves the held entry's count alone; otherwise the next
    // release would find nothing to give back.
    cache->release(empty);
    cache->release(held);
    EXPECT_EQ(cache->getEntryCount(), 0u);
}

TEST_F(LRPatternCacheTest, ImagesOfTwoStacksWithOneIdKeepTheirOwnPatterns)
{
    LRStack *other = new LRStack;
    other->setName("other");
    // The second stack is attached to the dispatcher like any other, so the id 1001 really exists
    // twice and an entry can't be keyed by id alone.
    other->setOwner(LRdispatcher);
    LRCard *otherCard = new LRCard;
    other->appendCard(otherCard);
    LRdispatcher->appendStack(other);
    image(stack, card, 1001, {0xAA0000});
    image(other, otherCard, 1001, {0x00BB00});
    LRDrawable *here = cache->acquire(1001, card);
    LRDrawable *there = cache->acquire(1001, otherCard);
    ASSERT_NE(here, nullptr);
    ASSERT_NE(there, nullptr);
    EXPECT_NE(here, there);
    EXPECT_EQ(pixelsOf(here)[0], 0xAA0000u);
    EXPECT_EQ(pixelsOf(there)[0], 0x00BB00u);
    cache->release(here);
    cache->release(there);
}

TEST_F(LRPatternCacheTest, ANewPictureReachesThePixmapInPlaceAndADeletedImageLeavesItsLast)
{
    LRImage *pic = image(stack, card, 1001, {0x112233, 0x445566});
    LRDrawable *held = cache->acquire(1001, card);
    ASSERT_NE(held, nullptr);
    // held is not acquired again: the same pointer has to show the new pixels, since users keep it
    // for as long as they hold the pattern.
    setPixels(pic, {0xFFFFFF, 0x000001});
    EXPECT_EQ(pixelsOf(held), (std::vector<uint32_t>{0xFFFFFF, 0x000001}));
    // Open, the image reopens with its new picture.
    pic->open();
    setPixels(pic, {0x0000FF, 0x00FF00});
    EXPECT_EQ(pixelsOf(held), (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
    pic->close();
    // The image is closed and taken off both card and stack before the delete, so that neither
    // keeps a pointer to it.
    card->removeControl(pic, false, false);
    stack->removeControl(pic);
    delete pic;
    EXPECT_EQ(pixelsOf(held), (std::vector<uint32_t>{0x0000FF, 0x00FF00}));
    // The entry still exists because held uses it, but a new acquire needs the image itself and so
    // gets null. Releasing held goes by the pixmap and still works.
    EXPECT_EQ(cache->acquire(1001, card), nullptr);
    cache->release(held);
    EXPECT_EQ(cache->getEntryCount(), 0u);
}

TEST_F(LRPatternCacheTest, PatternSlotsOfOpenObjectsHoldPixmapsFromTheCache)
{
    image(stack, card, 1001, {0x336699});
    LRButton *one = place<LRButton>(card, "one");
    LRButton *two = place<LRButton>(card, "two");
    ASSERT_TRUE(one->setPattern(SLOT_BACK, LRStringRef("1001")));
    EXPECT_EQ(one->getPatternPixmap(SLOT_BACK), nullptr) << "closed objects hold no pixmap";
    // The two buttons take their pixmaps in different ways: one had its pattern set while closed
    // and acquires it on opening, two is already open and acquires it in setPattern.
    one->open();
    two->open();
    ASSERT_TRUE(two->setPattern(SLOT_FORE, LRStringRef("1001")));
    LRDrawable *pixmap = one->getPatternPixmap(SLOT_BACK);
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(two->getPatternPixmap(SLOT_FORE), pixmap);
    EXPECT_EQ(pixelsOf(pixmap)[0], 0x336699u);
    // A colour takes the slot's place and gives its pattern back.
    ASSERT_TRUE(two->setColor(SLOT_FORE, LRStringRef("red")));
    EXPECT_EQ(two->getPatternPixmap(SLOT_FORE), nullptr);
    // Setting the colour gave back one of the two uses. Closing the first button gives back the
    // other, which removes the entry.
    EXPECT_EQ(cache->getEntries()->getUseCount(), 1u);
    one->close();
    EXPECT_EQ(one->getPatternPixmap(SLOT_BACK), nullptr);
    EXPECT_EQ(cache->getEntryCount(), 0u);
    two->close();
}

/*
 * Exercises the behaviour shared by controls on a card fixed at 200 by 100: placement, selection
 * handles, margins, focus, keys, mouse messages, deletion, theme state and arrows. Results are
 * read back as property text, as script output captured from stdout, or from displays that record
 * calls instead of painting. Several tests steer the code through globals such as the look, the
 * lock state, the pending messages and the error list, so the order of setup, call and cleanup
 * within a test matters.
 */
#include "controls/LRControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "display/LRTheme.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRGroup.h"
#include "system/LRStream.h"
#include "tests/stacks/StackFixture.h"

namespace {

// A display that records the rectangles drawn and filled.
class RecordingDisplay : public LRDisplay {
public:
    // Each call replaces the previous batch, so the size is that of the last fill. Styles and
    // clips accumulate instead, which lets a test check their whole sequence.
    void fillRects(const LRRect *rects, uint16_t n) override { filled.assign(rects, rects + n); }
    void setFillStyle(int style, LRDrawable *, int16_t, int16_t) override { styles.push_back(style); }
    void setClip(const LRRect &r) override { clips.push_back(r); }
    std::vector<LRRect> filled, clips;
    std::vector<int> styles;
};

// A control that records where it was asked to draw.
class Sketch : public LRControl {
public:
    // Answering as a button lets the record this class saves be read back by a real LRButton in
    // the focus test.
    LRChunkType getType() const override { return CT_BUTTON; }
    const char *getTypeName() const override { return "button"; }
    void draw(LRDisplay *, const LRRect &dirty) override { drawn.push_back(dirty); }
    std::vector<LRRect> drawn;
};

class LRControlTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        card->setId(stack->newId());
        // The centred placement is worked out from this size, so changing it changes the expected
        // rectangles.
        card->setSize(200, 100);
    }
    // The buttons made here share the name "b"; only the fresh id from the stack tells them apart.
    LRButton *button(int16_t x, int16_t y, uint16_t w, uint16_t h)
    {
        LRButton *b = place<LRButton>(card, "b");
        b->setId(stack->newId());
        b->setRect(LRRect{x, y, w, h});
        return b;
    }
};

TEST_F(LRControlTest, AttachPlacesANewControl)
{
    // The handler sits in the stack, so its output shows that the message sent on attaching
    // travels up from the new control.
    stack->setScript("on newButton\n put \"new\" && the short name of the target\nend newButton\n");
    auto *centred = new LRButton;
    EXPECT_EQ(centred->getRect(), (LRRect{-1, -1, 128, 32}));
    centred->setName("c");
    centred->setOwner(stack);
    testing::internal::CaptureStdout();
    centred->attach(PLACE_CENTERED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "new c\n");
    // Centred on the card: (200 - 128) / 2 = 36 across and (100 - 32) / 2 = 34 down.
    EXPECT_EQ(centred->getRect(), (LRRect{36, 34, 128, 32}));
    EXPECT_NE(centred->getId(), 0u);
    // Attaching has to register the control twice: in the stack's lookup by id and among the
    // card's controls, counted below.
    EXPECT_EQ(stack->findControlById(CT_BUTTON, centred->getId()), centred);
    uint32_t count = 0;
    card->countControls(CT_BUTTON, CT_CARD, nullptr, count, false);
    EXPECT_EQ(count, 1);

    auto *copy = new LRButton;
    copy->setRect(LRRect{10, 10, 20, 20});
    copy->setOwner(stack);
    testing::internal::CaptureStdout();
    copy->attach(PLACE_OFFSET);
    testing::internal::GetCapturedStdout();
    // The offset is 32 pixels both ways, 10 + 32 = 42, and the size stays.
    EXPECT_EQ(copy->getRect(), (LRRect{42, 42, 20, 20}));
    // Other placements, and a placed control, keep the rectangle.
    auto *kept = new LRButton;
    kept->setRect(LRRect{5, 6, 7, 8});
    kept->setOwner(stack);
    testing::internal::CaptureStdout();
    kept->attach(PLACE_CENTERED);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(kept->getRect(), (LRRect{5, 6, 7, 8}));
}

TEST_F(LRControlTest, SelectionHandles)
{
    // The sizes fit a third of the smaller side, held between 3 and 8: 12 gives 4, 6 would give 2
    // but yields 3, and 30 would give 10 but yields 8.
    EXPECT_EQ(button(0, 0, 12, 30)->handleSize(), 4);
    EXPECT_EQ(button(0, 0, 6, 6)->handleSize(), 3);
    LRButton *b = button(10, 20, 30, 60);
    ASSERT_EQ(b->handleSize(), 8);
    LRRect handles[8];
    b->getHandleRects(handles);
    // Handles run in rows from the top left to the bottom right, skipping the centre. They lie
    // inside the rectangle: the middle one is at 10 + (30 - 8) / 2 = 21, the right ones at 10 + 30
    // - 8 = 32.
    EXPECT_EQ(handles[0], (LRRect{10, 20, 8, 8}));
    EXPECT_EQ(handles[1], (LRRect{21, 20, 8, 8}));
    EXPECT_EQ(handles[4], (LRRect{32, 46, 8, 8}));
    EXPECT_EQ(handles[7], (LRRect{32, 72, 8, 8}));

    struct HitCase {
        int16_t x, y;
        uint32_t edges;
        LRPoint offset;
    };
    // The offset is the distance from the mouse to the grabbed edge, and stays 0 on an axis that
    // isn't resized. Right and bottom count from x + width and y + height: for 38,78 that is 40 -
    // 38 = 2 and 80 - 78 = 2.
    const HitCase hits[] = {
        {12, 23, CS_SIZE_TOP | CS_SIZE_LEFT, {2, 3}},
        {24, 21, CS_SIZE_TOP, {0, 1}},
        {38, 78, CS_SIZE_BOTTOM | CS_SIZE_RIGHT, {2, 2}},
        {11, 50, CS_SIZE_LEFT, {1, 0}},
        {25, 50, 0, {0, 0}},
    };
    for (const HitCase &h : hits) {
        // Cleared for each case, so that an offset left by the previous one cannot pass for this
        // one's result.
        LRcontrolstate.setGrabOffset({0, 0});
        b->setMousePoint(h.x, h.y);
        EXPECT_EQ(b->hitHandle(), h.edges) << h.x << "," << h.y;
        EXPECT_EQ(LRgraboffset, h.offset) << h.x << "," << h.y;
    }
    // A locked control still shows its handles but none can be grabbed, even at a point that hit
    // the top left corner before.
    b->setFlag(F_LOCK_LOCATION, true);
    b->setMousePoint(12, 23);
    EXPECT_EQ(b->hitHandle(), 0u);

    RecordingDisplay display;
    b->drawSelectionHandles(&display);
    EXPECT_EQ(display.filled.size(), 8u);
    EXPECT_EQ(display.styles, (std::vector<int>{FS_STIPPLED, FS_SOLID})); // locked: stippled
    display.filled.clear();
    LRlockstate.hideHandles();
    b->drawSelectionHandles(&display);
    EXPECT_TRUE(display.filled.empty());
}

TEST_F(LRControlTest, Margins)
{
    LRButton *b = button(0, 0, 50, 50);
    // Four equal margins read back as a single number; otherwise the list runs left, top, right,
    // bottom.
    EXPECT_EQ(propertyText(b, P_MARGINS), "4");
    EXPECT_EQ(setProperty(b, P_MARGINS, "7"), "");
    EXPECT_EQ(propertyText(b, P_MARGINS), "7");
    EXPECT_EQ(setProperty(b, P_MARGINS, "1,2,3,4"), "");
    EXPECT_EQ(propertyText(b, P_MARGINS), "1,2,3,4");
    EXPECT_EQ(propertyText(b, P_LEFT_MARGIN) + propertyText(b, P_TOP_MARGIN) +
                  propertyText(b, P_RIGHT_MARGIN) + propertyText(b, P_BOTTOM_MARGIN),
              "1234");
    for (const char *bad : {"1,2,3", "", "a", "1,2,3,4,5", "1,2,,4"})
        EXPECT_EQ(setProperty(b, P_MARGINS, bad), "<error 351>") << bad;
    EXPECT_EQ(setProperty(b, P_TOP_MARGIN, "x"), "<error 351>");
    // None of the rejected values changed a margin, not even the lists that began with valid
    // numbers.
    EXPECT_EQ(propertyText(b, P_MARGINS), "1,2,3,4");
    EXPECT_EQ(setProperty(b, P_BOTTOM_MARGIN, "6.9"), "");
    // The fraction is cut off, not rounded.
    EXPECT_EQ(propertyText(b, P_BOTTOM_MARGIN), "6");
}

TEST_F(LRControlTest, FocusUnderMotifGrowsTheRectangleButNotItsRecord)
{
    LRlookandfeel = 2;
    Sketch *b = place<Sketch>(card, "b");
    b->setRect(LRRect{10, 10, 40, 20});
    b->setFlag(F_TRAVERSAL_ON, true);
    card->open();
    b->focusIn();
    // The focus outset is 2 pixels on each side: the origin moves from 10 to 8 and the size grows
    // by 4 each way.
    EXPECT_EQ(b->getRect(), (LRRect{8, 8, 44, 24}));
    EXPECT_EQ(b->outsideMargin(), 2);
    EXPECT_EQ(propertyText(b, 210), "10,10,50,30"); // the rect property leaves the outset out

    // The control part is the common record, with the unfocused rectangle.
    LRStream stream;
    stream.file = tmpfile();
    ASSERT_NE(stream.file, nullptr);
    // Saved while the focus is still on, which is the case where the outset could leak into the
    // record.
    ASSERT_EQ(b->save(&stream), 0);
    rewind(stream.file);
    LRButton readBack;
    ASSERT_EQ(readBack.loadAttributes(&stream, "2.7"), 0);
    fclose(stream.file);
    EXPECT_EQ(readBack.getRect(), (LRRect{10, 10, 40, 20}));
    EXPECT_EQ(readBack.getName(), "b");

    // A copy starts unfocused, so it must also drop the outset; no later loss of focus would take
    // it off.
    LRControl copy(*b);
    EXPECT_EQ(copy.getRect(), (LRRect{10, 10, 40, 20}));
    EXPECT_FALSE(copy.getStateBit(CS_KFOCUSED));
    b->focusOut();
    EXPECT_EQ(b->getRect(), (LRRect{10, 10, 40, 20}));
    EXPECT_EQ(b->outsideMargin(), 0);
    card->close();
}

TEST_F(LRControlTest, ReturnPressesAFocusedControl)
{
    Sketch *b = place<Sketch>(card, "b");
    b->setScript("on mouseUp n\n put \"up\" && n\nend mouseUp\n");
    testing::internal::CaptureStdout();
    // Return and space each act as a click with button 1; other keys such as "a" are reported as
    // not handled.
    EXPECT_TRUE(b->keyDown(LRStringRef("\r"), 0xFF0D));
    EXPECT_TRUE(b->keyDown(LRStringRef(" "), 0x20));
    EXPECT_FALSE(b->keyDown(LRStringRef("a"), 'a'));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up 1\nup 1\n");
}

TEST_F(LRControlTest, MouseWithinRepeatsUntilItFails)
{
    card->open();
    LRButton *b = button(0, 0, 20, 20);
    b->open();
    b->setScript("on mouseWithin\n global $LOG\n put \"w\" after $LOG\nend mouseWithin\n");
    b->parseScript(false);
    testing::internal::CaptureStdout();
    b->setMousePoint(5, 5);
    b->mouseEnter();
    EXPECT_EQ(LRmousecontrol, b);
    ASSERT_EQ(LRpendingmessages.getPendingCount(), 1); // the idle timer
    // The timer message is taken off by hand and the timer called directly, so the next count
    // shows only whether that call queued another.
    LRpendingmessages.removeMessage(0, true);
    b->timer(LRStringRef(LRidlemessage), nullptr);
    EXPECT_EQ(log(), "w");
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 1);
    LRpendingmessages.removeMessage(0, true);
    // Away from the control nothing is sent and the timer stops.
    b->setMousePoint(50, 50);
    b->timer(LRStringRef(LRidlemessage), nullptr);
    EXPECT_EQ(log(), "w");
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
    // A handler that fails stops it too.
    b->setScript("on mouseWithin\n put 1 into 2\nend mouseWithin\n");
    b->parseScript(false);
    // The mouse is back inside, so the failing handler is the only reason left for the timer to
    // stop.
    b->setMousePoint(5, 5);
    b->timer(LRStringRef(LRidlemessage), nullptr);
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
    testing::internal::GetCapturedStdout();
    b->mouseLeave();
    EXPECT_EQ(LRmousecontrol, nullptr);
    // The failed handler leaves entries in the global error list and messages may still be queued;
    // both are emptied for the tests that follow.
    LRexecerrors->clear();
    while (LRpendingmessages.getPendingCount() > 0)
        LRpendingmessages.removeMessage(0, true);
    b->close();
    card->close();
}

TEST_F(LRControlTest, DeletingAGroupAnnouncesItTwice)
{
    LRGroup *group = place<LRGroup>(card, "g");
    group->setScript("on deleteGroup\n put \"group\"\nend deleteGroup\n"
                     "on deleteBackground\n put \"background\"\nend deleteBackground\n");
    group->setOwner(card);
    testing::internal::CaptureStdout();
    // Deleting takes the group out of the stack's lookup and the card but doesn't free it, so the
    // test deletes the object itself afterwards.
    EXPECT_TRUE(group->deleteObject());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "group\nbackground\n");
    EXPECT_EQ(stack->findControlById(CT_GROUP, group->getId()), nullptr);
    uint32_t count = 0;
    card->countControls(CT_GROUP, CT_CARD, nullptr, count, false);
    EXPECT_EQ(count, 0);
    delete group;

    LRButton *b = button(0, 0, 5, 5);
    b->setOwner(card);
    stack->setFlag(F_CANT_MODIFY, true);
    EXPECT_FALSE(b->deleteObject());
    EXPECT_EQ(errorCodes(), "347");
    stack->setFlag(F_CANT_MODIFY, false);
}

TEST_F(LRControlTest, ThemeDrawInfoAndClippedDrawing)
{
    Sketch *b = place<Sketch>(card, "s");
    b->setRect(LRRect{10, 10, 20, 20});
    LRThemeDrawInfo info;
    info.widgetType = TW_PUSH_BUTTON;
    // A stale value, to show that the call resets the part while the widget type stays as the
    // caller set it.
    info.part = 9;
    b->getThemeDrawInfo(info);
    EXPECT_EQ(info.control, b);
    EXPECT_EQ(info.state, 0u);
    EXPECT_EQ(info.part, 0);
    EXPECT_EQ(info.widgetType, TW_PUSH_BUTTON);
    b->setState(CS_PRESSED, true);
    b->setMousePoint(15, 15);
    b->getThemeDrawInfo(info);
    EXPECT_EQ(info.state, TS_PRESSED);
    // The bits add up from here on: selection hides the pressed state, and disabling then wins
    // over both.
    b->setState(CS_SELECTED, true);
    b->getThemeDrawInfo(info);
    EXPECT_EQ(info.state, 0u);
    b->setFlag(F_DISABLED, true);
    b->getThemeDrawInfo(info);
    EXPECT_EQ(info.state, TS_DISABLED);

    RecordingDisplay display;
    b->drawClipped(&display, LRRect{0, 0, 100, 100}); // not open: nothing
    EXPECT_TRUE(b->drawn.empty());
    card->open();
    b->drawClipped(&display, LRRect{50, 50, 10, 10});
    EXPECT_TRUE(b->drawn.empty());
    b->drawClipped(&display, LRRect{0, 0, 15, 100});
    // The dirty area is cut to the control: x from 10 to 15 leaves a width of 5. The clip is set
    // to the same piece, and the earlier calls that drew nothing set no clip either.
    EXPECT_EQ(b->drawn, (std::vector<LRRect>{{10, 10, 5, 20}}));
    EXPECT_EQ(display.clips, b->drawn);
    card->close();
}

} // namespace

namespace {

TEST_F(LRControlTest, RelocatingTakesTheFontIntoTheNewStack)
{
    LRStack other;
    other.findOrAddFont("courier", 9, FA_PLAIN);
    Sketch *b = place<Sketch>(card, "s");
    b->setOwner(&other);
    ASSERT_EQ(b->setPropertyText(P_TEXT_FONT, LRStringRef("times")), ES_NORMAL);
    ASSERT_EQ(b->setPropertyText(P_TEXT_SIZE, LRStringRef("18")), ES_NORMAL);
    // The owner is already the new stack when relocate is called; the argument is the stack being
    // left.
    b->setOwner(stack);
    b->relocate(&other);
    std::string font;
    uint16_t height, size, style;
    b->getFontAttributes(font, height, size, style);
    EXPECT_EQ(font, "times");
    EXPECT_EQ(size, 18);
}

} // namespace

namespace {

// A display that keeps the polygons and lines drawn.
class ShapeRecorder : public LRDisplay {
public:
    // The points are copied, one entry per call, so they outlast the caller's array.
    void fillPolygon(const LRPoint *p, uint16_t n) override { polygons.emplace_back(p, p + n); }
    void drawLines(const LRPoint *p, uint16_t n) override { lines.emplace_back(p, p + n); }
    std::vector<std::vector<LRPoint>> polygons, lines;
};

TEST_F(LRControlTest, DirectionArrows)
{
    Sketch *b = place<Sketch>(card, "s");
    ShapeRecorder display;
    // Macintosh look, 16 pixels: a base 8 wide, the apex 4 from it.
    b->drawDirectionArrow(&display, 0, 0, 16, DIR_DOWN, false, false);
    ASSERT_EQ(display.polygons.size(), 1u);
    // The outline is closed by repeating its first point. An even base has one tip pixel, so the
    // apex appears twice.
    EXPECT_EQ(display.polygons[0], (std::vector<LRPoint>{{4, 6}, {12, 6}, {8, 10}, {8, 10}, {4, 6}}));
    display.polygons.clear();
    b->drawDirectionArrow(&display, 0, 0, 16, DIR_LEFT, false, false);
    EXPECT_EQ(display.polygons[0], (std::vector<LRPoint>{{10, 4}, {10, 12}, {6, 8}, {6, 8}, {10, 4}}));
    // An odd base gives a two-pixel tip.
    display.polygons.clear();
    b->drawDirectionArrow(&display, 0, 0, 14, DIR_UP, false, false);
    // Here the base runs from 3 to 10, 7 wide, so the tip spans 6 and 7 and lies 3 above it.
    EXPECT_EQ(display.polygons[0], (std::vector<LRPoint>{{3, 8}, {10, 8}, {7, 5}, {6, 5}, {3, 8}}));
    // Motif draws the bevelled triangle first.
    LRlookandfeel = 2;
    display.polygons.clear();
    display.lines.clear();
    b->drawDirectionArrow(&display, 0, 0, 16, DIR_UP, false, false);
    ASSERT_EQ(display.polygons.size(), 2u);
    // The bevelled triangle fills the 16 pixel box less a margin of one; the plain arrow is the
    // second polygon.
    EXPECT_EQ(display.polygons[0], (std::vector<LRPoint>{{8, 1}, {15, 14}, {1, 14}}));
    EXPECT_EQ(display.lines.size(), 3u); // two bevel passes and the arrow's outline
}

} // namespace

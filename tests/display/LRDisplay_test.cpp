/*
 * Drives the display and the queue of pending messages through a running engine fixture. Handlers
 * generated by logMessages append what they receive to $LOG, so a test compares order and
 * parameters as one string. The timed tests read the clock once, queue messages due relative to
 * that moment and pass the same moment to dispatchDueMessages, so what is due does not hang on the
 * speed of the run. Small objects that override timer show what happens when the work itself fails
 * or queues more work.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRPendingMessages.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "system/LRSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// An object whose work on a timer, outside its handlers, cannot get its
// memory, as a failed new does.
class HungryTimer : public LRObject {
public:
    void timer(LRStringRef, LRParameter *) override { throw std::bad_alloc(); }
};

class DisplayTest : public EngineFixture {
protected:
    // A card script that logs every message it receives.
    void logMessages(const char *names)
    {
        // For the name "a" the handler appends "a:", then its parameter, then ";". A message
        // without a parameter therefore logs "a:;" and one carrying "first" logs "a:first;".
        std::string script;
        for (const char *p = names; *p;) {
            // Names are parted by single spaces. At the last name strchr finds nothing, the rest
            // of the string is the name, and p moves to the closing zero, which ends the loop.
            const char *end = strchr(p, ' ');
            std::string name = end ? std::string(p, end) : std::string(p);
            script += "on " + name + " x\n  put \"" + name + ":\" after $LOG\n  put x after $LOG\n"
                      "  put \";\" after $LOG\nend " + name + "\n";
            p = end ? end + 1 : p + strlen(p);
        }
        card->setScript(script);
    }
};

TEST_F(DisplayTest, ImageBuffersAreRealMemory)
{
    // Rows are padded to whole 32-bit words: 33 pixels of 1 bit need two words, 8 bytes; 5 of 8
    // bits are 40 bits, again 8 bytes; 3 of 32 bits fill 12 bytes exactly.
    struct {
        uint16_t depth, width;
        uint32_t bytesPerRow;
    } cases[] = {{1, 33, 8}, {8, 5, 8}, {32, 3, 12}};
    for (auto c : cases) {
        LRImageBuffer *image = LRdisplay->createImage(c.depth, c.width, 2, true, 0x5A, false);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->bytesPerRow, c.bytesPerRow);
        // The image has two rows, so this is the very last byte, which shows that the fill value
        // reaches the end of the allocation, row padding included.
        EXPECT_EQ(image->data[image->bytesPerRow * 2 - 1], 0x5A);
        LRImageBuffer *inverted = LRdisplay->copyImage(image, true);
        // Inverting flips every bit of the byte: 0x5A is 90, and 255 - 90 is 165, or 0xA5.
        EXPECT_EQ(inverted->data[0], 255 - 0x5A);
        LRdisplay->destroyImage(inverted);
        LRdisplay->destroyImage(image);
    }
    LRDrawable *pixmap = LRdisplay->createPixmap(10, 4, 32);
    ASSERT_NE(pixmap, nullptr);
    uint16_t w, h, d;
    LRdisplay->getPixmapGeometry(pixmap, w, h, d);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(d, 32);
    LRdisplay->destroyPixmap(pixmap);
    // destroyPixmap takes the pointer by reference and clears it; other copies of that pointer are
    // not changed.
    EXPECT_EQ(pixmap, nullptr);
    LRRect r;
    LRdisplay->getWindowGeometry(nullptr, r);
    EXPECT_EQ(r.width, 32);
}

TEST_F(DisplayTest, TimersOfOneObjectAndMessageAreOneEntry)
{
    // Two arrays with equal text but different addresses: a timer is recognized by its object and
    // the address of its name, not by the characters.
    static const char tick[] = "tick";
    char sameText[] = "tick";
    LRpendingmessages.addTimer(card, tick, 1000);
    LRpendingmessages.addTimer(card, tick, 5000);
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 1);
    LRpendingmessages.addTimer(card, sameText, 1000); // same text at another address
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 2);
    // Cancelling by name goes by address too, so the entry made with sameText stays.
    LRpendingmessages.cancelMessages(card, tick);
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 1);
    // A null name cancels whatever is still queued for the object.
    LRpendingmessages.cancelMessages(card, nullptr);
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
}

TEST_F(DisplayTest, DueMessagesGoInOrderOfArrival)
{
    logMessages("a b c");
    double now = updateCurrentTime();
    // "b" is queued before "a" with the same due time, so the log can tell order of arrival from
    // order of name.
    LRpendingmessages.addMessage(card, "b", now, nullptr);
    LRpendingmessages.addMessage(card, "a", now, nullptr);
    uint32_t id = LRpendingmessages.addMessage(card, "c", now + 100, nullptr);
    // The new message's id comes back twice: as the return value and as text in LRresult.
    EXPECT_EQ(std::string(LRresult->getText().view()), std::to_string(id));
    // nextDue goes in as the latest time to wake and comes back lowered when a pending message is
    // due sooner. Here "c" at now + 100 replaces now + 1000.
    double nextDue = now + 1000;
    EXPECT_TRUE(LRdisplay->dispatchDueMessages(now, nextDue, true));
    EXPECT_EQ(log(), "b:;a:;");
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 1);
    // The next turn finds "c" not yet due and wakes for it.
    nextDue = now + 1000;
    EXPECT_FALSE(LRdisplay->dispatchDueMessages(now, nextDue, true));
    EXPECT_LT(nextDue, now + 101);

    LRExecContext list;
    LRpendingmessages.listPendingMessages(list);
    std::string text(list.text.view());
    // A listed entry starts with the id, up to the first comma; the message name stands between
    // two later commas.
    EXPECT_EQ(text.substr(0, text.find(',')), std::to_string(id));
    EXPECT_NE(text.find(",c,"), std::string::npos);
    LRpendingmessages.cancelMessage(id);
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
}

// A due message whose work cannot get its memory ends alone: the messages
// due with it go, the state around it comes back, and the wait goes on.
TEST_F(DisplayTest, ATimerThatCannotGetItsMemoryEndsAlone)
{
    logMessages("b");
    HungryTimer hungry;
    double now = updateCurrentTime();
    // The failing message is queued first, so "b" in the log proves that dispatching went on after
    // the exception.
    LRpendingmessages.addMessage(&hungry, "a", now, nullptr);
    LRpendingmessages.addMessage(card, "b", now, nullptr);
    uint8_t posted = LRpostedmessage;
    double nextDue = now + 1;
    EXPECT_NO_THROW(LRdisplay->dispatchDueMessages(now, nextDue, true));
    EXPECT_EQ(log(), "b:;");
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
    EXPECT_EQ(LRpostedmessage, posted);
    // The same failure again, this time reached through wait instead of a direct dispatch.
    LRpendingmessages.addMessage(&hungry, "a", now, nullptr);
    EXPECT_NO_THROW(LRdisplay->wait(0.01, true, false));
    EXPECT_EQ(LRpendingmessages.getPendingCount(), 0);
}

TEST_F(DisplayTest, WaitWithoutDispatchRunsOnlyInternalTimers)
{
    logMessages("later");
    double now = updateCurrentTime();
    LRpendingmessages.addMessage(card, "later", now, nullptr);
    LRpendingmessages.addTimer(card, LRidlemessage, 0);
    double nextDue = now + 1;
    // The last argument false holds back script messages. "later" stays queued although it is due,
    // and running the internal timer does not count as a dispatch.
    EXPECT_FALSE(LRdisplay->dispatchDueMessages(now, nextDue, false));
    EXPECT_EQ(log(), "");
    // An assertion that stops the test, because the entry at index 1 is read next and must exist.
    ASSERT_EQ(LRpendingmessages.getPendingCount(), 2);
    // The queued "idle" moved into the future.
    EXPECT_GT(LRpendingmessages.getPendingMessage(1).due, now);
}

TEST_F(DisplayTest, PostedTextsBecomeParameters)
{
    logMessages("note");
    // The posted texts are separate new[] copies, which the test hands over and does not delete.
    auto copy = [](const char *t) {
        char *c = new char[strlen(t) + 1];
        strcpy(c, t);
        return c;
    };
    LRpendingmessages.postMessage(card, copy("note"), copy("first"), copy("second"));
    // A wait of zero still delivers what was posted before it returns.
    EXPECT_FALSE(LRdisplay->wait(0, true, true));
    EXPECT_EQ(log(), "note:first;");
}

// An object whose every due message queues another one due at once.
class Requeuer : public LRObject {
public:
    void timer(LRStringRef, LRParameter *) override
    {
        count++;
        // The message is queued from inside the dispatch that is running it. If the same turn
        // picked it up as well, count could pass 1 and the turn might not end.
        LRpendingmessages.addMessage(this, "again", updateCurrentTime(), nullptr);
    }
    int count = 0;
};

TEST_F(DisplayTest, AMessageQueuedAtOnceWaitsForTheNextTurn)
{
    Requeuer requeuer;
    double now = updateCurrentTime();
    LRpendingmessages.addMessage(&requeuer, "again", now, nullptr);
    double nextDue = now + 1;
    EXPECT_TRUE(LRdisplay->dispatchDueMessages(now, nextDue, true));
    EXPECT_EQ(requeuer.count, 1);
    // One message for requeuer is still queued; it is cancelled before the local object goes out
    // of scope.
    LRpendingmessages.cancelMessages(&requeuer, nullptr);
}

TEST_F(DisplayTest, SignalsBecomeMessagesInOrderOfKind)
{
    logMessages("signal");
    // Signal 2 is counted before the three of signal 1, yet it is delivered last: the counts keep
    // how many arrived of a kind, not when.
    LRinputstate.countUserSignal(2);
    for (int i = 0; i < 3; i++)
        LRinputstate.countUserSignal(1);
    LRdisplay->deliverSignals();
    EXPECT_EQ(log(), "signal:1;signal:1;signal:1;signal:2;");
    EXPECT_EQ(LRsignalusr1, 0);
}

} // namespace

/*
 * Checks how key presses, key releases and queued messages turn into script messages. A key press
 * sends a rawKeyDown first, and once that is passed, the more specific message for the key and its
 * modifiers. The card's handlers print what they get, so the captured output shows the order of
 * the messages, and the returned flag shows whether one of them kept the key.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "script/LRParameter.h"
#include "system/LRSystem.h"
#include "tests/stacks/StackFixture.h"

namespace {

// Handlers that print each key message with its parameter; none of them
// passes unless the script says so.
const char kKeyScript[] =
    "on rawKeyDown k\n put \"raw\" && k\n pass rawKeyDown\nend rawKeyDown\n"
    "on functionKey n\n put \"function\" && n\n pass functionKey\nend functionKey\n"
    "on help t\n put \"help\" && t\nend help\n"
    "on tabKey\n put \"tab\"\n pass tabKey\nend tabKey\n"
    "on arrowKey d\n put \"arrow\" && d\nend arrowKey\n"
    "on undoKey\n put \"undo\"\nend undoKey\n"
    "on cutKey\n put \"cut\"\nend cutKey\n"
    "on copyKey\n put \"copy\"\nend copyKey\n"
    "on commandKeyDown c\n put \"command\" && c\n pass commandKeyDown\nend commandKeyDown\n"
    "on controlKeyDown c\n put \"control\" && c\nend controlKeyDown\n"
    "on keyDown c\n put \"key\" && c\nend keyDown\n"
    "on rawKeyUp k\n pass rawKeyUp\nend rawKeyUp\n"
    "on keyUp c\n put \"up\" && c\nend keyUp\n";

class ObjectEventsTest : public StackFixture {
protected:
    void SetUp() override
    {
        StackFixture::SetUp();
        card->setId(stack->newId());
        card->setScript(kKeyScript);
    }
    // What the handlers print for one key press, and whether it was taken.
    std::string press(const char *typed, uint32_t key, uint8_t modifiers, bool &taken)
    {
        // keyDown takes no modifiers and finds them in the engine-wide input state, so they must
        // be set before the call.
        LRinputstate.setModifiers(modifiers);
        testing::internal::CaptureStdout();
        // The qualified call runs LRObject's own version, even if the card's class overrides it.
        taken = card->LRObject::keyDown(LRStringRef(typed), key);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ObjectEventsTest, KeysBecomeMessagesInOrder)
{
    struct Case {
        const char *typed;
        uint32_t key;
        uint8_t modifiers;
        const char *printed;
        bool taken;
    };
    // A key counts as taken when a handler does not pass its message. 0xFFC0 is two past 0xFFBE,
    // so it is function key 3. Its handler passes, which leaves the key untaken, while function
    // key 1 goes on to help, which keeps it. With modifier 8 a letter needs typed text to become a
    // controlKeyDown, but the space does not.
    const Case cases[] = {
        {"", 0xFFC0, 0, "raw 65472\nfunction 3\n", false},
        {"", 0xFFBE, 0, "raw 65470\nfunction 1\nhelp \n", true},
        {"", 0xFF53, 0, "raw 65363\narrow right\n", true},
        {"", 0xFF08, 4, "raw 65288\nundo\n", true},
        {"", 0xFFFF, 1, "raw 65535\ncut\n", true},
        {"c", 'c', 2, "raw 99\ncommand c\ncopy\n", true},
        {"", 'a', 8, "raw 97\n", false},
        {"", ' ', 8, "raw 32\ncontrol  \n", true},
        {"\x01", 'a', 8, "raw 97\ncontrol a\n", true},
        {"x", 'x', 0, "raw 120\nkey x\n", true},
        {"", 0x1004FF02, 0, "raw 268762882\ncopy\n", true},
    };
    for (const Case &c : cases) {
        bool taken = false;
        EXPECT_EQ(press(c.typed, c.key, c.modifiers, taken), c.printed) << c.key;
        EXPECT_EQ(taken, c.taken) << c.key;
    }
}

TEST_F(ObjectEventsTest, EmacsBindingsSendNoCopyKey)
{
    // With these bindings the press ends at commandKeyDown, whose handler passes it, so the key
    // stays untaken. Without them the same press goes on to copyKey.
    LRemacskeybindings = 1;
    bool taken = true;
    EXPECT_EQ(press("c", 'c', 2, taken), "raw 99\ncommand c\n");
    EXPECT_FALSE(taken);
}

TEST_F(ObjectEventsTest, KeyUpOnlyForPrintableCharacters)
{
    testing::internal::CaptureStdout();
    // 0xE9 counts as printable and 0x7F does not. rawKeyUp is passed in both cases, so the result
    // depends on whether a keyUp follows.
    EXPECT_TRUE(card->LRObject::keyUp(LRStringRef("\xE9"), 0xE9));
    EXPECT_FALSE(card->LRObject::keyUp(LRStringRef("\x7F"), 0x7F));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "up \xE9\n");
}

char *heapCopy(const char *t)
{
    // One byte more than strlen reports, for the terminating zero that strcpy also writes.
    char *c = new char[strlen(t) + 1];
    strcpy(c, t);
    return c;
}

// A message nobody handles runs as a statement. When the engine posted it,
// its text is a literal: script words in it do not run.
TEST_F(ObjectEventsTest, PostedOutsideTextIsNeverRunAsScript)
{
    card->setScript("");
    // The quotes, the ampersand and the line feed would break out of a carelessly quoted literal.
    // Run as script, the 2 + 2 would print as 4 and the second line would be a statement of its
    // own.
    LRpendingmessages.postMessage(card, heapCopy("put"), heapCopy("2 + 2\" & \"x\n beep"), nullptr);
    testing::internal::CaptureStdout();
    LRdisplay->wait(0, true, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2 + 2\" & \"x\n beep\n");

    // A script's own delayed send keeps its words as script.
    LRParameter *p = new LRParameter;
    p->setText(LRStringRef("2 + 2"));
    // The message is due at the current time, so the wait of zero below is enough to deliver it.
    LRpendingmessages.addMessage(card, "put", updateCurrentTime(), p);
    testing::internal::CaptureStdout();
    LRdisplay->wait(0, true, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "4\n");
}

} // namespace

// The message box with an interface: put without a destination shows the
// value in the first field of the stack "Message Box", opened in its own
// mode; without such a stack, in the engine's own palette.
// Runs on the offscreen plugin and under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDrawable.h"
#include "objects/LRDispatch.h"
#include "script/LRDebugger.h"
#include "stacks/LRStack.h"
#include "tests/support/WindowFixture.h"

namespace {

class MessageBoxWindowTest : public WindowFixture {
protected:
    std::string run(const std::string &body) { return runForOutput(body); }
    LRStack *messageBox() { return LRdispatcher->findStackByName(LRStringRef("Message Box")); }
};

TEST_F(MessageBoxWindowTest, PutShowsTheValueInTheMessageBoxField)
{
    openAndShow();
    run("create stack \"Message Box\"\n"
        "set the defaultStack to \"Message Box\"\n"
        "create field \"text\"\n"
        "close stack \"Message Box\"\n"
        "set the defaultStack to \"test\"");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(messageBox()->getMode(), WM_CLOSED);

    EXPECT_EQ(run("put 6 * 7\nput field 1 of card 1 of stack \"Message Box\" into $OUT"), "42");
    EXPECT_EQ(LRmessageboxstack, messageBox());
    EXPECT_EQ(messageBox()->getMode(), WM_MODELESS);
    EXPECT_NE(messageBox()->getWindow(), nullptr);
    // After appends the whole value, in the same window.
    EXPECT_EQ(run("put \" is the answer\" after msg\nput field 1 of card 1 of stack \"Message Box\" into $OUT"),
              "42 is the answer");
    EXPECT_EQ(messageBox()->getMode(), WM_MODELESS);
    EXPECT_EQ(run("put empty into message box\nput \"[\" & field 1 of card 1 of stack \"Message Box\" & \"]\" into $OUT"),
              "[]");
}

TEST_F(MessageBoxWindowTest, APaletteMessageBoxOpensAsAPalette)
{
    openAndShow();
    run("create stack \"Message Box\"\n"
        "set the defaultStack to \"Message Box\"\n"
        "create field\n"
        "set the style of stack \"Message Box\" to palette\n"
        "close stack \"Message Box\"\n"
        "set the defaultStack to \"test\"");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(run("put \"hello\"\nput field 1 of card 1 of stack \"Message Box\" into $OUT"), "hello");
    EXPECT_EQ(messageBox()->getMode(), WM_PALETTE);
    // Deleting the stack forgets it; the next put shows in the engine's
    // own palette.
    run("delete stack \"Message Box\"");
    settle();
    EXPECT_EQ(LRmessageboxstack, nullptr);
    EXPECT_EQ(run("put 2\nput 3 after msg\nput field 1 of card 1 of stack \"Message Box\" into $OUT"), "23");
    ASSERT_NE(LRmessageboxstack, nullptr);
    EXPECT_EQ(LRmessageboxstack->getMode(), WM_PALETTE);
    EXPECT_NE(LRmessageboxstack->getWindow(), nullptr);
    run("delete stack \"Message Box\"");
    settle();
}

} // namespace

#include "commands/LRGo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "script/LRScriptState.h"
#include "script/LRVariable.h"
#include "tests/stacks/OpenStackFixture.h"
#include "tests/system/ScratchFolder.h"

namespace {

class LRGoTest : public OpenStackFixture {
protected:

    // Saves a stack "Other" of two cards whose handlers print the open and
    // close messages and the resizeStack parameters, and answers the file.
    std::string saveOther(const std::string &file)
    {
        LRStack other;
        other.setName("Other");
        other.setOwner(LRdispatcher);
        other.setScript("on openStack\n  put \"openStack\" && the number of this card\nend openStack\n"
                        "on openCard\n  put \"openCard\" && the number of this card\nend openCard\n"
                        "on resizeStack a,b,c,d\n  put \"resizeStack\" && a,b,c,d\nend resizeStack\n");
        for (int i = 0; i < 2; i++) {
            LRCard *c = new LRCard;
            c->setId(other.newId());
            other.appendCard(c);
        }
        EXPECT_EQ(LRdispatcher->saveStack(&other, LRStringRef(file.c_str())), 0);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string run(const std::string &statements)
    {
        testing::internal::CaptureStdout();
        stack->runScriptText(LRStringRef(statements.c_str()));
        return testing::internal::GetCapturedStdout();
    }
};

// Stack-file data held in a value builds the stack, which opens toplevel
// with its open messages and becomes the default stack.
TEST_F(LRGoTest, StackFileDataInAValueOpensItsStack)
{
    ScratchFolder scratch;
    std::string data = saveOther("other.lr");
    ASSERT_FALSE(data.empty());
    LRVariable *held = new LRVariable(LRStringRef("gStackData"), true);
    linkGlobal(held);
    held->setText(LRStringRef(data.data(), uint32_t(data.size())));
    EXPECT_EQ(run("global gStackData\ngo card gStackData\nput the mode of this stack"),
              "openStack 1\nopenCard 1\n1\n");
    ASSERT_NE(LRdefaultstack, stack);
    EXPECT_EQ(LRdefaultstack->getName(), "Other");
    EXPECT_EQ(LRdefaultstack->getOpenCount(), 1);
}

// The reader's own text stays in the result.
TEST_F(LRGoTest, DamagedStackDataSaysWhy)
{
    EXPECT_EQ(run("go card (\"junk # Lumorand \" & \"junk\")\nput the result"),
              "file is not a stack\n");
    EXPECT_EQ(LRdefaultstack, stack);
}

// A stack file named by its path loads; "as" opens it in that mode, which
// does not make it the default stack.
TEST_F(LRGoTest, StackFilesOpenInTheModeAsked)
{
    ScratchFolder scratch;
    saveOther("other.lr");
    EXPECT_EQ(run("go card 2 of stack \"other.lr\" as palette\nput the mode of stack \"Other\""),
              "openStack 2\nopenCard 2\n4\n");
    EXPECT_EQ(LRdefaultstack, stack);
    // Asked for another mode, the open stack is closed and opened again
    // with its messages locked.
    EXPECT_EQ(run("go stack \"Other\" as modeless\nput the mode of stack \"Other\""), "3\n");
}

// In another stack's window: that stack closes quietly and the target
// gets "resizeStack" with its card's size and its own earlier size.
TEST_F(LRGoTest, TakingOverAnotherStacksWindow)
{
    ScratchFolder scratch;
    saveOther("other.lr");
    stack->setScript("on closeStack\n  put \"test closed\"\nend closeStack\n");
    std::string out = run("go stack \"other.lr\" in window \"test\"");
    EXPECT_EQ(out, "openStack 1\nopenCard 1\nresizeStack 256,256,256,256\n");
    EXPECT_EQ(stack->getOpenCount(), 0);
    EXPECT_EQ(LRdefaultstack->getName(), "Other");
    // A window that is not open is refused.
    EXPECT_EQ(run("try\n  go card 2 in window \"test\"\ncatch e\n  put item 1 of e\nend try"), "229\n");
}

} // namespace

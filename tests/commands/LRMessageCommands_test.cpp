#include "commands/LRMessageCommands.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/objects/LRObjectTree.h"

namespace {

// Each object can put itself into the front or back scripts, or take
// itself out, through messages named after it (a front script would take a
// message of the same name sent to another object), and prints its name
// when "ping" reaches it.
std::string enrollingScript(const std::string &name)
{
    return "on " + name + "ToFront\n  insert script of me into front\nend " + name + "ToFront\n" +
           "on " + name + "ToBack\n  insert the script of me into back\nend " + name + "ToBack\n" +
           "on " + name + "Leave\n  remove script of me from front\nend " + name + "Leave\n" +
           "on clearFront\n  remove all scripts from front\nend clearFront\n" +
           "on ping\n  put \"" + name + "\"\n  pass ping\nend ping\n";
}

class LRScriptListCommands : public LRObjectTreeTest {
protected:
    void SetUp() override
    {
        LRObjectTreeTest::SetUp();
        button->setScript(enrollingScript("button"));
        card->setScript(enrollingScript("card"));
        stack->setScript(enrollingScript("stack"));
    }

    void send(LRObject *to, const char *msg)
    {
        LRExecStatus stat;
        sendPrinting(to, msg, stat, true);
        EXPECT_NE(stat, ES_ERROR) << msg << ": " << errorText();
    }

    std::string ping()
    {
        LRExecStatus stat;
        return sendPrinting(stack, "ping", stat, true);
    }
};

TEST_F(LRScriptListCommands, FrontScriptsAreOfferedTheMessageNewestFirst)
{
    send(button, "buttonToFront");
    send(card, "cardToFront");
    EXPECT_EQ(ping(), "card\nbutton\nstack\n");
    // Inserting an object again moves it to the head.
    send(button, "buttonToFront");
    EXPECT_EQ(ping(), "button\ncard\nstack\n");
    send(card, "cardLeave");
    EXPECT_EQ(ping(), "button\nstack\n");
    send(card, "cardToFront");
    send(stack, "clearFront");
    EXPECT_EQ(ping(), "stack\n");
}

TEST_F(LRScriptListCommands, BackScriptsComeAfterTheWholePath)
{
    send(button, "buttonToBack");
    send(card, "cardToFront");
    EXPECT_EQ(ping(), "card\nstack\nbutton\n");
}

} // namespace

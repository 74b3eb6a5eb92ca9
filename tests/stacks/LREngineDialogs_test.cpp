// The texts of the engine's error dialog and of the line it writes to
// standard error, read from the error lists as "errorDialog" carries them.
#include <gtest/gtest.h>

#include <string>

#include "core/LRGlobals.h"
#include "stacks/LREngineDialogs.h"

namespace {

struct ErrorCase {
    const char *exec;
    const char *parse;
    const char *shown;
    const char *line;
};

TEST(EngineErrorDialog, DescribesEachErrorWithItsPositionAndObject)
{
    const char *saved = LRcommandname;
    LRcommandname = "lr";
    const ErrorCase cases[] = {
        // A run-time error unwinding out of a button's handler: the object
        // comes from the line that names it, not as an error of its own.
        {"395,2,7\n353,0,0,button id 1001 of card id 1002 of stack \"s\"", "",
         "plus right (395) at line 2, column 7\nin button id 1001 of card id 1002 of stack \"s\"",
         "lr: Script execution error at line 2, column 7"},
        // A parse error: the token is shown; the script's object named once.
        {"", "166,2,5,into\n1,0,0,stack \"Broken\"", "handler bad statement (166) at line 2, column 5: into\nin stack \"Broken\"",
         "lr: Script parsing error at line 2, column 5"},
        // A number no error has, and a line that is not an error line.
        {"9999,3,1\nodd text", "", "error (9999) at line 3, column 1\nodd text",
         "lr: Script execution error at line 3, column 1"},
        {"", "", "", "lr: Script execution error at line 0, column 0"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(std::string(c.exec) + "|" + c.parse);
        EXPECT_EQ(describeScriptErrors(c.exec, c.parse), c.shown);
        EXPECT_EQ(scriptErrorLine(c.exec, c.parse), c.line);
    }
    LRcommandname = saved;
}

} // namespace

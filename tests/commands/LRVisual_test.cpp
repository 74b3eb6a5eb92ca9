// The visual command's words, its parse errors and those of show, hide,
// lock, unlock and the window-mode commands; effect durations.
#include <gtest/gtest.h>

#include <string>

#include "commands/LRVisual.h"
#include "core/LRGlobals.h"
#include "media/LRVisualEffect.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRCard.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/CompileErrors.h"

// Runs one visual statement in a handler of the card and reads back what it left in the global
// effect queue, so the parsing and the run-time reading of names are both covered.
class LRVisualTest : public EngineFixture {
protected:
    // The effect one visual statement queues (its fields; kind 0xFFFF when
    // nothing was queued).
    LRVisualEffect queued(const std::string &statement)
    {
        card->setScript("on q\n" + statement + "\nend q\n");
        card->message("q");
        LRVisualEffect copy;
        // Zero cannot mark an empty queue, because an effect known only by name, such as "Cross
        // Fade", has kind 0.
        copy.kind = 0xFFFF;
        if (LRpendingeffects != nullptr) {
            // Only the head of the queue is copied, so a statement that queues several effects is
            // judged by its first.
            copy = *LRpendingeffects;
            // The rest of the list is freed below, and the copy must not keep a pointer into it.
            copy.next = nullptr;
        }
        // Must come after the copy; it also keeps this effect from being taken for the next
        // statement's.
        freeVisualEffects();
        return copy;
    }
};

TEST_F(LRVisualTest, Words)
{
    // Left out, the direction is 0, the speed normal and the image the card. After "very" only
    // "fast" gives very fast; "slowly", "normal" or nothing gives very slow.
    struct Case {
        const char *statement;
        uint16_t kind, direction, speed, image;
    } cases[] = {
        {"visual dissolve very fast", EW_DISSOLVE, 0, EW_VERY_FAST, EW_CARD},
        {"visual wipe very slowly", EW_WIPE, 0, EW_VERY_SLOW, EW_CARD},
        {"visual wipe very normal", EW_WIPE, 0, EW_VERY_SLOW, EW_CARD},
        {"visual effect wipe left fast to black", EW_WIPE, EW_LEFT, EW_FAST, EW_BLACK},
        {"visual barn door open slow to grey", EW_BARN, EW_OPEN, EW_SLOW, EW_GRAY},
        {"visual iris close to inverse", EW_IRIS, EW_CLOSE, EW_NORMAL, EW_INVERSE},
        {"visual push up very", EW_PUSH, EW_UP, EW_VERY_SLOW, EW_CARD}, // a last "very" alone
        {"visual venetian blinds to white", EW_VENETIAN, 0, EW_NORMAL, EW_WHITE},
        {"visual \"Cross Fade\"", 0, 0, EW_NORMAL, EW_CARD},
        // A name's words count at run time, and leave the statement as it was.
        {"put \"scroll right fast\" into e; visual e", EW_SCROLL, EW_RIGHT, EW_FAST, EW_CARD},
        {"put \"zoom\" into e; visual e to white", EW_ZOOM, 0, EW_NORMAL, EW_WHITE},
    };
    for (const Case &c : cases) {
        LRVisualEffect e = queued(c.statement);
        EXPECT_EQ(e.kind, c.kind) << c.statement;
        EXPECT_EQ(e.direction, c.direction) << c.statement;
        EXPECT_EQ(e.speed, c.speed) << c.statement;
        EXPECT_EQ(e.image, c.image) << c.statement;
    }
}

TEST(LRVisual, Durations)
{
    // The rate is a global that outlives the test, so it is put back at the end; the EXPECT checks
    // do not return early, so that line is reached.
    int16_t saved = LReffectrate;
    LReffectrate = 2000;
    // A normal effect takes a third of the rate, cut to a whole number: 2000 / 3 gives 666.
    EXPECT_EQ(effectDuration(EW_WIPE, EW_NORMAL), 666u);
    // A dissolve takes twice as long, doubled after the cut: 2 * 666 is 1332, where 4000 / 3 would
    // give 1333.
    EXPECT_EQ(effectDuration(EW_DISSOLVE, EW_NORMAL), 1332u);
    EXPECT_EQ(effectDuration(EW_WIPE, EW_VERY_SLOW), 2000u);
    EXPECT_EQ(effectDuration(EW_WIPE, EW_VERY), 2000u); // no division by zero
    EXPECT_EQ(effectDuration(EW_WIPE, EW_VERY_FAST), 400u);
    LReffectrate = 0;
    // A rate of 0 still gives a duration of 1, not 0.
    EXPECT_EQ(effectDuration(EW_WIPE, EW_NORMAL), 1u);
    LReffectrate = saved;
}

TEST(LRVisual, ParseErrors)
{
    // A bad effect inside another command must report that command's own code: two directions give
    // 444 in visual, 379 in show, 434 in unlock and 158 in go. The "if" line checks that visual
    // stops before "else" and leaves it to the if.
    struct Case {
        const char *body;
        const char *code; // "" when it compiles
    } cases[] = {
        {"visual effect wipe left right", "444"},
        {"visual dissolve sideways", "448"},
        {"if true then visual dissolve else beep", ""},
        {"show button 1 with visual wipe up down", "379"},
        {"show all", "381"},
        {"show marked cards", ""},
        {"show button 1 at", "380"},
        {"hide button 1 with visual dissolve nowhere", "178"},
        {"hide card window", ""},
        {"lock", "222"},
        {"lock doors", "223"},
        {"lock error dialogs", ""},
        {"unlock", "435"},
        {"unlock doors", "436"},
        {"unlock screen with visual zoom in out", "434"},
        {"drawer stack \"d\" at \"left,top\" in stack \"main\"", ""},
        {"sheet stack \"s\" in this stack", ""},
        {"modal stack \"m\" in", "407"},
        {"go next with visual dissolve down up", "158"},
    };
    for (const Case &c : cases) {
        std::string text = compileErrors(c.body);
        if (*c.code == 0)
            EXPECT_EQ(text, "") << c.body;
        else
            EXPECT_TRUE(hasParseError(text, c.code)) << c.body << "\n" << text;
    }
}

/*
 * Checks the timed moves of objects: how the duration follows from path and speed, how stepMoves
 * advances a move to its end, and which messages are sent. Each test starts a move on a Mover and
 * then passes later times to stepMoves, so nothing has to wait for real time. The messages reach
 * the card's script through the owner chain and are read back from the log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "objects/LRMovingObjects.h"
#include "script/LRExecContext.h"
#include "system/LRSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// An object that moves without a window to draw into.
class Mover : public LRObject {
public:
    void redraw(const LRRect &, bool) override {}
};

class MovingObjectsTest : public EngineFixture {
protected:
    // A card script that logs every message it receives.
    void logMessages(const char *name)
    {
        // Each message is logged as its name, a colon, its parameter and a semicolon, so
        // moveStopped without a parameter gives "moveStopped:;".
        card->setScript(std::string("on ") + name + " x\n  put \"" + name + ":\" after $LOG\n  put x after $LOG\n"
                        "  put \";\" after $LOG\nend " + name + "\n");
    }
};

TEST_F(MovingObjectsTest, TheDispatcherHoldsTheRing)
{
    ASSERT_NE(LRmovingobjects, nullptr);
    EXPECT_EQ(static_cast<LRWaitTurn *>(LRmovingobjects), LRwaitturn);
    EXPECT_FALSE(LRwaitturn->objectsMoving());
}

TEST_F(MovingObjectsTest, MovesTakeTheirTimeAndEndWithMoveStopped)
{
    logMessages("moveStopped");
    Mover object;
    object.setOwner(card); // its messages go on to the card's script
    LRObject *mover = &object;
    mover->setRect(LRRect{0, 0, 10, 10});
    // Path points are places for the object's centre. The 10 by 10 rectangle starts centred on
    // 5,5, so the end point 105,5 puts its left edge at 100.
    LRPoint *path = new LRPoint[2]{{5, 5}, {105, 5}};
    double duration = 0;
    LRdisplaystate.setMoveSpeed(200);
    // A duration of 0 is worked out from the speed: 100 pixels at 200 a second give 0.5.
    LRmovingobjects->start(mover, path, 2, duration, false);
    EXPECT_DOUBLE_EQ(duration, 0.5);
    EXPECT_EQ(mover->getRect().x, 0);

    double nextDue = 0;
    double start = updateCurrentTime();
    LRlockstate.lockMoves(); // frozen: nothing moves
    LRmovingobjects->stepMoves(start + 0.1, nextDue);
    EXPECT_EQ(mover->getRect().x, 0);
    LRlockstate.lockMoves(0);
    // Ten seconds is far past the half second the move takes, so this single step lands on the
    // last point and ends the move.
    LRmovingobjects->stepMoves(start + 10, nextDue);
    EXPECT_EQ(mover->getRect().x, 100);
    EXPECT_EQ(log(), "moveStopped:;");

    LRExecContext moving;
    LRmovingobjects->list(moving);
    EXPECT_EQ(moving.text.length, 0u);
}

TEST_F(MovingObjectsTest, StoppingAMoveSendsNothing)
{
    logMessages("moveStopped");
    Mover mover;
    mover.setOwner(card);
    mover.setRect(LRRect{0, 0, 10, 10});
    double duration = 0;
    LRmovingobjects->start(&mover, new LRPoint[3]{{5, 5}, {50, 5}, {50, 50}}, 3, duration, false);
    // With true the object jumps to the end of its path: a centre at 50,50 puts the top edge at
    // 45.
    LRmovingobjects->stop(&mover, true);
    EXPECT_EQ(mover.getRect().y, 45);
    double nextDue = 0;
    LRmovingobjects->stepMoves(updateCurrentTime() + 10, nextDue);
    EXPECT_EQ(log(), "");
}

} // namespace

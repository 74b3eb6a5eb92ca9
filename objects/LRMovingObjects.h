// Objects gliding along paths (the move command): a ring of moves, each
// advanced from the display's wait at the syncRate until its path ends
// with "moveStopped"; and the delivery of counted user signals as "signal"
// messages. The dispatcher holds the ring; while it lives it is the
// display's LRwaitturn and LRmovingobjects.
#pragma once

#include <cstdint>

#include "core/LRListNode.h"
#include "core/LRRect.h"
#include "display/LRWaitTurn.h"

class LRObject;
class LRExecContext;

// An object on its way along a path.
class LRMovingObject : public LRListNode {
public:
    ~LRMovingObject() override { delete[] points; }
    LRObject *object = nullptr;
    LRPoint *points = nullptr; // owned
    uint16_t lastSegment = 0;
    uint16_t segment = 0;
    int16_t targetX = 0;
    int16_t targetY = 0;
    double dx = 0;
    double dy = 0;
    double segmentStart = 0;
    double segmentDuration = 0;
    double speed = 0;
    bool noMessages = false;
};

class LRMovingObjects final : public LRWaitTurn {
public:
    LRMovingObjects();
    ~LRMovingObjects();
    LRMovingObjects(const LRMovingObjects &) = delete;
    LRMovingObjects &operator=(const LRMovingObjects &) = delete;

    // Starts a move along the points (taken over; at least two): over the
    // duration in seconds, or at the moveSpeed for 0, when the duration
    // that results is written back. A move the object had ends first. The
    // object's stack draws through an offscreen buffer from now on.
    void start(LRObject *object, LRPoint *points, uint16_t count, double &duration, bool noMessages);
    // Ends the object's move without "moveStopped", with the jump flag at
    // the path's end.
    void stop(LRObject *object, bool jumpToEnd);
    // The movingControls function: the long ids, one per line.
    void list(LRExecContext &ctxt) const;

    bool objectsMoving() const override { return ring != nullptr; }
    void stepMoves(double now, double &nextDue) override;
    void deliverSignals() override;

private:
    LRMovingObject *ring = nullptr;
    double lastStepTime = 0; // the previous step while moves are locked
    LRWaitTurn *previousTurn = nullptr;
    LRMovingObjects *previous = nullptr;
};

// The ring of the dispatcher in charge, or null.
extern LRMovingObjects *LRmovingobjects;

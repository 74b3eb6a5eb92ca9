/*
 * Moves objects along paths of points, one step per call of stepMoves, and turns counted user
 * signals into messages. start puts a node with the speed and first segment into the ring;
 * stepMoves places the object by elapsed time, changes segments and removes the node at the path's
 * end; stop takes it out early. Times are in seconds. A node owns its points but not its object.
 */
#include "objects/LRMovingObjects.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRSystem.h"

static double segmentLength(const LRPoint &a, const LRPoint &b)
{
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Places the object's top-left corner, redrawing the old and new places.
static bool placeObject(LRObject *object, int16_t x, int16_t y)
{
    LRRect old = object->getRect();
    if (old.x == x && old.y == y)
        return false;
    LRRect moved = old;
    moved.x = x;
    moved.y = y;
    object->setRect(moved);
    LRRect both;
    rectUnion(both, old, moved);
    object->redraw(both, true);
    return true;
}

// The point minus half the object's size: where its top-left goes.
static void cornerFor(const LRObject *object, const LRPoint &p, int16_t &x, int16_t &y)
{
    // The path runs through the object's centre: with p.x 100 and width 41 the half is 20, so the
    // left edge goes to 80.
    const LRRect &r = object->getRect();
    x = int16_t(p.x - r.width / 2);
    y = int16_t(p.y - r.height / 2);
}

static void beginSegment(LRMovingObject *m)
{
    // Needs segment below lastSegment, as the end is read from the next point. The target is kept
    // as a corner so that stepMoves can compare it with the rect.
    const LRPoint &a = m->points[m->segment];
    const LRPoint &b = m->points[m->segment + 1];
    m->dx = double(b.x) - a.x;
    m->dy = double(b.y) - a.y;
    cornerFor(m->object, b, m->targetX, m->targetY);
}

LRMovingObjects *LRmovingobjects = nullptr;

LRMovingObjects::LRMovingObjects() : previousTurn(LRwaitturn), previous(LRmovingobjects)
{
    LRwaitturn = this;
    LRmovingobjects = this;
}

LRMovingObjects::~LRMovingObjects()
{
    // The objects may be gone already: only the nodes are freed.
    while (ring != nullptr)
        delete static_cast<LRMovingObject *>(ring->removeFrom(&ring));
    if (LRwaitturn == this)
        LRwaitturn = previousTurn;
    if (LRmovingobjects == this)
        LRmovingobjects = previous;
}

void LRMovingObjects::start(LRObject *object, LRPoint *points, uint16_t count, double &duration, bool noMessages)
{
    // Keeps the ring to one node for an object, which lets stop() return at its first match.
    stop(object, false);
    if (count < 2) {
        // A path needs a segment: nothing to move along.
        delete[] points;
        return;
    }
    LRMovingObject *m = new LRMovingObject;
    m->object = object;
    m->points = points;
    m->lastSegment = uint16_t(count - 1);
    m->noMessages = noMessages;
    beginSegment(m);
    m->appendTo(&ring);

    double length = 0;
    for (uint16_t i = 0; i + 1 < count; i++)
        length += segmentLength(points[i], points[i + 1]);
    // With a length of 300 and LRmovespeed 200, a duration of 0 becomes 1.5; a given duration of 3
    // makes the speed 100. Speed 0 gives segments no duration, so the object jumps.
    if (duration == 0) {
        m->speed = LRmovespeed;
        duration = LRmovespeed != 0 ? length / LRmovespeed : 0;
    } else {
        m->speed = length / duration;
    }
    double first = segmentLength(points[0], points[1]);
    m->segmentDuration = m->speed > 0 ? first / m->speed : 0;

    int16_t x, y;
    cornerFor(object, points[0], x, y);
    placeObject(object, x, y);
    // The steps are drawn into the stack's buffer and copied to its
    // window, each whole.
    if (LRStack *stack = object->getStack())
        stack->createBuffer(true);
    // Taken last, so that the time spent on placing the object and making the buffer does not
    // count as travel.
    m->segmentStart = updateCurrentTime();
}

void LRMovingObjects::stop(LRObject *object, bool jumpToEnd)
{
    if (ring == nullptr)
        return;
    LRListNode *node = ring;
    do {
        LRMovingObject *m = static_cast<LRMovingObject *>(node);
        if (m->object == object) {
            m->removeFrom(&ring);
            if (jumpToEnd) {
                int16_t x, y;
                cornerFor(object, m->points[m->lastSegment], x, y);
                placeObject(object, x, y);
            }
            delete m;
            return;
        }
        node = node->getNext();
    } while (node != ring);
}

// Whether the node is still in the ring (a handler may have stopped it).
static bool inRing(LRMovingObject *head, LRMovingObject *wanted)
{
    if (head == nullptr)
        return false;
    LRListNode *node = head;
    do {
        if (node == wanted)
            return true;
        node = node->getNext();
    } while (node != head);
    return false;
}

void LRMovingObjects::stepMoves(double now, double &nextDue)
{
    nextDue = now + LRsyncrate / 1000.0;
    std::vector<LRMovingObject *> nodes;
    if (ring != nullptr) {
        LRListNode *node = ring;
        do {
            nodes.push_back(static_cast<LRMovingObject *>(node));
            node = node->getNext();
        } while (node != ring);
    }
    // A handler run for an earlier node can stop or start moves. Nodes taken out meanwhile are
    // skipped before they are read.
    for (LRMovingObject *m : nodes) {
        if (!inRing(ring, m))
            continue;
        if (LRlockmoves) {
            // Frozen: the segment starts later by the time that passed.
            if (lastStepTime != 0)
                m->segmentStart += now - lastStepTime;
            continue;
        }
        LRObject *object = m->object;
        const LRRect &r = object->getRect();
        double end = m->segmentStart + m->segmentDuration;
        // Rounding can put the object on its target early; left is then negative and the time
        // saved goes to the next segment.
        bool complete = now >= end || (r.x == m->targetX && r.y == m->targetY);
        int16_t x, y;
        double left = 0;
        if (complete) {
            x = m->targetX;
            y = m->targetY;
            left = now - end;
        } else {
            int16_t sx, sy;
            cornerFor(object, m->points[m->segment], sx, sy);
            double f = (now - m->segmentStart) / m->segmentDuration;
            // With sx 10, dx 100 and a quarter of the duration gone, x is 35. Starting from the
            // segment's first point at each step keeps rounding errors from adding up.
            x = int16_t(sx + int32_t(m->dx * f));
            y = int16_t(sy + int32_t(m->dy * f));
        }
        placeObject(object, x, y);
        if (!complete)
            continue;
        if (m->segment + 1 < m->lastSegment) {
            // The overshoot is charged to the coming segments, skipping those it covers. With left
            // 0.5 and a next segment of 2 seconds, left becomes -1.5 and the segment is travelled
            // in 1.5 seconds. If time remains at the last segment, its duration is negative and
            // the next step completes it.
            do {
                m->segment++;
                beginSegment(m);
                double d = segmentLength(m->points[m->segment], m->points[m->segment + 1]);
                m->segmentDuration = m->speed > 0 ? d / m->speed : 0;
                left -= m->segmentDuration;
            } while (left > 0 && m->segment + 1 < m->lastSegment);
            m->segmentDuration = -left;
            m->segmentStart = now;
            continue;
        }
        // The last segment is done: the move ends.
        m->removeFrom(&ring);
        // Read before the node is freed, and the node is freed before the message, because the
        // handler may start a new move of the same object.
        bool silent = m->noMessages;
        delete m;
        if (silent)
            continue;
        if (LRlockmessages) {
            char *name = new char[sizeof "moveStopped"];
            memcpy(name, "moveStopped", sizeof "moveStopped");
            LRpendingmessages.postMessage(object, name, nullptr, nullptr);
        } else {
            object->message(LRStringRef("moveStopped"));
        }
    }
    // Zero tells the first locked step that it has no earlier locked step to measure from.
    lastStepTime = LRlockmoves ? now : 0;
}

void LRMovingObjects::list(LRExecContext &ctxt) const
{
    ctxt.clear();
    if (ring == nullptr)
        return;
    bool first = true;
    LRListNode *node = ring;
    do {
        std::string id = static_cast<LRMovingObject *>(node)->object->getLongId();
        ctxt.appendText(LRStringRef(id), SEP_LINE, first);
        first = false;
        node = node->getNext();
    } while (node != ring);
}

void LRMovingObjects::deliverSignals()
{
    static const char *const kinds[] = {"1", "2"};
    for (int which = 1; which <= 2; which++) {
        // Several signals of one kind give as many messages; without a default stack they are used
        // up unheard.
        while (LRinputstate.takeUserSignal(which)) {
            if (LRdefaultstack == nullptr)
                continue;
            if (LRCard *card = LRdefaultstack->getCard(0))
                card->messageWithText("signal", LRStringRef(kinds[which - 1], 1));
        }
    }
}

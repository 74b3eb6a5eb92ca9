// The engine's work that the display's wait does at every turn for the
// objects above the display layer: the moving objects of the move command
// stepped, and the counted user signals delivered as "signal" messages.
// The display needs neither the objects nor the stacks for it: the ring of
// moving objects (objects/LRMovingObjects.h) implements this and installs
// itself as LRwaitturn while it lives.
#pragma once

class LRWaitTurn {
public:
    // Whether anything moves: the wait then wakes at the syncRate.
    virtual bool objectsMoving() const = 0;
    // Advances every move to the time now; nextDue becomes the time of the
    // next step.
    virtual void stepMoves(double now, double &nextDue) = 0;
    // One "signal" message to the default stack's card for every signal
    // counted since the last turn, those of SIGUSR1 first.
    virtual void deliverSignals() = 0;

protected:
    ~LRWaitTurn() = default;
};

// The engine's side of the wait's turns, or null while there is none.
extern LRWaitTurn *LRwaitturn;

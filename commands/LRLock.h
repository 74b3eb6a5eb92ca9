// The lock and unlock commands: the engine-wide lock flags (colour map,
// cursor, error dialogs, menus, messages, moves, recent cards) and the
// screen lock, a count whose return to zero redraws the screen, with a
// visual effect when unlock asks for one.
#pragma once

#include "script/LRStatement.h"

class LRVisual;

class LRLock : public LRStatement {
public:
    ~LRLock() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    bool unlock = false;

private:
    uint16_t target = 0;
    LRVisual *visual = nullptr;
};

class LRUnlock : public LRLock {
public:
    LRUnlock() { unlock = true; }
};

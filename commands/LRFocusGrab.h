// The commands that hand the keyboard or the mouse to a control, and the
// breakpoint: focus moves the keyboard focus to a control, grab makes a
// control follow the mouse while its button is down, breakpoint stops in
// the debugger.
#pragma once

#include "script/LRStatement.h"

class LRChunk;

class LRFocus : public LRStatement {
public:
    ~LRFocus() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
};

class LRGrab : public LRStatement {
public:
    ~LRGrab() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
};

class LRBreakpoint : public LRStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

// The type command: text typed into the default stack as key presses, one
// character every typingRate milliseconds, with the modifier keys given
// held down meanwhile.
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRType : public LRStatement {
public:
    ~LRType() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRExpression *text = nullptr;
    uint16_t modifiers = 0; // 1 shift, 2 command, 4 option, 8 control
};

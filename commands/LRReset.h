// The reset command: the cursors, the paint settings, printing or a
// template object go back to their defaults.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRReset : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    uint16_t target = 0; // the number of the reset-target table
};

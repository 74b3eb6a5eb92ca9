// Stand-ins for commands whose classes are not built yet. They parse as a
// command does, so that scripts using them load, and fail when run.
#pragma once

#include "script/LRStatement.h"

// Reads the rest of its line; running it fails.
class LRPendingCommand : public LRStatement {
public:
    LRParseStatus parse(LRScanner &sp) override;
};

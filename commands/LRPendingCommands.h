// The statement classes of the commands whose work is not built yet. Each
// is its keyword's own class, so a script that uses it compiles; it reads
// its operands loosely to the end of the line (or a one-line if's "else")
// and fails when run. Each class moves to a file of its own when its
// command is built.
#pragma once

#include "script/LRPendingNodes.h"

#define LR_PENDING_COMMANDS(X)                                                                     \
    X(LRLoad) X(LRPost) X(LRUnload)

#define LR_DECLARE_PENDING_COMMAND(Name)                                                           \
    class Name : public LRPendingCommand {};
LR_PENDING_COMMANDS(LR_DECLARE_PENDING_COMMAND)
#undef LR_DECLARE_PENDING_COMMAND

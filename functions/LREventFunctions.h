// Mouse, keyboard and event functions. So far: pendingMessages, the
// messages that send queued for later.
#pragma once

#include "functions/LRFunction.h"

// One line per queued message: its id, due time, message and the long id
// of its object.
class LRPendingmessagesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Selection and object query functions: the selected objects.
#pragma once

#include "functions/LRFunction.h"

// The long ids of the selected objects, one per line.
class LRSelectedgraphicFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

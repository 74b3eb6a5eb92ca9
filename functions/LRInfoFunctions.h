// System, file, network and media information functions. So far:
// colorNames.
#pragma once

#include "functions/LRFunction.h"

// The colour names that colour texts may use, one per line.
class LRColornamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

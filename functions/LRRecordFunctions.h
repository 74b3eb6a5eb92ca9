// The sound-recording functions: the input level and the compressors.
#pragma once

#include "functions/LRFunction.h"

// The input level while recording, 0 to 100; 0 otherwise.
class LRRecordloudnessFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// One line per compressor: its name, a comma and its four-character code.
class LRRecordcompressiontypesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

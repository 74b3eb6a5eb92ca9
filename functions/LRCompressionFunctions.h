// compress and decompress: any value to one gzip member and back.
#pragma once

#include "functions/LRFunction.h"

class LRCompressFunction : public LRArgumentsFunction {
public:
    LRCompressFunction() : LRArgumentsFunction(AF_ONE, E_COMPRESS_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Damaged or truncated data (a CRC-32 or length that disagrees with what
// inflates) is an error, never a result.
class LRDecompressFunction : public LRArgumentsFunction {
public:
    LRDecompressFunction() : LRArgumentsFunction(AF_ONE, E_DECOMPRESS_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

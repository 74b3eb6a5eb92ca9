// binaryEncode and binaryDecode: bytes packed from and unpacked into script
// values by a template of one-letter fields with counts ("a5", "N*", "x2").
// "Host order" is the little-endian order of this platform; "n" and "N"
// are big-endian everywhere.
#pragma once

#include "functions/LRFunction.h"

// binaryEncode(template, value, ...): the packed bytes as text.
class LRBinaryencodeFunction : public LRListFunction {
public:
    LRBinaryencodeFunction() : LRListFunction(E_BINARYENCODE_ARGS, 1) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// binaryDecode(template, data, variable, ...): stores into the variables
// and answers how many values it stored.
class LRBinarydecodeFunction : public LRListFunction {
public:
    LRBinarydecodeFunction() : LRListFunction(E_BINARYDECODE_ARGS, 1) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

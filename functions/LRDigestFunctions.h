// md5Digest(data): the 16 raw bytes of the MD5 digest of the value's text.
#pragma once

#include "functions/LRFunction.h"

class LRMd5digestFunction : public LRArgumentsFunction {
public:
    LRMd5digestFunction() : LRArgumentsFunction(AF_ONE, E_MD5DIGEST_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

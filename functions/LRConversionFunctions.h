// Case, character-set and URL conversions of one text.
#pragma once

#include "functions/LRFunction.h"

class LRLowerFunction : public LRArgumentsFunction {
public:
    LRLowerFunction() : LRArgumentsFunction(AF_ONE, E_LOWER_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRToupperFunction : public LRArgumentsFunction {
public:
    LRToupperFunction() : LRArgumentsFunction(AF_ONE, E_TOUPPER_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// uniEncode(text [, language]): text of the language's character set to
// UTF-16 in host order.
class LRUniencodeFunction : public LRArgumentsFunction {
public:
    LRUniencodeFunction() : LRArgumentsFunction(AF_ONE_OR_TWO, E_UNIENCODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// uniDecode(text [, language]): UTF-16 to the language's character set.
class LRUnidecodeFunction : public LRArgumentsFunction {
public:
    LRUnidecodeFunction() : LRArgumentsFunction(AF_ONE_OR_TWO, E_UNIENCODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRUrlencodeFunction : public LRArgumentsFunction {
public:
    LRUrlencodeFunction() : LRArgumentsFunction(AF_ONE, E_URLENCODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRUrldecodeFunction : public LRArgumentsFunction {
public:
    LRUrldecodeFunction() : LRArgumentsFunction(AF_ONE, E_URLDECODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

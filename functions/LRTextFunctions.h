// Text conversion functions: base64, number bases, character codes, the
// ISO-8859-1 and Mac Roman character sets, length and isNumber. Each
// replaces the value in the context by its result.
#pragma once

#include "functions/LRFunction.h"

class LRBase64encodeFunction : public LRArgumentsFunction {
public:
    LRBase64encodeFunction() : LRArgumentsFunction(AF_ONE, E_BASE64ENCODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRBase64decodeFunction : public LRArgumentsFunction {
public:
    LRBase64decodeFunction() : LRArgumentsFunction(AF_ONE, E_BASE64DECODE_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// baseConvert(value, sourceBase, destinationBase), bases 2 to 36.
class LRBaseconvertFunction : public LRArgumentsFunction {
public:
    LRBaseconvertFunction() : LRArgumentsFunction(AF_THREE, E_BASECONVERT_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRChartonumFunction : public LRArgumentsFunction {
public:
    LRChartonumFunction() : LRArgumentsFunction(AF_ONE, E_CHARTONUM_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRNumtocharFunction : public LRArgumentsFunction {
public:
    LRNumtocharFunction() : LRArgumentsFunction(AF_ONE, E_NUMTOCHAR_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRIsotomacFunction : public LRArgumentsFunction {
public:
    LRIsotomacFunction() : LRArgumentsFunction(AF_ONE, E_ISOTOMAC_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRMactoisoFunction : public LRArgumentsFunction {
public:
    LRMactoisoFunction() : LRArgumentsFunction(AF_ONE, E_MACTOISO_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The number of bytes of the value's text.
class LRLenFunction : public LRArgumentsFunction {
public:
    LRLenFunction() : LRArgumentsFunction(AF_ONE, E_LEN_ARGS) {}
    // The length of a whole variable is known without evaluating it
    // (KV_LENGTH).
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // knownLength: the length of the variable's text, when it holds text.
    bool variableLength(double &out) const;
};

class LRIsnumberFunction : public LRArgumentsFunction {
public:
    LRIsnumberFunction() : LRArgumentsFunction(AF_ONE, E_ISNUMBER_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// lrencrypt(text): the engine's keyless scrambling of the text, the form
// stack files use for their built-in strings.
class LRLrencryptFunction : public LRArgumentsFunction {
public:
    LRLrencryptFunction() : LRArgumentsFunction(AF_ONE, E_LRENCRYPT_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// Functions through which a script looks at the language and at itself:
// the keyword and constant lists, the variables it can see, the parameters
// of the running call, the result of the last command, the keys and
// extents of arrays, and the front and back scripts.
#pragma once

#include "functions/LRFunction.h"

class LRHandler;

// The vocabulary lists, one name per line.
class LRCommandnamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRFunctionnamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRPropertynamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRConstantnamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The globals that have held text or an array, separated by commas.
class LRGlobalnamesFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// A parameterless function that remembers the handler being compiled (null
// at script level); the handler outlives its nodes.
class LRHandlerFunction : public LRFunction {
public:
    LRParseStatus parse(LRScanner &sp, bool the) override;

protected:
    // The handler's variable names (empty at script level).
    LRExecStatus variableNames(LRExecContext &ctxt, bool withGlobals);

    LRHandler *handler = nullptr;
};

// Three lines: parameter names, local names, script-local names.
class LRLocalnamesFunction : public LRHandlerFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// localNames and a fourth line of the declared globals.
class LRVariablenamesFunction : public LRHandlerFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

class LRParamcountFunction : public LRHandlerFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The running call as text: name, then the parameters in double quotes.
class LRParamsFunction : public LRHandlerFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// param(n): parameter n of the running call; 0 gives the handler's name.
class LRParamFunction : public LRArgumentsFunction {
public:
    LRParamFunction() : LRArgumentsFunction(AF_ONE, E_PARAM_ARGS) {}
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRHandler *handler = nullptr;
};

class LRResultFunction : public LRFunction {
public:
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// keys(array), keys of array, or the keys of the clipboardData or dragData.
class LRKeysFunction : public LRFunction {
public:
    ~LRKeysFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    LRExpression *source = nullptr;
    uint16_t property = 0; // 95 clipboardData, 94 dragData, else 0
};

// One line "smallest,largest" per dimension of a matrix-like array.
class LRExtentsFunction : public LRArgumentsFunction {
public:
    LRExtentsFunction() : LRArgumentsFunction(AF_ONE, E_EXTENTS_ARGS) {}
    LRExecStatus eval(LRExecContext &ctxt) override;
};

// The objects of the front or back script list, one long id per line.
class LRScriptListFunction : public LRFunction {
public:
    explicit LRScriptListFunction(uint8_t front) : frontScripts(front) {}
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    uint8_t frontScripts;
};

class LRFrontscriptsFunction : public LRScriptListFunction {
public:
    LRFrontscriptsFunction() : LRScriptListFunction(1) {}
};

class LRBackscriptsFunction : public LRScriptListFunction {
public:
    LRBackscriptsFunction() : LRScriptListFunction(0) {}
};

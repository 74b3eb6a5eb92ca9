// An object's compiled script: its handlers in four lists by kind, and the
// script-level locals, globals and constants.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/LRMacRoman.h"

#include "core/LRTypes.h"
#include "script/LRHandler.h"

class LRObject;
class LRVariable;
class LRVariableRef;
class LRExpression;
class LRExecContext;

class LRHandlerTable {
public:
    LRHandlerTable() = default;
    LRHandlerTable(const LRHandlerTable &) = delete;
    LRHandlerTable &operator=(const LRHandlerTable &) = delete;
    ~LRHandlerTable();

    // Compiles a whole script; the text must outlive the table and end in
    // a zero byte.
    LRParseStatus parse(LRObject *owner, const char *script);
    // ES_NORMAL with the first handler of that kind and name, else
    // ES_NOT_FOUND.
    LRExecStatus findHandler(LRHandlerKind kind, LRStringRef name, LRHandler *&handler) const;
    void appendHandler(LRHandlerKind kind, LRHandler *handler);
    bool hasHandlers() const;
    LRObject *getObject() const { return object; }
    bool hasScriptLocals() const { return scriptLocals != nullptr; }

    LRParseStatus findVariable(LRStringRef name, LRVariableRef *&ref);
    LRParseStatus newVariable(LRStringRef name, LRStringRef initialValue, LRVariableRef *&ref);
    LRParseStatus findConstant(LRStringRef name, LRExpression *&node);
    void newConstant(LRStringRef name, LRStringRef value);
    void newGlobal(LRStringRef name);
    void appendVariableNames(LRExecContext &ctxt);
    void appendGlobalNames(LRExecContext &ctxt, bool first);

private:
    LRHandler **listOf(LRHandlerKind kind);
    static void deleteHandlers(LRHandler *&first);

    LRHandler *onHandlers = nullptr;
    LRHandler *functionHandlers = nullptr;
    LRHandler *getpropHandlers = nullptr;
    LRHandler *setpropHandlers = nullptr;
    // Per kind: the last handler of the list, and the first handler of
    // each name, so that adding and finding take no walk along the list.
    using LRHandlerIndex = std::unordered_map<LRStringRef, LRHandler *, LRNoCaseHash, LRNoCaseEqual>;
    LRHandler *lastHandlers[4] = {};
    LRHandlerIndex handlerIndex[4];
    // Per kind, the handler found last: a call made again finds it by
    // comparing its name's bytes, without hashing.
    mutable LRHandler *lastFound[4] = {};
    LRObject *object = nullptr;
    LRVariable *scriptLocals = nullptr; // ring of script-local variables
    std::vector<LRVariable *> scriptGlobals;
    std::vector<LRConstantPair> constants;
};

// An object's compiled script: its handlers in four lists by kind, and the
// script-level locals, globals and constants.
#pragma once

#include <cstdint>
#include <cstring>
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
    LRHandlerTable() : serial(++lastSerial) {}
    LRHandlerTable(const LRHandlerTable &) = delete;
    LRHandlerTable &operator=(const LRHandlerTable &) = delete;
    ~LRHandlerTable();

    // Compiles a whole script; the text must outlive the table and end in
    // a zero byte.
    LRParseStatus parse(LRObject *owner, const char *script);
    // ES_NORMAL with the first handler of that kind and name, else
    // ES_NOT_FOUND.
    LRExecStatus findHandler(LRHandlerKind kind, LRStringRef name, LRHandler *&handler) const
    {
        // The first handler of a name stays the first while the table
        // lives: the one found last is found again by the name's bytes.
        int slot = kindSlot(kind);
        if (slot >= 0 && lastFound[slot] != nullptr && sameBytes(lastFound[slot]->getName(), name)) {
            handler = lastFound[slot];
            return ES_NORMAL;
        }
        return findIndexed(kind, name, handler);
    }
    void appendHandler(LRHandlerKind kind, LRHandler *handler);
    bool hasHandlers() const;
    LRObject *getObject() const { return object; }
    // A number no other table ever had: a table made where another was
    // freed is not taken for it.
    uint64_t getSerial() const { return serial; }
    bool hasScriptLocals() const { return scriptLocals != nullptr; }

    LRParseStatus findVariable(LRStringRef name, LRVariableRef *&ref);
    LRParseStatus newVariable(LRStringRef name, LRStringRef initialValue, LRVariableRef *&ref);
    LRParseStatus findConstant(LRStringRef name, LRExpression *&node);
    void newConstant(LRStringRef name, LRStringRef value);
    void newGlobal(LRStringRef name);
    void appendVariableNames(LRExecContext &ctxt);
    void appendGlobalNames(LRExecContext &ctxt, bool first);

private:
    // The slot of the kind in the per-kind tables, -1 for none.
    static int kindSlot(LRHandlerKind kind)
    {
        uint32_t slot = uint32_t(kind) - HK_MESSAGE;
        return slot <= HK_SETPROP - HK_MESSAGE ? int(slot) : -1;
    }
    static bool sameBytes(LRStringRef a, LRStringRef b)
    {
        if (a.length != b.length)
            return false;
        // Eight and four bytes at a time, then the rest.
        uint32_t i = 0;
        for (; i + 8 <= a.length; i += 8) {
            uint64_t x, y;
            memcpy(&x, a.ptr + i, 8);
            memcpy(&y, b.ptr + i, 8);
            if (x != y)
                return false;
        }
        if (i + 4 <= a.length) {
            uint32_t x, y;
            memcpy(&x, a.ptr + i, 4);
            memcpy(&y, b.ptr + i, 4);
            if (x != y)
                return false;
            i += 4;
        }
        for (; i < a.length; i++)
            if (a.ptr[i] != b.ptr[i])
                return false;
        return true;
    }
    LRExecStatus findIndexed(LRHandlerKind kind, LRStringRef name, LRHandler *&handler) const;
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
    // Per kind, the handler found last.
    mutable LRHandler *lastFound[4] = {};
    LRObject *object = nullptr;
    uint64_t serial;
    static inline uint64_t lastSerial = 0;
    LRVariable *scriptLocals = nullptr; // ring of script-local variables
    std::vector<LRVariable *> scriptGlobals;
    std::vector<LRConstantPair> constants;
};

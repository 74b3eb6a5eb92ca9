// One compiled handler: on, function, getprop or setprop, with its
// parameters, locals, declared globals and constants and its statements.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/LRMacRoman.h"
#include "core/LRTypes.h"
#include "script/LRKeywordLists.h"
#include "script/LRCallGate.h"

class LRScanner;
class LRExecContext;
class LRStatement;
class LRVariable;
class LRVariableRef;
class LRExpression;
class LRHandlerTable;
class LRParameter;


struct LRConstantPair {
    LRStringRef name;
    LRStringRef value;
};

class LRHandler {
public:
    explicit LRHandler(LRHandlerKind handlerKind) : kind(handlerKind) {}
    LRHandler(const LRHandler &) = delete;
    LRHandler &operator=(const LRHandler &) = delete;
    ~LRHandler();

    // Compiles the handler from its name to its "end" line.
    LRParseStatus parse(LRScanner &sp, bool property);
    // Runs one call with the call's own context and its actual parameters.
    LRExecStatus exec(LRExecContext &ctxt, LRParameter *params)
    {
        return callGate() == 0 ? run<false>(ctxt, params) : run<true>(ctxt, params);
    }
    // exec for a call that found the call gate clear.
    LRExecStatus execOpen(LRExecContext &ctxt, LRParameter *params) { return run<false>(ctxt, params); }

    uint32_t getParamCount() const { return argumentCount; }
    LRExecStatus getParam(uint32_t n, LRExecContext &ctxt);

    // Compile-time name resolution: PS_NORMAL with a new reference, or
    // PS_NO_MATCH.
    LRParseStatus findVariable(LRStringRef name, LRVariableRef *&ref);
    LRParseStatus newVariable(LRStringRef name, LRStringRef initialValue, LRVariableRef *&ref);
    LRParseStatus findConstant(LRStringRef name, LRExpression *&node);
    void newConstant(LRStringRef name, LRStringRef value);
    void newGlobal(LRStringRef name);
    // Parses the context's text as one expression in this handler's scope
    // and evaluates it into the same context.
    LRExecStatus evalExpression(LRExecContext &ctxt);
    static void deleteStatements(LRStatement *first);
    // The do command: compiles the context's text line by line as
    // statements in this handler's scope and runs them; errors are placed
    // at the do statement's line and column.
    LRExecStatus doScript(LRExecContext &ctxt, uint32_t atLine, uint32_t atColumn);
    // The variableNames and localNames functions: parameters, locals and
    // script locals on three lines, and with globals a fourth line.
    void getVariableNames(LRExecContext &ctxt, bool withGlobals);

    // The live variables of the running call.
    LRVariable *getLocal(uint32_t slot) const
    {
        current->localsUsed = true;
        return slot < current->locals.size() ? current->locals[slot] : nullptr;
    }
    // A declared parameter's slot (null while the handler is not running):
    // the running call's slots cover every declared parameter, and so do
    // the idle frame's.
    LRVariable *getParamVariable(uint32_t slot) const { return current->params[slot]; }

    // Whether a local still holds the initial value that an undeclared word
    // gave it: the text of its own name.
    bool isUnsetImplicitLocal(uint32_t slot, const LRVariable *live) const;

    LRStringRef getName() const { return name; }
    LRHandlerKind getKind() const { return kind; }
    LRHandlerTable *getHandlerTable() const { return handlerTable; }
    uint32_t getFirstLine() const { return firstLine; }
    uint32_t getLastLine() const { return lastLine; }
    LRHandler *next = nullptr; // the next handler of the same list

private:
    // The variables of one call. A frame is kept after the call with its
    // own variables for a later call of the handler: locals emptied,
    // parameters rebound (or emptied) by that call.
    struct Frame {
        Frame() = default;
        Frame(const Frame &) = delete;
        Frame &operator=(const Frame &) = delete;
        ~Frame();
        std::vector<LRVariable *> params; // the slots of the running call
        std::vector<LRVariable *> own;    // per slot, the frame's own variable or null
        std::vector<LRVariable *> locals;
        Frame *nextSpare = nullptr;
        // The handler's count of names added when the frame's locals were
        // last given their initial values as it ended: while no name was
        // added since, a call with as many locals finds them ready.
        uint32_t primedNames = UINT32_MAX;
        // Whether a local was looked at since they were given their
        // initial values: one that was not still holds it when the call
        // ends (every way to a local goes through getLocal).
        bool localsUsed = false;
        // The variables' memory count (LRVariable::memoryCount) when the
        // parameters last held no more than a short buffer each, or
        // kNotLight.
        static constexpr uint64_t kNotLight = UINT64_MAX;
        uint64_t lightAt = kNotLight;
    };

    // The statement loop's view of the handler (script/LRStatementLoop.h).
    friend struct LRHandlerBody;

    // exec's work; Gated when the call gate was not clear (the general
    // path may be on).
    template <bool Gated>
    LRExecStatus run(LRExecContext &ctxt, LRParameter *params);
    bool isReferenceParam(uint32_t slot) const;
    LRExecStatus bindParameters(LRExecContext &ctxt, LRParameter *actual, Frame &frame);
    // Binds each actual parameter's value into the slot the frame's last
    // call bound, when every one is known without evaluating (bindKnown),
    // the call has as many slots and the handler binds in place; false
    // otherwise (the slots bound so far are bound again the general way).
    template <bool Gated>
    bool rebindKnown(Frame &frame, LRParameter *actual);
    // Binds the parameters (unless already bound) and starts the locals;
    // on failure the frame is given back and the argument count restored.
    LRExecStatus bindFrame(LRExecContext &ctxt, LRParameter *actual, Frame &frame, bool paramsBound,
                           uint32_t savedArgumentCount);
    // After a call: drops the locals and constants it added, and the
    // copies of added names once no call of the handler runs.
    void forgetAddedNames(size_t savedLocalCount, size_t savedConstantCount);
    void freeOwnedNames();
    // Puts a number, a literal's text or a variable's text, known without
    // evaluating, into the variable; false when there is none (or the
    // variable is not plain).
    static bool bindKnown(LRParameter &actual, LRVariable &slot);
    // bindKnown for a value that is not a number alone.
    static bool bindKnownText(LRParameter &actual, LRVariable &slot);
    // Evaluates one actual parameter into the variable; false when it fails.
    static bool bindValue(LRExecContext &ctxt, LRParameter &actual, LRVariable &slot);
    // The frame's own variable for a slot, made on first use.
    LRVariable *ownSlot(Frame &frame, uint32_t slot)
    {
        LRVariable *v = slot < frame.own.size() ? frame.own[slot] : nullptr;
        return v != nullptr ? v : makeOwnSlot(frame, slot);
    }
    LRVariable *makeOwnSlot(Frame &frame, uint32_t slot);
    // Gives the frame the handler's first count locals, each holding its
    // initial value.
    void startLocals(Frame &frame, size_t count);
    // Whether the frame's locals are the first count, holding their
    // initial values (none to start).
    bool localsReady(const Frame &frame, size_t count) const
    {
        return frame.locals.size() == count && (count == 0 || frame.primedNames == namesAdded);
    }
    LRExecStatus runStatements(LRExecContext &ctxt);
    // A frame for a call: an earlier call's, emptied, or a new one (always
    // a new one on the general path).
    template <bool Gated>
    Frame *takeFrame()
    {
        Frame *frame = spareFrames;
        if (frame == nullptr || (Gated && generalPath()))
            return new Frame;
        spareFrames = frame->nextSpare;
        spareCount--;
        return frame;
    }
    // Empties the frame's variables, keeping its first keptLocals locals,
    // and keeps the frame. Locals the call started (started) are given
    // their initial values again for the next call.
    void endFrame(Frame *frame, size_t keptLocals, bool started);
    // endFrame's parts: the largest buffer a kept variable holds on to,
    // the parameters emptied, then references forgotten, locals emptied
    // and the frame kept (or deleted, one too many).
    uint32_t keptBuffer() const;
    void emptyParams(Frame &frame);
    // emptyParams when the parameters may hold memory: each weighed.
    void weighParams(Frame &frame);
    void endFrameOther(Frame *frame, size_t keptLocals, uint32_t keep, bool started);
    // Gives the frame's locals their initial values again.
    void restartLocals(Frame &frame, uint32_t keep);
    // Puts the frame on the list of spare frames.
    void keepFrame(Frame *frame);
    // A call whose binding failed: the frame kept with the locals it has
    // (at most the handler's), the argument count as it was.
    void unbind(Frame *frame, size_t savedLocalCount, uint32_t savedArgumentCount);

    LRHandlerTable *handlerTable = nullptr;
    LRStatement *statements = nullptr;
    Frame idle;               // the handler is not running: a null slot per parameter
    Frame *current = &idle;   // the innermost running call's variables
    std::vector<LRVariable *> globals;
    std::vector<LRStringRef> localNames;
    // The slot of each local's name (the first of a name), so that
    // finding a local takes no walk along them.
    std::unordered_map<LRStringRef, uint32_t, LRNoCaseHash, LRNoCaseEqual> localIndex;
    std::vector<LRStringRef> localValues;
    std::vector<char *> ownedNames;     // copies of names of locals added while running
    std::vector<LRStringRef> paramNames;
    std::vector<LRConstantPair> constants;
    Frame *spareFrames = nullptr; // the kept frames, linked by nextSpare
    uint32_t spareCount = 0;
    uint32_t argumentCount = 0;
    uint32_t activations = 0;
    uint32_t namesAdded = 0; // locals and constants added, ever: a call sees whether it added any
    uint32_t firstLine = 0;
    uint32_t lastLine = 0;
    LRStringRef name;
    bool isProperty = false;
    bool hasKeyParam = false;
    bool hasReferenceParams = false; // a parameter declared with "@"
    bool bindsInPlace = false; // every slot is the frame's own variable (no "@", no property key)
    LRHandlerKind kind;
};

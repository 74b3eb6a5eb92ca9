#include "script/LRHandler.h"

#include <cstring>

#include "core/LRErrorList.h"
#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "core/LRStackDepth.h"
#include "core/LRMacRoman.h"
#include "core/LRMessageState.h"
#include "script/LRAbortCheck.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRFactories.h"
#include "script/LRHandlerCall.h"
#include "script/LRHandlerTable.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRScriptState.h"
#include "script/LRStatement.h"
#include "script/LRStatementLoop.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

// How many emptied frames a handler keeps for its next calls (a recursion
// that deep makes no new ones), how many of them keep text buffers, the
// largest text buffer a kept variable of those holds on to, and the one
// a variable of any kept frame holds on to (a short text's, so that a
// call binding one does not allocate it again).
constexpr size_t kSpareFrames = 1024;
constexpr size_t kFramesWithBuffers = 16;
constexpr uint32_t kSpareBuffer = 4096;
constexpr uint32_t kShortBuffer = 64;

} // namespace

LRHandler::~LRHandler()
{
    deleteStatements(statements);
    for (char *n : ownedNames)
        delete[] n;
    while (spareFrames != nullptr) {
        Frame *f = spareFrames;
        spareFrames = f->nextSpare;
        delete f;
    }
}

LRHandler::Frame::~Frame()
{
    for (LRVariable *v : own)
        delete v;
    for (LRVariable *v : locals)
        delete v;
}

LRVariable *LRHandler::makeOwnSlot(Frame &frame, uint32_t slot)
{
    if (slot >= frame.own.size())
        frame.own.resize(slot + 1, nullptr);
    if (frame.own[slot] == nullptr)
        frame.own[slot] = new LRVariable(slot < paramNames.size() ? paramNames[slot] : LRStringRef(" param", 6), false);
    return frame.own[slot];
}

// The buffer a kept variable holds on to: a short one once many frames
// are kept.
inline uint32_t LRHandler::keptBuffer() const
{
    return spareCount < kFramesWithBuffers ? kSpareBuffer : kShortBuffer;
}

// A parameter variable's value stays until the next call binds it again,
// unless it holds memory worth freeing now; the slots stay for the next
// call to bind again.
inline void LRHandler::emptyParams(Frame &frame)
{
    // While no variable took memory since the frame's parameters last held
    // none beyond a short buffer, they still hold none: nothing to weigh.
    if (frame.lightAt != LRVariable::memoryCount())
        weighParams(frame);
}

void LRHandler::weighParams(Frame &frame)
{
    uint32_t keep = keptBuffer();
    bool light = true;
    for (LRVariable *v : frame.own) {
        if (v == nullptr)
            continue;
        if (v->holdsMemory(keep))
            v->empty(keep);
        light = light && !v->holdsMemory(kShortBuffer);
    }
    frame.lightAt = light ? LRVariable::memoryCount() : Frame::kNotLight;
}

inline void LRHandler::keepFrame(Frame *frame)
{
    frame->nextSpare = spareFrames;
    spareFrames = frame;
    spareCount++;
}

void LRHandler::restartLocals(Frame &frame, uint32_t keep)
{
    LRVariable *const *locals = frame.locals.data();
    for (size_t i = 0, n = frame.locals.size(); i < n; i++)
        locals[i]->restart(localValues[i], keep);
}

inline void LRHandler::endFrame(Frame *frame, size_t keptLocals, bool started)
{
    emptyParams(*frame);
    // A call that ended as it should, without references and with the
    // handler's locals: they start again (unless the call never reached
    // them) and the frame is kept.
    if (hasReferenceParams || !started || frame->locals.size() != keptLocals || spareCount >= kSpareFrames) {
        endFrameOther(frame, keptLocals, keptBuffer(), started);
        return;
    }
    if (frame->localsUsed || generalPath())
        restartLocals(*frame, keptBuffer());
    frame->primedNames = namesAdded;
    frame->localsUsed = false;
    keepFrame(frame);
}

void LRHandler::endFrameOther(Frame *frame, size_t keptLocals, uint32_t keep, bool started)
{
    // Variables passed by reference are forgotten.
    if (hasReferenceParams)
        frame->params.clear();
    for (size_t i = keptLocals; i < frame->locals.size(); i++)
        delete frame->locals[i];
    if (frame->locals.size() > keptLocals)
        frame->locals.resize(keptLocals);
    // The locals the call started start again now, for the next call,
    // unless the call never reached them.
    if (started) {
        if (frame->localsUsed || generalPath())
            restartLocals(*frame, keep);
        frame->primedNames = namesAdded;
    } else {
        for (LRVariable *v : frame->locals)
            v->empty(keep);
        frame->primedNames = UINT32_MAX;
    }
    frame->localsUsed = false;
    if (spareCount < kSpareFrames)
        keepFrame(frame);
    else
        delete frame;
}

void LRHandler::unbind(Frame *frame, size_t savedLocalCount, uint32_t savedArgumentCount)
{
    endFrame(frame, std::min(frame->locals.size(), savedLocalCount), false);
    argumentCount = savedArgumentCount;
}

void LRHandler::deleteStatements(LRStatement *first)
{
    deleteStatementList(first);
}

// The name of a declared parameter without its reference sign.
static LRStringRef bareParamName(LRStringRef declared)
{
    if (declared.length > 0 && declared.ptr[0] == '@')
        return LRStringRef(declared.ptr + 1, declared.length - 1);
    return declared;
}

bool LRHandler::isReferenceParam(uint32_t slot) const
{
    return hasReferenceParams && slot < paramNames.size() && paramNames[slot].length > 0 && paramNames[slot].ptr[0] == '@';
}

LRParseStatus LRHandler::parse(LRScanner &sp, bool property)
{
    firstLine = sp.getLine();
    handlerTable = sp.getHandlerTable();
    isProperty = property;

    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(E_HANDLER_NO_NAME, sp);
    }
    const LRKeyword *kw;
    if (cls != CC_WORD || sp.lookup(KT_COMMANDS, kw) == PS_NORMAL) {
        return parseFailure(E_HANDLER_BAD_NAME, sp);
    }
    name = sp.getToken();

    LRParseStatus stat = sp.next(cls);
    if (isProperty && stat == PS_NORMAL && cls == CC_LBRACKET) {
        if (sp.next(cls) != PS_NORMAL || cls != CC_WORD) {
            return parseFailure(E_HANDLER_BAD_PARAM, sp);
        }
        paramNames.push_back(sp.getToken());
        if (sp.next(cls) != PS_NORMAL || cls != CC_RBRACKET) {
            return parseFailure(E_HANDLER_BAD_PARAM, sp);
        }
        hasKeyParam = true;
        stat = sp.next(cls);
    }
    while (stat == PS_NORMAL) {
        if (cls != CC_COMMA) {
            LRExpression *constant = nullptr;
            if (cls != CC_WORD || sp.lookup(KT_MAIN, kw) == PS_NORMAL ||
                sp.lookupConstant(constant) == PS_NORMAL) {
                delete constant;
                return parseFailure(E_HANDLER_BAD_PARAM, sp);
            }
            paramNames.push_back(sp.getToken());
        }
        stat = sp.next(cls);
    }
    if (stat == PS_ERROR || sp.skipLine() == PS_ERROR) {
        return parseFailure(E_HANDLER_BAD_HEAD_END, sp);
    }
    for (LRStringRef declared : paramNames)
        hasReferenceParams = hasReferenceParams || bareParamName(declared).length != declared.length;
    bindsInPlace = !hasReferenceParams && !isProperty;
    idle.params.assign(paramNames.size(), nullptr);

    // From here on names resolve in this handler.
    LRHandler *outer = sp.getHandler();
    sp.setHandler(this);
    LRParseStatus result = PS_ERROR;
    LRStatement **tail = &statements;
    while (true) {
        LRLineStart start = LRStatement::nextLine(sp, kw);
        if (start == LS_ERROR)
            break;
        if (start == LS_EOF || start == LS_NOT_WORD) {
            LRparseerrors->addAtToken(E_HANDLER_NO_END, sp);
            break;
        }
        if (start == LS_KEYWORD) {
            if (kw->type != TT_END) {
                LRparseerrors->addAtToken(E_HANDLER_BAD_KEYWORD, sp);
                break;
            }
            if (sp.next(cls) != PS_NORMAL) {
                LRparseerrors->addAtToken(E_HANDLER_END_NO_NAME, sp);
                break;
            }
            if (!equalNoCase(sp.getToken(), name)) {
                LRparseerrors->addAtToken(E_HANDLER_BAD_END, sp);
                break;
            }
            lastLine = sp.getLine();
            sp.skipLine();
            result = PS_NORMAL;
            break;
        }
        LRStatement *statement = LRStatement::parseStatementAt(sp, kw);
        if (statement == nullptr) {
            LRparseerrors->addAtToken(E_HANDLER_BAD_STATEMENT, sp);
            break;
        }
        *tail = statement;
        tail = &statement->next;
    }
    sp.setHandler(outer);
    return result;
}

bool LRHandler::bindValue(LRExecContext &ctxt, LRParameter &actual, LRVariable &slot)
{
    LRExecContext value(ctxt);
    value.clear();
    if (actual.eval(value) != ES_NORMAL)
        return false;
    // A value too long to store leaves the parameter empty.
    if (!slot.set(value, LRStringRef(), false, false, false))
        slot.clear(false);
    return true;
}

[[gnu::always_inline]] inline bool LRHandler::bindKnown(LRParameter &actual, LRVariable &slot)
{
    double number;
    if (actual.numberValue(number))
        return slot.setPlainNumber(number);
    return bindKnownText(actual, slot);
}

bool LRHandler::bindKnownText(LRParameter &actual, LRVariable &slot)
{
    double number;
    LRStringRef literal;
    if (actual.numberLiteralValue(literal, number))
        return slot.setPlainNumberView(literal, number);
    if (actual.literalValue(literal))
        return slot.setPlainTextView(literal);
    // A variable's text is copied from variable to variable.
    LRVariableRef *variable = actual.getVariable();
    return variable != nullptr && actual.cachedFormat == 0 && slot.copyPlainText(*variable->getLiveVariable());
}

LRExecStatus LRHandler::bindParameters(LRExecContext &ctxt, LRParameter *actual, Frame &frame)
{
    // A property handler without [key] does not bind the property key.
    if (isProperty && !hasKeyParam && actual != nullptr)
        actual = actual->next;
    // The slots of the frame's last call are bound again in place.
    std::vector<LRVariable *> &slots = frame.params;
    auto place = [&slots](uint32_t j, LRVariable *v) {
        if (j < slots.size())
            slots[j] = v;
        else
            slots.push_back(v);
    };
    uint32_t j = 0;
    for (LRParameter *p = actual; p != nullptr; p = p->next, j++) {
        if (isReferenceParam(j)) {
            LRVariableRef *ref = p->getVariable();
            if (ref == nullptr) {
                slots.resize(j);
                return ES_ERROR;
            }
            place(j, ref->getLiveVariable());
            continue;
        }
        LRVariable *slot = ownSlot(frame, j);
        // A number, a literal's text or a variable's plain value goes
        // straight into the variable; any other value through a context.
        if (!(!generalPath() && bindKnown(*p, *slot)) && !bindValue(ctxt, *p, *slot)) {
            slots.resize(j);
            return ES_ERROR;
        }
        place(j, slot);
    }
    argumentCount = j;
    for (; j < paramNames.size(); j++) {
        if (isReferenceParam(j)) {
            slots.resize(j);
            return ES_ERROR;
        }
        LRVariable *slot = ownSlot(frame, j);
        slot->clear(false);
        place(j, slot);
    }
    if (slots.size() != j)
        slots.resize(j);
    return ES_NORMAL;
}

// A handler's body: a failed statement (a next or exit repeat outside a
// loop too) is recorded with the handler's name at its own place; the
// debugger sees the handler's first and last lines.
struct LRHandlerBody {
    const LRHandler &handler;

    static bool fails(LRExecStatus stat)
    {
        return stat == ES_ERROR || stat == ES_NEXT_REPEAT || stat == ES_EXIT_REPEAT;
    }
    LRErrorCode retryCode() const { return E_HANDLER_STATEMENT_FAILED; }
    LRExecStatus failed(const LRStatement &s) const
    {
        LRexecerrors->add(E_HANDLER_STATEMENT_FAILED, s.line, s.column, handler.name);
        return LRexittop ? ES_NORMAL : ES_ERROR;
    }
    void atStart(LRExecContext &ctxt) const
    {
        if (debuggerActive())
            debugTraceLine(ctxt, handler.firstLine, 0);
    }
    void atEnd(LRExecContext &ctxt) const
    {
        if (debuggerActive())
            debugTraceLine(ctxt, handler.lastLine, 0);
    }
};

inline LRExecStatus LRHandler::runStatements(LRExecContext &ctxt)
{
    LRExecStatus stat = runStatementList(statements, ctxt, LRHandlerBody{*this});
    return stat == ES_EXIT_HANDLER || stat == ES_EXIT_SWITCH ? ES_NORMAL : stat;
}

void LRHandler::startLocals(Frame &frame, size_t count)
{
    // The locals an earlier call of the frame kept, then new ones.
    std::vector<LRVariable *> &locals = frame.locals;
    for (size_t i = locals.size(); i > count; i--) {
        delete locals.back();
        locals.pop_back();
    }
    for (size_t i = 0; i < count; i++) {
        if (i == locals.size()) {
            locals.reserve(count); // so that a new local is never lost
            locals.push_back(new LRVariable(localNames[i], false));
        } else if (locals[i]->getName().ptr != localNames[i].ptr || locals[i]->getName().length != localNames[i].length) {
            locals[i]->lendName(localNames[i]);
        }
        locals[i]->setTextView(localValues[i]);
    }
    frame.localsUsed = false;
}

template <bool Gated>
[[gnu::always_inline]] inline bool LRHandler::rebindKnown(Frame &frame, LRParameter *actual)
{
    if (!bindsInPlace || (Gated && generalPath()))
        return false;
    LRVariable *const *slots = frame.params.data();
    size_t count = frame.params.size();
    size_t j = 0;
    for (LRParameter *p = actual; p != nullptr; p = p->next, j++) {
        if (j == count || !bindKnown(*p, *slots[j]))
            return false;
    }
    // A slot past the actual parameters must be emptied: the general way.
    if (j != count || j < paramNames.size())
        return false;
    argumentCount = uint32_t(j);
    return true;
}

LRExecStatus LRHandler::bindFrame(LRExecContext &ctxt, LRParameter *actual, Frame &frame, bool paramsBound,
                                  uint32_t savedArgumentCount)
{
    size_t savedLocalCount = localNames.size();
    // Until the call is bound, a binding that fails, or cannot get its
    // memory, gives the frame back and the argument count as it was.
    struct Binding {
        LRHandler *handler;
        Frame *frame;
        size_t locals;
        uint32_t arguments;
        ~Binding()
        {
            if (frame != nullptr)
                handler->unbind(frame, locals, arguments);
        }
    } binding{this, &frame, savedLocalCount, savedArgumentCount};
    if (!paramsBound && bindParameters(ctxt, actual, frame) != ES_NORMAL)
        return ES_ERROR;
    if (!localsReady(frame, savedLocalCount))
        startLocals(frame, savedLocalCount);
    binding.frame = nullptr;
    return ES_NORMAL;
}

void LRHandler::forgetAddedNames(size_t savedLocalCount, size_t savedConstantCount)
{
    for (size_t i = savedLocalCount; i < localNames.size(); i++) {
        auto entry = localIndex.find(localNames[i]);
        if (entry != localIndex.end() && entry->second == i)
            localIndex.erase(entry);
    }
    localNames.resize(savedLocalCount);
    localValues.resize(savedLocalCount);
    constants.resize(savedConstantCount);
    if (activations == 0 && !ownedNames.empty())
        freeOwnedNames();
}

void LRHandler::freeOwnedNames()
{
    for (char *n : ownedNames)
        delete[] n;
    ownedNames.clear();
}

template <bool Gated>
LRExecStatus LRHandler::run(LRExecContext &ctxt, LRParameter *actual)
{
    uint32_t savedArgumentCount = argumentCount;
    Frame *frame = takeFrame<Gated>();
    size_t savedLocalCount = localNames.size();
    // Values known without evaluating go into the slots of the frame's
    // last call; any other binding, and locals, go the guarded way.
    bool paramsBound = rebindKnown<Gated>(*frame, actual);
    if ((!paramsBound || !localsReady(*frame, savedLocalCount)) &&
        bindFrame(ctxt, actual, *frame, paramsBound, savedArgumentCount) != ES_NORMAL)
        return execFailure(E_HANDLER_BAD_BINDING, uint32_t(firstLine - 1), 1, name);
    size_t savedConstantCount = constants.size();
    uint32_t savedNamesAdded = namesAdded;

    // The outer activation's variables wait; a recursive call sees its own.
    Frame *outer = current;
    current = frame;
    activations++;
    LRresult->clear(false);
    LRExecStatus stat = runStatements(ctxt);
    activations--;
    current = outer;

    // Locals and constants added while the call ran go with it (and the
    // copies of their names once no call runs).
    if (namesAdded != savedNamesAdded)
        forgetAddedNames(savedLocalCount, savedConstantCount);
    endFrame(frame, savedLocalCount, true);
    argumentCount = savedArgumentCount;

    if (stat == ES_PASS)
        LRmessagestate.setMessagePassed(1);
    return stat;
}

template LRExecStatus LRHandler::run<false>(LRExecContext &ctxt, LRParameter *actual);
template LRExecStatus LRHandler::run<true>(LRExecContext &ctxt, LRParameter *actual);

LRExecStatus LRHandler::getParam(uint32_t n, LRExecContext &ctxt)
{
    if (n == 0) {
        ctxt.copyText(name.ptr, name.length);
        return ES_NORMAL;
    }
    if (n > current->params.size() || current->params[n - 1] == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    current->params[n - 1]->fetch(ctxt, false);
    return ES_NORMAL;
}

bool LRHandler::isUnsetImplicitLocal(uint32_t slot, const LRVariable *live) const
{
    return slot < localNames.size() && localValues[slot].ptr == localNames[slot].ptr &&
           localValues[slot].length != 0 && live->isTextView(localValues[slot]);
}

LRParseStatus LRHandler::findVariable(LRStringRef wanted, LRVariableRef *&ref)
{
    auto local = localIndex.find(wanted);
    if (local != localIndex.end()) {
        ref = new LRVariableRef(this, local->second, false);
        return PS_NORMAL;
    }
    for (size_t i = 0; i < paramNames.size(); i++)
        if (equalNoCase(bareParamName(paramNames[i]), wanted)) {
            ref = new LRVariableRef(this, uint32_t(i), true);
            return PS_NORMAL;
        }
    for (LRVariable *g : globals)
        if (equalNoCase(g->getName(), wanted)) {
            ref = new LRVariableRef(g);
            return PS_NORMAL;
        }
    if (wanted.length > 0 && wanted.ptr[0] == '$') {
        LRVariable *v = LRVariable::findInList(LRglobals, wanted);
        if (v == nullptr) {
            v = new LRVariable(wanted, true);
            linkGlobal(v);
        }
        ref = new LRVariableRef(v);
        return PS_NORMAL;
    }
    if (handlerTable != nullptr)
        return handlerTable->findVariable(wanted, ref);
    return PS_NO_MATCH;
}

LRParseStatus LRHandler::newVariable(LRStringRef varName, LRStringRef initialValue, LRVariableRef *&ref)
{
    if (varName.length > 0 && varName.ptr[0] == '$') {
        LRVariable *v = new LRVariable(varName, true);
        linkGlobal(v);
        ref = new LRVariableRef(v);
        return PS_NORMAL;
    }
    bool implicit = initialValue.ptr == varName.ptr && initialValue.length == varName.length;
    if (activations > 0) {
        // Added while running: the name must outlive the text it came from.
        char *copy = new char[varName.length + 1];
        memcpy(copy, varName.ptr, varName.length);
        copy[varName.length] = '\0';
        ownedNames.push_back(copy);
        varName = LRStringRef(copy, varName.length);
        if (implicit) {
            initialValue = varName;
        } else if (initialValue.length != 0) {
            char *value = new char[initialValue.length];
            memcpy(value, initialValue.ptr, initialValue.length);
            ownedNames.push_back(value);
            initialValue = LRStringRef(value, initialValue.length);
        }
    }
    localIndex.emplace(varName, uint32_t(localNames.size()));
    localNames.push_back(varName);
    localValues.push_back(initialValue);
    namesAdded++;
    if (activations > 0) {
        LRVariable *v = new LRVariable(varName, false);
        v->setTextView(initialValue);
        current->locals.push_back(v);
    }
    ref = new LRVariableRef(this, uint32_t(localNames.size() - 1), false);
    return PS_NORMAL;
}

LRParseStatus LRHandler::findConstant(LRStringRef wanted, LRExpression *&node)
{
    for (const LRConstantPair &c : constants)
        if (equalNoCase(c.name, wanted)) {
            node = new LRStringLiteral(c.value);
            return PS_NORMAL;
        }
    if (handlerTable != nullptr)
        return handlerTable->findConstant(wanted, node);
    return PS_NO_MATCH;
}

void LRHandler::newConstant(LRStringRef constantName, LRStringRef value)
{
    constants.push_back({constantName, value});
    namesAdded++;
}

void LRHandler::newGlobal(LRStringRef globalName)
{
    for (LRVariable *g : globals)
        if (equalNoCase(g->getName(), globalName))
            return;
    LRVariable *v = LRVariable::findInList(LRglobals, globalName);
    if (v == nullptr) {
        v = new LRVariable(globalName, true);
        linkGlobal(v);
    }
    globals.push_back(v);
}

LRExecStatus LRHandler::evalExpression(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    std::string text(ctxt.text.view());
    LRScanner sp{LRStringRef(text)};
    sp.setObject(ctxt.object);
    sp.setHandlerTable(handlerTable);
    sp.setHandler(this);
    LRExpression *expression = nullptr;
    LRExecStatus stat = ES_ERROR;
    if (sp.parseExpression(false, true, expression) == PS_NORMAL) {
        LRCharClass cls;
        LRParseStatus after = sp.next(cls);
        if (after == PS_EOL || after == PS_EOF) {
            stat = expression->eval(ctxt);
            if (stat == ES_NORMAL)
                ctxt.grabText();
        }
    }
    delete expression;
    return stat == ES_NORMAL ? ES_NORMAL : ES_ERROR;
}

LRExecStatus LRHandler::doScript(LRExecContext &ctxt, uint32_t atLine, uint32_t atColumn)
{
    // A text that does itself again nests like a handler calling itself.
    if (recursionTooDeep()) {
        LRexecerrors->addAt(E_RECURSION_LIMIT, atLine, atColumn);
        return ES_ERROR;
    }
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    std::string script(ctxt.format == VF_ARRAY ? std::string_view() : ctxt.text.view());
    LRStringRef scriptText(script);
    LRScanner sp{scriptText};
    sp.setLine(atLine);
    sp.setObject(ctxt.object);
    sp.setHandlerTable(handlerTable);
    sp.setHandler(this);

    // Compile every line first: a text that does not compile runs nothing.
    uint8_t oldExplicit = LRexplicitvariables;
    LRscriptstate.setExplicitVariables(false);
    LRStatement *first = nullptr;
    LRStatement **tail = &first;
    LRErrorCode failure = E_NONE;
    LRStringRef failedToken;
    while (failure == 0) {
        const LRKeyword *kw;
        LRLineStart start = LRStatement::nextLine(sp, kw);
        if (start == LS_EOF)
            break;
        if (start == LS_ERROR) {
            failure = E_DO_BAD_NEXT_LINE;
            failedToken = scriptText;
        } else if (start == LS_NOT_WORD || start == LS_KEYWORD) {
            failure = start == LS_NOT_WORD ? E_DO_NOT_WORD : E_DO_BAD_KEYWORD;
            failedToken = sp.getToken();
        } else if (LRStatement *s = LRStatement::parseStatementAt(sp, kw)) {
            *tail = s;
            tail = &s->next;
        } else {
            failure = E_DO_BAD_STATEMENT;
            failedToken = scriptText;
        }
    }
    LRscriptstate.setExplicitVariables(oldExplicit);
    if (failure != 0) {
        LRexecerrors->add(failure, atLine, atColumn, failedToken);
        deleteStatementList(first);
        return ES_ERROR;
    }

    // Run them, each deleted once it has run.
    LRExecContext nested(ctxt);
    LRExecStatus result = ES_NORMAL;
    bool ended = false;
    while (first != nullptr) {
        LRStatement *s = first;
        first = s->next;
        s->next = nullptr;
        LRExecStatus stat = ended ? ES_NORMAL : s->run(nested);
        delete s;
        if (ended)
            continue;
        if (stat == ES_ERROR) {
            LRexecerrors->add(E_DO_STATEMENT_FAILED, atLine, atColumn, scriptText);
            result = ES_ERROR;
            ended = true;
        } else if (stat != ES_NORMAL || LRexittop) {
            ended = true;
        }
    }
    if (result == ES_ERROR || ended)
        return result;
    if (readAbortKey()) {
        return execFailure(E_DO_ABORTED, atLine, atColumn);
    }
    return ES_NORMAL;
}

void LRHandler::getVariableNames(LRExecContext &ctxt, bool withGlobals)
{
    ctxt.clear();
    for (size_t i = 0; i < paramNames.size(); i++)
        ctxt.appendText(paramNames[i], SEP_COMMA, i == 0);
    ctxt.appendText(LRStringRef(), SEP_LINE, false);
    for (size_t i = 0; i < localNames.size(); i++)
        ctxt.appendText(localNames[i], SEP_COMMA, i == 0);
    ctxt.appendText(LRStringRef(), SEP_LINE, false);
    if (handlerTable != nullptr)
        handlerTable->appendVariableNames(ctxt);
    if (!withGlobals)
        return;
    ctxt.appendText(LRStringRef(), SEP_LINE, false);
    for (size_t i = 0; i < globals.size(); i++)
        ctxt.appendText(globals[i]->getName(), SEP_COMMA, i == 0);
    if (handlerTable != nullptr)
        handlerTable->appendGlobalNames(ctxt, globals.empty());
}

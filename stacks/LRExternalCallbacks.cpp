// The callbacks through which external modules reach back into the engine.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "controls/LRControl.h"
#include "script/LRPropertyList.h"
#include "script/LRScriptState.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandler.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "stacks/LRExternals.h"

namespace {

// Modules pass the scope as one of these words. The comparison is exact, and null or another word
// searches both scopes.
const char kCardScope[] = "true";
const char kBackgroundScope[] = "false";

// Views handed out by the "Ex" and array callbacks stay valid until the
// next call into the engine.
std::string scratch;

// Copies text into memory from malloc with a closing NUL, so it can be handed to a module as a C
// string and must be released with free. Returns null when memory runs out.
char *newCopy(LRStringRef text)
{
    char *copy = static_cast<char *>(malloc(size_t(text.length) + 1));
    if (copy == nullptr)
        return nullptr;
    // Empty text may come with a null pointer, which memcpy must not be given even for zero bytes.
    if (text.length > 0)
        memcpy(copy, text.ptr, text.length);
    copy[text.length] = '\0';
    return copy;
}

// Ends a callback in one expression: it stores the status if the module passed a place for it and
// returns the value, null by default.
char *answer(int *status, int code, char *value = nullptr)
{
    if (status != nullptr)
        *status = code;
    return value;
}

// The context's value as text.
LRStringRef textOf(LRExecContext &ctxt)
{
    // Numbers are converted to text, while undefined values and arrays are cleared first. The
    // result is a view, so callers copy it while the context still exists.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    else if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        ctxt.clear();
    return ctxt.text;
}

// Null without a default stack, which callers must test for.
LRCard *currentCard()
{
    return LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr;
}

// A field or image of the current card by name or number (CT_EXPRESSION)
// or id (CT_ID), in the card's, the background's or either scope.
LRControl *findOnCard(int type, int selector, const char *what, const char *scopeWord)
{
    LRCard *card = currentCard();
    if (card == nullptr || what == nullptr)
        return nullptr;
    // Scope 0 stands for both the card and its background.
    int scope = 0;
    if (scopeWord != nullptr && strcmp(scopeWord, kCardScope) == 0)
        scope = CT_CARD;
    else if (scopeWord != nullptr && strcmp(scopeWord, kBackgroundScope) == 0)
        scope = CT_BACKGROUND;
    return card->findControl(type, selector, LRStringRef(what), scope);
}

// Fails when the field is missing or its text cannot be read. Otherwise the module receives its
// own copy, since the context holding the text ends with this function.
char *getFieldText(int selector, const char *what, const char *scope, int *status)
{
    LRControl *field = findOnCard(CT_FIELD, selector, what, scope);
    if (field == nullptr)
        return answer(status, LRX_FAILURE);
    LRExecContext ctxt(field);
    if (field->getProperty(0, P_TEXT, ctxt, LRStringRef(), false) != ES_NORMAL)
        return answer(status, LRX_FAILURE);
    return answer(status, LRX_SUCCESS, newCopy(textOf(ctxt)));
}

char *setFieldText(int selector, const char *what, const char *scope, const char *text, int *status)
{
    LRControl *field = findOnCard(CT_FIELD, selector, what, scope);
    if (field == nullptr)
        return answer(status, LRX_FAILURE);
    LRExecContext ctxt(field);
    // Null text is treated as empty, so it clears the field.
    ctxt.copyText(text != nullptr ? text : "", text != nullptr ? uint32_t(strlen(text)) : 0);
    LRExecStatus stat = field->setProperty(0, P_TEXT, ctxt, LRStringRef(), LRStringRef(), false);
    return answer(status, toExternalStatus(stat));
}

char *showImage(int selector, const char *what, const char *scope, int *status)
{
    LRControl *image = findOnCard(CT_IMAGE, selector, what, scope);
    if (image == nullptr)
        return answer(status, LRX_FAILURE);
    // Repaints the image's whole rectangle; the image itself is not changed.
    image->redraw(image->getRect(), true);
    return answer(status, LRX_SUCCESS);
}

// A variable of the running handler; null without one.
LRVariable *handlerVariable(const char *name)
{
    // Variables are looked up in the handler that is running when the module calls back, so the
    // variable callbacks fail outside a handler.
    if (LRcurrentcontext == nullptr || LRcurrentcontext->handler == nullptr || name == nullptr)
        return nullptr;
    LRVariableRef *ref = nullptr;
    if (LRcurrentcontext->handler->findVariable(LRStringRef(name), ref) != PS_NORMAL || ref == nullptr)
        return nullptr;
    // The lookup allocates a reference that belongs to this function. It is deleted once the
    // variable behind it is known; the variable is not owned here and must not be deleted by
    // callers.
    LRVariable *v = ref->getLiveVariable();
    delete ref;
    return v;
}

// The variable's value, or its element's when the key is not empty.
LRStringRef fetchValue(LRVariable *v, const char *key, LRExecContext &ctxt)
{
    // The context carries the key into fetch and the value out of it. A null or empty key means
    // the variable as a whole.
    bool element = key != nullptr && key[0] != '\0';
    if (element)
        ctxt.copyText(key, uint32_t(strlen(key)));
    v->fetch(ctxt, element);
    return textOf(ctxt);
}

// The counterpart of fetchValue, with the same rule for keys: null or empty sets the variable
// itself, otherwise the element with that key.
void storeValue(LRVariable *v, const char *key, LRStringRef value)
{
    LRExecContext ctxt;
    ctxt.copyText(value.ptr, value.length);
    bool element = key != nullptr && key[0] != '\0';
    v->set(ctxt, element ? LRStringRef(key) : LRStringRef(), element, true, false);
}

// Runs the text as a script of the current card. The recursion check is switched off meanwhile and
// put back to its earlier setting whether or not the script succeeds.
char *runStatements(const char *first, const char *, void *, int *status)
{
    LRCard *card = currentCard();
    if (card == nullptr || first == nullptr)
        return answer(status, LRX_FAILURE);
    uint8_t oldCheck = LRcheckrecursion;
    LRscriptstate.checkRecursion(false);
    bool ok = card->runScriptText(LRStringRef(first));
    LRscriptstate.checkRecursion(oldCheck);
    return answer(status, ok ? LRX_SUCCESS : LRX_FAILURE);
}

// The third argument is a function pointer passed as a plain pointer, so it is cast back to its
// type before being given to the default stack.
char *requestIdle(const char *, const char *, void *third, int *status)
{
    if (LRdefaultstack == nullptr)
        return answer(status, LRX_FAILURE);
    LRdefaultstack->scheduleExternalIdle(reinterpret_cast<void (*)()>(third));
    return answer(status, LRX_SUCCESS);
}

char *setIdleRate(const char *first, const char *, void *, int *status)
{
    if (first == nullptr)
        return answer(status, LRX_FAILURE);
    // Text that is not a number reads as 0, and zero or negative rates are raised to 1. "250"
    // gives 250 and "-5" gives 1.
    long rate = strtol(first, nullptr, 10);
    LRmessagestate.setIdleRate(rate < 1 ? 1 : uint32_t(rate));
    return answer(status, LRX_SUCCESS);
}

char *evaluate(const char *first, const char *, void *, int *status)
{
    if (LRcurrentcontext == nullptr || LRcurrentcontext->handler == nullptr || first == nullptr)
        return answer(status, LRX_FAILURE);
    // The new context takes over the running object, handler table and handler, so the expression
    // is evaluated as if it stood in that handler. The expression goes in as the context's text,
    // and the result comes back in the same context.
    LRExecContext ctxt(LRcurrentcontext->object, LRcurrentcontext->handlerTable, LRcurrentcontext->handler);
    ctxt.copyText(first, uint32_t(strlen(first)));
    if (LRcurrentcontext->handler->evalExpression(ctxt) != ES_NORMAL)
        return answer(status, LRX_FAILURE);
    return answer(status, LRX_SUCCESS, newCopy(textOf(ctxt)));
}

char *getGlobal(const char *first, const char *, void *, int *status)
{
    // Only looks the global up: an unknown name is a failure and creates nothing, unlike in
    // setGlobal.
    LRVariable *v = first != nullptr ? LRVariable::findInList(LRglobals, LRStringRef(first)) : nullptr;
    if (v == nullptr)
        return answer(status, LRX_FAILURE);
    LRExecContext ctxt;
    return answer(status, LRX_SUCCESS, newCopy(fetchValue(v, nullptr, ctxt)));
}

char *setGlobal(const char *first, const char *second, void *, int *status)
{
    if (first == nullptr || first[0] == '\0')
        return answer(status, LRX_FAILURE);
    LRVariable *v = LRVariable::findInList(LRglobals, LRStringRef(first));
    // An unknown global is created and linked into the list of globals, so that later lookups find
    // it. An empty name is refused above.
    if (v == nullptr) {
        v = new LRVariable(std::string_view(first));
        linkGlobal(v);
    }
    storeValue(v, nullptr, LRStringRef(second != nullptr ? second : ""));
    return answer(status, LRX_SUCCESS);
}

// These wrappers adapt the shared functions to the callback signature and fix whether the first
// argument is a name or number, or an id.
char *getFieldByName(const char *f, const char *s, void *, int *st) { return getFieldText(CT_EXPRESSION, f, s, st); }
char *getFieldById(const char *f, const char *s, void *, int *st) { return getFieldText(CT_ID, f, s, st); }
char *setFieldByName(const char *f, const char *s, void *t, int *st)
{
    return setFieldText(CT_EXPRESSION, f, s, static_cast<const char *>(t), st);
}
char *setFieldById(const char *f, const char *s, void *t, int *st)
{
    return setFieldText(CT_ID, f, s, static_cast<const char *>(t), st);
}
char *showImageByName(const char *f, const char *s, void *, int *st) { return showImage(CT_EXPRESSION, f, s, st); }
char *showImageById(const char *f, const char *s, void *, int *st) { return showImage(CT_ID, f, s, st); }

// Reads the variable as a whole and returns a copy the module owns, unlike getVariableEx, which
// lends a view.
char *getVariable(const char *first, const char *, void *, int *status)
{
    LRVariable *v = handlerVariable(first);
    if (v == nullptr)
        return answer(status, LRX_FAILURE);
    LRExecContext ctxt;
    return answer(status, LRX_SUCCESS, newCopy(fetchValue(v, nullptr, ctxt)));
}

// A variable the running handler does not know is a failure; a null value is stored as empty text.
char *setVariable(const char *first, const char *second, void *, int *status)
{
    LRVariable *v = handlerVariable(first);
    if (v == nullptr)
        return answer(status, LRX_FAILURE);
    storeValue(v, nullptr, LRStringRef(second != nullptr ? second : ""));
    return answer(status, LRX_SUCCESS);
}

// Reads a variable, or one element when a key is given, and reports the bytes with their length,
// so values containing NUL bytes arrive whole.
char *getVariableEx(const char *first, const char *second, void *third, int *status)
{
    LRVariable *v = handlerVariable(first);
    auto *out = static_cast<LRExternalString *>(third);
    if (v == nullptr || out == nullptr)
        return answer(status, LRX_FAILURE);
    LRExecContext ctxt;
    LRStringRef value = fetchValue(v, second, ctxt);
    // The value is moved to the file's scratch string because the context ends with this function.
    // The next call overwrites the string, so a module must copy the bytes first if it needs them
    // longer.
    scratch.assign(value.ptr != nullptr ? value.ptr : "", value.length);
    out->bytes = scratch.data();
    out->length = int(scratch.size());
    return answer(status, LRX_SUCCESS);
}

char *setVariableEx(const char *first, const char *second, void *third, int *status)
{
    LRVariable *v = handlerVariable(first);
    auto *in = static_cast<const LRExternalString *>(third);
    // A null byte pointer is accepted only together with length 0, which stores empty text.
    // Negative lengths are refused before the cast to unsigned.
    if (v == nullptr || in == nullptr || in->length < 0 || (in->bytes == nullptr && in->length > 0))
        return answer(status, LRX_FAILURE);
    storeValue(v, second, LRStringRef(in->bytes, uint32_t(in->length)));
    return answer(status, LRX_SUCCESS);
}

// The keys and values handed out by the last getArray.
std::vector<std::string> arrayKeys, arrayValues;
// Points into the strings of arrayKeys and is valid only as long as they are unchanged.
std::vector<char *> arrayKeyPointers;

// Meant to be called twice: first with a count of 0 to learn the number of elements, then with
// room for that many keys and values. A variable that is not an array gives success and leaves the
// record untouched.
char *getArray(const char *first, const char *, void *third, int *status)
{
    LRVariable *v = handlerVariable(first);
    auto *record = static_cast<LRExternalArray *>(third);
    if (v == nullptr || record == nullptr)
        return answer(status, LRX_FAILURE);
    if (!v->isArray())
        return answer(status, LRX_SUCCESS);
    uint32_t elements = v->getElementCount();
    if (record->count <= 0) {
        record->count = int(elements);
        return answer(status, LRX_SUCCESS);
    }
    // Never fills more entries than the module made room for: with room for 3 and 5 elements, 3
    // are returned. The count is then set to the number of keys actually listed.
    uint32_t n = std::min<uint32_t>(uint32_t(record->count), elements);
    std::vector<LRStringRef> keys(n);
    n = v->listKeys(keys.data(), n);
    record->count = int(n);
    // The vectors get their full size before any pointer is taken, because growing them later
    // could move the strings and leave the record with dangling pointers. It also drops what the
    // previous call handed out.
    arrayKeys.assign(n, std::string());
    arrayValues.assign(n, std::string());
    arrayKeyPointers.assign(n, nullptr);
    for (uint32_t i = 0; i < n; i++) {
        arrayKeys[i].assign(keys[i].ptr, keys[i].length);
        arrayKeyPointers[i] = arrayKeys[i].data();
        // Values and keys are both optional, so a module may ask for just one of them by leaving
        // the other pointer null.
        if (record->values != nullptr) {
            LRExecContext ctxt;
            LRStringRef value = fetchValue(v, arrayKeys[i].c_str(), ctxt);
            arrayValues[i].assign(value.ptr != nullptr ? value.ptr : "", value.length);
            record->values[i].bytes = arrayValues[i].data();
            record->values[i].length = int(arrayValues[i].size());
        }
    }
    if (record->keys != nullptr)
        for (uint32_t i = 0; i < n; i++)
            record->keys[i] = arrayKeyPointers[i];
    return answer(status, LRX_SUCCESS);
}

char *setArray(const char *first, const char *, void *third, int *status)
{
    LRVariable *v = handlerVariable(first);
    auto *record = static_cast<const LRExternalArray *>(third);
    if (v == nullptr || record == nullptr || record->count < 0 || (record->values == nullptr && record->count > 0))
        return answer(status, LRX_FAILURE);
    // The old contents are cleared only after the record has passed the checks above, so a refused
    // call leaves the variable as it was.
    v->clear(true);
    for (int i = 0; i < record->count; i++) {
        // Entries without a key are numbered from 1 by their position: with no keys at all, three
        // values get the keys "1", "2" and "3".
        std::string key = record->keys != nullptr && record->keys[i] != nullptr ? std::string(record->keys[i])
                                                                                : std::to_string(i + 1);
        const LRExternalString &value = record->values[i];
        // An entry with an unusable value is skipped and the rest are still stored, so the array
        // may end up with fewer elements than the count.
        if (value.length < 0 || (value.bytes == nullptr && value.length > 0))
            continue;
        storeValue(v, key.c_str(), LRStringRef(value.bytes, uint32_t(value.length)));
    }
    return answer(status, LRX_SUCCESS);
}

} // namespace

// Modules reach a callback by its position, so the order must not change and a new entry belongs
// at the end, with the count raised to match. Some functions fill two neighbouring slots, and the
// second slot is null.
LRExternalCallback LRexternalcallbacks[LRX_CALLBACK_COUNT] = {
    requestIdle,     nullptr,         setIdleRate,   runStatements,  runStatements,   evaluate,
    getGlobal,       setGlobal,       getFieldByName, getFieldByName, getFieldById,   setFieldByName,
    setFieldByName,  setFieldById,    showImageByName, showImageByName, showImageById, getVariable,
    setVariable,     getVariableEx,   setVariableEx, getArray,       setArray,
};

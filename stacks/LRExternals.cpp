/*
 * Lets scripts call commands and functions held in shared objects. dispatchExternal has
 * loadStackExternals open the paths in the stack's externals text, then callExternalHandler looks
 * through the modules' tables and runs the first match with its arguments as C strings. The module
 * list hangs on the stack: null means loading has not been tried, an empty list means it was tried
 * and gave nothing. releaseStackExternals deletes the list and sets it back to null, so a later
 * call loads again.
 */
#include "stacks/LRExternals.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"

namespace {

const char kEntryPoint[] = "getXtable";
const char kStayLoaded[] = "hlvdontunload";
const char kCommandKind[] = "C";
const char kFunctionKind[] = "F";

// The context's value as a new zero-terminated text.
char *newTextOf(LRExecContext &ctxt)
{
    // A number is turned into text inside the context first. Undefined values and arrays are
    // cleared, so a module gets an empty string for them and not a null pointer.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    else if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        ctxt.clear();
    char *text = static_cast<char *>(malloc(size_t(ctxt.text.length) + 1));
    if (text == nullptr)
        return nullptr;
    // memcpy must not be given a null pointer even for zero bytes, so an empty text skips it and
    // gets just the terminator.
    if (ctxt.text.length > 0)
        memcpy(text, ctxt.text.ptr, ctxt.text.length);
    text[ctxt.text.length] = '\0';
    return text;
}

// Owns the malloc'd texts and frees them on each way out of callExternalHandler, also when
// evaluation stops halfway with some already made.
struct Arguments {
    std::vector<char *> texts;
    ~Arguments()
    {
        for (char *t : texts)
            free(t);
    }
};

// Evaluates the parameters in order into zero-terminated texts.
bool evaluateArguments(LRParameter *params, Arguments &out)
{
    for (LRParameter *p = params; p != nullptr; p = p->next) {
        LRExecContext ctxt(LRcurrentcontext != nullptr ? LRcurrentcontext->object : nullptr);
        if (p->eval(ctxt) != ES_NORMAL)
            return false;
        char *text = newTextOf(ctxt);
        if (text == nullptr)
            return false;
        out.texts.push_back(text);
    }
    return true;
}

const LRExternalEntry *findEntry(const LRExternalModule &module, LRStringRef name, const char *kind)
{
    // The table carries no count: it ends at an entry with a null or empty name. Entries without a
    // kind or a handler are stepped over. The kind must match exactly, the name in any case.
    for (const LRExternalEntry *e = module.table; e != nullptr && e->name != nullptr && e->name[0] != '\0';
         e++) {
        if (e->kind != nullptr && strcmp(e->kind, kind) == 0 && e->handler != nullptr &&
            equalNoCase(LRStringRef(e->name), name))
            return e;
    }
    return nullptr;
}

} // namespace

int toExternalStatus(LRExecStatus status)
{
    if (status == ES_NORMAL)
        return LRX_SUCCESS;
    return status == ES_ERROR ? LRX_FAILURE : LRX_OTHER;
}

void *loadExternalBundle(const char *path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    std::string where(path);
    // dlopen searches the library path for a name without a slash, so "tools.so" is passed on as
    // "./tools.so".
    if (where.find('/') == std::string::npos)
        where = "./" + where;
    return dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void releaseExternalBundle(void *bundle)
{
    if (bundle == nullptr || dlsym(bundle, kStayLoaded) != nullptr)
        return;
    dlclose(bundle);
}

void loadStackExternals(LRStack *stack)
{
    LRExternalModules *&list = stack->externalModuleList();
    const std::string &text = stack->getExternals();
    if (text.empty() || list != nullptr || LRsecuremode)
        return;
    list = new LRExternalModules;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // For the text "a", newline, newline, "b" the passes give "a", an empty path that is
        // skipped, and "b"; start is then 5, past the size of 4, and the loop ends.
        std::string path = text.substr(start, end - start);
        start = end + 1;
        if (path.empty())
            continue;
        void *bundle = loadExternalBundle(path.c_str());
        if (bundle == nullptr)
            continue;
        auto entry = reinterpret_cast<LRGetXtable>(dlsym(bundle, kEntryPoint));
        // A bundle without the entry point stays loaded but is not used.
        if (entry == nullptr)
            continue;
        LRExternalModule module;
        module.bundle = bundle;
        entry(LRexternalcallbacks, free, &module.word, &module.table, &module.freeResult);
        list->modules.push_back(module);
    }
    // An empty list stays too: the paths are not tried again until the
    // stack lets its modules go.
}

void releaseStackExternals(LRStack *stack)
{
    LRExternalModules *&list = stack->externalModuleList();
    if (list == nullptr)
        return;
    for (auto m = list->modules.rbegin(); m != list->modules.rend(); ++m)
        releaseExternalBundle(m->bundle);
    delete list;
    list = nullptr;
}

LRExecStatus callExternalHandler(LRStack *stack, LRHandlerKind kind, LRStringRef name, LRParameter *params)
{
    LRExternalModules *list = stack->externalModuleList();
    if (list == nullptr)
        return ES_NOT_HANDLED;
    const char *kindText = kind == HK_FUNCTION ? kFunctionKind : kCommandKind;
    for (const LRExternalModule &module : list->modules) {
        // Modules are asked in load order and the first match wins. The parameters are evaluated
        // after the match, so a name no module has causes no evaluation and none of its side
        // effects.
        const LRExternalEntry *entry = findEntry(module, name, kindText);
        if (entry == nullptr)
            continue;
        Arguments args;
        if (!evaluateArguments(params, args))
            return ES_ERROR;
        char *result = nullptr;
        int pass = 0, error = 0;
        entry->handler(args.texts.data(), int(args.texts.size()), &result, &pass, &error);
        // The text has to be stored before freeResult gives it back to the module.
        if (result != nullptr) {
            LRresult->setText(LRStringRef(result));
            if (module.freeResult != nullptr)
                module.freeResult(result);
        } else {
            LRresult->clear(false);
        }
        // A set error outranks pass: with both set the call fails.
        if (error)
            return ES_ERROR;
        return pass ? ES_PASS : ES_NORMAL;
    }
    return ES_NOT_HANDLED;
}

LRExecStatus dispatchExternal(LRStack *stack, LRHandlerKind kind, LRStringRef name, LRParameter *params)
{
    if (kind != HK_MESSAGE && kind != HK_FUNCTION)
        return ES_NOT_HANDLED;
    // Modules load with the stack's window; a stack that never gets one
    // (no interface) loads them when the first call reaches it.
    loadStackExternals(stack);
    // Code-resource externals (XCMD, XFCN) hold code for another processor
    // and are never loaded here: the module answer is the answer.
    return callExternalHandler(stack, kind, name, params);
}

void LRStack::scheduleExternalIdle(void (*routine)())
{
    externalIdle = routine;
    scriptInfo |= SI_IDLE;
    LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
}

void LRStack::callExternalIdle()
{
    if (externalIdle != nullptr)
        externalIdle();
}

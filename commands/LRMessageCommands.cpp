/*
 * Runs script text and messages at run time, and edits the lists of front and back scripts. Each
 * statement first parses its tokens into operands that it owns and frees, then exec evaluates them
 * in nested contexts, so exec relies on a parse that succeeded. Text ends up in a handler's
 * doScript or an object's runScriptText, while messages go to an object at once or into the
 * pending queue, from which they can be cancelled by id. The message lock, the passed flag and
 * error suppression are shared by the whole engine, so code that changes them for a while puts
 * them back afterwards.
 */
#include "commands/LRMessageCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "display/LRDisplay.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRScriptList.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRAppleEvents.h"
#include "system/LRSystem.h"
#include "script/LRCallGate.h"

namespace {

// The value as text: a number in the context's number format, an array as
// empty text.
void valueText(LRExecContext &value)
{
    if (value.format == VF_NUMBER)
        value.numberToText();
    else if (value.format == VF_ARRAY || value.format == VF_UNDEFINED)
        value.clear();
}

// Evaluates an operand into a nested context and copies its text out.
bool evalText(LRExpression *operand, LRExecContext &ctxt, std::string &out)
{
    LRExecContext value(ctxt);
    if (operand == nullptr || operand->eval(value) != ES_NORMAL)
        return false;
    valueText(value);
    // The text has to be copied, because the view points into the nested context, which is gone
    // once this returns.
    out.assign(value.text.view());
    return true;
}

// Evaluates an operand as a number.
bool evalNumber(LRExpression *operand, LRExecContext &ctxt, double &out)
{
    LRExecContext value(ctxt);
    if (operand == nullptr || operand->eval(value) != ES_NORMAL)
        return false;
    // Text counts as a number only when all of it converts; arrays and undefined values are
    // refused. On every failure out keeps its old value, so callers must test the answer before
    // using it.
    if (value.format == VF_ARRAY || value.format == VF_UNDEFINED ||
        (value.format == VF_TEXT && !value.textToNumber()))
        return false;
    out = value.number;
    return true;
}

// Reads a chunk into a new node; on failure deletes it, adds the code and
// answers false.
bool readChunk(LRScanner &sp, LRChunk *&chunk, LRErrorCode code)
{
    // The node goes straight into the caller's member. Setting that member back to null after a
    // failure matters, since the statement's destructor deletes it again.
    chunk = new LRChunk(false);
    if (chunk->parse(sp, false) == PS_NORMAL)
        return true;
    delete chunk;
    chunk = nullptr;
    LRparseerrors->addAtToken(code, sp);
    return false;
}

// Reads "front" or "back".
bool readFrontBack(LRScanner &sp, uint8_t &list)
{
    LRCharClass cls;
    const LRKeyword *kw;
    // A wrong word is not put back. The callers turn false into a parse failure, so nothing reads
    // on from here.
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || sp.lookup(KT_FRONTBACK, kw) != PS_NORMAL)
        return false;
    list = uint8_t(kw->which);
    return true;
}

// Answers the address of the list head rather than the head itself, so that an insertion can
// change which entry comes first.
LRScriptListEntry **scriptList(uint8_t list)
{
    return LRmessagestate.scriptList(list == SL_FRONT);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A message text split into its name (up to the first white space) and its
// parameter texts (split at commas outside double quotes).
void splitMessage(const std::string &text, std::string &name, std::vector<std::string> &params)
{
    // With the text foo 1,"a,b" the name is foo and the parameters are 1 and "a,b", quotes kept,
    // because the quoted comma does not split. The quotes must stay so that makeParameters can
    // evaluate the second text as a string literal.
    size_t i = 0;
    while (i < text.size() && !isBlank(text[i]))
        i++;
    name = text.substr(0, i);
    while (i < text.size() && isBlank(text[i]))
        i++;
    // A bare name, with or without trailing white space, leaves params empty rather than holding
    // one empty text.
    if (i == text.size())
        return;
    std::string current;
    bool quoted = false;
    for (; i < text.size(); i++) {
        char c = text[i];
        if (c == '"')
            quoted = !quoted;
        // White space after a comma stays in the next parameter text; only the gap between the
        // name and the first parameter is dropped.
        if (c == ',' && !quoted) {
            params.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last parameter has no comma after it, so it is added here. A text that ends in a comma
    // therefore gives an empty last parameter: foo 1, has two.
    params.push_back(current);
}

// The parameter list of a sent message: each text evaluated as an
// expression in the handler's scope, or kept as it is when it is none.
LRParameter *makeParameters(const std::vector<std::string> &texts, LRHandler *handler,
                            LRExecContext &ctxt)
{
    LRParameter *first = nullptr;
    // tail points at the link to fill next, which keeps the chain in the order of the texts
    // without a special case for the first node. The caller owns the finished chain.
    LRParameter **tail = &first;
    for (const std::string &text : texts) {
        LRExecContext value(ctxt);
        value.copyText(text.data(), uint32_t(text.size()));
        // Failing to evaluate is an ordinary outcome here, since a plain word may be meant
        // literally, so its errors must not reach the error list. Both calls surround the
        // evaluation alone and run whatever it answers.
        LRlockstate.suppressErrors();
        bool evaluated = handler != nullptr && handler->evalExpression(value) == ES_NORMAL;
        LRlockstate.allowErrors();
        // The evaluation works in the same context that held the source text and may have changed
        // it, so the text is copied in again.
        if (!evaluated)
            value.copyText(text.data(), uint32_t(text.size()));
        if (value.format == VF_ARRAY)
            value.clear();
        if (value.format & VF_TEXT)
            value.grabText(); // the parameter keeps its own copy
        LRParameter *p = new LRParameter;
        p->setValue(value);
        *tail = p;
        tail = &p->next;
    }
    return first;
}

// The scripts the menu item names stand for, searched from the last row.
struct LRMenuItemScript {
    const char *item;
    const char *script;
};

// Names are compared whole and without regard to case. A script of several lines separates them
// with \n, and a new row also needs the count in the assertion below changed.
const LRMenuItemScript kMenuItems[] = {
    {"new stack...", "create stack\n"
                     "    set the mainStack of the topStack to \"Home\"\n"
                     "    modal \"Stack Properties\""},
    {"open stack...", "answer file \"Choose a stack to open...\"\n"
                      "    if it is not empty then\n"
                      "    set the cursor to watch\n"
                      "    topLevel it\n"
                      "    end if"},
    {"close stack", "close this stack"},
    {"compact stack", "compact stack"},
    {"print card", "print this card"},
    {"print stack...", "print this stack"},
    {"quit hypercard", "quit"},
    {"quit", "quit"},
    {"undo", "undo"},
    {"cut", "cut"},
    {"copy", "copy"},
    {"paste", "paste"},
    {"new card", "create card"},
    {"delete card", "delete this card"},
    {"cut card", "cut this card"},
    {"copy card", "copy this card"},
    {"background", "edit background"},
    {"back", "go back"},
    {"home", "go home"},
    {"help", "help"},
    {"recent", "go recent"},
    {"first", "go to first card"},
    {"prev", "go to prev card"},
    {"next", "go to next card"},
    {"last", "go to last card"},
    {"find...", "modeless \"Find\""},
    {"message", "modeless \"Message Box\""},
    {"bring closer", "set the layer of the selobj to the layer of the selobj+1"},
    {"send farther", "set the layer of the selobj to the layer of the selobj-1"},
    {"new button", "create button"},
    {"new field", "create field"},
    {"new background", "create background"},
};
static_assert(sizeof kMenuItems / sizeof kMenuItems[0] == 32, "32 menu items");

} // namespace

// do and debugdo.

LRDo::~LRDo()
{
    delete script;
    delete language;
}

// The handler is remembered while parsing, because the text is later compiled in the scope of the
// handler that holds the command, whichever context runs it.
LRParseStatus LRDo::parse(LRScanner &sp)
{
    setPosition(sp);
    handler = sp.getHandler();
    if (sp.parseExpression(false, true, script) != PS_NORMAL) {
        return parseFailure(E_DO_BAD_SCRIPT, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL &&
        sp.parseExpression(false, true, language) != PS_NORMAL) {
        return parseFailure(E_DO_BAD_LANGUAGE, sp);
    }
    return PS_NORMAL;
}

// With a language the text goes to that language's interpreter and no handler scope is needed.
// Otherwise do runs in its own context, and debugdo in the one the debugger has selected.
LRExecStatus LRDo::exec(LRExecContext &ctxt)
{
    if (language != nullptr) {
        std::string name, text;
        if (!evalText(language, ctxt, name)) {
            return fail(E_DO_EVAL_LANGUAGE);
        }
        if (!evalText(script, ctxt, text)) {
            return fail(E_DO_EVAL_SCRIPT);
        }
        doAsAlternateLanguage(LRStringRef(text), LRStringRef(name));
        return ES_NORMAL;
    }
    LRExecContext *target = &ctxt;
    if (debug && !LRexecutioncontexts.empty()) {
        // An index outside the list falls back to the innermost context and is stored: with three
        // contexts listed, an index of 5 becomes 2. With no contexts listed at all, debugdo uses
        // its own context.
        if (LRdebugcontext < 0 || size_t(LRdebugcontext) >= LRexecutioncontexts.size())
            LRmessagestate.setDebugContext(int16_t(LRexecutioncontexts.size() - 1));
        target = LRexecutioncontexts[size_t(LRdebugcontext)];
    }
    LRHandler *scope = debug ? target->handler : (handler != nullptr ? handler : ctxt.handler);
    if (debug)
        return run(*target, scope);
    // The entry stays listed for as long as the text runs and goes when this scope ends, so it
    // must outlive the call to run.
    LRContextListEntry listed(ctxt, line);
    return run(ctxt, scope);
}

LRExecStatus LRDo::run(LRExecContext &target, LRHandler *scope)
{
    // The text is evaluated into target itself, not into a nested context, because doScript takes
    // it from there. A missing scope is reported with the same code as a text that does not
    // evaluate.
    if (script->eval(target) != ES_NORMAL || scope == nullptr) {
        return fail(E_DO_EVAL_SCRIPT);
    }
    return scope->doScript(target, line, column);
}

// send and call.

LRSend::~LRSend()
{
    delete message;
    delete eventClass;
    delete target;
    delete program;
    delete delay;
}

// Reads the message, then an optional target after "to" or "of". Without a target the message goes
// to the object whose script runs; with one, the next word decides between the program form and an
// object chunk that a delay may follow.
LRParseStatus LRSend::parse(LRScanner &sp)
{
    setPosition(sp);
    handler = sp.getHandler();
    if (sp.parseExpression(false, true, message) != PS_NORMAL) {
        return parseFailure(E_SEND_BAD_MESSAGE, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_TO) != PS_NORMAL && sp.skipToken(KT_MAIN, TT_OF) != PS_NORMAL)
        return PS_NORMAL;
    LRCharClass cls;
    const LRKeyword *kw;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_DIALOG, kw) == PS_NORMAL &&
        kw->which == 10) {
        programForm = true;
        if (sp.parseExpression(false, true, program) != PS_NORMAL) {
            return parseFailure(E_SEND_BAD_TARGET, sp);
        }
        // After "with", the word "reply" only confirms the default. Anything else must be an
        // expression for the event class, so "reply" has to be tried first.
        if (skipWord(sp, "with") && !skipWord(sp, "reply") &&
            sp.parseExpression(false, true, eventClass) != PS_NORMAL) {
            return parseFailure(E_SEND_BAD_WITH, sp);
        }
        // The word "without" alone turns the reply off; "reply" and "waiting" after it are both
        // optional.
        if (sp.skipToken(KT_MISC, TT_PREP, PT_WITHOUT) == PS_NORMAL) {
            reply = false;
            skipWord(sp, "reply");
            skipWord(sp, "waiting");
        }
        return PS_NORMAL;
    }
    if (stat == PS_ERROR)
        return PS_ERROR;
    // The token was read only to look for the program form, so it goes back for the chunk parser.
    // At the end of the line there is no token to return, and readChunk then reports the missing
    // target.
    if (stat == PS_NORMAL)
        sp.backup();
    if (!readChunk(sp, target, E_SEND_BAD_TARGET))
        return PS_ERROR;
    return parseDelay(sp, delay, unit);
}

LRExecStatus LRSend::execProgram(LRExecContext &ctxt)
{
    // Secure mode refuses the program form before any operand is evaluated, so evaluating them has
    // no side effects.
    if (LRsecuremode) {
        return fail(E_SEND_PROGRAM_SECURE);
    }
    std::string name, classText, text;
    if (!evalText(program, ctxt, name)) {
        return fail(E_SEND_PROGRAM_NAME);
    }
    // An event class that is given must be exactly 8 bytes long; without one, an empty text is
    // passed on.
    if (eventClass != nullptr && (!evalText(eventClass, ctxt, classText) || classText.size() != 8)) {
        return fail(E_SEND_FAILED);
    }
    if (!evalText(message, ctxt, text)) {
        return fail(E_SEND_FAILED);
    }
    sendAppleEventToProgram(LRStringRef(text), LRStringRef(name), LRStringRef(classText), reply);
    return ES_NORMAL;
}

// Resolves the target, works out the delay, then splits the text and evaluates its parameters.
// With a delay the message is queued; without one it is delivered here, and the status of its
// handlers decides how the sending handler goes on.
LRExecStatus LRSend::exec(LRExecContext &ctxt)
{
    if (programForm)
        return execProgram(ctxt);
    LRObject *to = ctxt.object;
    if (target != nullptr) {
        uint32_t cardId;
        if (target->getObject(ctxt, to, cardId, true) != ES_NORMAL)
            to = nullptr;
    }
    if (to == nullptr) {
        return fail(E_SEND_TARGET_NOT_FOUND);
    }
    double seconds = 0;
    if (delay != nullptr) {
        if (!evalNumber(delay, ctxt, seconds)) {
            return fail(E_SEND_DELAY_NOT_NUMBER);
        }
        // The queue counts in seconds: 1500 milliseconds become 1.5 and 30 ticks become 0.5. Unit
        // 170 is already seconds and needs no change.
        if (unit == 118)
            seconds /= 1000.0;
        else if (unit == 211)
            seconds /= 60.0;
    }
    std::string text, name;
    if (!evalText(message, ctxt, text)) {
        return fail(E_SEND_FAILED);
    }
    std::vector<std::string> texts;
    splitMessage(text, name, texts);
    // Parameters are evaluated now, even for a delayed message, so they hold the values from the
    // time of sending rather than of delivery.
    LRParameter *params = makeParameters(texts, handler != nullptr ? handler : ctxt.handler, ctxt);
    if (delay != nullptr) {
        // The queue owns the parameters from here on.
        LRpendingmessages.addMessage(to, name.c_str(), updateCurrentTime() + seconds, params);
        return ES_NORMAL;
    }

    LRExecStatus stat;
    {
        LRContextListEntry listed(ctxt, line);
        // Both values are saved because sends can nest. Messages are unlocked so that an explicit
        // send is delivered even while they are locked, and the passed flag is cleared so that
        // afterwards it speaks for this message alone.
        uint8_t oldLock = LRlockmessages;
        uint8_t oldPassed = LRmessagepassed;
        LRlockstate.unlockMessages();
        LRmessagestate.setMessagePassed(0);
        stat = to->message(LRStringRef(name), params, setsTarget, true);
        // A message that handlers ran and then passed also comes back as not handled. Telling the
        // two apart here keeps a passed message from being run a second time as a command line
        // below.
        if (stat == ES_NOT_HANDLED && LRmessagepassed)
            stat = ES_PASS;
        LRmessagestate.setMessagePassed(oldPassed);
        if (stat == ES_NOT_HANDLED) {
            // No handler took it: run it as a command line in the target,
            // with at most the first parameter.
            std::string statement = name;
            // For example, send "beep 2+1" that no handler takes runs as beep 3, since the
            // parameter was evaluated before.
            if (params != nullptr) {
                LRExecContext value(ctxt);
                params->eval(value);
                valueText(value);
                statement += " ";
                statement.append(value.text.view());
            }
            stat = to->runScriptText(LRStringRef(statement)) ? ES_NORMAL : ES_ERROR;
            if (stat == ES_ERROR)
                LRexecerrors->add(E_CALL_UNHANDLED_FAILED, line, column, LRStringRef(name));
        } else if (stat == ES_ERROR) {
            LRexecerrors->add(E_SEND_FAILED, line, column, LRStringRef(name));
        }
        LRlockstate.lockMessages(oldLock);
    }
    // The chain can be freed only now, as the command line above still reads its first parameter.
    LRParameter::deleteChain(params);
    // A message that every handler passed ends the sending handler as if it
    // had passed its own message.
    return stat == ES_ERROR || stat == ES_PASS ? stat : ES_NORMAL;
}

// domenu.

LRDomenu::~LRDomenu()
{
    delete item;
}

LRParseStatus LRDomenu::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, item) != PS_NORMAL) {
        return parseFailure(E_DOMENU_BAD_ITEM, sp);
    }
    return PS_NORMAL;
}

// Looks the name up and runs the script of the matching row in the current object. How that script
// ends is not passed on, and a name without a row only sets the result, so the calling handler
// continues either way.
LRExecStatus LRDomenu::exec(LRExecContext &ctxt)
{
    std::string name;
    if (!evalText(item, ctxt, name)) {
        return fail(E_DOMENU_EVAL_ITEM);
    }
    for (size_t i = sizeof kMenuItems / sizeof kMenuItems[0]; i-- > 0;) {
        if (equalNoCase(LRStringRef(kMenuItems[i].item), LRStringRef(name))) {
            if (ctxt.object != nullptr)
                ctxt.object->runScriptText(LRStringRef(kMenuItems[i].script));
            return ES_NORMAL;
        }
    }
    std::string text = "doMenu \"" + name + "\" not implemented";
    LRresult->setText(LRStringRef(text));
    return ES_NORMAL;
}

// insert script.

LRInsert::~LRInsert()
{
    delete object;
}

// The word "the" is optional, but "script of", "into" and the list name are required, each with
// its own error code.
LRParseStatus LRInsert::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_MAIN, TT_THE);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_SCRIPT) != PS_NORMAL ||
        sp.skipToken(KT_MAIN, TT_OF) != PS_NORMAL) {
        return parseFailure(E_INSERT_NO_SCRIPT_OF, sp);
    }
    if (!readChunk(sp, object, E_INSERT_BAD_OBJECT))
        return PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_INTO) != PS_NORMAL) {
        return parseFailure(E_INSERT_NO_INTO, sp);
    }
    if (!readFrontBack(sp, list)) {
        return parseFailure(E_INSERT_NO_FRONT_BACK, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRInsert::exec(LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    uint32_t cardId;
    // The script must compile before it is listed, so a script with errors never enters the
    // message path. The order of the tests matters: found is used only once getObject has
    // succeeded.
    if (object->getObject(ctxt, found, cardId, true) != ES_NORMAL || !found->parseScript(true)) {
        return fail(E_INSERT_NOT_FOUND);
    }
    insertScriptListEntry(found, scriptList(list));
    return ES_NORMAL;
}

// remove.

LRRemove::~LRRemove()
{
    delete object;
    delete card;
}

// Shared by the forms that name a script list; the group form reads a card instead.
LRParseStatus LRRemove::parseList(LRScanner &sp)
{
    if (sp.skipToken(KT_MAIN, TT_FROM) != PS_NORMAL) {
        return parseFailure(E_REMOVE_NO_FROM, sp);
    }
    if (!readFrontBack(sp, list)) {
        return parseFailure(E_REMOVE_NO_FRONT_BACK, sp);
    }
    return PS_NORMAL;
}

// The forms are tried in turn: "script of" an object, "all", and last a bare object chunk, which
// stands for a group to take off a card.
LRParseStatus LRRemove::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_MAIN, TT_THE);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_SCRIPT) == PS_NORMAL) {
        script = true;
        sp.skipToken(KT_MAIN, TT_OF);
        if (!readChunk(sp, object, E_REMOVE_BAD_OBJECT))
            return PS_ERROR;
        return parseList(sp);
    }
    if (skipWord(sp, "all")) {
        // The word after "all" (scripts, usually) is taken whatever it is.
        all = true;
        LRCharClass cls;
        if (sp.next(cls) != PS_NORMAL) {
            return parseFailure(E_REMOVE_BAD_OBJECT, sp);
        }
        return parseList(sp);
    }
    if (!readChunk(sp, object, E_REMOVE_BAD_OBJECT))
        return PS_ERROR;
    while (sp.skipToken(KT_MAIN, TT_FROM) == PS_NORMAL) {
    }
    return readChunk(sp, card, E_REMOVE_BAD_OBJECT) ? PS_NORMAL : PS_ERROR;
}

LRExecStatus LRRemove::exec(LRExecContext &ctxt)
{
    if (all) {
        LRScriptListEntry *head = *scriptList(list);
        // The list is a ring, so the walk ends when it comes back to the head, and an empty list
        // has to be kept out of the loop. Entries are only marked here and stay linked, so the
        // ring is unchanged during the walk.
        if (head != nullptr) {
            LRListNode *node = head;
            do {
                static_cast<LRScriptListEntry *>(node)->removed = true;
                node = node->getNext();
            } while (node != head);
        }
        return ES_NORMAL;
    }
    LRObject *found = nullptr;
    uint32_t cardId;
    if (object->getObject(ctxt, found, cardId, true) != ES_NORMAL) {
        return fail(E_REMOVE_NOT_FOUND);
    }
    if (script) {
        markScriptListEntryRemoved(found, *scriptList(list));
        return ES_NORMAL;
    }
    if (found->getType() != CT_GROUP) {
        return fail(E_REMOVE_NOT_GROUP);
    }
    LRObject *destination = nullptr;
    if (card->getObject(ctxt, destination, cardId, true) != ES_NORMAL) {
        return fail(E_REMOVE_NOT_FOUND);
    }
    if (destination->getType() != CT_CARD) {
        return fail(E_REMOVE_DEST_NOT_CARD);
    }
    // Cards do not hold lists of the groups they show yet, so there is
    // nothing to take the group off.
    return ES_NORMAL;
}

// quit.

LRQuit::~LRQuit()
{
    delete exitCode;
}

// A bare quit is complete when no token follows. Otherwise the token goes back and starts the exit
// code.
LRParseStatus LRQuit::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat != PS_NORMAL)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    sp.backup();
    // An exit code that does not read is ignored, and so are its errors.
    LRlockstate.suppressErrors();
    if (sp.parseExpression(false, true, exitCode) != PS_NORMAL) {
        delete exitCode;
        exitCode = nullptr;
    }
    LRlockstate.allowErrors();
    // What is left of the command is read and dropped, so words after the exit code do not stop
    // the script from compiling.
    while ((stat = sp.next(cls)) == PS_NORMAL) {
    }
    return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
}

LRExecStatus LRQuit::exec(LRExecContext &ctxt)
{
    LRCard *current = LRdefaultstack != nullptr ? LRdefaultstack->getCard(0) : nullptr;
    if (current != nullptr) {
        // The current card is asked first. Quitting goes on only if no handler took the request or
        // it was passed; any other status, an error included, leaves the engine running. Without a
        // default stack or card nobody is asked.
        LRExecStatus stat = current->message(LRStringRef("shutDownRequest"));
        if (stat != ES_PASS && stat != ES_NOT_HANDLED)
            return ES_NORMAL;
        current->message(LRStringRef("shutDown"));
    }
    double code;
    if (exitCode != nullptr && evalNumber(exitCode, ctxt, code) && std::isfinite(code)) {
        // Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3 and -2.4 gives -2. The range
        // test must precede the cast, because converting a double that does not fit an int is
        // undefined in C++. A code out of range leaves the exit code as it was.
        code = code < 0 ? std::ceil(code - 0.5) : std::floor(code + 0.5);
        if (code >= -2147483648.0 && code <= 2147483647.0)
            LRmainloop.setExitCode(int(code));
    }
    setTracing(0);
    setExitTop(1);
    LRmainloop.quit();
    return ES_NORMAL;
}

// cancel.

LRCancel::~LRCancel()
{
    delete id;
}

LRParseStatus LRCancel::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, id) != PS_NORMAL) {
        return parseFailure(E_CANCEL_BAD_ID, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRCancel::exec(LRExecContext &ctxt)
{
    double n;
    if (!evalNumber(id, ctxt, n)) {
        return fail(E_CANCEL_EVAL_ID);
    }
    // Rounds to the nearest id, so 12.4 cancels 12. The bounds keep the sum from 1 up to below 2
    // to the power of 32, where it fits a uint32_t; values outside them are quietly ignored.
    if (n >= 0.5 && n < 4294967295.5)
        LRpendingmessages.cancelMessage(uint32_t(n + 0.5));
    return ES_NORMAL;
}

/*
 * Opens and closes files, drivers, processes, sockets, printing and stacks, and sends signals to
 * processes. Parsing records the kind of target and its operands; running evaluates the name and
 * looks it up in the engine's shared tables of files, processes and sockets. Ordinary failures,
 * such as a file that does not open, are put in the result and the script goes on, while bad
 * operands and secure mode add an error and stop it. Opening a stack is handed over whole to the
 * go command.
 */
#include "commands/LROpenClose.h"

#include <cmath>
#include <csignal>
#include <cstring>

#include "commands/LRGo.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRProcess.h"
#include "system/LRSocket.h"
#include "system/LRStream.h"
#include "system/LRStreamTables.h"
#include "system/LRSystem.h"

namespace {

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// Allocates one byte more than the name's length so that the terminator is copied too: "abc" takes
// 4 bytes. The copy outlives the caller's string, which the new table entry or process needs.
char *copyName(const std::string &name)
{
    char *owned = new char[name.size() + 1];
    memcpy(owned, name.c_str(), name.size() + 1);
    return owned;
}

// A word of a keyword table as the next token; false (the token left)
// when there is none or it is another word.
bool nextWord(LRScanner &sp, uint16_t table, const LRKeyword *&kw, bool &none)
{
    LRCharClass cls;
    // none tells the callers why the answer was false, so that they can report a missing word and
    // a wrong word with different codes.
    none = sp.next(cls) != PS_NORMAL;
    if (none)
        return false;
    if (sp.lookup(table, kw) == PS_NORMAL)
        return true;
    sp.backup();
    return false;
}

// The optional word between "with" and a message: message, callback,
// keyword, empty or new.
void skipMessageWord(LRScanner &sp)
{
    sp.skipToken(KT_MISC, TT_CHUNK, MISC_MESSAGE_WORD);
}

} // namespace

// Converts numbers only. Arrays have no text form here, so evalName refuses them before it calls
// this.
void makeText(LRExecContext &value)
{
    if (value.format == VF_NUMBER)
        value.numberToText();
}

// Failures are reported under the caller's code and position, and name is then left untouched. The
// text is copied out because the nested context ends with this call.
bool evalName(LRExpression *expression, LRExecContext &ctxt, LRErrorCode code, uint16_t line,
              uint16_t column, std::string &name)
{
    LRExecContext value(ctxt);
    if (expression == nullptr || expression->eval(value) != ES_NORMAL || value.format == VF_ARRAY) {
        LRexecerrors->addAt(code, line, column);
        return false;
    }
    makeText(value);
    name.assign(value.text.view());
    return true;
}

// Takes one word at most, so a single command never sets both flags. Without such a word neither
// argument is written and the caller's defaults stand.
void parseSocketForm(LRScanner &sp, uint8_t &secure, uint8_t &datagram)
{
    if (LRStatement::skipWord(sp, "secure"))
        secure = 1;
    else if (LRStatement::skipWord(sp, "datagram") || LRStatement::skipWord(sp, "datagrams"))
        datagram = 1;
}

// The clause is optional, but once "with" or "without" has been read, "verification" must follow.
// Only "without" writes to verify; "with" keeps the value the caller set.
LRParseStatus parseVerification(LRScanner &sp, uint8_t &verify)
{
    bool with = LRStatement::skipWord(sp, "with");
    if (!with && !LRStatement::skipWord(sp, "without"))
        return PS_NORMAL;
    if (!LRStatement::skipWord(sp, "verification"))
        return LRStatement::fail(E_OPEN_BAD_MESSAGE, sp);
    if (!with)
        verify = 0;
    return PS_NORMAL;
}

LROpen::~LROpen()
{
    delete name;
    delete message;
    delete go;
}

// An optional socket word comes first, then the kind of target. A word that is no known target is
// still unread at this point and starts a stack name; printing takes its own options and no name;
// the other kinds take a name, an optional mode and the message and verification clauses.
LRParseStatus LROpen::parse(LRScanner &sp)
{
    setPosition(sp);
    parseSocketForm(sp, secure, datagram);
    const LRKeyword *kw;
    bool none;
    if (!nextWord(sp, KT_OPENTARGETS, kw, none)) {
        if (none)
            return fail(E_OPEN_NOTHING, sp);
        // open stack x is go stack x.
        go = new LRGo;
        // Errors from the go parser are held back and replaced by one open error, so the script
        // writer sees the command that was typed. The node is already in the member, so the
        // destructor frees it after a failure too.
        LRlockstate.suppressErrors();
        LRParseStatus stat = go->parse(sp);
        LRlockstate.allowErrors();
        return stat == PS_NORMAL ? PS_NORMAL : fail(E_OPEN_BAD_STACK, sp);
    }
    kind = kw->which;
    if (kind == OT_PRINTING) {
        if (skipWord(sp, "with") && (skipWord(sp, "dialog") || skipWord(sp, "dialogs") ||
                                     skipWord(sp, "error")))
            dialog = 1;
        if (skipWord(sp, "as") && skipWord(sp, "sheet"))
            sheet = 1;
        return PS_NORMAL;
    }
    sp.skipToken(KT_MAIN, TT_TO, PT_TO);
    if (sp.parseExpression(false, true, name) != PS_NORMAL)
        return fail(E_OPEN_BAD_NAME, sp);
    if (skipWord(sp, "for") && parseMode(sp) != PS_NORMAL)
        return PS_ERROR;
    return parseWith(sp);
}

// Accepts an access mode alone, as in "for read", or after a data type, as in "for text read".
LRParseStatus LROpen::parseMode(LRScanner &sp)
{
    const LRKeyword *kw;
    bool none;
    if (!nextWord(sp, KT_OPENMODES, kw, none))
        return fail(none ? E_OPEN_NO_MODE : E_OPEN_NOT_MODE, sp);
    if (kw->which == OM_TEXT || kw->which == OM_BINARY) {
        textMode = kw->which == OM_TEXT;
        // Keywords from OM_TEXT upwards are data types, not access modes, so they cannot come
        // second. "for text" alone reports a missing mode, and "for text binary" reports a wrong
        // one. kw is looked at only after nextWord has found a word.
        if (!nextWord(sp, KT_OPENMODES, kw, none) || kw->which >= OM_TEXT)
            return fail(none ? E_OPEN_NO_MODE : E_OPEN_NOT_MODE, sp);
    }
    mode = kw->which;
    return PS_NORMAL;
}

LRParseStatus LROpen::parseWith(LRScanner &sp)
{
    if (skipWord(sp, "with")) {
        skipMessageWord(sp);
        if (sp.parseExpression(false, true, message) != PS_NORMAL)
            return fail(E_OPEN_BAD_MESSAGE, sp);
    }
    return parseVerification(sp, verification);
}

// A file already open under this path is closed first, so one path does not get two entries from
// here and opening again starts afresh.
void LROpen::openFile(const std::string &path)
{
    closeOpenFile(path.c_str());
    const char *how = nullptr;
    switch (mode) {
    // Every mode is binary for the C library, and the choice between text and binary is kept in
    // the entry instead. "wb" empties an existing file, while "r+b" needs one to exist. Without a
    // mode there is no stream, and the result says so.
    case OM_APPEND: how = "ab"; break;
    case OM_READ: how = "rb"; break;
    case OM_WRITE: how = "wb"; break;
    case OM_UPDATE: how = "r+b"; break;
    default: break;
    }
    LRStream *stream = how != nullptr ? openFileStream(path.c_str(), how, kind == OT_DRIVER) : nullptr;
    if (stream == nullptr) {
        setResult("can't open that file");
        return;
    }
    LRStreamEntry entry = {};
    entry.name = copyName(path);
    entry.mode = mode;
    // The entry shows which directions are allowed: read fills only input, append and write only
    // output, and update puts the same stream in both.
    entry.input = mode == OM_READ || mode == OM_UPDATE ? stream : nullptr;
    entry.output = mode == OM_READ ? nullptr : stream;
    entry.textMode = textMode;
    appendEntry(LRfiles, LRnfiles, entry);
}

LRExecStatus LROpen::exec(LRExecContext &ctxt)
{
    // The stack form leaves before the result is cleared and before the secure mode test below, so
    // both are up to go.
    if (go != nullptr)
        return go->exec(ctxt);
    LRresult->clear(false);
    if (LRsecuremode) {
        LRexecerrors->addAt(E_OPEN_SECURE, line, column);
        return ES_ERROR;
    }
    if (kind == OT_PRINTING) {
        // The dialog flag holds for this one opening and is cleared after it, so that a later
        // plain "open printing" shows no dialog.
        if (dialog) {
            LRprinter->sheet = sheet;
            LRprinter->showDialog = 1;
        }
        LRprinter->open();
        LRprinter->showDialog = 0;
        return ES_NORMAL;
    }
    std::string path;
    if (!evalName(name, ctxt, E_STREAM_NAME, line, column, path))
        return ES_ERROR;
    uint32_t index;
    switch (kind) {
    case OT_PROCESS:
        // The name is the key of the process table. Starting a second process under it would make
        // later lookups ambiguous, so the running one is kept and the result tells the script.
        if (findProcess(path.c_str(), index))
            setResult("process is already open");
        else
            startProcess(copyName(path), mode, textMode != 0);
        break;
    case OT_FILE:
    case OT_DRIVER:
        openFile(path);
        break;
    case OT_SOCKET:
        return openSocket(ctxt, path);
    default:
        break; // folders and the standard streams need no opening
    }
    return ES_NORMAL;
}

// A name that is already open is not an error; the result reports it. The message is evaluated
// before the socket is made, so a bad message leaves no socket behind.
LRExecStatus LROpen::openSocket(LRExecContext &ctxt, const std::string &socketName)
{
    uint32_t index;
    if (findSocket(socketName, index)) {
        setResult("socket is already open");
        return ES_NORMAL;
    }
    std::string text;
    if (message != nullptr && !evalName(message, ctxt, E_OPEN_SOCKET_MESSAGE, line, column, text))
        return ES_ERROR;
    // The leading :: is needed, because this member hides the global function of the same name. A
    // null text pointer says that no message was given, which differs from an empty message. Only
    // a socket that was really made joins the table.
    LRSocket *s = ::openSocket(socketName, datagram != 0, ctxt.object, message != nullptr ? &text : nullptr,
                               secure != 0, verification != 0);
    if (s != nullptr)
        appendSocket(s);
    return ES_NORMAL;
}

LRClose::~LRClose()
{
    delete name;
    delete stack;
}

// Each failed nextWord puts its token back, so the same word is tried as a target, then as the
// card window, and finally as the start of a stack chunk.
LRParseStatus LRClose::parse(LRScanner &sp)
{
    setPosition(sp);
    const LRKeyword *kw;
    bool none;
    if (nextWord(sp, KT_OPENTARGETS, kw, none)) {
        kind = kw->which;
        if (kind != OT_PRINTING && sp.parseExpression(false, true, name) != PS_NORMAL)
            return fail(E_CLOSE_BAD_NAME, sp);
        return PS_NORMAL;
    }
    if (none)
        return fail(E_CLOSE_NOTHING, sp);
    // close card window: the default stack.
    if (nextWord(sp, KT_VISUALEFFECT, kw, none)) {
        skipWord(sp, "window");
        return PS_NORMAL;
    }
    stack = new LRChunk(false);
    if (stack->parse(sp, false) != PS_NORMAL)
        return fail(E_CLOSE_BAD_STACK, sp);
    return PS_NORMAL;
}

LRExecStatus LRClose::exec(LRExecContext &ctxt)
{
    std::string path;
    uint32_t index;
    switch (kind) {
    case OT_FILE:
    case OT_DRIVER:
        if (!evalName(name, ctxt, E_CLOSE_NAME, line, column, path))
            return ES_ERROR;
        if (closeOpenFile(path.c_str()))
            LRresult->clear(false);
        else
            setResult("file is not open");
        return ES_NORMAL;
    case OT_PROCESS:
        if (!evalName(name, ctxt, E_CLOSE_NAME, line, column, path))
            return ES_ERROR;
        if (findProcess(path.c_str(), index))
            closeProcessStreams(index);
        else
            setResult("process is not open");
        return ES_NORMAL;
    case OT_SOCKET:
        if (!evalName(name, ctxt, E_CLOSE_NAME, line, column, path))
            return ES_ERROR;
        if (findSocket(path, index)) {
            // The index is good only until the check below, which takes the closed socket off the
            // list.
            LRsockets[index]->close();
            checkSocketTimeouts(updateCurrentTime()); // unlisted at once
            LRresult->clear(false);
        } else {
            setResult("socket is not open");
        }
        return ES_NORMAL;
    case OT_PRINTING:
        LRprinter->close(false);
        return ES_NORMAL;
    default:
        break;
    }
    LRStack *target = LRdefaultstack;
    if (stack != nullptr) {
        LRObject *found = nullptr;
        uint32_t cardId = 0;
        // Whatever goes wrong while finding the stack is reported as a single error of this
        // command. The type has to be tested before the cast, since a chunk can also name another
        // kind of object.
        LRlockstate.suppressErrors();
        LRExecStatus stat = stack->getObject(ctxt, found, cardId, false);
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL || found == nullptr || found->getType() != CT_STACK) {
            LRexecerrors->addAt(E_CLOSE_NOT_STACK, line, column);
            return ES_ERROR;
        }
        target = static_cast<LRStack *>(found);
    }
    if (target != nullptr) {
        target->close();
        target->scheduleDestroy();
    }
    return ES_NORMAL;
}

LRKill::~LRKill()
{
    delete signal;
    delete process;
}

// The signal is optional and comes before the word "process": "kill process x" has none, and "kill
// 9 process x" has 9. Looking for the word first keeps it from being read as a signal expression.
LRParseStatus LRKill::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!skipWord(sp, "process")) {
        if (sp.parseExpression(false, true, signal) != PS_NORMAL || !skipWord(sp, "process"))
            return fail(E_KILL_NO_PROCESS, sp);
    }
    if (sp.parseExpression(false, true, process) != PS_NORMAL)
        return fail(E_KILL_BAD_NAME, sp);
    return PS_NORMAL;
}

// Sends the signal, and for SIGTERM and SIGKILL also waits for the process to end and drops its
// entry. Other signals do not have to end a process, so its streams and entry stay. The index is
// not used after removeEndedProcesses, which can change the table.
LRExecStatus LRKill::killProcess(uint32_t index, int sig)
{
    bool ends = sig == SIGTERM || sig == SIGKILL;
    // The signal goes first: a process whose input closed before it could
    // otherwise go on to write what it had read (sort does).
    signalProcess(LRprocesses[index].processId, sig);
    if (!ends)
        return ES_NORMAL;
    closeProcessStreams(index);
    // Checks up to 19 times with 0.05 seconds between, so a process gets about 0.95 seconds, and
    // the test after the loop catches one that ended during the last wait.
    for (int i = 0; i < 19; i++) {
        if (!processIsRunning(index)) {
            removeEndedProcesses();
            return ES_NORMAL;
        }
        // Without a display the comma expression waits and then yields false, so only LRinterrupt
        // can break off the wait.
        bool interrupted = LRdisplay != nullptr && !LRnoui ? LRdisplay->wait(0.05, false, false)
                                                           : (waitForActivity(0.05), false);
        if (interrupted || LRinterrupt) {
            LRexecerrors->addAt(E_WAIT_INTERRUPTED, 0, 0);
            return ES_ERROR;
        }
    }
    if (!processIsRunning(index)) {
        removeEndedProcesses();
        return ES_NORMAL;
    }
    // The script is told, and clearing the id lets the entry go although the process may still be
    // running.
    setResult("process didn't die");
    LRprocesses[index].processId = 0;
    removeEndedProcesses();
    return ES_NORMAL;
}

LRExecStatus LRKill::exec(LRExecContext &ctxt)
{
    if (LRsecuremode) {
        LRexecerrors->addAt(E_KILL_NAME, line, column);
        return ES_ERROR;
    }
    int sig = SIGTERM;
    if (signal != nullptr) {
        LRExecContext value(ctxt);
        if (signal->eval(value) != ES_NORMAL || value.format == VF_ARRAY) {
            LRexecerrors->addAt(E_KILL_SIGNAL, line, column);
            return ES_ERROR;
        }
        // A number loses its sign and fraction, so -9 and 9.7 both mean signal 9. Values from NSIG
        // upwards fall back to SIGTERM, and so does a name that signalNumber does not know.
        if (value.format != VF_TEXT || value.textToNumber()) {
            double n = std::fabs(value.number);
            sig = n < NSIG ? int(n) : SIGTERM;
        } else {
            sig = signalNumber(std::string(value.text.view()));
            if (sig == 0)
                sig = SIGTERM;
        }
    }
    std::string name;
    if (!evalName(process, ctxt, E_KILL_NAME, line, column, name))
        return ES_ERROR;
    uint32_t index;
    // The table is searched first, so a process opened under a name made of digits wins over the
    // process with that id.
    if (findProcess(name.c_str(), index))
        return killProcess(index, sig);
    char *end = nullptr;
    unsigned long pid = strtoul(name.c_str(), &end, 10);
    // The whole name must convert: "1234" is an id and "12ab" is not. Zero is excluded because
    // kill would then signal the engine's own process group, larger values would not fit a
    // positive pid_t, and the engine does not signal itself. Any other name is quietly ignored.
    if (end != name.c_str() && *end == '\0' && pid != 0 && pid <= 0x7fffffffUL &&
        int(pid) != getProcessId())
        kill(pid_t(pid), sig);
    return ES_NORMAL;
}

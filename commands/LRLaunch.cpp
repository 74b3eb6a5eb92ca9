/*
 * Starts an external program and enters it in the process table. A program already found in that
 * table is not started again. That case and a failed start are told to the script through the
 * result while the statement ends normally; secure mode and operands that can't be evaluated are
 * script errors instead.
 */
#include "commands/LRLaunch.h"

#include <cstring>
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "system/LRProcessLaunch.h"
#include "system/LRStreamTables.h"

LRLaunch::~LRLaunch()
{
    delete document;
    delete application;
}

// "launch" expression [ "with" expression ]: with "with" the first is the
// document and the second the application.
LRParseStatus LRLaunch::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.parseExpression(false, true, application) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_LAUNCH_EXPRESSION, sp);
        return PS_ERROR;
    }
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    // In "launch a with b" the expression a was first stored as the application and now turns out
    // to be the document. Clearing application keeps one owner for each expression, so the
    // destructor does not delete a twice if b fails to parse.
    document = application;
    application = nullptr;
    if (sp.parseExpression(false, true, application) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_LAUNCH_EXPRESSION, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRExecStatus LRLaunch::exec(LRExecContext &ctxt)
{
    if (LRsecuremode) {
        LRexecerrors->addAt(E_OPEN_SECURE, line, column);
        return ES_ERROR;
    }
    std::string program, doc;
    if (!LRChunk::evalText(application, ctxt, program)) {
        LRexecerrors->addAt(E_LAUNCH_OPERAND, line, column);
        return ES_ERROR;
    }
    uint32_t index;
    // Looked up before the document is evaluated, so for a running program the document expression
    // has no effect at all.
    if (findProcess(program.c_str(), index)) {
        LRresult->setText(LRStringRef("process is already open"));
        return ES_NORMAL;
    }
    if (document != nullptr && !LRChunk::evalText(document, ctxt, doc)) {
        LRexecerrors->addAt(E_LAUNCH_OPERAND, line, column);
        return ES_ERROR;
    }
    std::string failure;
    // Whether a document was given is passed separately, since its text may be empty. A process id
    // of 0 means that nothing started, and failure then holds the text for the result.
    int pid = launchProgram(program, doc, document != nullptr, failure);
    if (pid == 0) {
        LRresult->setText(LRStringRef(failure));
        return ES_NORMAL;
    }
    // The table knows the application by its name until it ends.
    LRStreamEntry entry = {};
    // The entry needs its own copy of the name, terminator included, because program ends with
    // this method.
    entry.name = new char[program.size() + 1];
    memcpy(entry.name, program.c_str(), program.size() + 1);
    entry.mode = OM_NEITHER;
    entry.processId = pid;
    appendEntry(LRprocesses, LRnprocesses, entry);
    // An empty result is how the script tells a successful start from the two messages above.
    LRresult->clear(false);
    return ES_NORMAL;
}

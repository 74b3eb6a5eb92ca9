/*
 * Leaves a folder listing, a temporary file name or the open files and processes as text in the
 * context. The two folder listings share answerFolderListing, differ in its first flag, and fail
 * with E_SECURE_MODE when it answers false. The other listings read the global stream tables
 * through listEntries.
 */
#include "functions/LRFileFunctions.h"

#include <string>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "system/LRFiles.h"
#include "system/LRProcess.h"
#include "system/LRStreamTables.h"

LRExecStatus LRFilesFunction::eval(LRExecContext &ctxt)
{
    return answerFolderListing(ctxt, true, false) ? ES_NORMAL : fail(E_SECURE_MODE);
}

LRExecStatus LRDirectoriesFunction::eval(LRExecContext &ctxt)
{
    return answerFolderListing(ctxt, false, false) ? ES_NORMAL : fail(E_SECURE_MODE);
}

// A name that no file has yet, in the engine's private temporary folder.
LRExecStatus LRTempnameFunction::eval(LRExecContext &ctxt)
{
    std::string name = makeTempFileName();
    ctxt.copyText(name.data(), uint32_t(name.size()));
    return ES_NORMAL;
}

namespace {

// One line per entry of the table: its name or its process id.
void listEntries(LRExecContext &ctxt, const LRStreamEntry *table, uint32_t count, bool ids)
{
    // With a count of 0 the loop never runs, so this line alone makes the answer empty text.
    ctxt.copyText(nullptr, 0);
    for (uint32_t i = 0; i < count; i++) {
        if (ids)
            ctxt.appendInt(table[i].processId, SEP_LINE, i == 0);
        else
            ctxt.appendText(LRStringRef(table[i].name), SEP_LINE, i == 0);
    }
}

} // namespace

LRExecStatus LROpenfilesFunction::eval(LRExecContext &ctxt)
{
    listEntries(ctxt, LRfiles, LRnfiles, false);
    return ES_NORMAL;
}

LRExecStatus LROpenprocessesFunction::eval(LRExecContext &ctxt)
{
    // Runs before LRnprocesses is read, so that entries it removes are not listed.
    removeEndedProcesses();
    listEntries(ctxt, LRprocesses, LRnprocesses, false);
    return ES_NORMAL;
}

LRExecStatus LROpenprocessidsFunction::eval(LRExecContext &ctxt)
{
    removeEndedProcesses();
    listEntries(ctxt, LRprocesses, LRnprocesses, true);
    return ES_NORMAL;
}

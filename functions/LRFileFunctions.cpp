#include "functions/LRFileFunctions.h"

#include <string>

#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "system/LRFiles.h"

bool answerFolderListing(LRExecContext &ctxt, bool files, bool detailed)
{
    if (LRsecuremode)
        return false;
    std::string listing = listFolder(files, detailed);
    ctxt.copyText(listing.data(), uint32_t(listing.size()));
    return true;
}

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

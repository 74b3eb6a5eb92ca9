/*
 * Evaluates a file expression and starts recording into that file with the template player.
 */
#include "commands/LRRecord.h"

#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "media/LRRecording.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "system/LRFiles.h"

LRRecord::~LRRecord()
{
    delete file;
}

// "record" ["sound"] ["file"] file
LRParseStatus LRRecord::parse(LRScanner &sp)
{
    setPosition(sp);
    skipWord(sp, "sound");
    skipWord(sp, "file");
    if (sp.parseExpression(false, true, file) != PS_NORMAL)
        return fail(E_RECORD_FILE, sp);
    return PS_NORMAL;
}

LRExecStatus LRRecord::exec(LRExecContext &ctxt)
{
    LRExecContext path(ctxt);
    if (file->eval(path) != ES_NORMAL)
        return fail(E_RECORD_FILE_EVAL);
    // grabText comes before the view of the text is taken for the path conversion.
    path.grabText();
    std::string native;
    // Secure mode or a path that can't be converted is no script error: a message goes into the
    // result and exec still returns ES_NORMAL.
    if (LRsecuremode || !nativePath(path.text.view(), native)) {
        LRresult->setText(LRStringRef("can't open that file"));
        return ES_NORMAL;
    }
    startRecording(LRtemplateplayer, native);
    return ES_NORMAL;
}

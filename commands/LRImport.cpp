#include "commands/LRImport.h"

#include <string>

#include "core/LREngine.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "media/LRAudioClip.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"

// The formats of the import and export keyword table.
enum : uint16_t {
    IF_AUDIOCLIP = 1,
    IF_SNAPSHOT = 8,
    IF_STACK = 9,
    IF_AIFF = 13,
    IF_WAVE = 14,
    IF_ULAW = 15,
};

LRImport::~LRImport()
{
    delete fileName;
    delete maskName;
    delete display;
    delete destination;
}

// An optional expression after an optional word: false when the word is
// there and the expression does not parse.
static bool optionalAfter(LRScanner &sp, bool word, LRExpression *&e)
{
    return !word || sp.parseExpression(false, true, e) == PS_NORMAL;
}

// "import" format "from" "file" path ["with" "mask" path] [in destination]
// "import snapshot" ["from"] ["rect" r] ["of" "window" w] ["of" "display" d]
LRParseStatus LRImport::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_IMPORT_NO_FORMAT, sp);
    const LRKeyword *kw;
    if (sp.lookup(KT_FORMATS, kw) != PS_NORMAL)
        return fail(E_IMPORT_BAD_FORMAT, sp);
    format = kw->which;
    if (format == IF_SNAPSHOT) {
        sp.skipToken(KT_MAIN, TT_FROM, PT_FROM);
        bool ok = optionalAfter(sp, skipWord(sp, "rect") || skipWord(sp, "rectangle"), fileName);
        if (ok && sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL) {
            ok = optionalAfter(sp, skipWord(sp, "window") || skipWord(sp, "stack"), maskName);
            if (ok && sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL)
                ok = optionalAfter(sp, skipWord(sp, "display"), display);
        }
        return ok ? PS_NORMAL : fail(E_IMPORT_BAD_EXPRESSION, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_FROM, PT_FROM) != PS_NORMAL)
        return fail(E_IMPORT_NO_FROM, sp);
    if (sp.skipToken(KT_OPENTARGETS, TT_PLAIN) != PS_NORMAL)
        return fail(E_IMPORT_NO_FILE_WORD, sp);
    if (sp.parseExpression(false, true, fileName) != PS_NORMAL)
        return fail(E_IMPORT_BAD_EXPRESSION, sp);
    if (skipWord(sp, "with")) {
        if (sp.skipToken(KT_FORMATS, TT_PLAIN) != PS_NORMAL)
            return fail(E_IMPORT_NO_MASK_WORD, sp);
        if (sp.parseExpression(false, true, maskName) != PS_NORMAL)
            return fail(E_IMPORT_BAD_MASK, sp);
    }
    if (sp.next(cls) == PS_NORMAL) {
        sp.backup();
        destination = new LRChunk(false);
        sp.skipToken(KT_MAIN, TT_IN, PT_IN);
        if (destination->parse(sp, false) != PS_NORMAL)
            return fail(E_CREATE_BAD_OWNER, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRImport::exec(LRExecContext &ctxt)
{
    if (LRsecuremode)
        return fail(E_IMPORT_CANT_OPEN);
    if (format != IF_STACK && LRdefaultstack != nullptr && LRdefaultstack->isCantModify())
        return fail(E_IMPORT_CANT_MODIFY);
    bool sound = format == IF_AUDIOCLIP || format == IF_AIFF || format == IF_WAVE || format == IF_ULAW;
    if (!sound)
        return LRStatement::exec(ctxt);
    if (ctxt.object != nullptr)
        setBusyCursor(ctxt.object->getStack(), false);
    std::string path;
    if (!LRChunk::evalText(fileName, ctxt, path))
        return fail(E_IMPORT_EVAL);
    return importAudioClip(ctxt, LRStringRef(path));
}

// A new audio clip of the default stack reads the file; a file that is no
// sound (or a malformed one) makes no clip.
LRExecStatus LRImport::importAudioClip(LRExecContext &, LRStringRef path)
{
    std::string name(path.view());
    LRStream *file = openRegularFileStream(name.c_str());
    if (file == nullptr)
        return fail(E_IMPORT_CANT_OPEN, path);
    auto *clip = LRtemplateaudioclip != nullptr ? new LRAudioClip(*LRtemplateaudioclip) : new LRAudioClip;
    bool read = clip->importSound(path, file);
    closeStream(file);
    if (!read) {
        delete clip;
        return fail(E_IMPORT_READ_FAILED, path);
    }
    if (LRdefaultstack == nullptr) {
        delete clip;
        return fail(E_IMPORT_CANT_MODIFY);
    }
    LRdefaultstack->addAudioClip(clip);
    return ES_NORMAL;
}

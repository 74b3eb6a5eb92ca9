/*
 * Parses and runs the command that writes an image to a file or a container. Parsing records
 * either a chunk naming the image or a format word, then exactly one kind of target, with an
 * optional mask file and output format. At run time findImage picks or creates the picture and
 * says whether exec must delete it, and writeImage then opens the files, exports and cleans up.
 * Files left by a failed export are deleted, so a failure does not leave half-written output
 * behind.
 */
#include "commands/LRExport.h"

#include "commands/LRImport.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "images/LRImage.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRSelection.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"

LRExport::~LRExport()
{
    delete rectangle;
    delete window;
    delete display;
    delete fileName;
    delete maskName;
    delete image;
    delete container;
}

// An optional expression after a word that is there: false when it does
// not parse.
static bool expressionAfter(LRScanner &sp, bool word, LRExpression *&e)
{
    return !word || sp.parseExpression(false, true, e) == PS_NORMAL;
}

// "from" ["rect" r] ["of" "window" w] ["of" "display" d]
LRParseStatus LRExport::parseSnapshot(LRScanner &sp)
{
    if (sp.skipToken(KT_MAIN, TT_FROM, PT_FROM) != PS_NORMAL)
        return PS_NORMAL;
    bool ok = expressionAfter(sp, skipWord(sp, "rect") || skipWord(sp, "rectangle"), rectangle);
    if (ok && sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL) {
        ok = expressionAfter(sp, skipWord(sp, "window") || skipWord(sp, "stack"), window);
        if (ok && sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL)
            ok = expressionAfter(sp, skipWord(sp, "display"), display);
    }
    return ok ? PS_NORMAL : fail(E_EXPORT_BAD_SOURCE, sp);
}

// "export" (format | snapshot [from ...] | image) "to" ("file" path |
// container) ["with" "mask" path] ["as" format]
LRParseStatus LRExport::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return fail(E_EXPORT_NOTHING, sp);
    const LRKeyword *kw;
    // Format words are tried first; any other token is put back so that the chunk parser sees the
    // whole image reference.
    if (sp.lookup(KT_FORMATS, kw) == PS_NORMAL) {
        sourceFormat = kw->which;
        if (sourceFormat == FMT_SNAPSHOT && parseSnapshot(sp) != PS_NORMAL)
            return PS_ERROR;
    } else {
        sp.backup();
        image = new LRChunk(false);
        if (image->parse(sp, false) != PS_NORMAL)
            return fail(E_EXPORT_BAD_SOURCE, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) != PS_NORMAL)
        return fail(E_EXPORT_NO_TO, sp);
    // Sets either fileName or container and leaves the other null. writeImage relies on this to
    // tell the two targets apart.
    if (sp.skipToken(KT_OPENTARGETS, TT_PLAIN) == PS_NORMAL) {
        if (sp.parseExpression(false, true, fileName) != PS_NORMAL)
            return fail(E_EXPORT_BAD_FILE, sp);
    } else {
        container = new LRChunk(true);
        if (container->parse(sp, false) != PS_NORMAL)
            return fail(E_EXPORT_BAD_CONTAINER, sp);
    }
    if (skipWord(sp, "with")) {
        if (sp.skipToken(KT_FORMATS, TT_PLAIN) != PS_NORMAL)
            return fail(E_EXPORT_NO_MASK_WORD, sp);
        if (sp.parseExpression(false, true, maskName) != PS_NORMAL)
            return fail(E_EXPORT_BAD_MASK, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AS) == PS_NORMAL) {
        if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_FORMATS, kw) != PS_NORMAL)
            return fail(E_EXPORT_BAD_SOURCE, sp);
        outputFormat = kw->which;
    }
    return PS_NORMAL;
}

// Tries the sources in a fixed order: the named chunk, a snapshot, the selection, then the current
// card. Except for a snapshot, the image belongs to its stack or card and owned stays false.
LRImage *LRExport::findImage(LRExecContext &ctxt, bool &owned)
{
    owned = false;
    LRObject *found = nullptr;
    if (image != nullptr) {
        found = image->getObjectQuietly(ctxt);
    } else if (sourceFormat == FMT_SNAPSHOT) {
        std::string rectText, windowText, unused;
        // The display operand is evaluated so that an error in it stops the export, but its text
        // is not used further.
        if ((rectangle != nullptr && !LRChunk::evalText(rectangle, ctxt, rectText)) ||
            (window != nullptr && !LRChunk::evalText(window, ctxt, windowText)) ||
            (display != nullptr && !LRChunk::evalText(display, ctxt, unused))) {
            fail(E_EXPORT_NO_IMAGE);
            return nullptr;
        }
        LRRect area;
        uint32_t windowId;
        auto *shot = newFromTemplate<LRImage>();
        shot->setOwner(LRdefaultstack);
        // If the operands are bad or the grab fails, the new image is deleted here. owned is still
        // false then, so the caller has nothing to free.
        if (!snapshotOperands(rectText, windowText, area, windowId) || !shot->grabScreenRect(area, windowId)) {
            delete shot;
            fail(E_EXPORT_NO_IMAGE);
            return nullptr;
        }
        owned = true;
        return shot;
    } else if (LRselection != nullptr && LRselection->first() != nullptr) {
        // Only the first selected object counts. If it is not an image the command fails below,
        // even when the current card holds one.
        found = LRselection->first();
    } else if (LRdefaultstack != nullptr && LRdefaultstack->getCurrentCard() != nullptr) {
        found = LRdefaultstack->getCurrentCard()->findControl(CT_IMAGE, CT_LAST, LRStringRef(), CT_CARD);
        // An image that is not open is treated as absent.
        if (found != nullptr && found->getOpenCount() == 0)
            found = nullptr;
    }
    if (found == nullptr) {
        fail(E_EXPORT_NO_IMAGE);
        return nullptr;
    }
    // This check must precede the cast at the end, since a chunk or the selection can yield an
    // object of another type.
    if (found->getType() != CT_IMAGE) {
        fail(E_EXPORT_NOT_IMAGE);
        return nullptr;
    }
    return static_cast<LRImage *>(found);
}

LRExecStatus LRExport::exec(LRExecContext &ctxt)
{
    bool owned;
    LRImage *picture = findImage(ctxt, owned);
    if (picture == nullptr)
        return ES_ERROR;
    // The status is kept while a temporary snapshot is deleted, so the image is released whether
    // or not writing worked.
    LRExecStatus stat = writeImage(ctxt, picture);
    if (owned)
        delete picture;
    return stat;
}

LRExecStatus LRExport::writeImage(LRExecContext &ctxt, LRImage *picture)
{
    // Both names are evaluated before a file is opened, so a bad mask name cannot leave an emptied
    // main file.
    std::string path, maskPath;
    if ((fileName != nullptr && !LRChunk::evalText(fileName, ctxt, path)) ||
        (maskName != nullptr && !LRChunk::evalText(maskName, ctxt, maskPath)))
        return fail(E_EXPORT_EVAL_NAME);
    LRStream *file = nullptr, *mask = nullptr;
    // LRsecuremode is tested first, and the short circuit keeps openFileStream from running. That
    // matters because mode "wb" truncates an existing file as soon as it opens.
    if (fileName != nullptr && (LRsecuremode || (file = openFileStream(path.c_str(), "wb")) == nullptr))
        return fail(E_EXPORT_CANT_OPEN, LRStringRef(path));
    if (maskName != nullptr && (LRsecuremode || (mask = openFileStream(maskPath.c_str(), "wb")) == nullptr)) {
        // The main file is already open and empty at this point, so it is closed and removed
        // before the error is returned.
        if (file != nullptr) {
            closeStream(file);
            deleteFile(path);
        }
        return fail(E_EXPORT_CANT_OPEN, LRStringRef(maskPath));
    }
    // Passed to the export along with the streams; for a container target it is the value stored
    // at the end.
    LRExecContext value(ctxt);
    bool written = picture->exportImage(file, mask, value, outputFormat) == 0;
    // Closing can fail when buffered data is flushed, so its answer counts as part of the write.
    // Both streams are closed even if the export itself failed.
    if (file != nullptr && closeStream(file) != 0)
        written = false;
    if (mask != nullptr && closeStream(mask) != 0)
        written = false;
    if (!written) {
        // One failure removes both files, so an image is not left without its mask or the reverse.
        if (fileName != nullptr)
            deleteFile(path);
        if (maskName != nullptr)
            deleteFile(maskPath);
        return fail(E_EXPORT_FAILED, LRStringRef(path));
    }
    // Reached only after a successful export, so a failed one leaves the container's old contents
    // in place.
    if (container != nullptr && container->set(value, PT_INTO) != ES_NORMAL)
        return fail(E_EXPORT_FAILED);
    return ES_NORMAL;
}

/*
 * Makes a new object out of a file or an area of the screen. The parser stores operand
 * expressions, with a snapshot borrowing the file and mask slots for its rectangle and window;
 * exec turns them into text and picks one helper by format. Except for a stack, the object is
 * created from its template first, then reads its source, and is attached or added only if that
 * worked, otherwise deleted. Picture, EPS and stack files are opened and closed by exec, while
 * clips open and close their own.
 */
#include "commands/LRImport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/LREPS.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "images/LRImage.h"
#include "objects/LRDispatch.h"
#include "objects/LRObjectKinds.h"
#include "stacks/LRHCStackReader.h"
#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"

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
    if (format == FMT_SNAPSHOT) {
        sp.skipToken(KT_MAIN, TT_FROM, PT_FROM);
        // The two words are alternatives: the second is tried only when the first is absent. The
        // rectangle's expression goes into fileName, and exec passes its text on as such.
        bool ok = optionalAfter(sp, skipWord(sp, "rect") || skipWord(sp, "rectangle"), fileName);
        if (ok && sp.skipToken(KT_MAIN, TT_OF, PT_OF) == PS_NORMAL) {
            ok = optionalAfter(sp, skipWord(sp, "window") || skipWord(sp, "stack"), maskName);
            // ok is tested before each further part, so the first expression that does not parse
            // stops the reading and gives the one error below.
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
        // The token was read only to learn whether anything is left on the line, so it is given
        // back. What remains is taken as the destination, after an optional "in" or other
        // preposition. Of the helpers, importImage alone uses it.
        sp.backup();
        destination = new LRChunk(false);
        if (sp.skipToken(KT_MAIN, TT_IN) != PS_NORMAL)
            sp.skipToken(KT_MAIN, TT_PREP);
        // The chunk that failed stays in destination and is freed with the statement.
        if (destination->parse(sp, false) != PS_NORMAL)
            return fail(E_CREATE_BAD_OWNER, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRImport::exec(LRExecContext &ctxt)
{
    // Tested before the format and the operands, so in secure mode a snapshot is refused as well
    // and no expression is evaluated.
    if (LRsecuremode)
        return fail(E_IMPORT_CANT_OPEN);
    // An imported stack stands on its own and adds nothing to the default stack, so a default
    // stack that can't be modified does not stop it. A missing default stack passes here and is
    // dealt with by the helpers that need one.
    if (format != FMT_STACK && LRdefaultstack != nullptr && LRdefaultstack->isCantModify())
        return fail(E_IMPORT_CANT_MODIFY);
    if (format == FMT_DISPLAY || format == FMT_XWD)
        return LRStatement::exec(ctxt);
    if (ctxt.object != nullptr)
        setBusyCursor(ctxt.object->getStack(), false);
    std::string path, mask;
    // An operand that was not given is skipped and its text stays empty; the helpers read an empty
    // mask, rectangle or window as "none".
    if ((fileName != nullptr && !LRChunk::evalText(fileName, ctxt, path)) ||
        (maskName != nullptr && !LRChunk::evalText(maskName, ctxt, mask)))
        return fail(E_IMPORT_EVAL);
    if (format == FMT_SNAPSHOT)
        return importSnapshot(ctxt, path, mask);
    // The four sound formats share one importer, which gets only the path: the format word is not
    // handed on.
    bool sound = format == FMT_AUDIOCLIP || format == FMT_AIFF || format == FMT_WAVE || format == FMT_ULAW;
    if (sound)
        return importAudioClip(ctxt, LRStringRef(path));
    // Clips leave before the stream below is opened, because importClip opens the file itself.
    if (format == FMT_VIDEOCLIP)
        return importVideoClip(LRStringRef(path));
    LRStream *file = openRegularFileStream(path.c_str());
    if (file == nullptr)
        return fail(E_IMPORT_CANT_OPEN, LRStringRef(path));
    // A format not singled out so far is treated as a picture. The helpers only borrow the stream:
    // each of them returns to this method, so the one close that follows also covers their
    // failures.
    LRExecStatus stat = format == FMT_STACK ? importStack(path, file)
                        : format == FMT_EPS ? importEPS(path, file)
                                           : importImage(ctxt, path, file, mask);
    closeStream(file);
    return stat;
}

namespace {

// Picture files larger than this are not read.
constexpr uint64_t kMaxImportBytes = uint64_t(1) << 28;

bool readPicture(LRStream *file, std::string &bytes)
{
    // The size is tested first, so that a larger file is never loaded into memory. The limit is
    // 268435456 bytes, and a file of just that size is still read.
    return streamSize(file) <= kMaxImportBytes && readToEnd(file, bytes) == 0;
}

} // namespace

// The snapshot's rectangle (left, top, right, bottom) and window id;
// false when either is given and is not one.
bool snapshotOperands(const std::string &rectText, const std::string &windowText, LRRect &area,
                      uint32_t &windowId)
{
    area = LRRect{-1, -1, 0, 0};
    if (!rectText.empty()) {
        int16_t left, top, right, bottom;
        if (!stringToRect(LRStringRef(rectText), left, top, right, bottom))
            return false;
        // The edges are widened to int before the subtraction, so even -32768 to 32767 gives
        // 65535, which fits. A reversed side becomes 0: left 50 and right 10 give a width of 0,
        // where crop would give 1.
        area = LRRect{left, top, uint16_t(std::max(0, right - left)), uint16_t(std::max(0, bottom - top))};
    }
    windowId = 0;
    // Empty window text leaves the id at 0 and counts as success.
    return windowText.empty() || stringToU32(LRStringRef(windowText), windowId);
}

LRExecStatus LRImport::importSnapshot(LRExecContext &ctxt, const std::string &rectText,
                                      const std::string &windowText)
{
    // The display expression is evaluated only so that a failure in it ends the statement; its
    // text has no effect on the snapshot.
    if (display != nullptr) {
        std::string unused;
        if (!LRChunk::evalText(display, ctxt, unused))
            return fail(E_IMPORT_EVAL);
    }
    LRRect area;
    uint32_t windowId;
    if (!snapshotOperands(rectText, windowText, area, windowId))
        return fail(E_IMPORT_EVAL);
    if (LRdefaultstack == nullptr)
        return fail(E_IMPORT_CANT_MODIFY);
    auto *image = newFromTemplate<LRImage>();
    image->setOwner(LRdefaultstack);
    // A grab that fails makes no object and is no script error: the new image is deleted and the
    // statement ends normally.
    if (!image->grabScreenRect(area, windowId)) {
        delete image;
        return ES_NORMAL;
    }
    image->attach(PLACE_CENTERED);
    return ES_NORMAL;
}

LRExecStatus LRImport::importImage(LRExecContext &ctxt, const std::string &path, LRStream *file,
                                   const std::string &maskPath)
{
    // The image goes to the default stack unless a destination was parsed, which must then resolve
    // to a group or a card.
    LRObject *owner = LRdefaultstack;
    if (destination != nullptr) {
        owner = destination->getObjectQuietly(ctxt);
        if (owner == nullptr || (owner->getType() != CT_GROUP && owner->getType() != CT_CARD))
            return fail(E_CREATE_OWNER_NOT_GROUP);
    }
    if (owner == nullptr)
        return fail(E_IMPORT_CANT_MODIFY);
    // The mask file is read before the image exists, so its failures have no object to delete.
    std::string maskBytes;
    if (!maskPath.empty()) {
        LRStream *maskFile = openRegularFileStream(maskPath.c_str());
        if (maskFile == nullptr)
            return fail(E_IMPORT_CANT_OPEN, LRStringRef(maskPath));
        bool read = readPicture(maskFile, maskBytes);
        // Closed before the outcome is tested, so that both paths release the stream.
        closeStream(maskFile);
        if (!read)
            return fail(E_IMPORT_READ_FAILED, LRStringRef(maskPath));
    }
    std::string bytes;
    if (!readPicture(file, bytes))
        return fail(E_IMPORT_READ_FAILED, LRStringRef(path));
    auto *image = newFromTemplate<LRImage>();
    // Owner and buffer flag are set before importFile, so they already hold while the picture is
    // read.
    image->setOwner(owner);
    image->setFlag(IF_ALWAYS_BUFFER, true);
    // A picture that finds no memory makes no image, with "out of memory"
    // in the result; the file is no fault.
    if (image->importFile(path, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), &bytes) != 0) {
        // The reason has to be asked of the image before it is deleted.
        bool noRoom = image->wasDecodeRefused();
        delete image;
        return noRoom ? outOfMemory() : fail(E_IMPORT_READ_FAILED, LRStringRef(path));
    }
    // The mask is applied to a picture already read in, and a mask that fails discards the whole
    // image, so no unmasked one is left behind.
    if (!maskPath.empty() &&
        image->importMask(maskPath, reinterpret_cast<const uint8_t *>(maskBytes.data()), maskBytes.size()) != 0) {
        bool noRoom = image->wasDecodeRefused();
        delete image;
        return noRoom ? outOfMemory() : fail(E_IMPORT_READ_FAILED, LRStringRef(maskPath));
    }
    image->attach(PLACE_CENTERED);
    return ES_NORMAL;
}

LRExecStatus LRImport::importEPS(const std::string &path, LRStream *file)
{
    if (LRdefaultstack == nullptr)
        return fail(E_IMPORT_CANT_MODIFY);
    auto *eps = newFromTemplate<LREPS>();
    eps->setOwner(LRdefaultstack);
    if (!eps->importFile(path, file)) {
        delete eps;
        return fail(E_IMPORT_READ_FAILED, LRStringRef(path));
    }
    eps->attach(PLACE_CENTERED);
    return ES_NORMAL;
}

LRExecStatus LRImport::importStack(const std::string &path, LRStream *file)
{
    LRStack *stack = nullptr;
    // A reader that reports success but gives no stack is treated as a failed read.
    if (LRHCStackReader::importStack(path, file, stack) != 0 || stack == nullptr)
        return fail(E_IMPORT_READ_FAILED, LRStringRef(path));
    // The stack gets the dispatcher as owner and joins its list before its window opens, so it is
    // already in place when opening begins.
    stack->setOwner(LRdispatcher);
    LRdispatcher->appendStack(stack);
    stack->openWindow(16);
    return ES_NORMAL;
}

// A new audio clip of the default stack reads the file; a file that is no
// sound (or a malformed one) makes no clip.
// A new clip reads the file and joins the default stack; a clip that
// cannot is deleted.
template <class Clip>
LRExecStatus LRImport::importClip(LRStringRef path, Clip *clip, bool (Clip::*read)(LRStringRef, LRStream *),
                                  void (LRStack::*add)(Clip *))
{
    // Takes over the clip: each failing path deletes it, and on success the default stack is given
    // it. The path is copied into a string because opening needs a terminated name.
    std::string name(path.view());
    LRStream *file = openRegularFileStream(name.c_str());
    if (file == nullptr) {
        delete clip;
        return fail(E_IMPORT_CANT_OPEN, path);
    }
    bool ok = (clip->*read)(path, file);
    // Closed whatever the reader answered, before the clip is kept or deleted.
    closeStream(file);
    if (!ok) {
        delete clip;
        return fail(E_IMPORT_READ_FAILED, path);
    }
    // Tested after the reading, so a file that can't be opened or read reports that error even
    // when there is no default stack.
    if (LRdefaultstack == nullptr) {
        delete clip;
        return fail(E_IMPORT_CANT_MODIFY);
    }
    (LRdefaultstack->*add)(clip);
    return ES_NORMAL;
}

LRExecStatus LRImport::importAudioClip(LRExecContext &, LRStringRef path)
{
    auto *clip = newFromTemplate<LRAudioClip>();
    // The two member pointers are the steps in which sound and video differ, reading the file and
    // joining the stack; importClip does the rest for both.
    return importClip(path, clip, &LRAudioClip::importSound, &LRStack::addAudioClip);
}

LRExecStatus LRImport::importVideoClip(LRStringRef path)
{
    auto *clip = newFromTemplate<LRVideoClip>();
    return importClip(path, clip, &LRVideoClip::importFile, &LRStack::addVideoClip);
}

/*
 * Flips, rotates or crops a picture, with an optional image operand parsed and resolved by a
 * shared base class. Flip and rotate work through LRselectimage: a named image first selects its
 * whole picture, and the change is then asked of whatever image LRselectimage holds. Crop goes
 * straight to the named image and leaves LRselectimage alone. Operand errors are reported with
 * codes that each command passes to the shared methods.
 */
#include "commands/LRImageCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "images/LRImage.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

LRImageCommand::~LRImageCommand()
{
    delete image;
}

// Reads one word ahead, compares it without regard to case and backs up, so that the chunk parser
// sees the word again. Another word, or none, leaves image null and is no error; that null is how
// exec knows that no image was named.
bool LRImageCommand::parseImage(LRScanner &sp, LRErrorCode code)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return true;
    std::string word(sp.getTokenBuffer().view());
    // tolower takes an unsigned char value; a plain char above 127 may be negative, hence the
    // cast.
    for (char &c : word)
        c = char(tolower(uint8_t(c)));
    sp.backup();
    if (word != "image" && word != "img")
        return true;
    image = new LRChunk(false);
    if (image->parse(sp, false) != PS_NORMAL) {
        fail(code, sp);
        return false;
    }
    return true;
}

// Callers must test image for null first, since it is used here without a check.
LRImage *LRImageCommand::resolveImage(LRExecContext &ctxt, LRErrorCode notFound, LRErrorCode notImage,
                                      bool noFile)
{
    LRObject *found = image->getObjectQuietly(ctxt);
    if (found == nullptr) {
        fail(notFound);
        return nullptr;
    }
    // Flip passes false for noFile and so accepts an image showing a referenced file; rotate and
    // crop pass true and refuse it.
    if (found->getType() != CT_IMAGE || (noFile && found->getFlag(IF_FILE_REFERENCE))) {
        fail(notImage);
        return nullptr;
    }
    return static_cast<LRImage *>(found);
}

// "flip" [image] direction
LRParseStatus LRFlip::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!parseImage(sp, E_FLIP_BAD_IMAGE))
        return PS_ERROR;
    LRCharClass cls;
    const LRKeyword *kw;
    if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_FLIP, kw) != PS_NORMAL)
        return fail(E_FLIP_NO_DIRECTION, sp);
    direction = uint8_t(kw->which);
    return PS_NORMAL;
}

// With an image, its whole picture becomes the selection; the selection
// is flipped.
LRExecStatus LRFlip::exec(LRExecContext &ctxt)
{
    if (image != nullptr) {
        LRImage *picture = resolveImage(ctxt, E_FLIP_NO_IMAGE, E_FLIP_NOT_IMAGE, false);
        if (picture == nullptr)
            return ES_ERROR;
        picture->selectAll();
    }
    // The flip is asked of LRselectimage, not of picture, so selectAll has to come first. With no
    // such image nothing is flipped and the statement still ends normally.
    if (LRselectimage != nullptr)
        LRselectimage->flipSelection(direction == FD_HORIZONTAL);
    return ES_NORMAL;
}

LRRotate::~LRRotate()
{
    delete angle;
}

// "rotate" [image] ["by"] angle
LRParseStatus LRRotate::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!parseImage(sp, E_ROTATE_BAD_IMAGE))
        return PS_ERROR;
    skipWord(sp, "by");
    if (sp.parseExpression(false, true, angle) != PS_NORMAL)
        return fail(E_ROTATE_BAD_ANGLE, sp);
    return PS_NORMAL;
}

LRExecStatus LRRotate::exec(LRExecContext &ctxt)
{
    LRImage *picture = nullptr;
    // Fails only when an image was named and could not be resolved; without one, picture stays
    // null and the current selection is rotated.
    if (image != nullptr && (picture = resolveImage(ctxt, E_ROTATE_NO_IMAGE, E_ROTATE_NOT_IMAGE, true)) == nullptr)
        return ES_ERROR;
    if (picture != nullptr)
        picture->selectAll();
    LRExecContext value(ctxt);
    double degrees;
    if (angle->eval(value) != ES_NORMAL)
        return fail(E_ROTATE_ANGLE);
    if (!value.getReal(degrees, line, column, E_ROTATE_ANGLE))
        return ES_ERROR;
    // Infinity and NaN have to be stopped here: fmod would give NaN for them, which has no integer
    // value.
    if (!std::isfinite(degrees))
        return fail(E_ROTATE_ANGLE);
    // The nearest whole degree, halves away from zero, within 0-359.
    int32_t turn = int32_t(std::fmod(std::round(degrees), 360.0));
    // fmod keeps the sign of its operand, so negative turns are moved up: -90.5 rounds to -91 and
    // becomes 269. 725 becomes 5, and 359.6 rounds to 360 and becomes 0, which rotates nothing.
    if (turn < 0)
        turn += 360;
    if (turn != 0 && LRselectimage != nullptr)
        LRselectimage->rotateSelection(turn);
    return ES_NORMAL;
}

LRCrop::~LRCrop()
{
    delete rectangle;
}

// "crop" [image] ["to"] rectangle
LRParseStatus LRCrop::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!parseImage(sp, E_CROP_BAD_IMAGE))
        return PS_ERROR;
    sp.skipToken(KT_MAIN, TT_TO, PT_TO);
    if (sp.parseExpression(false, true, rectangle) != PS_NORMAL)
        return fail(E_CROP_BAD_RECT, sp);
    return PS_NORMAL;
}

LRExecStatus LRCrop::exec(LRExecContext &ctxt)
{
    if (image == nullptr)
        return ES_NORMAL;
    LRImage *picture = resolveImage(ctxt, E_CROP_NO_IMAGE, E_CROP_NOT_IMAGE, true);
    if (picture == nullptr)
        return ES_ERROR;
    std::string text;
    if (!LRChunk::evalText(rectangle, ctxt, text))
        return fail(E_CROP_EVAL);
    int16_t left, top, right, bottom;
    if (!stringToRect(LRStringRef(text), left, top, right, bottom))
        return fail(E_CROP_NOT_RECT, LRStringRef(text));
    // Taken in 32 bits because two 16-bit edges can lie up to 65535 apart.
    int32_t width = int32_t(right) - left, height = int32_t(bottom) - top;
    // An empty or reversed side becomes one pixel: 10,10,10,50 gives a width of 1 and a height of
    // 40. The upper bound is the largest value the unsigned 16-bit fields hold.
    LRRect area{left, top, uint16_t(std::clamp(width, 1, 65535)), uint16_t(std::clamp(height, 1, 65535))};
    picture->cropWhole(area);
    return ES_NORMAL;
}

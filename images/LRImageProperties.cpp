// The image's properties as scripts read and set them; the others are the
// control's.
#include <algorithm>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "platform/Raster.h"
#include "script/LRVariable.h"

namespace {

// Answers and stores the properties of an image that scripts can reach, with getProperty and
// setProperty as the entry points. Both try the flag table first among the tables, then the rows
// of LRPropertyCode, then a switch, and leave the rest to LRControl. Getters that decode do their
// reading between decodeForProperty and afterProperty, so an image that was closed is closed
// again. Setters of new picture content replace the stored form and then have the decoded one
// rebuilt or freed. A refused decode or a file that does not load is reported in LRresult with a
// normal status; values a parser rejects go to execFailure.
const char kCouldNotOpen[] = "could not open image";
const char kOutOfMemory[] = "out of memory";

// The flag each boolean image property stands for; extra: a change opens
// the image again, its pixels made anew.
constexpr LRFlagRow<> kFlagRows[] = {
    {P_ALWAYS_BUFFER, IF_ALWAYS_BUFFER, false},
    {P_DONT_DITHER, IF_DONT_DITHER, true},
    {P_PALINDROME_FRAMES, IF_PALINDROME, false},
    {P_CONSTANT_MASK, IF_CONSTANT_MASK, true},
};
constexpr LRFlagTable<> kFlags(kFlagRows);

// The format is a field inside flags, so callers mask with IF_FORMAT first. Any value other than
// the four listed answers "rle", which makes that the answer for an unrecognised format too.
const char *formatName(uint32_t format)
{
    switch (format) {
    case IF_FORMAT_GIF: return "gif";
    case IF_FORMAT_JPEG: return "jpeg";
    case IF_FORMAT_PNG: return "png";
    case IF_FORMAT_PICT: return "pict";
    default: return "rle";
    }
}

} // namespace

// Makes sure the picture is decoded, and returns whether the image was closed with no pixmap
// beforehand. The caller must hand that result to afterProperty, or free the pixmaps itself, once
// it has read what it needs.
bool LRImage::decodeForProperty()
{
    // Taken before openPixmaps runs, since opening may change both openCount and imagePixmap.
    bool wasClosed = openCount == 0 && imagePixmap == nullptr;
    // A PICT is not opened here, so imagePixmap can still be null afterwards; callers that need
    // pixels then call makePixmaps.
    if (imagePixmap == nullptr && (flags & IF_FORMAT) != IF_FORMAT_PICT) {
        openPixmaps();
        if (decodeRefused)
            LRresult->setText(LRStringRef(kOutOfMemory));
    }
    return wasClosed;
}

// True when the rectangle holds more pixels than allowed, or when decoding was refused and left no
// pixmap. It relies on decodeForProperty having run first, so that decodeRefused speaks of the
// present picture. A pixmap that exists outweighs an earlier refusal.
bool LRImage::pictureOutOfMemory()
{
    // The product is taken in 64 bits: 65535 by 65535 is 4294836225, beyond a signed 32-bit
    // integer.
    bool outOfMemory =
        uint64_t(rect.width) * rect.height > LR_MAX_IMAGE_PIXELS || (imagePixmap == nullptr && decodeRefused);
    if (outOfMemory)
        LRresult->setText(LRStringRef(kOutOfMemory));
    return outOfMemory;
}

// The closing half of decodeForProperty. An image that was already open, or already had a pixmap,
// keeps it.
void LRImage::afterProperty(bool wasClosed)
{
    if (wasClosed)
        closePixmaps();
}

// Forgets the stored picture, its mask, its file and its format, but leaves the decoded pixmaps
// and the palette alone. Callers must store a new form or reopen the image afterwards. Clearing
// IF_FORMAT matters because setText later adds the new format with a plain OR.
void LRImage::dropStoredPicture()
{
    blocks.clear();
    storedMask.clear();
    fileName.clear();
    flags &= ~(IF_FILE_REFERENCE | IF_FORMAT);
    state &= ~IS_EDITED;
}

// Hot spots count from 1 to the picture's size. With a limit of 100, 150 becomes 100 and -5
// becomes 1. A limit of 0 is raised to 1, as std::clamp needs a lower bound no greater than the
// upper; the answer is then 1.
uint16_t LRImage::clampHot(int32_t value, uint16_t limit) const
{
    return uint16_t(std::clamp<int32_t>(value, 1, std::max<int32_t>(limit, 1)));
}

// Builds the answer in a string of its own, so the image can be closed again before the text is
// handed to the context. A refused picture or an empty rectangle answers empty text.
LRExecStatus LRImage::getPixelData(int which, LRExecContext &ctxt)
{
    bool wasClosed = decodeForProperty();
    uint16_t width = rect.width, height = rect.height;
    std::string out;
    if (pictureOutOfMemory()) {
        // Nothing: a picture other than the one shown is no answer.
    } else if (which == P_ALPHA_DATA && alphaBuffer != nullptr) {
        // Alpha is answered at the buffer's own size, one byte a pixel. It is copied row by row
        // because bytesPerRow may be larger than the width, and the padding must not reach the
        // script.
        out.resize(size_t(alphaBuffer->width) * alphaBuffer->height);
        for (uint16_t y = 0; y < alphaBuffer->height; y++)
            memcpy(&out[size_t(y) * alphaBuffer->width], alphaBuffer->data + size_t(y) * alphaBuffer->bytesPerRow,
                   alphaBuffer->width);
    } else if (width != 0 && height != 0) {
        if (which == P_IMAGE_DATA) {
            // The stored size is the picture's natural one and is put back after makePixmaps, so
            // that reading a property does not change it.
            uint16_t keptWidth = storedWidth, keptHeight = storedHeight;
            if (imagePixmap == nullptr)
                makePixmaps();
            storedWidth = keptWidth, storedHeight = keptHeight;
            LRImageBuffer *pixels = imagePixmap != nullptr
                                        ? LRdisplay->getImage(imagePixmap, 0, 0, width, height, false)
                                        : nullptr;
            // Filled with zeros first, so the answer has its full length and reads as black when
            // there are no pixels or they are not 32 bits deep.
            out.assign(size_t(width) * height * 4, '\0');
            if (pixels != nullptr && pixels->bitsPerPixel == 32)
                for (uint16_t y = 0; y < height; y++) {
                    const uint32_t *row = reinterpret_cast<const uint32_t *>(pixels->data + size_t(y) * pixels->bytesPerRow);
                    char *to = &out[size_t(y) * width * 4];
                    for (uint16_t x = 0; x < width; x++, to += 4) {
                        // Each pixel is four bytes: a zero, then red, green and blue. The word
                        // 0x00FF8000 gives 00 FF 80 00. Shifting the value instead of copying the
                        // word keeps this order on any processor.
                        to[1] = char(row[x] >> 16);
                        to[2] = char(row[x] >> 8);
                        to[3] = char(row[x]);
                    }
                }
            LRdisplay->destroyImage(pixels);
        } else {
            // Serves the mask, and also the alpha of a picture with no alpha buffer. Pixels start
            // as 0xFF and become 0 where the mask bit is clear or the mask does not reach; with no
            // mask the whole picture is 0xFF.
            out.assign(size_t(width) * height, char(0xFF));
            if (maskBuffer != nullptr)
                for (uint16_t y = 0; y < height; y++)
                    for (uint16_t x = 0; x < width; x++)
                        if (x >= maskBuffer->width || y >= maskBuffer->height ||
                            LRDisplay::getPixel(maskBuffer, x, y) == 0)
                            out[size_t(y) * width + x] = 0;
        }
    }
    afterProperty(wasClosed);
    ctxt.copyText(out.data(), uint32_t(out.size()));
    return ES_NORMAL;
}

// The properties an image keeps in one member or state bit, and what a
// set of each does.
template <> struct LRPropertyCode<LRImage> {
    // Frames are counted from 1.
    static void answerFrame(const LRImage &i, LRExecContext &ctxt) { ctxt.setInt(i.currentFrame + 1); }
    // The script's frame 1 is index 0 here, the reverse of the 1 added in answerFrame.
    static void setFrame(LRImage &i, int64_t v) { i.setCurrentFrame(int32_t(v) - 1); }
    // A repeat count below 0 repeats for ever and is not kept in the file.
    static void setRepeatCount(LRImage &i, int64_t v)
    {
        // The flag is set for 0 and above only. repeatsLeft is set together with repeatCount, so a
        // new count starts afresh even if some repeats have already been played.
        i.setFlag(IF_REPEAT_COUNT, v >= 0);
        i.repeatCount = i.repeatsLeft = int16_t(v);
    }
    // A blend level (at most 100) draws the image with the blend ink.
    static void setBlendLevel(LRImage &i, int64_t v)
    {
        // The row below allows values up to INT32_MAX, so the limit of 100 is applied here: 250 is
        // stored as 100. The ink changes even if the level is the same as before.
        i.blendLevel = uint16_t(std::min<int64_t>(v, 100));
        i.ink = LR_INK_BLEND;
        if (i.openCount != 0)
            i.redraw(i.rect, true);
    }
    static constexpr LRValueRow<LRImage> valueRows[] = {
        {P_CURRENT_FRAME, VK_CUT_RANGE, E_NOT_AN_INTEGER, false, answerFrame, setFrame, 0, INT32_MAX},
        LR_SETTER_ROW(LRImage, P_REPEAT_COUNT, VK_CUT_RANGE, repeatCount, INT16_MIN, INT16_MAX,
                      E_NOT_AN_INTEGER, setRepeatCount),
        LR_SETTER_ROW(LRImage, P_BLEND_LEVEL, VK_CUT_RANGE, blendLevel, 0, INT32_MAX, E_NOT_AN_INTEGER,
                      setBlendLevel),
    };
    static constexpr LRPropertyRows<LRValueRow<LRImage>> values{valueRows};

    // The magnifier opens on the middle of the image.
    static bool isMagnified(const LRImage &i) { return i.getStateBit(IS_MAGNIFIED); }
    // Acts only on a change of state, so setting true twice does not open the magnifier again, and
    // setting false with none open does nothing.
    static void setMagnify(LRImage &i, bool on)
    {
        if (on && !i.getStateBit(IS_MAGNIFIED))
            i.openMagnifier(int16_t(i.rect.width / 2), int16_t(i.rect.height / 2));
        else if (!on && i.getStateBit(IS_MAGNIFIED))
            i.closeMagnifier(true);
    }
    static constexpr LRTruthRow<LRImage> truthRows[] = {
        {P_MAGNIFY, TP_TEXT, E_NOT_A_BOOLEAN, isMagnified, setMagnify},
    };
    static constexpr LRPropertyRows<LRTruthRow<LRImage>> truths{truthRows};
};

// The order of lookup decides who answers: the flag table, the rows, this switch, then LRControl
// for what is left.
LRExecStatus LRImage::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  bool effective)
{
    if (const LRFlagRow<> *f = kFlags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    switch (which) {
    case P_PAINT_COMPRESSION: answerText(ctxt, formatName(flags & IF_FORMAT)); return ES_NORMAL;
    case P_FILENAME: answerText(ctxt, fileName); return ES_NORMAL;
    case P_COLORS:
        // A true-colour picture has no palette: its list is empty.
        if (!hasPalette() && !(getFlag(IF_TRUE_COLOR) && colors.empty()))
            return LRControl::getProperty(cardId, which, ctxt, name, effective);
        answerText(ctxt, paletteLines());
        return ES_NORMAL;
    case P_SIZE: {
        // Adds up the stored blocks alone, so a picture kept as a file reference with no blocks
        // has size 0. The sum is 64 bits wide and cut to UINT32_MAX, so a huge total does not wrap
        // to a small one.
        uint64_t total = 0;
        for (const auto &block : blocks)
            total += block.size();
        ctxt.setUInt(uint32_t(std::min<uint64_t>(total, UINT32_MAX)));
        return ES_NORMAL;
    }
    case P_ANGLE: ctxt.setUInt(angle); return ES_NORMAL;
    case P_HOTSPOT: answerPoint(ctxt, xhot, yhot); return ES_NORMAL;
    case P_XHOT: ctxt.setInt(xhot); return ES_NORMAL;
    case P_YHOT: ctxt.setInt(yhot); return ES_NORMAL;
    case P_IMAGE_PIXMAP_ID: case P_MASK_PIXMAP_ID: {
        // The unscaled pixmap is preferred when there is one. Nothing is decoded for this
        // property: an image with no pixmap answers empty.
        LRDrawable *pixmap = which == P_MASK_PIXMAP_ID ? (unscaledMask ? unscaledMask : maskPixmap)
                                                       : (unscaledImage ? unscaledImage : imagePixmap);
        if (pixmap == nullptr)
            ctxt.clear();
        else
            ctxt.setUInt(LRdisplay->getPixmapId(pixmap));
        return ES_NORMAL;
    }
    case P_ALPHA_DATA: case P_IMAGE_DATA: case P_MASK_DATA: return getPixelData(which, ctxt);
    case P_FRAME_COUNT: {
        // A GIF decodes into frames, a single one included; other pictures
        // are still.
        bool wasClosed = decodeForProperty();
        // The frames are counted before afterProperty, which may close the image. A GIF with a
        // pixmap but no frame list counts as 1; one that could not be decoded stays at 0.
        uint32_t count = uint32_t(frames.size());
        if (count == 0 && (flags & IF_FORMAT) == IF_FORMAT_GIF && imagePixmap != nullptr)
            count = 1;
        afterProperty(wasClosed);
        ctxt.setUInt(count);
        return ES_NORMAL;
    }
    case P_RESIZE_QUALITY: answerText(ctxt, resizeQuality == 1 ? "best" : "good"); return ES_NORMAL;
    case P_FORMATTED_WIDTH: case P_FORMATTED_HEIGHT: {
        bool wasClosed = decodeForProperty();
        // Read between the two calls because decoding can settle the stored size, and because
        // closing comes last.
        ctxt.setUInt(which == P_FORMATTED_WIDTH ? storedWidth : storedHeight);
        afterProperty(wasClosed);
        return ES_NORMAL;
    }
    case P_TEXT:
        // Pending edits are flushed before blocks is tested, so that the test and the copy both
        // see the state after the flush.
        flushEdits();
        if (blocks.empty())
            ctxt.clear();
        else
            ctxt.copyText(reinterpret_cast<const char *>(blocks[0].data()), uint32_t(blocks[0].size()));
        return ES_NORMAL;
    default:
        return LRControl::getProperty(cardId, which, ctxt, name, effective);
    }
}

// Replaces the picture with raw pixels in the layout getPixelData answers, for an image of the
// present rectangle. The palette and the colours' names go as well, since the new picture is true
// colour. An empty value leaves the image with no stored picture.
LRExecStatus LRImage::setImageData(LRStringRef value)
{
    uint16_t width = rect.width, height = rect.height;
    // Pixels for a rectangle no picture may fill are refused; the picture
    // stays.
    if (uint64_t(width) * height > LR_MAX_IMAGE_PIXELS) {
        LRresult->setText(LRStringRef(kOutOfMemory));
        return ES_NORMAL;
    }
    dropStoredPicture();
    colors.clear();
    colorNames.clear();
    presence &= ~0xFFu;
    flags |= IF_TRUE_COLOR;
    // Every non-empty value is stored, however small the image.
    if (value.length != 0 && width != 0 && height != 0) {
        LRImageBuffer *pixels = LRdisplay->createImage(32, width, height, true, 0, false);
        if (pixels == nullptr)
            return ES_ERROR;
        // The length of a row is worked out from the value, at most four bytes a pixel. For a 2 by
        // 2 image, 16 bytes give rows of 8, and 40 bytes also give rows of 8 with the last 24
        // unused. A value shorter than the height gives 0, and no byte is copied.
        uint32_t row = std::min<uint32_t>(value.length / height, uint32_t(width) * 4);
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(value.ptr);
        for (uint32_t y = 0; y < height; y++) {
            uint32_t *to = reinterpret_cast<uint32_t *>(pixels->data + size_t(y) * pixels->bytesPerRow);
            const uint8_t *from = bytes + size_t(y) * row;
            // Byte 0 of each group of four is skipped; bytes 1, 2 and 3 are shifted by 16, 8 and 0
            // into red, green and blue. The parts are joined with OR, so the words must start as
            // zero.
            for (uint32_t i = 0; i < row; i++)
                if (i % 4 != 0)
                    to[i / 4] |= uint32_t(from[i]) << (8 * (3 - i % 4));
        }
        // A mask of another size cannot fit the new pixels and is dropped before they are
        // compressed. One of the same size is kept.
        if (maskBuffer != nullptr && (maskBuffer->width != width || maskBuffer->height != height)) {
            LRdisplay->destroyImage(maskBuffer);
            maskBuffer = nullptr;
        }
        compressData(pixels);
        LRdisplay->destroyImage(pixels);
    }
    reopen(false);
    return ES_NORMAL;
}

// Keeps the colours of the picture and replaces what is transparent. The present pixels are read
// first, the stored form is dropped, the new mask or alpha is built, and the two are compressed
// together. An empty value leaves neither mask nor alpha.
LRExecStatus LRImage::setMaskOrAlphaData(int which, LRStringRef value)
{
    bool wasClosed = decodeForProperty();
    if (pictureOutOfMemory()) {
        afterProperty(wasClosed);
        return ES_NORMAL;
    }
    if (imagePixmap == nullptr)
        makePixmaps();
    // The pixels must be read before dropStoredPicture, since they are what gets stored again. Up
    // to this point nothing stored has been touched, so a failed read leaves the picture as it
    // was.
    LRImageBuffer *pixels = readPixels(true);
    if (pixels == nullptr) {
        afterProperty(wasClosed);
        return ES_NORMAL;
    }
    dropStoredPicture();
    freeAlpha();
    LRdisplay->destroyImage(maskBuffer);
    maskBuffer = nullptr;
    uint16_t width = pixels->width, height = pixels->height;
    if (value.length != 0 && height != 0 && which == P_ALPHA_DATA) {
        // Rows of the value's length over the height, at most the width
        // of each used; the picture is stored as PNG with its alpha.
        alphaBuffer = LRdisplay->createImage(8, width, height, true, 0, false);
        uint32_t row = value.length / height;
        for (uint16_t y = 0; alphaBuffer != nullptr && y < height; y++)
            memcpy(alphaBuffer->data + size_t(y) * alphaBuffer->bytesPerRow, value.ptr + size_t(y) * row,
                   std::min<uint32_t>(row, width));
    } else if (value.length != 0 && height != 0) {
        maskBuffer = LRdisplay->createImage(1, width, height, true, 0, false);
        // Each byte stands for one pixel, and any byte but 0 sets its mask bit. For a 4 by 2
        // image, 8 bytes give rows of 4. Pixels beyond a short row keep a clear bit.
        uint32_t row = std::min<uint32_t>(value.length / height, uint32_t(width) * 4);
        for (uint16_t y = 0; maskBuffer != nullptr && y < height; y++)
            for (uint32_t x = 0; x < row && x < width; x++)
                if (value.ptr[size_t(y) * row + x] != 0)
                    LRDisplay::setPixel(maskBuffer, uint16_t(x), y, 1);
    }
    compressData(pixels);
    LRdisplay->destroyImage(pixels);
    // An open image is decoded again from the new form. A closed one drops its pixmaps, including
    // those decodeForProperty made, so afterProperty is not needed on this path.
    if (openCount != 0)
        reopen(false);
    else
        freePixmaps();
    return ES_NORMAL;
}

// One colour a line, with no line end after the last. colorNames may be shorter than colors, in
// which case the colour goes without a name.
std::string LRImage::paletteLines() const
{
    std::string lines;
    for (size_t k = 0; k < colors.size(); k++) {
        if (k > 0)
            lines += '\n';
        LRDisplay::appendColorLine(lines, colors[k], k < colorNames.size() ? colorNames[k].c_str() : nullptr);
    }
    return lines;
}

// The palette changed: the stored indices are decoded again with it.
void LRImage::paletteChanged()
{
    // For a closed image the new colours are already in place in colors, and there is no shown
    // picture to renew.
    if (openCount == 0)
        return;
    flushEdits();
    reopen(false);
}

// Replaces the whole palette or nothing: colors is not touched until the full list has been
// accepted. The list must have as many colours as the palette has now.
LRExecStatus LRImage::setPalette(LRStringRef value)
{
    size_t n = colors.size();
    std::vector<LRColor> parsed(n);
    std::vector<char *> names(n, nullptr);
    // One more slot than the palette has catches a longer list.
    parsed.emplace_back();
    names.push_back(nullptr);
    bool ok = LRDisplay::parseColorList(value, parsed.data(), names.data(), uint16_t(n + 1));
    // A slot the parser filled has non-zero flags. With a palette of 3, a list of 2 leaves slot 2
    // empty and a list of 4 fills slot 3; both fail this test.
    for (size_t k = 0; ok && k <= n; k++)
        ok = (parsed[k].flags != 0) == (k < n);
    if (ok) {
        colorNames.assign(n, std::string());
        for (size_t k = 0; k < n; k++) {
            colors[k] = parsed[k];
            if (names[k] != nullptr)
                colorNames[k] = names[k];
        }
    }
    // The names are owned here and are freed on success and failure alike, after the wanted ones
    // were copied. Deleting a null entry does nothing.
    for (char *name : names)
        delete[] name;
    if (!ok)
        return execFailure(E_COLORS_BAD, 0, 0, value);
    paletteChanged();
    return ES_NORMAL;
}

// The index must be below the size of colors; setProperty checks this before calling.
LRExecStatus LRImage::setPaletteEntry(size_t index, LRStringRef value)
{
    LRColor color;
    char *colorName = nullptr;
    if (!LRDisplay::parseColor(value, color, colorName))
        return execFailure(E_COLOR_BAD, 0, 0, value);
    color.flags = 7;
    colors[index] = color;
    // The list of names may be shorter than the palette, so it is brought to the same length
    // before the index is used.
    colorNames.resize(colors.size());
    colorNames[index] = colorName != nullptr ? colorName : "";
    delete[] colorName;
    paletteChanged();
    return ES_NORMAL;
}

// Stores the value as the picture file itself, its format told from its bytes. Stored data is
// replaced even by an empty value, which leaves the image without a picture.
LRExecStatus LRImage::setText(LRStringRef value)
{
    bool hadPalette = !colors.empty();
    dropStoredPicture();
    flags &= ~IF_TRUE_COLOR;
    if (value.length != 0) {
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(value.ptr);
        size_t length = value.length;
        uint32_t format = formatOfData(bytes, length);
        uint16_t width, height;
        // Run-length is also tested for a PICT, and findPicture supplies the size when it is one.
        // A locked image keeps its stored size.
        if (format == IF_FORMAT_RLE && length > 4 && findPicture(bytes, length, width, height)) {
            format = IF_FORMAT_PICT;
            if (!getFlag(F_LOCK_LOCATION))
                storedWidth = width, storedHeight = height;
        }
        blocks.emplace_back(bytes, bytes + length);
        flags |= format;
        if (format != IF_FORMAT_PICT && (storedWidth == 0 || storedHeight == 0)) {
            storedWidth = rect.width;
            storedHeight = rect.height;
        }
        // Run-length data is read with the present palette; with none, the
        // only form it can be is true colour.
        if (format == IF_FORMAT_RLE && !hadPalette)
            flags |= IF_TRUE_COLOR;
    }
    reopen(false);
    return ES_NORMAL;
}

// The file's name is kept even when loading fails, with the reason left in LRresult. An empty name
// ends the reference but does not clear the stored blocks.
LRExecStatus LRImage::setFileName(LRStringRef value)
{
    // Nothing is loaded again when the name is the same without regard to case and the reference
    // flag already agrees with it.
    if (compareNoCase(value, LRStringRef(fileName)) == 0 && (value.length != 0) == getFlag(IF_FILE_REFERENCE))
        return ES_NORMAL;
    LRresult->clear(false);
    if (value.length == 0) {
        fileName.clear();
        flags &= ~IF_FILE_REFERENCE;
    } else {
        blocks.clear();
        storedMask.clear();
        fileName.assign(value.view());
        flags = (flags & ~(IF_TRUE_COLOR | IF_FORMAT)) | IF_FILE_REFERENCE;
        if (loadReferencedFile() != 0)
            LRresult->setText(LRStringRef(decodeRefused ? kOutOfMemory : kCouldNotOpen));
    }
    reopen(false);
    // A file read whose picture then finds no room when shown says so.
    if (value.length != 0 && decodeRefused && imagePixmap == nullptr)
        LRresult->setText(LRStringRef(kOutOfMemory));
    return ES_NORMAL;
}

LRExecStatus LRImage::setAngle(LRStringRef value)
{
    int16_t given;
    if (stringToI16(value, given) == 0)
        return execFailure(E_NOT_A_SHORT_NUMBER, 0, 0, value);
    // Brought into 0 to 359: -90 becomes 270 and 720 becomes 0. The sum is kept in 32 bits, and
    // negatives are raised first because % keeps their sign.
    int32_t normal = given;
    while (normal < 0)
        normal += 360;
    uint16_t previous = angle;
    angle = uint16_t(normal % 360);
    setFlag(IF_ANGLE, angle != 0);
    if (angle != previous && (imagePixmap != nullptr || unscaledImage != nullptr)) {
        // The old rectangle is saved before applyAngle, and both areas are redrawn together, so no
        // part of the picture at its former angle stays on the screen.
        LRRect before = rect;
        applyAngle(previous);
        LRRect both;
        rectUnion(both, before, rect);
        redraw(both, true);
    }
    return ES_NORMAL;
}

LRExecStatus LRImage::setHotSpot(int which, LRStringRef value)
{
    // Starting from the present point lets one coordinate be set while the other stays. The
    // members are written only after parsing succeeds.
    int16_t x = xhot, y = yhot;
    if (which == P_HOTSPOT) {
        if (stringToPoint(value, x, y) == 0)
            return execFailure(E_IMAGE_BAD_HOTSPOT, 0, 0, value);
    } else {
        int16_t &target = which == P_XHOT ? x : y;
        if (stringToI16(value, target) == 0)
            return execFailure(which == P_XHOT ? E_IMAGE_BAD_XHOT : E_IMAGE_BAD_YHOT, 0, 0, value);
    }
    xhot = int16_t(clampHot(x, storedWidth));
    yhot = int16_t(clampHot(y, storedHeight));
    return ES_NORMAL;
}

LRExecStatus LRImage::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  LRStringRef key, bool effective)
{
    // These are worked out from the picture and have no setter here, so they go straight to
    // LRControl.
    if (which == P_PAINT_COMPRESSION || which == P_SIZE || which == P_FRAME_COUNT ||
        which == P_FORMATTED_WIDTH || which == P_FORMATTED_HEIGHT)
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    LRStringRef value = propertyValueText(ctxt);
    LRExecStatus status = ES_NORMAL;
    if (which == P_COLORS && hasPalette())
        return setPalette(value);
    static_assert(P_FORE_COLOR + int(SLOT_COUNT) - 1 == P_FOCUS_COLOR, "eight colour slots");
    // With a palette, the eight colour properties set its first eight entries. A slot past the end
    // of a shorter palette goes on to LRControl below.
    if (which >= P_FORE_COLOR && which < P_FORE_COLOR + int(SLOT_COUNT) && hasPalette() &&
        size_t(which - P_FORE_COLOR) < colors.size())
        return setPaletteEntry(size_t(which - P_FORE_COLOR), value);
    if (const LRFlagRow<> *f = kFlags.find(which)) {
        bool changed = false;
        if (setFlagFromBoolean(value, flags, f->bit, changed) == 0)
            return execFailure(E_NOT_A_BOOLEAN, 0, 0, value);
        // Only a real change to a flag marked extra opens the image again; setting the same value
        // costs nothing.
        if (changed && f->extra)
            reopen(false);
        return ES_NORMAL;
    }
    if (storeFromRows(*this, which, ctxt, status))
        return status;
    switch (which) {
    case P_ID: return setIdProperty(value);
    case P_FILENAME: return setFileName(value);
    case P_ANGLE: return setAngle(value);
    case P_HOTSPOT: case P_XHOT: case P_YHOT: return setHotSpot(which, value);
    case P_IMAGE_PIXMAP_ID: case P_MASK_PIXMAP_ID: return setSuppliedPixmap(which, value);
    case P_IMAGE_DATA: status = setImageData(value); break;
    case P_ALPHA_DATA: case P_MASK_DATA: status = setMaskOrAlphaData(which, value); break;
    case P_RESIZE_QUALITY:
        // Any text other than "best" selects 0 without an error, and reads back as "good".
        resizeQuality = compareNoCase(value, LRStringRef("best")) == 0 ? 1 : 0;
        return ES_NORMAL;
    case P_TEXT: status = setText(value); break;
    default:
        return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    }
    // Reached by the cases that break, those that replace the picture's content; the others have
    // returned by now.
    if (status == ES_NORMAL && openCount != 0)
        redraw(rect, true);
    // New pixels of a closed image reach the patterns made from it here,
    // those of an open one when it reopens.
    if (status == ES_NORMAL && openCount == 0 &&
        (which == P_IMAGE_DATA || which == P_ALPHA_DATA || which == P_MASK_DATA))
        pictureChanged();
    return status;
}

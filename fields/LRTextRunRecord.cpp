// The run record of stack files (tag 13): the flag word, the attributes its
// bits announce, then the range.
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"

namespace {

// The three components are read in the order red, green, blue, and the first failing read stops
// the rest and gives the status. The record holds no flags for a color, so they are set to 7 here,
// after a failed read as well.
int readColor(LRColor &color, LRStream *stream)
{
    int status = readU16(color.red, stream);
    if (status == 0)
        status = readU16(color.green, stream);
    if (status == 0)
        status = readU16(color.blue, stream);
    color.flags = 7;
    return status;
}

// Mirrors readColor: the same order and widths, with the color's flags left out because readColor
// sets them itself.
int writeColor(const LRColor &color, LRStream *stream)
{
    int status = writeU16(color.red, stream);
    if (status == 0)
        status = writeU16(color.green, stream);
    if (status == 0)
        status = writeU16(color.blue, stream);
    return status;
}

// A string of the record: whether one was there (its length prefix not 0).
int readName(std::string &text, bool &present, LRStream *stream)
{
    // readCString hands over an array that this function must free. The pointer staying null is
    // what tells an absent string, and the text then becomes empty instead of keeping its old
    // value.
    char *data = nullptr;
    int status = readCString(data, stream, 2);
    present = data != nullptr;
    text = data != nullptr ? data : "";
    delete[] data;
    return status;
}

} // namespace

// Reads the fields in exactly the order save writes them; since nothing in the record marks where
// a field begins, the flag word alone decides what is read next. The tag byte that save writes
// first is not read here, so the stream must already stand past it. A non-zero status leaves the
// run partly filled.
int LRTextRun::load(LRStream *stream, const char *version)
{
    int status = readU32(flags, stream);
    if (status != 0)
        return status;
    LRTextAttributes &a = attrs();
    bool present = false;
    if (getFlag(RF_HAS_FONT)) {
        // Records up to version 1.3 spell the font out as name, size and style, which is turned
        // into an index in the stack's font table. Later ones hold just that index. Without a
        // field or stack the index keeps its former value.
        if (compareVersion(version, "1.3") <= 0) {
            if ((status = readName(a.fontName, present, stream)) != 0 ||
                (status = readU16(a.fontSize, stream)) != 0 ||
                (status = readU16(a.fontStyle, stream)) != 0)
                return status;
            LRField *field = getField();
            LRStack *stack = field != nullptr ? field->getStack() : nullptr;
            if (stack != nullptr)
                a.fontIndex = stack->findOrAddFont(a.fontName, a.fontSize, a.fontStyle);
        } else if ((status = readU16(a.fontIndex, stream)) != 0) {
            return status;
        }
    }
    if (getFlag(RF_HAS_FORE_COLOR)) {
        if ((status = readColor(a.foreColor, stream)) != 0)
            return status;
        // The name is looked for only inside its color's branch, so a name flag without the color
        // flag reads nothing; save nests the two in the same way.
        if (getFlag(RF_HAS_FORE_COLOR_NAME) &&
            (status = readName(a.foreColorName, present, stream)) != 0)
            return status;
    }
    if (getFlag(RF_HAS_BACK_COLOR)) {
        if ((status = readColor(a.backColor, stream)) != 0)
            return status;
        // Before 2.0 the string is in the record whether or not the flag says so. The flag is then
        // set from what was found, so that a later save writes a flag word that agrees with its
        // fields.
        if (compareVersion(version, "2.0") < 0 || getFlag(RF_HAS_BACK_COLOR_NAME)) {
            if ((status = readName(a.backColorName, present, stream)) != 0)
                return status;
            setFlag(RF_HAS_BACK_COLOR_NAME, present);
        }
    }
    if (getFlag(RF_HAS_TEXT_SHIFT) && (status = readI16(a.textShift, stream)) != 0)
        return status;
    if (getFlag(RF_HAS_LINK_TEXT) && (status = readName(a.linkText, present, stream)) != 0)
        return status;
    if (getFlag(RF_HAS_IMAGE_SOURCE) && (status = readName(a.imageSource, present, stream)) != 0)
        return status;
    // Both halves go through temporaries, so a failed read leaves the run's old range whole.
    uint16_t storedStart = 0, storedLength = 0;
    if ((status = readU16(storedStart, stream)) != 0 || (status = readU16(storedLength, stream)) != 0)
        return status;
    start = storedStart;
    length = storedLength;
    width = 0;
    return 0;
}

// The end is checked before the first write, so a run that is too long returns 2 and leaves
// nothing on the stream. After that, the first failing write suppresses the later ones.
int LRTextRun::save(LRStream *stream) const
{
    // The record holds the range in 16 bits.
    if (getEnd() > 0xFFFF)
        return 2;
    // Stands in when the run has no attributes, so that fields announced by the flags are still
    // written, with default values, and the record stays readable.
    const LRTextAttributes empty;
    const LRTextAttributes &a = attributes ? *attributes : empty;
    int status = writeU8(LR_RUN_TAG, stream);
    // The visited bit is masked out of the written word only; the run itself keeps it.
    if (status == 0)
        status = writeU32(flags & ~RF_VISITED, stream);
    // Just the index is written, which is the form load expects for versions after 1.3.
    if (status == 0 && getFlag(RF_HAS_FONT))
        status = writeU16(a.fontIndex, stream);
    if (status == 0 && getFlag(RF_HAS_FORE_COLOR)) {
        status = writeColor(a.foreColor, stream);
        if (status == 0 && getFlag(RF_HAS_FORE_COLOR_NAME))
            status = writeCString(a.foreColorName.c_str(), stream, 2);
    }
    if (status == 0 && getFlag(RF_HAS_BACK_COLOR)) {
        status = writeColor(a.backColor, stream);
        if (status == 0 && getFlag(RF_HAS_BACK_COLOR_NAME))
            status = writeCString(a.backColorName.c_str(), stream, 2);
    }
    if (status == 0 && getFlag(RF_HAS_TEXT_SHIFT))
        status = writeI16(a.textShift, stream);
    if (status == 0 && getFlag(RF_HAS_LINK_TEXT))
        status = writeCString(a.linkText.c_str(), stream, 2);
    if (status == 0 && getFlag(RF_HAS_IMAGE_SOURCE))
        status = writeCString(a.imageSource.c_str(), stream, 2);
    if (status == 0)
        status = writeU16(uint16_t(start), stream);
    if (status == 0)
        status = writeU16(uint16_t(length), stream);
    return status;
}

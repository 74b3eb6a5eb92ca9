/*
 * Holds one value as text, number or array and converts between them on demand; format says which
 * fields are valid. The text view may point at the start of the context's own buffer, into its
 * middle, or at memory owned elsewhere. Editing methods therefore first turn a bare number into
 * text, then bring the text into the buffer before writing. Buffers grow in steps of 256 bytes,
 * and a new block is filled before the old one is freed, since the text may live in the old one.
 * Each thread keeps at most one spare block for reuse between contexts.
 */
#include "script/LRExecContext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "core/LRTextBuffer.h"
#include "script/LRVariable.h"

namespace {

// The size of the smallest block a context grows its buffer to, and one
// such block a context that ended gave back, for the next context that
// needs one: a call's context that made a short text costs no malloc and
// free of its own.
constexpr size_t kSpareBlockSize = 256;
// One per thread, so taking it and giving it back need no lock. Null means there is none to reuse.
thread_local char *spareBlock = nullptr;

} // namespace

char *tryTextBlock(size_t n)
{
    // Only a request for exactly this size takes the spare, and the pointer is cleared so that the
    // block has a single owner.
    if (n == kSpareBlockSize && spareBlock != nullptr) {
        char *block = spareBlock;
        spareBlock = nullptr;
        return block;
    }
    // Asking for at least one byte keeps a null result meaning out of memory, since malloc may
    // answer null for a size of zero.
    return static_cast<char *>(std::malloc(n > 0 ? n : 1));
}

char *newTextBlock(size_t n)
{
    char *block = tryTextBlock(n);
    if (block == nullptr)
        throw std::bad_alloc(); // as a failed new does: the statement fails
    return block;
}

char *resizeTextBlock(char *block, size_t n)
{
    return static_cast<char *>(std::realloc(block, n > 0 ? n : 1));
}

void freeTextBlock(char *block)
{
    std::free(block);
}

namespace {

// Capacity for a need of n bytes: (n + 256) rounded down to a multiple of 256.
inline uint32_t grownSize(uint32_t n)
{
    // The result is always above n for ordinary lengths, so there is room to spare: 0 and 255 give
    // 256, while 256 gives 512.
    return (n + 256) & ~uint32_t(255);
}

// Rounds half away from zero and truncates toward zero; NaN is 0.
double roundHalfAway(double x)
{
    if (std::isnan(x))
        return 0.0;
    // Adding the half before truncating moves ties outward: 2.5 becomes 3, -2.5 becomes -3 and 2.4
    // becomes 2.
    return std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
}

void reportError(LRErrorCode code, uint32_t line, uint32_t column, LRStringRef token)
{
    if (LRexecerrors != nullptr)
        LRexecerrors->add(code, line, column, token);
}


} // namespace

// Ends the context's ownership without resetting its fields, so it belongs in the destructor only.
// The buffer becomes the thread's spare when it has the right size and the place is free.
void LRExecContext::release()
{
    if (arrayOwned)
        delete arrayValue;
    if (bufferSize == kSpareBlockSize && spareBlock == nullptr) {
        spareBlock = buffer;
        return;
    }
    freeTextBlock(buffer);
}

// Deletes without looking at arrayOwned, so the caller must have checked that the array is owned.
void LRExecContext::dropArray()
{
    delete arrayValue;
    arrayValue = nullptr;
    arrayOwned = false;
}

void LRExecContext::setArray(LRVariable *array, bool owned)
{
    // Setting the array already held must not go through clear, which would delete it if owned.
    // Ownership once gained is kept, even when the caller passes owned as false.
    if (array != nullptr && array == arrayValue) {
        arrayOwned = arrayOwned || owned;
    } else {
        clear();
        arrayValue = array;
        arrayOwned = owned;
    }
    text = LRStringRef(buffer, 0);
    format = VF_ARRAY;
}

// Swaps a borrowed array for an owned copy, so that later changes do not reach the lender's
// variable. An array already owned is left as it is.
void LRExecContext::grabArray()
{
    if (arrayValue != nullptr && !arrayOwned) {
        arrayValue = new LRVariable(*arrayValue);
        arrayOwned = true;
    }
}

// Takes ownership of block, which must come from the text block functions because it is later
// freed with free. With a null block the present buffer stays, and length counts bytes already in
// it.
void LRExecContext::adoptBuffer(char *block, uint32_t capacity, uint32_t length)
{
    clear();
    if (block != nullptr) {
        freeTextBlock(buffer);
        buffer = block;
        bufferSize = capacity;
    }
    text = LRStringRef(buffer, length);
    format = VF_TEXT;
}

// Returns room for n bytes but does not keep the old contents when it grows. The text view is not
// updated, so a caller that had text in the buffer must set it again.
char *LRExecContext::getBuffer(uint32_t n)
{
    if (buffer == nullptr || bufferSize < n) {
        // The new block first: without memory the old one stays.
        uint32_t size = grownSize(n);
        char *fresh = newTextBlock(size);
        freeTextBlock(buffer);
        buffer = fresh;
        bufferSize = size;
    }
    return buffer;
}

bool LRExecContext::overlapsBuffer(const char *p, uint32_t n, uint32_t limit) const
{
    if (buffer == nullptr || p == nullptr || n == 0)
        return false;
    uintptr_t start = uintptr_t(buffer), at = uintptr_t(p);
    // Tests two half-open ranges, so memory that merely touches the buffer does not overlap. With
    // the buffer at 1000 and a limit of 256, a piece at 1255 overlaps and one at 1256 does not.
    return at < start + limit && at + n > start;
}

// Copies bytes that may themselves lie in the buffer. If they fit, memmove copes with the overlap;
// if they do not, they are copied to a new block before the old one is freed. Only bytes from
// elsewhere may go through getBuffer, which discards the old contents.
void LRExecContext::copyText(const char *bytes, uint32_t n)
{
    if (arrayOwned)
        clear();
    if (overlapsBuffer(bytes, n, bufferSize) && n <= bufferSize) {
        memmove(buffer, bytes, n);
    } else if (overlapsBuffer(bytes, n, bufferSize)) {
        uint32_t size = grownSize(n);
        char *fresh = newTextBlock(size);
        memcpy(fresh, bytes, n);
        freeTextBlock(buffer);
        buffer = fresh;
        bufferSize = size;
    } else {
        getBuffer(n);
        if (n > 0)
            memcpy(buffer, bytes, n);
    }
    text = LRStringRef(buffer, n);
    format = VF_TEXT;
}

// Makes the text start at the beginning of the context's own buffer, so that it can be changed in
// place and no longer depends on its source. A bare number is formatted straight into the buffer.
void LRExecContext::grabText()
{
    if (format == VF_NUMBER && numberToText())
        return;
    if (text.ptr == buffer && buffer != nullptr)
        return;
    if (isOwnBuffer()) {
        memmove(buffer, text.ptr, text.length);
    } else {
        if (buffer == nullptr || bufferSize < text.length) {
            uint32_t size = grownSize(text.length);
            char *fresh = newTextBlock(size);
            freeTextBlock(buffer);
            buffer = fresh;
            bufferSize = size;
        }
        if (text.length > 0)
            memcpy(buffer, text.ptr, text.length);
    }
    text.ptr = buffer;
}

void LRExecContext::setInt(int32_t i)
{
    char digits[16];
    setInteger(digits, int(std::to_chars(digits, digits + sizeof digits, i).ptr - digits), i);
}

void LRExecContext::setUInt(uint32_t u)
{
    char digits[16];
    setInteger(digits, int(std::to_chars(digits, digits + sizeof digits, u).ptr - digits), u);
}

void LRExecContext::setInteger(const char *digits, int length, double value)
{
    copyText(digits, uint32_t(length));
    // Set after copyText, which marks the value as text only. A double holds every 32-bit integer
    // exactly, so text and number agree.
    number = value;
    format = VF_BOTH;
}

void LRExecContext::setRealFormatted(double x, uint16_t width, uint16_t maxDecimalDigits,
                                     uint16_t minDecimalDigits)
{
    if (arrayOwned)
        clear();
    uint32_t n = printReal(buffer, bufferSize, x, width, maxDecimalDigits, minDecimalDigits);
    text = LRStringRef(buffer, n);
    // The number keeps x itself, not the value its formatted text would read back as.
    number = x;
    format = VF_BOTH;
}

void LRExecContext::lowerCase()
{
    ensureText();
    // Text outside the buffer survives getBuffer, which may free the old block. Text inside it
    // must not take that path; it is already there and is shifted to the start by the copy.
    if (!isOwnBuffer())
        getBuffer(text.length);
    lowercaseCopy(buffer, text); // forward copy: safe within the buffer
    text.ptr = buffer;
}

void LRExecContext::upperCase()
{
    ensureText();
    if (!isOwnBuffer())
        getBuffer(text.length);
    uppercaseCopy(buffer, text);
    text.ptr = buffer;
}

bool LRExecContext::numberToText()
{
    // LRnonumber marks the absence of a number, so there is nothing to format, and both text and
    // format stay as they were.
    if (number == LRnonumber)
        return false;
    uint32_t n = formatReal(buffer, bufferSize, number, numberWidth, maxDecimals, minDecimals);
    text = LRStringRef(buffer, n);
    format = VF_BOTH;
    return true;
}

bool LRExecContext::textToNumber()
{
    double v = 0.0;
    // Empty text counts as 0. Text that does not parse leaves number and format untouched.
    if (text.length != 0 && !stringToReal(text, v, convertOctals))
        return false;
    number = v;
    format = VF_BOTH;
    return true;
}

bool LRExecContext::getReal(double &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    // A successful parse sets VF_BOTH, so asking again does not parse the text again. On failure
    // two errors are recorded: the general one first, then the caller's own code.
    if (format != VF_TEXT || textToNumber()) {
        out = number;
        return true;
    }
    reportError(E_NOT_A_NUMBER, atLine, atColumn, text);
    reportError(code, atLine, atColumn, text);
    return false;
}

bool LRExecContext::roundedInt(int64_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    double x;
    if (!getReal(x, atLine, atColumn, code))
        return false;
    x = roundHalfAway(x);
    // The limits are tested before the cast, because converting a double outside the target's
    // range is undefined. Values beyond the 32-bit range stick at its ends.
    out = x >= 2147483647.0 ? 2147483647 : (x <= -2147483648.0 ? -2147483647 - 1 : int64_t(x));
    return true;
}

bool LRExecContext::getShort(int16_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    int64_t v;
    if (!roundedInt(v, atLine, atColumn, code))
        return false;
    // Keeps the low 16 bits instead of limiting the value: 70000 gives 70000 - 65536 = 4464, and
    // 40000 gives -25536.
    out = int16_t(uint16_t(uint64_t(v) & 0xFFFF));
    return true;
}

bool LRExecContext::getInt(int32_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    int64_t v;
    if (!roundedInt(v, atLine, atColumn, code))
        return false;
    out = int32_t(v);
    return true;
}

// Negative values pass through int32_t and wrap, so -1 gives 4294967295. Those at or below
// -2147483648 all give 0x80000000, and values too large stop at 4294967295.
bool LRExecContext::getUInt(uint32_t &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    double x;
    if (!getReal(x, atLine, atColumn, code))
        return false;
    x = roundHalfAway(x);
    if (x >= 4294967295.0)
        out = 4294967295u;
    else if (x >= 0.0)
        out = uint32_t(x);
    else if (x <= -2147483648.0)
        out = 0x80000000u;
    else
        out = uint32_t(int32_t(x));
    return true;
}

// Only a value that already has text can be a boolean. An undefined value or a bare number fails,
// and is given text first just so that the error has a token to show.
bool LRExecContext::getBool(bool &out, uint32_t atLine, uint32_t atColumn, LRErrorCode code)
{
    if (format == VF_UNDEFINED)
        clear();
    else if (format == VF_NUMBER)
        numberToText();
    else if (stringToBoolean(text, out))
        return true;
    reportError(code, atLine, atColumn, text);
    return false;
}

bool LRExecContext::setDelimiter(char &delimiter, uint32_t atLine, uint32_t atColumn)
{
    ensureText();
    // Exactly one byte is required; empty or longer text reports an error and leaves the delimiter
    // as it was.
    if (text.length != 1) {
        reportError(E_NOT_ONE_CHARACTER, atLine, atColumn, text);
        return false;
    }
    delimiter = text.ptr[0];
    return true;
}

bool LRExecContext::setItemDelimiter(uint32_t atLine, uint32_t atColumn)
{
    return setDelimiter(itemDelimiter, atLine, atColumn);
}

bool LRExecContext::setColumnDelimiter(uint32_t atLine, uint32_t atColumn)
{
    return setDelimiter(columnDelimiter, atLine, atColumn);
}

bool LRExecContext::setLineDelimiter(uint32_t atLine, uint32_t atColumn)
{
    return setDelimiter(lineDelimiter, atLine, atColumn);
}

void LRExecContext::setNumberFormat()
{
    // A bare number is first written out under the current format, and that text is then read as
    // the new format.
    ensureText();
    parseNumberFormat(text, numberWidth, maxDecimals, minDecimals);
}

void LRExecContext::ensureText()
{
    if (format == VF_NUMBER)
        numberToText();
}

// The limit is tested in 64 bits before the cast to 32, so an oversized sum cannot wrap to a small
// one. Both failures return before any field changes.
char *LRExecContext::growKeeping(uint64_t needed)
{
    if (needed > LRTextBuffer::kMaxLength)
        return nullptr;
    if (buffer == nullptr || needed > bufferSize) {
        uint32_t size = grownSize(uint32_t(needed));
        char *fresh = tryTextBlock(size);
        if (fresh == nullptr)
            return nullptr;
        // Copied before the old block is freed, because the text may lie in it.
        if (text.length > 0)
            memcpy(fresh, text.ptr, text.length);
        freeTextBlock(buffer);
        buffer = fresh;
        bufferSize = size;
    } else if (text.ptr != buffer && text.length > 0) {
        memmove(buffer, text.ptr, text.length);
    }
    text.ptr = buffer;
    return buffer;
}

bool LRExecContext::appendText(LRStringRef piece, int separator, bool first)
{
    ensureText();
    // A piece that lives in the buffer would move under the copy: copy it out.
    char *held = nullptr;
    // growKeeping may shift the text over the piece or free the block it lies in, so a piece from
    // the buffer is held in a block of its own until the copy is done.
    if (overlapsBuffer(piece.ptr, piece.length, bufferSize)) {
        held = tryTextBlock(piece.length);
        if (held == nullptr)
            return false;
        memcpy(held, piece.ptr, piece.length);
        piece.ptr = held;
    }
    static const char separators[] = {0, ' ', ',', '\0', '\n'};
    // The first piece gets no separator, and values outside the LRSeparator range add none.
    // Appending "cd" to "ab" with SEP_COMMA needs 2 + 1 + 2 = 5 bytes and gives "ab,cd".
    bool withSeparator = !first && separator > SEP_NONE && separator <= SEP_LINE;
    uint64_t needed = uint64_t(text.length) + (withSeparator ? 1 : 0) + piece.length;
    if (growKeeping(needed) == nullptr) {
        freeTextBlock(held);
        return false;
    }
    uint32_t at = text.length;
    if (withSeparator)
        buffer[at++] = separators[separator];
    if (piece.length > 0)
        memcpy(buffer + at, piece.ptr, piece.length);
    text.length = uint32_t(needed);
    format = VF_TEXT;
    freeTextBlock(held);
    return true;
}

void LRExecContext::appendInt(int32_t i, int separator, bool first)
{
    char digits[16];
    uint32_t n = uint32_t(std::to_chars(digits, digits + sizeof digits, i).ptr - digits);
    appendText(LRStringRef(digits, n), separator, first);
}

// Returns the first of the n added bytes so that the caller can overwrite them. The pointer holds
// only until the buffer is next moved or replaced.
char *LRExecContext::appendFill(char byte, uint32_t n)
{
    ensureText();
    if (growKeeping(uint64_t(text.length) + n) == nullptr)
        throw std::bad_alloc(); // nothing changed yet: the statement fails
    char *start = buffer + text.length;
    memset(start, byte, n);
    text.length += n;
    return start;
}

void LRExecContext::insertFill(uint32_t offset, char byte, uint32_t n)
{
    ensureText();
    if (offset > text.length)
        offset = text.length;
    if (growKeeping(uint64_t(text.length) + n) == nullptr)
        throw std::bad_alloc(); // nothing changed yet: the statement fails
    // The tail moves before the gap is filled, or the fill would overwrite it. Inserting three
    // dashes at offset 2 of "abcd" gives "ab---cd". An offset past the end works as an append.
    memmove(buffer + offset + n, buffer + offset, text.length - offset);
    memset(buffer + offset, byte, n);
    text.length += n;
}

void LRExecContext::replaceRange(LRStringRef piece, uint32_t start, uint32_t end)
{
    ensureText();
    // The end is limited first, then the start to that end, so the range stays within the text and
    // a reversed range becomes an empty one at end.
    if (end > text.length)
        end = text.length;
    if (start > end)
        start = end;
    uint32_t tail = text.length - end;
    // Replacing 1 to 3 of "hello" with "XY" leaves a tail of 2, so the length is 1 + 2 + 2 = 5 and
    // the result is "hXYlo".
    uint32_t newLength = start + piece.length + tail;
    if (buffer != nullptr && bufferSize >= newLength && !overlapsBuffer(text.ptr, text.length, newLength) &&
        !overlapsBuffer(piece.ptr, piece.length, newLength)) {
        // Every source lies beyond the bytes being written.
        if (start > 0)
            memmove(buffer, text.ptr, start);
        if (tail > 0)
            memmove(buffer + start + piece.length, text.ptr + end, tail);
        if (piece.length > 0)
            memmove(buffer + start, piece.ptr, piece.length);
    } else {
        // The text or the piece may lie where the result would go, so the result is put together
        // in a new block while both sources are still intact.
        uint32_t size = grownSize(newLength);
        char *fresh = newTextBlock(size);
        if (start > 0)
            memcpy(fresh, text.ptr, start);
        if (piece.length > 0)
            memcpy(fresh + start, piece.ptr, piece.length);
        if (tail > 0)
            memcpy(fresh + start + piece.length, text.ptr + end, tail);
        freeTextBlock(buffer);
        buffer = fresh;
        bufferSize = size;
    }
    text = LRStringRef(buffer, newLength);
    format = VF_TEXT;
}

// Moves only the view and copies nothing, so the text may afterwards start in the middle of the
// buffer. Taking 2 to 4 of "abcdef" leaves "cd". The old number no longer matches, hence VF_TEXT.
void LRExecContext::narrowText(uint32_t start, uint32_t end)
{
    ensureText();
    if (end > text.length)
        end = text.length;
    if (start > end)
        start = end;
    text = LRStringRef(text.ptr + start, end - start);
    format = VF_TEXT;
}

void LRExecContext::skipText(uint32_t n)
{
    narrowText(n, text.length);
}

bool LRExecContext::isOwnBuffer() const
{
    uintptr_t start = uintptr_t(buffer), at = uintptr_t(text.ptr);
    // Tests only where the text starts, which may be anywhere in the buffer and not just at its
    // beginning.
    return buffer != nullptr && at >= start && at < start + bufferSize;
}

// Each hit reads one or two bytes and writes one, so out never passes at and unread bytes are not
// overwritten. The six bytes a, CR, LF, b, NUL, c become the five bytes a, LF, b, space, c.
size_t crlfToLfBytes(char *p, size_t n)
{
    // The bytes between carriage returns and NULs move as blocks; the next
    // of each is searched for once.
    const char *end = p + n;
    const char *cr = static_cast<const char *>(memchr(p, '\r', n));
    const char *nul = static_cast<const char *>(memchr(p, '\0', n));
    char *out = p;
    const char *at = p;
    while (cr != nullptr || nul != nullptr) {
        const char *hit = cr == nullptr ? nul : nul == nullptr ? cr : cr < nul ? cr : nul;
        size_t span = size_t(hit - at);
        if (out != at && span > 0)
            memmove(out, at, span);
        out += span;
        at = hit + 1;
        if (hit == nul) {
            *out++ = ' ';
            nul = static_cast<const char *>(memchr(at, '\0', size_t(end - at)));
        } else {
            *out++ = '\n';
            // Skipping the LF of a pair cannot step over the remembered NUL, so that pointer stays
            // valid for the next round.
            if (at < end && *at == '\n')
                at++;
            cr = static_cast<const char *>(memchr(at, '\r', size_t(end - at)));
        }
    }
    size_t rest = size_t(end - at);
    if (out != at && rest > 0)
        memmove(out, at, rest);
    return size_t(out - p) + rest;
}

void LRExecContext::crlfToLf()
{
    // The conversion writes in place, so the text must first be in the context's own buffer.
    grabText();
    if (text.length > 0)
        text.length = uint32_t(crlfToLfBytes(buffer, text.length));
}

void LRExecContext::lfToCr()
{
    // Text written out ends its lines as the platform's text files do:
    // with a line feed here, so the text goes out as it is.
    if (kTextFileLineEnd != '\n') {
        grabText();
        for (uint32_t i = 0; i < text.length; i++)
            if (buffer[i] == '\n')
                buffer[i] = kTextFileLineEnd;
    }
    format = VF_TEXT;
}

uint32_t formatNumberFormat(LRExecContext &context, uint16_t width, uint16_t maxDecimals,
                            uint16_t minDecimals)
{
    // The point takes one place of the width only when there is a fraction.
    int integerDigits = int(width) - int(maxDecimals) - (maxDecimals > 0 ? 1 : 0);
    uint32_t zeros = integerDigits > 0 ? uint32_t(integerDigits) : 0;
    uint32_t length = zeros + (maxDecimals > 0 ? 1u + maxDecimals : 0u);
    char *out = context.getBuffer(length);
    memset(out, '0', zeros);
    if (maxDecimals > 0) {
        // Limiting the required digits to maxDecimals keeps the count of # marks from going below
        // zero. With 6 and 2 the fraction is two zeros and four # marks.
        uint16_t required = minDecimals < maxDecimals ? minDecimals : maxDecimals;
        out[zeros] = '.';
        memset(out + zeros + 1, '0', required);
        memset(out + zeros + 1 + required, '#', maxDecimals - required);
    }
    context.text = LRStringRef(out, length);
    context.format = VF_TEXT;
    return length;
}

/*
 * Holds the values of script variables: a single cell with text, a number or both, or a hash table
 * of keyed elements that each have such a cell. Values come in through setOther and go out through
 * fetchOther, with an LRExecContext as the carrier, while storeText and numberCellToText look
 * after the cells' malloc buffers. Copying and splitting build a complete table aside and then
 * move it in with takeArray. Beside the table runs a record of the number ranges in its keys, kept
 * by noteKeyExtents and computeExtents, which the matrix operations need before they start.
 */
#include "script/LRVariable.h"


#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "core/LRScramble.h"
#include "core/LRStackFileState.h"
#include "core/LRTextBuffer.h"
#include "script/LRCallGate.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRRecordStream.h"

namespace {


// The default number format, for conversions made without a context.
constexpr uint16_t kDefaultWidth = 8, kDefaultMaxDecimals = 6, kDefaultMinDecimals = 0;

// Conversions and array operations run without knowing their statement, so the entry carries
// position 0, 0. Without an error list the error is dropped.
void reportError(LRErrorCode code)
{
    if (LRexecerrors != nullptr)
        LRexecerrors->addAt(code, 0, 0);
}

// Rounds up to a multiple of 16 that is larger than n: 0 gives 16, 15 gives 16 and 16 gives 32. A
// buffer of this size therefore has at least one spare byte.
inline uint32_t cellSize(uint32_t n)
{
    return (n + 16) & ~uint32_t(15);
}

// The text buffers of value cells come from malloc, so that an appended-to
// buffer can grow in place (realloc) instead of being copied.
char *newCellBuffer(uint32_t n)
{
    // A length of zero still asks for one byte, because malloc(0) may answer null, which would
    // look like missing memory.
    LRVariable::noteMemoryTaken();
    void *p = std::malloc(n > 0 ? n : 1);
    if (p == nullptr)
        throw std::bad_alloc(); // as a failed new does: the statement fails
    return static_cast<char *>(p);
}

// Value buffers come from malloc or realloc and must be released here, not with delete[]. Null is
// accepted.
void freeCellBuffer(char *p)
{
    std::free(p);
}

// Stores text into a cell: written into its buffer when the buffer starts
// the current text (or the text is replaced) and is large enough; else into
// a new buffer, which grows geometrically when appending. The source may lie
// in the cell's own buffer. False, the cell unchanged, when the text would
// pass the longest value or memory runs out.
bool storeText(LRValueCell &cell, LRStringRef source, bool append)
{
    // current is the number of old bytes to keep, 0 when replacing. The sum below is made in 64
    // bits, since two 32-bit lengths could wrap and pass the limit.
    uint32_t current = append ? cell.text.length : 0;
    if (uint64_t(source.length) + current > LRTextBuffer::kMaxLength)
        return false;
    uint32_t length = source.length + current;
    // With old bytes to keep, the buffer serves only if the text starts it. A cell that views text
    // elsewhere, as setTextView leaves it, has its old bytes copied into a new buffer first.
    bool inPlace = cell.buffer != nullptr && cell.bufferSize >= length &&
                   (current == 0 || cell.text.ptr == cell.buffer);
    if (inPlace) {
        if (source.length > 0)
            memmove(cell.buffer + current, source.ptr, source.length);
    } else {
        LRVariable::noteMemoryTaken();
        // For example, appending 10 bytes to 100 needs 110; cellSize makes that 112 and the
        // doubling below 224, so the next appends fit in place.
        uint32_t size = cellSize(length);
        // An appended-to buffer doubles, so a run of appends copies each
        // byte a bounded number of times; the size stays within 32 bits.
        if (append && cell.buffer != nullptr)
            size = uint32_t(std::max<uint64_t>(size, std::min<uint64_t>(uint64_t(size) * 2, LRTextBuffer::kMaxLength)));
        uintptr_t b = uintptr_t(cell.buffer), at = uintptr_t(source.ptr);
        bool sourceInBuffer = cell.buffer != nullptr && source.length > 0 && at >= b && at < b + cell.bufferSize;
        // realloc may move the block and free the old one. A source inside this buffer would then
        // point at freed memory, so that case takes the branch with a fresh block.
        if (append && current > 0 && cell.text.ptr == cell.buffer && !sourceInBuffer) {
            // The text starts the buffer: the buffer grows, in place where
            // the allocator can.
            void *grown = std::realloc(cell.buffer, size);
            // When the doubled size is refused, the bare need is tried. A failed realloc leaves
            // the old block valid, so the cell is still unchanged when false is answered.
            if (grown == nullptr && size > cellSize(length))
                grown = std::realloc(cell.buffer, size = cellSize(length));
            if (grown == nullptr)
                return false;
            cell.buffer = static_cast<char *>(grown);
            memcpy(cell.buffer + current, source.ptr, source.length);
        } else {
            // Plain malloc instead of newCellBuffer, since this function reports missing memory as
            // false and does not throw.
            char *fresh = static_cast<char *>(std::malloc(size));
            if (fresh == nullptr)
                return false;
            if (current > 0)
                memcpy(fresh, cell.text.ptr, current);
            if (source.length > 0)
                memcpy(fresh + current, source.ptr, source.length);
            // Freed only after both copies, as the old text and the source may both lie in this
            // buffer.
            freeCellBuffer(cell.buffer);
            cell.buffer = fresh;
        }
        cell.bufferSize = size;
    }
    cell.text = LRStringRef(cell.buffer, length);
    return true;
}

// Gives a number-only cell its text in a number format (type 3).
void numberCellToText(LRValueCell &cell, uint16_t width, uint16_t maxDecimals, uint16_t minDecimals)
{
    // Printed into one shared malloc block (the printer may replace it),
    // then copied into the cell's own malloc block.
    static char *printed = nullptr;
    static uint32_t printedSize = 0;
    uint32_t n = formatReal(printed, printedSize, cell.number, width, maxDecimals, minDecimals);
    // The old buffer can go without saving its bytes: a cell that is only a number has no text to
    // keep. newCellBuffer runs first, so if it throws the cell still owns its old buffer.
    if (cell.buffer == nullptr || cell.bufferSize < n) {
        char *fresh = newCellBuffer(cellSize(n));
        freeCellBuffer(cell.buffer);
        cell.buffer = fresh;
        cell.bufferSize = cellSize(n);
    }
    if (n > 0)
        memcpy(cell.buffer, printed, n);
    cell.text = LRStringRef(cell.buffer, n);
    // VF_BOTH keeps the number beside its text, so later arithmetic need not parse the text, and
    // later reads need not print the number again.
    cell.type = VF_BOTH;
}

void numberCellToText(LRValueCell &cell, const LRExecContext &context)
{
    numberCellToText(cell, context.numberWidth, context.maxDecimals, context.minDecimals);
}

// Stores a copy of text that fits a value already: one that finds no
// memory fails as a failed new does, the cell unchanged.
void storeCopy(LRValueCell &cell, LRStringRef source)
{
    if (!storeText(cell, source, false))
        throw std::bad_alloc();
}

// A cell's type, number and a fresh copy of its text.
void copyCell(LRValueCell &to, const LRValueCell &from)
{
    // A source without text bytes leaves the target with an empty text at its own buffer, never
    // with a pointer into the source. The target's buffer is kept for reuse.
    if ((from.type == VF_TEXT || from.type == VF_BOTH) && from.text.length > 0)
        storeCopy(to, from.text);
    else
        to.text = LRStringRef(to.buffer, 0);
    to.type = from.type;
    to.number = from.number;
}

// The context gets a view of the cell's text, not a copy, so the view holds only while the cell
// keeps its buffer and bytes. A missing, undefined or array cell is given as number 0 with format
// VF_BOTH.
void cellToContext(const LRValueCell *cell, LRExecContext &context)
{
    context.clear();
    if (cell == nullptr || cell->type == VF_UNDEFINED || cell->type == VF_ARRAY) {
        context.number = 0.0;
        context.format = VF_BOTH;
        return;
    }
    context.format = LRValueFormat(cell->type);
    if (cell->type != VF_NUMBER)
        context.text = cell->text;
    if (cell->type != VF_TEXT)
        context.number = cell->number;
}

// Hash and length are compared first because they are cheap and rule out most candidates. The hash
// folds case, so keys that differ only in case share it, and both kinds of comparison can search
// the same chain.
inline bool keyMatches(const LRArrayElement *e, LRStringRef key, uint32_t hash, bool caseSensitive)
{
    if (e->hash != hash || e->keyLength != key.length)
        return false;
    if (caseSensitive)
        return key.length == 0 || memcmp(e->keyBytes(), key.ptr, key.length) == 0;
    return equalNoCase(e->key(), key);
}

// Element and key share one block from operator new, so the destructor is called by hand and the
// block is released once. The value's buffer is a separate malloc block and goes first.
void freeElementBlock(LRArrayElement *e)
{
    freeCellBuffer(e->value.buffer);
    e->~LRArrayElement();
    ::operator delete(static_cast<void *>(e));
}

// The key of two indexes, "%d,%d".
LRStringRef pairKey(char (&out)[24], int a, int b)
{
    // 24 bytes are exactly enough: two ints of up to 11 characters each, the comma and the ending
    // zero.
    int n = snprintf(out, sizeof out, "%d,%d", a, b);
    return LRStringRef(out, uint32_t(n));
}

} // namespace

// ---------------------------------------------------------------------------
// Life cycle and plain values

uint64_t LRVariable::lastStamp = 0;
uint64_t LRVariable::memoryTaken = 0;

LRVariable::LRVariable(std::string_view variableName)
{
    copyName(LRStringRef(variableName));
}

// Without copy the variable only points at the caller's name bytes, which must then outlive it.
// nameCopy stays unset in that case, and the copy constructor uses this to tell the two kinds
// apart.
LRVariable::LRVariable(LRStringRef variableName, bool copy)
{
    if (copy) {
        copyName(variableName);
    } else {
        name = variableName;
        noteName();
    }
}

// Takes over the name and, if there is one, the array. A plain text or number in other is not
// copied, so the matrix operations can use this for their operands but it is no general way to
// duplicate a value.
LRVariable::LRVariable(const LRVariable &other)
{
    if (other.nameCopy != nullptr) {
        copyName(other.name);
    } else {
        name = other.name;
        noteName();
    }
    if (other.buckets != nullptr)
        copyArray(other);
}

LRVariable::~LRVariable()
{
    clear(true);
    delete[] nameCopy;
}

void LRVariable::copyName(LRStringRef text)
{
    nameCopy = new char[text.length + 1];
    if (text.length > 0)
        memcpy(nameCopy, text.ptr, text.length);
    nameCopy[text.length] = '\0';
    name = LRStringRef(nameCopy, text.length);
    noteName();
}

// Must run whenever the name is set, since the flags decide which stores need extra work. "$HOME"
// is exported to the environment, "$1" is not because a digit follows the dollar sign, and "MSG"
// counts as the message box in any case.
void LRVariable::noteName()
{
    exported = name.length >= 2 && name.ptr[0] == '$' && !(name.ptr[1] >= '0' && name.ptr[1] <= '9');
    messageBox = name.length == 3 && equalNoCase(name, LRStringRef("msg", 3));
    plain = !exported && !messageBox;
}

// Leaves value.text as it is, so a caller must reset it if it pointed into this buffer.
void LRVariable::dropBuffer()
{
    freeCellBuffer(value.buffer);
    value.buffer = nullptr;
    value.bufferSize = 0;
}

// A cell that holds only a number answers empty text here. Callers that want its digits must
// convert it first, as setOther does before exporting.
LRStringRef LRVariable::getText() const
{
    if (value.type == VF_TEXT || value.type == VF_BOTH)
        return value.text;
    return LRStringRef("", 0);
}

// The following element is read before its predecessor's block is freed. With buckets already null
// this only resets the counts and drops the extents, which takeArray relies on after moving the
// table away.
void LRVariable::freeElementTable()
{
    if (buckets != nullptr) {
        for (uint32_t i = 0; i < bucketCount; i++) {
            LRArrayElement *e = buckets[i];
            while (e != nullptr) {
                LRArrayElement *following = e->next;
                freeElementBlock(e);
                e = following;
            }
        }
        delete[] buckets;
    }
    buckets = nullptr;
    bucketCount = 0;
    elementCount = 0;
    keyBytes = 0;
    dropExtents(0);
}

// extentState has two readings. With an extents array it is the number of dimensions. Without one
// it is a mode: 0 means the ranges are not tracked, 1 that they must be worked out again from the
// keys, and 2 that the next key starts them.
void LRVariable::dropExtents(uint8_t state)
{
    delete[] extents;
    extents = nullptr;
    extentState = state;
}

// Changes bytes inside the text without changing its length. Text that lies outside the variable's
// own buffer is refused, since its bytes belong to someone else. offset is checked before the
// subtraction, which could wrap otherwise: with 10 bytes and offset 8, 2 bytes fit and 3 are
// refused.
bool LRVariable::overwriteText(uint32_t offset, LRStringRef bytes)
{
    if ((value.type != VF_TEXT && value.type != VF_BOTH) || value.buffer == nullptr ||
        value.text.ptr != value.buffer || offset > value.text.length ||
        bytes.length > value.text.length - offset || !isPlain())
        return false;
    if (bytes.length > 0)
        memmove(value.buffer + offset, bytes.ptr, bytes.length);
    // A number kept beside the old text no longer matches the new bytes, so only the text stays
    // valid.
    value.type = VF_TEXT;
    touch();
    return true;
}

// Takes ownership of the caller's block without copying. The block must come from malloc, as it is
// later freed or grown that way. On success block is set to null; on false it still belongs to the
// caller.
bool LRVariable::takeText(char *&block, uint32_t capacity, uint32_t length)
{
    if (block == nullptr || length > capacity || name.length == 0 || !isPlain())
        return false;
    clear(true);
    noteMemoryTaken();
    value.buffer = block;
    value.bufferSize = capacity;
    value.text = LRStringRef(block, length);
    value.type = VF_TEXT;
    block = nullptr;
    return true;
}

void LRVariable::setText(LRStringRef text)
{
    touch();
    // Copied before the elements go, since the text may be one of theirs.
    if (value.buffer != nullptr && value.bufferSize >= text.length) {
        if (text.length > 0)
            memmove(value.buffer, text.ptr, text.length);
    } else {
        char *fresh = newCellBuffer(text.length);
        if (text.length > 0)
            memcpy(fresh, text.ptr, text.length);
        // text may lie in the old buffer, so that buffer is freed only after the copy.
        freeCellBuffer(value.buffer);
        value.buffer = fresh;
        value.bufferSize = text.length > 0 ? text.length : 1;
    }
    freeElements();
    value.text = LRStringRef(value.buffer, text.length);
    value.type = VF_TEXT;
}

// Keeps only a pointer to the text, whose bytes must stay valid for as long as the variable shows
// them. The variable's own buffer is left alone, and a later store copies the text before changing
// it.
void LRVariable::setTextView(LRStringRef text)
{
    if (text.length == 0) {
        clear(false);
        return;
    }
    touch();
    freeElements();
    value.text = text;
    value.type = VF_TEXT;
}

// Takes a shortcut for text between variables: a lasting view is shared, other text is copied.
// False means that the shortcut does not apply or the text could not be stored, and the caller has
// to go the general way.
bool LRVariable::copyPlainText(const LRVariable &source)
{
    uint32_t type = source.value.type;
    if (source.holdsLastingView() && !generalPath()) {
        if (!setPlainTextView(source.value.text))
            return false;
        value.type = type;
        value.number = type == VF_BOTH ? source.value.number : 0.0;
        return true;
    }
    if ((type != VF_TEXT && type != VF_BOTH) || buckets != nullptr || !isPlain() ||
        !storeText(value, source.value.text, false))
        return false;
    touch();
    value.type = type;
    value.number = type == VF_BOTH ? source.value.number : 0.0;
    return true;
}

// Swaps buffers instead of copying bytes: the variable gets the context's buffer and the context
// gets the old one for reuse. The context's text must start at its own buffer, because only its
// length is carried over. Afterwards the context views the variable's text.
bool LRVariable::moveTextOther(LRExecContext &context, bool notify)
{
    if (generalPath() || (notify && watched()))
        return false;
    touch();
    freeElements();
    // Only a larger buffer coming in counts as memory taken; otherwise the variable holds no more
    // than before.
    if (context.bufferSize > value.bufferSize)
        noteMemoryTaken();
    std::swap(value.buffer, context.buffer);
    std::swap(value.bufferSize, context.bufferSize);
    value.type = VF_TEXT;
    value.number = 0.0;
    value.text = LRStringRef(value.buffer, context.text.length);
    context.text = value.text;
    return true;
}

bool LRVariable::watched()
{
    return debugWatching();
}

// Answers 1 when the value was stored and 0 when it was refused, while missing memory is thrown.
// The steps are ordered so that the cell is settled first, then the old elements go, and only then
// are the environment, the message box and the debugger told.
int LRVariable::setOther(LRExecContext &context, LRStringRef key, bool isElement, bool notify, bool append)
{
    // Watched variables are told of changes by the debugger, which is not
    // part of the engine yet; "msg" shows in the message box.
    touch();
    // An array can be stored only in a whole variable, since elements hold plain values. A null
    // arrayValue empties the variable, and storing an array into itself changes nothing.
    if (context.format == VF_ARRAY) {
        if (isElement) {
            reportError(E_STORE_ARRAY_IN_ELEMENT);
            return 0;
        }
        if (context.arrayValue == nullptr)
            clear(true);
        else if (context.arrayValue != this)
            copyArray(*context.arrayValue);
        return 1;
    }

    // A variable whose name starts with "$" has no elements here: a store to one of its keys
    // replaces or extends the whole value and the key is ignored.
    bool toElement = isElement && !(name.length > 0 && name.ptr[0] == '$');
    LRValueCell *cell = &value;
    if (toElement) {
        cell = &lookupElement(key, context.caseSensitive, true)->value;
        value.type = VF_ARRAY;
    }

    // Kept for the failure below, because type and number are changed before it is known whether
    // the text can be stored.
    uint32_t oldType = cell->type;
    double oldNumber = cell->number;
    if (append) {
        if (cell->type == VF_NUMBER) {
            // The conversion may replace the cell's buffer, which the
            // context's text could still be viewing.
            uintptr_t b = uintptr_t(cell->buffer), t = uintptr_t(context.text.ptr);
            if (cell->buffer != nullptr && t >= b && t < b + cell->bufferSize)
                context.grabText();
            numberCellToText(*cell, context);
        } else if (cell->type != VF_TEXT && cell->type != VF_BOTH) {
            // Appending to an undefined or array cell starts from empty text, so no stale length
            // is taken for old bytes.
            cell->text = LRStringRef(cell->buffer, 0);
        }
        if (context.format == VF_NUMBER)
            context.numberToText();
        cell->type = VF_TEXT;
    } else {
        cell->type = context.format;
    }
    if (cell->type == VF_NUMBER || cell->type == VF_BOTH)
        cell->number = context.number;
    if ((cell->type == VF_TEXT || cell->type == VF_BOTH) && !storeText(*cell, context.text, append)) {
        // Too long, or no memory for it: the cell keeps its text. A text
        // too long is the storing statement's own error; one that found no
        // memory fails as a failed new does, with "out of memory".
        cell->type = oldType;
        cell->number = oldNumber;
        if (uint64_t(context.text.length) + (append ? cell->text.length : 0) <= LRTextBuffer::kMaxLength)
            throw std::bad_alloc();
        return 0;
    } else if (cell->type != VF_TEXT && cell->type != VF_BOTH)
        cell->text = LRStringRef(cell->buffer, 0);

    // The elements go only after the text is stored, since the context's text may be a view of one
    // of them.
    if (!toElement && buckets != nullptr)
        freeElements();
    // A nameless variable cannot be exported, shown or watched, so nothing is left to do.
    if (name.length == 0)
        return 1;
    if (isExported()) {
        // getText gives no digits for a cell that is only a number, so the number is printed
        // first. The environment name is the variable's name without its "$".
        if (value.type == VF_NUMBER)
            numberCellToText(value, context);
        std::string variableName(name.ptr + 1, name.length - 1);
        std::string text(getText().view());
        setenv(variableName.c_str(), text.c_str(), 1);
    }
    if (notify && messageBox) {
        // The box shows the whole new value, also after an append.
        if (append)
            fetch(context, false);
        writeMessageBox(context);
    }
    if (notify) {
        // After an append the context holds just the added piece; it is loaded with the whole
        // value before the debugger sees it.
        if (append && !toElement)
            fetch(context, false);
        if (debugWatching())
            debugWatchVariable(context, *this);
    }
    return 1;
}

// For an element the context's text is the key on entry and is replaced by the element's value; a
// missing key reads like an empty variable. For a whole array the context refers to this variable.
int LRVariable::fetchOther(LRExecContext &context, bool isElement)
{
    if (isElement) {
        if (context.format == VF_NUMBER)
            context.numberToText();
        LRArrayElement *e = findElement(context.text, context.caseSensitive);
        cellToContext(e != nullptr ? &e->value : nullptr, context);
    } else if (value.type == VF_ARRAY) {
        context.setArray(this, false);
    } else {
        cellToContext(&value, context);
    }
    return 1;
}

// For an element the context's text is the key, and a key that is not there is no error. Removing
// a whole exported variable also takes its name out of the environment.
void LRVariable::remove(LRExecContext &context, bool isElement)
{
    if (!isElement) {
        clear(true);
        if (isExported()) {
            std::string variableName(name.ptr + 1, name.length - 1);
            unsetenv(variableName.c_str());
        }
        return;
    }
    if (context.format == VF_NUMBER)
        context.numberToText();
    LRArrayElement *e = findElement(context.text, context.caseSensitive);
    if (e != nullptr)
        deleteElement(e);
}

LRVariable *LRVariable::findInList(LRVariable *head, LRStringRef wanted)
{
    for (LRVariable *v = head; v != nullptr; v = v->next)
        if (equalNoCase(v->name, wanted))
            return v;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The element table

uint32_t LRVariable::hashKey(LRStringRef key)
{
    // Letters are folded to lower case, so "Ab" and "aB" get the same hash: 97 * 9 + 98 = 971,
    // which in a table of 8 buckets is bucket 3. Longer keys wrap at 32 bits, which does no harm.
    uint32_t h = 0;
    for (uint32_t i = 0; i < key.length; i++)
        h = h * 9 + lowerMacRoman(uint8_t(key.ptr[i]));
    return h;
}

// e->next is read after f returns, so f must not free the element it is given. Callers that delete
// collect the elements first, as convertOldPropertySets does.
template <class F> void LRVariable::forEachElement(F f) const
{
    if (buckets == nullptr)
        return;
    for (uint32_t i = 0; i < bucketCount; i++)
        for (LRArrayElement *e = buckets[i]; e != nullptr; e = e->next)
            f(e);
}

LRArrayElement *LRVariable::findElement(LRStringRef key, bool caseSensitive) const
{
    if (buckets == nullptr)
        return nullptr;
    uint32_t h = hashKey(key);
    // The mask keeps the index below bucketCount for any count above zero. A count that is not a
    // power of two still finds its keys, as adding uses the same mask, but leaves some buckets
    // unused.
    for (LRArrayElement *e = buckets[h & (bucketCount - 1)]; e != nullptr; e = e->next)
        if (keyMatches(e, key, h, caseSensitive))
            return e;
    return nullptr;
}

// With create a missing element is added, and its cell must then be filled by the caller. When
// this makes the first table, value.type is not set here; the caller has to set it to VF_ARRAY.
LRArrayElement *LRVariable::lookupElement(LRStringRef key, bool caseSensitive, bool create)
{
    LRArrayElement *e = findElement(key, caseSensitive);
    if (e != nullptr || !create)
        return e;
    if (buckets == nullptr)
        newTable(8);
    return addElement(key, hashKey(key));
}

// Does not look for an equal key, so a caller must have searched before. The table must exist and
// hash must be the key's hashKey value. A new table of 8 buckets doubles when the tenth element
// comes, since the test sees 9 elements by then.
LRArrayElement *LRVariable::addElement(LRStringRef key, uint32_t hash)
{
    // Counted once it is had: an element without memory leaves the table
    // as it was.
    if (elementCount > bucketCount)
        growTable();
    // One block holds the element, the key's bytes and a zero, so the key lives exactly as long as
    // its element.
    void *block = ::operator new(sizeof(LRArrayElement) + key.length + 1);
    elementCount++;
    LRArrayElement *e = new (block) LRArrayElement();
    char *keyText = reinterpret_cast<char *>(e + 1);
    if (key.length > 0)
        memcpy(keyText, key.ptr, key.length);
    keyText[key.length] = '\0';
    e->keyLength = key.length;
    e->hash = hash;
    e->value.text = LRStringRef(nullptr, 0);
    // The new element goes to the front of its chain, so no walk is needed.
    LRArrayElement *&head = buckets[hash & (bucketCount - 1)];
    e->next = head;
    head = e;
    keyBytes += key.length + 1;
    noteKeyExtents(e->key());
    return e;
}

// link points at the pointer that leads to the element, so the head of a chain needs no special
// case. An element that is not in the table is left alone. The caller's pointer is invalid
// afterwards.
void LRVariable::deleteElement(LRArrayElement *element)
{
    LRArrayElement **link = &buckets[element->hash & (bucketCount - 1)];
    while (*link != nullptr && *link != element)
        link = &(*link)->next;
    if (*link == nullptr)
        return;
    *link = element->next;
    keyBytes -= element->keyLength + 1;
    elementCount--;
    freeElementBlock(element);
    // The key that went may have been the lowest or highest, so the ranges are worked out again
    // when next needed. Losing the last element clears the variable, which then stops being an
    // array.
    dropExtents(elementCount > 0 ? 1 : 2);
    if (elementCount == 0)
        clear(true);
}

// Replaces any elements by n empty buckets. At least one is made, since a lookup reads a bucket
// even in an empty table.
void LRVariable::newTable(uint32_t n)
{
    freeElements();
    noteMemoryTaken();
    if (n == 0)
        n = 1;
    buckets = new LRArrayElement *[n]();
    bucketCount = n;
    extentState = 2;
}

// Links the same elements into twice as many buckets by their stored hashes. No element moves in
// memory, so pointers to elements and cells stay valid, but the order in the chains, and with it
// the order of the keys, can change.
void LRVariable::growTable()
{
    uint32_t count = bucketCount * 2;
    LRArrayElement **grown = new LRArrayElement *[count]();
    for (uint32_t i = 0; i < bucketCount; i++) {
        LRArrayElement *e = buckets[i];
        while (e != nullptr) {
            LRArrayElement *following = e->next;
            LRArrayElement *&head = grown[e->hash & (count - 1)];
            e->next = head;
            head = e;
            e = following;
        }
    }
    delete[] buckets;
    buckets = grown;
    bucketCount = count;
}

void LRVariable::takeArray(LRVariable &other)
{
    if (&other == this)
        return;
    clear(true);
    noteMemoryTaken();
    buckets = other.buckets;
    bucketCount = other.bucketCount;
    elementCount = other.elementCount;
    keyBytes = other.keyBytes;
    extentState = other.extentState;
    extents = other.extents;
    if (buckets != nullptr)
        value.type = VF_ARRAY;
    // Both pointers are cleared before the reset, or it would free the table and extents this
    // variable has just taken.
    other.buckets = nullptr;
    other.extents = nullptr;
    other.freeElementTable();
    if (other.value.type == VF_ARRAY)
        other.value.type = VF_UNDEFINED;
}

void LRVariable::copyArray(const LRVariable &other)
{
    if (&other == this)
        return;
    if (other.buckets == nullptr) {
        clear(true);
        return;
    }
    // The copy is made whole before this variable changes: one that cannot
    // get its memory leaves it as it was.
    LRVariable copied;
    copied.copyElementsOf(other);
    takeArray(copied);
}

// Expects a variable without a table. With the same bucket count each chain can be copied where it
// stands, without hashing, and adding at the tail keeps the order, so the copy lists its keys like
// the original.
void LRVariable::copyElementsOf(const LRVariable &other)
{
    noteMemoryTaken();
    buckets = new LRArrayElement *[other.bucketCount]();
    bucketCount = other.bucketCount;
    for (uint32_t i = 0; i < bucketCount; i++) {
        LRArrayElement **tail = &buckets[i];
        for (const LRArrayElement *e = other.buckets[i]; e != nullptr; e = e->next) {
            void *block = ::operator new(sizeof(LRArrayElement) + e->keyLength + 1);
            LRArrayElement *copy = new (block) LRArrayElement();
            // The key is copied with its ending zero, hence one byte more than keyLength.
            memcpy(reinterpret_cast<char *>(copy + 1), e->keyBytes(), e->keyLength + 1);
            copy->keyLength = e->keyLength;
            copy->hash = e->hash;
            copyCell(copy->value, e->value);
            *tail = copy;
            tail = &copy->next;
        }
    }
    elementCount = other.elementCount;
    keyBytes = other.keyBytes;
    // Here extentState is the length of the extents array; without an array it is just the mode
    // and is copied below.
    if (other.extents != nullptr) {
        extents = new LRExtent[other.extentState];
        memcpy(extents, other.extents, sizeof(LRExtent) * other.extentState);
    }
    extentState = other.extentState;
    value.type = VF_ARRAY;
}

// Writes at most n keys and answers how many. They are views into the elements, in table order and
// not sorted, and end with the elements they belong to.
uint32_t LRVariable::listKeys(LRStringRef *out, uint32_t n) const
{
    uint32_t count = 0;
    forEachElement([&](LRArrayElement *e) {
        if (count < n)
            out[count++] = e->key();
    });
    return count;
}

void LRVariable::getKeys(LRExecContext &context) const
{
    std::string keys;
    // keyBytes counts one extra byte per key for its zero, which is the room the line ends take:
    // the keys "a" and "bc" count 5, and so does their list before the last line end is dropped.
    keys.reserve(keyBytes);
    forEachElement([&](LRArrayElement *e) {
        keys.append(e->keyBytes(), e->keyLength);
        keys.push_back('\n');
    });
    if (!keys.empty())
        keys.pop_back();
    context.copyText(keys.data(), uint32_t(keys.size()));
}

// Gives one line per dimension with its lowest and highest number: the keys "1,2" and "3,5" give
// "1,3" and "2,5". An array whose keys are not such numbers gives empty text.
void LRVariable::getExtents(LRExecContext &context)
{
    computeExtents();
    std::string lines;
    if (extents != nullptr) {
        for (uint32_t d = 0; d < extentState; d++) {
            char line[24];
            LRStringRef l = pairKey(line, extents[d].minimum, extents[d].maximum);
            if (d > 0)
                lines.push_back('\n');
            lines.append(l.ptr, l.length);
        }
    }
    context.copyText(lines.data(), uint32_t(lines.size()));
}

// Steps through the elements, starting with iterator 0 and previous null; the caller passes both
// back unchanged. previous must still be in the table, because its chain is followed from it. Null
// is the end.
LRArrayElement *LRVariable::nextElement(uint32_t &iterator, LRArrayElement *previous, bool isMatrix,
                                        LRExecContext &context)
{
    if (buckets == nullptr)
        return nullptr;
    LRArrayElement *e = nullptr;
    // A matrix of one dimension is walked by number, from its lowest key up, so "2" comes before
    // "10". Here iterator counts the keys passed; in the other branches it is the next bucket to
    // look in.
    if (isMatrix && extents != nullptr && extentState == 1) {
        uint32_t index = uint32_t(extents[0].minimum) + iterator;
        if (index > extents[0].maximum)
            return nullptr;
        iterator++;
        char key[16];
        int n = snprintf(key, sizeof key, "%u", index);
        e = findElement(LRStringRef(key, uint32_t(n)), false);
    } else if (previous != nullptr && previous->next != nullptr) {
        e = previous->next;
    } else {
        while (iterator < bucketCount && buckets[iterator] == nullptr)
            iterator++;
        if (iterator >= bucketCount)
            return nullptr;
        e = buckets[iterator++];
    }
    if (e != nullptr && e->value.type == VF_NUMBER)
        numberCellToText(e->value, context);
    return e;
}

// Parses the element's text once and keeps the number beside it, so a second operation on the same
// array need not parse again. Text that is no number answers 0 and leaves the cell as it was.
int LRVariable::elementToNumber(LRArrayElement *element)
{
    LRValueCell &cell = element->value;
    if (cell.type == VF_NUMBER || cell.type == VF_BOTH)
        return 1;
    double v;
    if (!stringToReal(cell.text, v, false))
        return 0;
    cell.number = v;
    cell.type = VF_BOTH;
    return 1;
}

// ---------------------------------------------------------------------------
// Array operations of the language

void LRVariable::split(char itemDelimiter, int keyDelimiter)
{
    // Splitting something that is already an array empties the variable.
    if (buckets != nullptr) {
        clear(true);
        return;
    }
    if (value.type == VF_NUMBER)
        numberCellToText(value, kDefaultWidth, kDefaultMaxDecimals, kDefaultMinDecimals);
    if (value.type == VF_UNDEFINED || value.text.length == 0)
        return;
    LRStringRef whole = value.text; // freed only at the end
    // The elements are made before the text goes: a split that cannot get
    // its memory leaves the text as it was.
    LRVariable parts;
    parts.newTable(8);
    parts.value.type = VF_ARRAY;
    uint32_t itemNumber = 0;
    uint32_t start = 0;
    // With "," and ":" the text "a:1,b:2" gives key "a" with "1" and key "b" with "2"; without a
    // key delimiter the keys are 1, 2 and so on. A delimiter at the very end adds no empty item,
    // because start has then reached the length.
    while (start < whole.length) {
        const char *from = whole.ptr + start;
        const char *found = static_cast<const char *>(memchr(from, itemDelimiter, whole.length - start));
        uint32_t end = found != nullptr ? uint32_t(found - whole.ptr) : whole.length;
        LRStringRef item(from, end - start);
        LRStringRef key, text;
        char number[16];
        if (keyDelimiter == LRnokeydelimiter) {
            int n = snprintf(number, sizeof number, "%u", ++itemNumber);
            key = LRStringRef(number, uint32_t(n));
            text = item;
        } else {
            const char *k = static_cast<const char *>(memchr(item.ptr, char(keyDelimiter), item.length));
            uint32_t keyLength = k != nullptr ? uint32_t(k - item.ptr) : item.length;
            key = LRStringRef(item.ptr, keyLength);
            // Only the first key delimiter of an item counts, so later ones stay in the value. An
            // item without one becomes a key with empty text.
            text = k != nullptr ? LRStringRef(k + 1, item.length - keyLength - 1) : LRStringRef(item.ptr, 0);
        }
        // The search respects case, so "A" and "a" are separate keys; a repeated key finds its
        // element again and the last value wins.
        LRValueCell &cell = parts.lookupElement(key, true, true)->value;
        storeCopy(cell, text);
        cell.type = VF_TEXT;
        start = end + 1;
    }
    takeArray(parts);
    freeCellBuffer(value.buffer);
    value.buffer = nullptr;
    value.bufferSize = 0;
    value.text = LRStringRef();
}

void LRVariable::combine(char itemDelimiter, int keyDelimiter, LRExecContext &context)
{
    if (buckets == nullptr)
        return;
    std::vector<LRArrayElement *> items;
    uint32_t textBytes = 0;
    forEachElement([&](LRArrayElement *e) {
        if (e->value.type == VF_UNDEFINED)
            return;
        if (e->value.type == VF_NUMBER)
            numberCellToText(e->value, context);
        items.push_back(e);
        textBytes += e->value.text.length;
    });
    // Keys are ordered as bytes, not as numbers, so "10" comes before "2". Undefined elements were
    // left out above.
    std::stable_sort(items.begin(), items.end(), [](const LRArrayElement *a, const LRArrayElement *b) {
        return a->key().view() < b->key().view();
    });
    // An upper bound: the texts, two delimiters per item, and the keys counted with their zeros.
    // For keys "a" and "b" with "1" and "2" it is 2 + 4 + 4 = 10, while "a:1,b:2," needs 8.
    uint32_t size = cellSize(textBytes + 2 * uint32_t(items.size()) + keyBytes);
    char *out = newCellBuffer(size);
    uint32_t length = 0;
    for (const LRArrayElement *e : items) {
        if (keyDelimiter != LRnokeydelimiter) {
            memcpy(out + length, e->keyBytes(), e->keyLength);
            length += e->keyLength;
            out[length++] = char(keyDelimiter);
        }
        if (e->value.text.length > 0)
            memcpy(out + length, e->value.text.ptr, e->value.text.length);
        length += e->value.text.length;
        out[length++] = itemDelimiter;
    }
    // Drops the delimiter after the last item.
    if (length > 0)
        length--;
    // The old elements are cleared only now, as the loop above was still copying from them.
    clear(true);
    value.buffer = out;
    value.bufferSize = size;
    value.text = LRStringRef(out, length);
    value.type = VF_TEXT;
}

// Adds the elements whose keys are missing here, compared without case; where both have a key,
// this variable's value stays. If this variable has no array it becomes a copy of other.
void LRVariable::unite(const LRVariable &other)
{
    if (&other == this || other.buckets == nullptr)
        return;
    if (buckets == nullptr) {
        copyArray(other);
        return;
    }
    other.forEachElement([&](LRArrayElement *e) {
        if (findElement(e->key(), false) == nullptr)
            copyCell(addElement(e->key(), e->hash)->value, e->value);
    });
}

// Keeps the elements whose keys other has too, compared without case, with their own values.
// Other's values are not looked at.
void LRVariable::intersect(const LRVariable &other)
{
    if (&other == this)
        return;
    if (other.buckets == nullptr) {
        clear(true);
        return;
    }
    if (buckets == nullptr)
        return;
    bool removed = false;
    for (uint32_t i = 0; i < bucketCount; i++) {
        // Unlinks by hand instead of through deleteElement, which could clear the whole table in
        // the middle of this walk. link then already points at the next element.
        LRArrayElement **link = &buckets[i];
        while (*link != nullptr) {
            LRArrayElement *e = *link;
            if (other.findElement(e->key(), false) != nullptr) {
                link = &e->next;
                continue;
            }
            *link = e->next;
            keyBytes -= e->keyLength + 1;
            elementCount--;
            freeElementBlock(e);
            removed = true;
        }
    }
    // The extents are dropped once at the end. A table that lost its last element stays an array
    // here, ready to collect ranges from a new key.
    if (removed)
        dropExtents(elementCount > 0 ? 1 : 2);
}

namespace {

// One element-wise operation on an element that holds a number.
bool applyOperator(LRValueCell &cell, double right, int op)
{
    // errno must be 0 on entry, since any other value counts as a failed operation. The cell is
    // changed only after the result has passed the test below.
    double left = cell.number, r;
    bool divides = op == AO_OVER || op == AO_DIV || op == AO_MOD;
    switch (op) {
    case AO_TIMES:
        r = left * right;
        break;
    case AO_OVER:
        r = left / right;
        break;
    case AO_DIV:
        r = left / right;
        // The quotient is cut toward zero, so -7 div 2 gives -3. The remainder below takes the
        // sign of the left side, so -7 mod 3 gives -1.
        if (r != HUGE_VAL && errno == 0)
            r = std::trunc(r);
        break;
    case AO_MOD:
        r = left / right;
        if (r != HUGE_VAL && errno == 0)
            r = std::fmod(left, right);
        break;
    case AO_PLUS:
        r = left + right;
        break;
    case AO_MINUS:
        r = left - right;
        break;
    default:
        return false;
    }
    // Any division by zero fails, whatever the sign of the dividend.
    if (r == HUGE_VAL || errno != 0 || (divides && right == 0.0)) {
        errno = 0;
        reportError(right == 0.0 ? E_DIVIDE_BY_ZERO : E_NUMERIC_FAULT);
        return false;
    }
    // The old text no longer shows the number, so it is emptied; its buffer stays for the next
    // conversion.
    cell.number = r;
    cell.type = VF_NUMBER;
    cell.text = LRStringRef(cell.buffer, 0);
    return true;
}

} // namespace

// With an array as operand, each of its elements acts on the element with the same key here, and a
// key missing here answers 0. Elements the operand lacks stay unchanged. With a plain operand one
// number acts on the whole table. Work stops at the first failure, and elements done before it
// keep their new values.
int LRVariable::arithmetic(LRExecContext &context, int op)
{
    errno = 0;
    if (context.format == VF_ARRAY) {
        LRVariable *other = context.arrayValue;
        if (other == nullptr || other->buckets == nullptr)
            return 1;
        for (uint32_t i = 0; i < other->bucketCount; i++) {
            for (LRArrayElement *o = other->buckets[i]; o != nullptr; o = o->next) {
                LRArrayElement *mine = findElement(o->key(), false);
                if (mine == nullptr || !elementToNumber(mine) || !elementToNumber(o))
                    return 0;
                if (!applyOperator(mine->value, o->value.number, op))
                    return 0;
            }
        }
        return 1;
    }
    if (context.format == VF_TEXT && !context.textToNumber())
        return 0;
    double right = context.number;
    for (uint32_t i = 0; buckets != nullptr && i < bucketCount; i++)
        for (LRArrayElement *e = buckets[i]; e != nullptr; e = e->next)
            if (!elementToNumber(e) || !applyOperator(e->value, right, op))
                return 0;
    return 1;
}

// Feeds the numbers to step in table order, so step should not depend on the order of the keys.
// The first element that is no number ends it with 0, after step has already seen the earlier
// ones.
int LRVariable::accumulate(LRAccumulateStep step, void *state)
{
    for (uint32_t i = 0; buckets != nullptr && i < bucketCount; i++) {
        for (LRArrayElement *e = buckets[i]; e != nullptr; e = e->next) {
            if (!elementToNumber(e))
                return 0;
            step(state, e->value.number);
        }
    }
    return 1;
}

int LRVariable::transpose(LRVariable &source)
{
    // The result is built in this variable, which is cleared first, so a source that is the same
    // variable is copied beforehand.
    if (&source == this) {
        LRVariable copy(source);
        return transpose(copy);
    }
    source.computeExtents();
    // Checked before the clear, so a source without exactly two dimensions, or with gaps, leaves
    // this variable as it was.
    if (source.extents == nullptr || source.extentState != 2 || source.isNotDense())
        return 0;
    clear(true);
    newTable(source.elementCount & 0xFFFF);
    value.type = VF_ARRAY;
    const LRExtent rows = source.extents[0], columns = source.extents[1];
    for (int i = columns.minimum; i <= columns.maximum; i++) {
        for (int j = rows.minimum; j <= rows.maximum; j++) {
            char from[24], to[24];
            // The element at "1,3" of the source goes to "3,1" here.
            LRArrayElement *e = source.findElement(pairKey(from, j, i), false);
            if (e == nullptr)
                return 0;
            copyCell(lookupElement(pairKey(to, i, j), false, true)->value, e->value);
        }
    }
    return 1;
}

int LRVariable::matrixMultiply(LRVariable &left, LRVariable &right)
{
    if (&left == this || &right == this) {
        LRVariable l(left), r(right);
        return matrixMultiply(l, r);
    }
    // A matrix of 2 by 3 times one of 3 by 2 gives 2 by 2: left's columns must be as many as
    // right's rows. This is tested before the clear, so a refusal here leaves the variable
    // unchanged.
    left.computeExtents();
    right.computeExtents();
    if (left.extents == nullptr || left.extentState != 2 || left.isNotDense() || right.extents == nullptr ||
        right.extentState != 2 || right.isNotDense() || left.extentSize(1) != right.extentSize(0))
        return 0;
    clear(true);
    // Only the first size of the table, which grows by itself if more elements come.
    uint16_t n = uint16_t(left.extentSize(0) * right.extentSize(1));
    newTable(n > 0 ? n : 1);
    value.type = VF_ARRAY;
    const LRExtent rows = left.extents[0], inner = left.extents[1], columns = right.extents[1];
    for (int i = rows.minimum; i <= rows.maximum; i++) {
        for (int j = columns.minimum; j <= columns.maximum; j++) {
            char key[24], a[24], b[24];
            LRValueCell &cell = lookupElement(pairKey(key, i, j), false, true)->value;
            cell.type = VF_NUMBER;
            cell.number = 0.0;
            // k takes the numbers of left's columns for both sides, so right's rows must bear the
            // same numbers and not just be as many. With columns 1 to 3 and rows 0 to 2 the lookup
            // of row 3 fails and the answer is 0.
            for (int k = inner.minimum; k <= inner.maximum; k++) {
                LRArrayElement *l = left.findElement(pairKey(a, i, k), false);
                LRArrayElement *r = right.findElement(pairKey(b, k, j), false);
                if (l == nullptr || r == nullptr || !elementToNumber(l) || !elementToNumber(r))
                    return 0;
                cell.number += l->value.number * r->value.number;
            }
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Matrix bookkeeping

void LRVariable::noteKeyExtents(LRStringRef key)
{
    // Widens the ranges by one new key. In an empty table "2,5" starts them as 2 to 2 and 5 to 5,
    // and "1,7" then makes them 1 to 2 and 5 to 7. One key that is no list of 16-bit numbers, or
    // has another number of parts, ends the tracking.
    bool collecting = extents == nullptr;
    if (collecting) {
        if (extentState != 2)
            return;
        // Set before the key is examined and replaced by the number of parts only once the ranges
        // exist.
        extentState = 0;
    }
    // A key has at most as many parts as the state byte can count.
    uint16_t parts[255];
    uint32_t count = 0;
    uint32_t start = 0;
    bool fits = true;
    for (;;) {
        const char *comma = static_cast<const char *>(memchr(key.ptr + start, ',', key.length - start));
        uint32_t end = comma != nullptr ? uint32_t(comma - key.ptr) : key.length;
        if (count == 255 || (!collecting && count == extentState) ||
            !stringToU16(LRStringRef(key.ptr + start, end - start), parts[count])) {
            fits = false;
            break;
        }
        // A comma at the very end adds no further part, so "1,2," counts two.
        count++;
        if (comma == nullptr || end + 1 == key.length)
            break;
        start = end + 1;
    }
    if (!fits || (!collecting && count != extentState)) {
        dropExtents(0);
        return;
    }
    if (collecting) {
        noteMemoryTaken();
        extents = new LRExtent[count];
        for (uint32_t d = 0; d < count; d++)
            extents[d] = LRExtent{parts[d], parts[d]};
        extentState = uint8_t(count);
        return;
    }
    for (uint32_t d = 0; d < count; d++) {
        extents[d].minimum = std::min(extents[d].minimum, parts[d]);
        extents[d].maximum = std::max(extents[d].maximum, parts[d]);
    }
}

// Works only in state 1, after a deletion; otherwise the ranges are current or known to be
// impossible. State 2 makes the first key start afresh, and a key that does not fit sets state 0,
// which ends the walk.
void LRVariable::computeExtents()
{
    if (extents != nullptr || extentState != 1)
        return;
    extentState = 2;
    for (uint32_t i = 0; buckets != nullptr && i < bucketCount; i++) {
        for (LRArrayElement *e = buckets[i]; e != nullptr; e = e->next) {
            noteKeyExtents(e->key());
            if (extents == nullptr && extentState == 0)
                return;
        }
    }
}

uint16_t LRVariable::extentSize(uint32_t dimension) const
{
    if (extents == nullptr || dimension >= extentState)
        return 0;
    return uint16_t(extents[dimension].maximum - extents[dimension].minimum + 1);
}

// Compares the number of elements with the product of the dimension sizes: 2 rows by 3 columns
// need 6 elements, so with 5 there is a gap.
bool LRVariable::isNotDense() const
{
    if (extents == nullptr)
        return true;
    uint16_t product = 1;
    for (uint32_t d = 0; d < extentState; d++)
        product = uint16_t(product * extentSize(d));
    return product != elementCount;
}

bool LRVariable::isMatrix()
{
    computeExtents();
    return buckets != nullptr && extents != nullptr && !isNotDense();
}

// ---------------------------------------------------------------------------
// Custom property sets

void LRVariable::convertOldPropertySets()
{
    // Collected first, because deleting an element during the walk would free the link the walk
    // needs next.
    std::vector<LRArrayElement *> old;
    forEachElement([&](LRArrayElement *e) {
        const char *open = static_cast<const char *>(memchr(e->keyBytes(), '[', e->keyLength));
        if (open != nullptr && memchr(open, ']', e->keyLength - uint32_t(open - e->keyBytes())) != nullptr)
            old.push_back(e);
    });
    for (LRArrayElement *e : old) {
        const char *keyText = e->keyBytes();
        const char *open = static_cast<const char *>(memchr(keyText, '[', e->keyLength));
        // The key "colors[red]" has a set name of 6 bytes, "colors", and becomes the element "red"
        // of the variable with that name in the list behind this one. The brackets were found in
        // the first pass, so both searches succeed.
        uint32_t setLength = uint32_t(open - keyText);
        const char *close = static_cast<const char *>(memchr(open, ']', e->keyLength - setLength));
        LRStringRef setName(keyText, setLength);
        LRVariable *set = findInList(next, setName);
        if (set == nullptr) {
            set = new LRVariable(setName.view());
            // A set that does not exist yet is put directly behind this variable, where the next
            // key of the same set finds it.
            set->next = next;
            next = set;
        }
        // Stored as a plain element: a set's name is stack data, and must not
        // reach the environment the way a "$" variable's would.
        if (e->value.type == VF_NUMBER)
            numberCellToText(e->value, kDefaultWidth, kDefaultMaxDecimals, kDefaultMinDecimals);
        LRValueCell &cell = set->lookupElement(LRStringRef(open + 1, uint32_t(close - open - 1)), false, true)->value;
        set->value.type = VF_ARRAY;
        if (e->value.type == VF_TEXT || e->value.type == VF_BOTH) {
            storeCopy(cell, e->value.text);
            cell.type = VF_TEXT;
        } else {
            cell.type = VF_UNDEFINED;
            cell.text = LRStringRef(cell.buffer, 0);
        }
        // The set name and the new key were views into this element, so it goes last.
        deleteElement(e);
    }
}

// ---------------------------------------------------------------------------
// The array record of stack files: a count word (bit 30: 4-byte value
// lengths; bit 31: scrambled with the stack key), then per element a 1-byte
// key length counting the key's zero, the key and its zero, and the value's
// length and bytes.

namespace {

constexpr uint32_t kLongValues = 0x40000000, kScrambled = 0x80000000, kCountMask = 0x3FFFFFFF;

// Reads n bytes into a new cell buffer with one more zero byte.
int readBlockWithZero(char *&bytes, uint32_t n, LRStream *stream)
{
    // On success the caller owns the block; on failure bytes is null. at is compared with size
    // first, so the subtraction cannot wrap.
    bytes = nullptr;
    uint64_t size = streamSize(stream), at = streamPosition(stream);
    if (at > size || n > size - at)
        return 3; // a damaged length must not make a huge block
    bytes = newCellBuffer(n + 1);
    bytes[n] = '\0';
    int r = readBlock(bytes, 1, n, stream);
    if (r != 0) {
        freeCellBuffer(bytes);
        bytes = nullptr;
    }
    return r;
}

}  // namespace

int LRVariable::loadArray(LRStream *stream)
{
    // A zero word stands for no array and leaves the variable as it is. Otherwise 0 is success and
    // any other answer is an error, after which the elements read so far remain.
    uint32_t word;
    int r = readU32(word, stream);
    if (r != 0 || word == 0)
        return r;
    uint32_t count = word & kCountMask;
    bool unscramble = (word & kScrambled) != 0 && LRstackkey != nullptr;
    // The bucket count is the smallest power of two from 8 up that holds count, so 20 elements get
    // 32 buckets and the table need not grow while loading.
    uint32_t n = 8;
    while (n < count && n < 0x40000000)
        n <<= 1;
    // Each element takes at least 3 bytes: a count beyond what is left is damage.
    uint64_t left = streamSize(stream) - std::min(streamSize(stream), streamPosition(stream));
    if (uint64_t(count) * 3 > left)
        return 3;
    newTable(n);
    value.type = VF_ARRAY;
    for (uint32_t i = 0; i < count; i++) {
        uint8_t keyLength;
        if ((r = readU8(keyLength, stream)) != 0)
            return r;
        char *key = nullptr;
        if ((r = readBlockWithZero(key, keyLength, stream)) != 0)
            return r;
        if (unscramble)
            unscrambleWithKey(key, LRstackkey, keyLength);
        // The stored length counts the key's zero, so the text ends at the first zero or, if there
        // is none, at the stored length.
        uint32_t keyText = keyLength == 0 ? 0 : uint32_t(strnlen(key, keyLength));
        if (LRtranslatecharset)
            isoToMacInPlace(key, keyText);
        LRStringRef keyRef(key, keyText);
        uint32_t valueLength;
        if (word & kLongValues) {
            r = readU32(valueLength, stream);
        } else {
            uint16_t shortLength;
            r = readU16(shortLength, stream);
            valueLength = shortLength;
        }
        char *text = nullptr;
        if (r == 0 && valueLength != 0)
            r = readBlockWithZero(text, valueLength, stream);
        if (r != 0) {
            freeCellBuffer(key);
            return r;
        }
        if (unscramble)
            unscrambleWithKey(text, LRstackkey, valueLength + 1);
        // A repeated key (only a damaged file has one) keeps the last value.
        LRArrayElement *e = findElement(keyRef, true);
        if (e == nullptr)
            e = addElement(keyRef, hashKey(keyRef));
        // The block just read becomes the element's buffer without another copy. For a repeated
        // key the earlier buffer must be freed first.
        freeCellBuffer(e->value.buffer);
        e->value.buffer = text;
        e->value.bufferSize = valueLength;
        e->value.text = LRStringRef(text, valueLength);
        e->value.type = VF_TEXT;
        // Freed in each round, since addElement made its own copy of the key.
        freeCellBuffer(key);
    }
    return 0;
}

int LRVariable::saveArray(LRStream *stream)
{
    // A single zero word, which loadArray reads back as no array.
    if (buckets == nullptr)
        return writeU32(0, stream);
    uint32_t word = elementCount & kCountMask;
    // This pass must finish before the word is written, as it decides the width of the value
    // lengths for the whole record: one text over 65535 bytes makes them 4 bytes for each element.
    // Numbers get their text here, because the record holds only text.
    forEachElement([&](LRArrayElement *e) {
        if (e->value.type == VF_NUMBER)
            numberCellToText(e->value, kDefaultWidth, kDefaultMaxDecimals, kDefaultMinDecimals);
        if ((e->value.type & VF_TEXT) && e->value.text.length > 0xFFFF)
            word |= kLongValues;
    });
    if (LRstackkey != nullptr)
        word |= kScrambled;
    int r = writeU32(word, stream);
    forEachElement([&](LRArrayElement *e) {
        if (r != 0)
            return;
        // The key's length is stored in one byte together with its zero, so at most 254 bytes are
        // written: 254 + 1 = 255.
        uint32_t keyLength = std::min<uint32_t>(e->keyLength, 254);
        LRStringRef text = (e->value.type & VF_TEXT) ? e->value.text : LRStringRef();
        char *key = nullptr, *scrambled = nullptr;
        const char *keyOut = e->keyBytes(), *textOut = text.ptr;
        if (LRstackkey != nullptr) {
            keyOut = key = scrambleWithKey(LRStringRef(e->keyBytes(), keyLength), LRstackkey);
            textOut = scrambled = scrambleWithKey(text, LRstackkey);
        }
        // Each write happens only if the one before succeeded, and a failure makes the remaining
        // elements return at once, so r keeps the first error.
        if ((r = writeU8(uint8_t(keyLength + 1), stream)) == 0 &&
            (r = writeBlock(keyOut, 1, keyLength, stream)) == 0 && (r = writeU8(0, stream)) == 0)
            r = (word & kLongValues) ? writeU32(text.length, stream)
                                     : writeU16(uint16_t(text.length), stream);
        if (r == 0 && text.length != 0)
            r = writeBlock(textOut, 1, text.length, stream);
        // Without a stack key both pointers are null, which delete[] accepts; otherwise they are
        // the scrambled copies made for this element.
        delete[] key;
        delete[] scrambled;
    });
    return r;
}

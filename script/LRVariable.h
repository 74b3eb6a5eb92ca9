// The storage of every script variable: one value cell (empty, text, number,
// text and number) or an array, a hash table of elements keyed by text, each
// with its own value cell; and the array operations of the language.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/LRTypes.h"
#include "script/LRExecContext.h"
#include "script/LROperatorList.h"

class LRExecContext;
struct LRStream;

// The value of a variable or of an element. type uses the numbering of
// LRValueFormat: 0 empty, 1 text, 2 number, 3 text and number, 4 array (only
// a variable's own cell).
struct LRValueCell {
    uint32_t type = 0;
    LRStringRef text;        // normally into buffer; may be borrowed text
    char *buffer = nullptr;  // owned, new[]
    uint32_t bufferSize = 0;
    double number = 0.0;
};

// One array element, allocated as one block with its key, which follows the
// record and ends in a zero byte.
struct LRArrayElement {
    LRArrayElement *next = nullptr; // next element of the same bucket
    LRValueCell value;
    uint32_t hash = 0;
    uint32_t keyLength = 0;

    const char *keyBytes() const { return reinterpret_cast<const char *>(this + 1); }
    LRStringRef key() const { return LRStringRef(keyBytes(), keyLength); }
};

// The index range of one dimension of a matrix-like array.
struct LRExtent {
    uint16_t minimum;
    uint16_t maximum;
};

// Takes one element's number for a statistics function.
using LRAccumulateStep = void (*)(void *state, double value);

// Operator numbers of the element-wise arithmetic.
enum LRArrayOperator : int {
    AO_TIMES = OP_TIMES,
    AO_OVER = OP_OVER,
    AO_DIV = OP_DIV,
    AO_MOD = OP_MOD,
    AO_PLUS = OP_PLUS,
    AO_MINUS = OP_MINUS,
};

// The key delimiter argument of split and combine when there is none.
inline constexpr int LRnokeydelimiter = -1;

class LRVariable {
public:
    // A variable without a name (a temporary array holder).
    LRVariable() = default;
    // A variable with its own copy of the name.
    explicit LRVariable(std::string_view variableName);
    // A variable whose name is borrowed (it must outlive the variable) or,
    // with copyName, copied.
    LRVariable(LRStringRef variableName, bool copyName);
    // The other's name (an owned one copied), type and a deep copy of its
    // elements and extents; a plain value is not copied.
    LRVariable(const LRVariable &other);
    LRVariable &operator=(const LRVariable &) = delete;
    ~LRVariable();

    LRStringRef getName() const { return name; }
    LRVariable *getNext() const { return next; }
    void setNext(LRVariable *variable) { next = variable; }
    LRVariable *&nextLink() { return next; }
    uint32_t getType() const { return value.type; }
    const LRValueCell &getValue() const { return value; }
    // The text of a text value, else empty.
    LRStringRef getText() const;
    bool isArray() const { return buckets != nullptr; }
    uint32_t getElementCount() const { return elementCount; }
    uint32_t getBucketCount() const { return bucketCount; }
    uint32_t getKeyBytes() const { return keyBytes; }
    uint8_t getExtentState() const { return extentState; }
    const LRExtent *getExtentTable() const { return extents; }

    // Empties the value, keeping the name and a text buffer of up to
    // keepBuffer bytes for the next value.
    void empty(uint32_t keepBuffer)
    {
        clear(value.bufferSize > keepBuffer);
        next = nullptr;
    }
    // empty, then the given text's view as the value (a local starting
    // again): one step.
    void restart(LRStringRef initial, uint32_t keepBuffer)
    {
        if (holdsMemory(keepBuffer))
            empty(keepBuffer);
        touch();
        next = nullptr;
        value.number = 0.0;
        value.type = initial.length != 0 ? VF_TEXT : VF_UNDEFINED;
        value.text = initial.length != 0 ? initial : LRStringRef(value.buffer, 0);
    }
    // Renames an emptied variable (its name is borrowed).
    // Whether empty(keepBuffer) would free anything: elements, or a text
    // buffer larger than keepBuffer.
    bool holdsMemory(uint32_t keepBuffer) const
    {
        return value.bufferSize > keepBuffer || holdsElements();
    }
    void lendName(LRStringRef borrowedName)
    {
        name = borrowedName;
        noteName();
    }

    // Value.
    void clear(bool freeBuffer)
    {
        touch();
        freeElements();
        value.type = VF_UNDEFINED;
        value.number = 0.0;
        if (freeBuffer)
            dropBuffer();
        value.text = LRStringRef(value.buffer, 0);
    }
    void setText(LRStringRef text);
    void setReal(double x)
    {
        // A small text buffer stays for the next text.
        clear(value.bufferSize > kKeptBuffer);
        value.type = VF_NUMBER;
        value.number = x;
    }
    // Makes the value the given text without copying it (the caller keeps
    // the text alive); an empty text clears the variable.
    void setTextView(LRStringRef text);
    // Whether the value is exactly a view of that text.
    bool isTextView(LRStringRef text) const
    {
        return value.type == 1 && value.text.ptr == text.ptr && value.text.length == text.length;
    }
    // Links a variable at the head of a list.
    static void pushFront(LRVariable *&head, LRVariable *variable)
    {
        variable->next = head;
        head = variable;
    }
    // A number that changes whenever the value changes and that no other
    // variable ever had: what a cache of positions in the value checks.
    uint64_t getStamp() const { return stamp; }
    // A count that moves whenever any variable or element may take memory
    // (a text buffer, an element table, extents): while it stands still,
    // a variable that held none beyond some size still holds none.
    static uint64_t memoryCount() { return memoryTaken; }
    static void noteMemoryTaken() { memoryTaken++; }
    // Writes bytes over the text value at an offset, in place, when the
    // value is text in the variable's own buffer, the bytes fit and nothing
    // else must learn of the change (not "msg", not an environment
    // variable); false leaves the value alone.
    bool overwriteText(uint32_t offset, LRStringRef bytes);
    // Makes a malloc block the variable's own text value without copying it
    // (the block's first length bytes), when nothing else must learn of the
    // change (as for overwriteText); false leaves both alone.
    bool takeText(char *&block, uint32_t capacity, uint32_t length);
    // Makes a number value another number, in place, when nothing else
    // must learn of the change (as overwriteText); false leaves the value
    // alone.
    bool overwriteNumber(double x)
    {
        return (value.type == VF_NUMBER || value.type == VF_BOTH) && setPlainNumber(x);
    }
    // Makes the value a number, whatever it held, when the variable is
    // plain and holds no elements (as set does without telling watchers);
    // false leaves the value alone.
    bool setPlainNumber(double x)
    {
        if (buckets != nullptr || !isPlain())
            return false;
        touch();
        value.type = VF_NUMBER;
        value.number = x;
        value.text = LRStringRef(value.buffer, 0);
        return true;
    }
    // Makes the value a view of text that outlives the variable's use of
    // it (a script's literal), as setPlainNumber does a number; false
    // leaves the value alone.
    bool setPlainTextView(LRStringRef text)
    {
        if (buckets != nullptr || !isPlain())
            return false;
        touch();
        value.type = VF_TEXT;
        value.number = 0.0;
        value.text = text;
        lastingText = text.ptr;
        lastingStamp = stamp;
        return true;
    }
    // setPlainTextView for a number literal: its text and its number.
    bool setPlainNumberView(LRStringRef text, double x)
    {
        if (!setPlainTextView(text))
            return false;
        value.type = VF_BOTH;
        value.number = x;
        return true;
    }
    // Makes the value a copy of another variable's text (with its number,
    // if it has one), as setting it from the other's fetched value does,
    // when this variable is plain and holds no elements; false (nothing
    // changed) for any other value, or when the text finds no memory. A
    // view of lasting text is copied as the view.
    bool copyPlainText(const LRVariable &source);
    int set(LRExecContext &context, LRStringRef key, bool isElement, bool notify, bool append)
    {
        // A number into a plain variable that nothing watches.
        if (context.format == VF_NUMBER && !isElement && !append && buckets == nullptr && isPlain() &&
            (!notify || !watched()) && setPlainNumber(context.number))
            return 1;
        return setOther(context, key, isElement, notify, append);
    }
    // set for a context whose own buffer holds its text from the start
    // and whose value is not changed again: the variable takes that
    // buffer and gives the context its own in exchange, the context's
    // text then viewing the variable's value. Answers false (nothing
    // changed) when the value must be copied: the general path, a value
    // that is no text of the context's own buffer, a variable that is not
    // plain or is watched, or a buffer far larger than the text.
    bool moveText(LRExecContext &context, bool notify)
    {
        if (context.format != VF_TEXT || context.text.ptr != context.buffer || context.buffer == nullptr ||
            buckets != nullptr || !isPlain() || name.length == 0 ||
            (context.bufferSize > kKeptBuffer && context.bufferSize / 2 > context.text.length))
            return false;
        return moveTextOther(context, notify);
    }
    int fetch(LRExecContext &context, bool isElement)
    {
        if (isElement || value.type == VF_ARRAY)
            return fetchOther(context, isElement);
        // A plain value: what cellToContext makes of the variable's cell.
        context.clear();
        if (value.type == VF_UNDEFINED) {
            context.number = 0.0;
            context.format = VF_BOTH;
            return 1;
        }
        context.format = LRValueFormat(value.type);
        if (value.type != VF_NUMBER)
            context.text = value.text;
        if (value.type != VF_TEXT)
            context.number = value.number;
        return 1;
    }
    void remove(LRExecContext &context, bool isElement);

    // The element table.
    static uint32_t hashKey(LRStringRef key);
    LRArrayElement *lookupElement(LRStringRef key, bool caseSensitive, bool create);
    LRArrayElement *findElement(LRStringRef key, bool caseSensitive) const;
    void newTable(uint32_t n);
    void growTable();
    void takeArray(LRVariable &other);
    void copyArray(const LRVariable &other);
    uint32_t listKeys(LRStringRef *out, uint32_t n) const;
    void getKeys(LRExecContext &context) const;
    void getExtents(LRExecContext &context);
    LRArrayElement *nextElement(uint32_t &iterator, LRArrayElement *previous, bool isMatrix,
                                LRExecContext &context);
    static int elementToNumber(LRArrayElement *element);

    // Array operations of the language.
    void split(char itemDelimiter, int keyDelimiter);
    void combine(char itemDelimiter, int keyDelimiter, LRExecContext &context);
    void unite(const LRVariable &other);
    void intersect(const LRVariable &other);
    int arithmetic(LRExecContext &context, int op);
    int accumulate(LRAccumulateStep step, void *state);
    int transpose(LRVariable &source);
    int matrixMultiply(LRVariable &left, LRVariable &right);

    // Matrix bookkeeping.
    void computeExtents();
    uint16_t extentSize(uint32_t dimension) const;
    bool isNotDense() const;
    bool isMatrix();
    void noteKeyExtents(LRStringRef key);

    // Moves elements keyed "set[key]" into the property sets chained behind
    // this variable (stack files older than 2.3).
    void convertOldPropertySets();

    // The array record of stack files (custom property sets); each answers
    // the stream status, 0 for success.
    int loadArray(LRStream *stream);
    int saveArray(LRStream *stream);

    // Finds a variable by name (case-insensitively) in a list.
    static LRVariable *findInList(LRVariable *head, LRStringRef wanted);

private:
    LRStringRef name;
    char *nameCopy = nullptr;
    LRVariable *next = nullptr;
    LRValueCell value;
    LRArrayElement **buckets = nullptr;
    uint32_t bucketCount = 0;
    uint32_t elementCount = 0;
    uint32_t keyBytes = 0;
    uint8_t extentState = 0;
    LRExtent *extents = nullptr;
    uint64_t stamp = newStamp();
    // The start of the lasting text (a script's literal) that
    // setPlainTextView made the value view, and the stamp it gave it.
    const char *lastingText = nullptr;
    uint64_t lastingStamp = 0;
    // The largest text buffer a variable keeps when it takes a number.
    static constexpr uint32_t kKeptBuffer = 4096;
    // Whether a change must reach something outside the variable: an
    // exported name ("$" and no digit) goes to the environment, "msg" to
    // the message box.
    bool exported = false;
    bool messageBox = false;
    bool plain = true; // neither exported nor the message box: one test

    static uint64_t lastStamp;
    static uint64_t memoryTaken;
    static uint64_t newStamp() { return ++lastStamp; }
    void touch() { stamp = newStamp(); }
    // Whether the value is still the view of lasting text that
    // setPlainTextView gave it: unchanged since, and viewing that text.
    bool holdsLastingView() const
    {
        return lastingStamp == stamp && lastingText != nullptr && value.text.ptr == lastingText &&
               value.text.ptr != value.buffer && (value.type == VF_TEXT || value.type == VF_BOTH);
    }
    void copyName(LRStringRef text);
    void noteName();
    bool isExported() const { return exported; }
    bool isPlain() const { return plain; }
    void dropBuffer();
    // Whether anything of an element table is left: the counts are nonzero
    // only with buckets (a table given away is reset whole), so the
    // buckets, the extents and their state tell it in one test.
    bool holdsElements() const
    {
        return ((uintptr_t(buckets) | uintptr_t(extents)) | extentState) != 0;
    }
    void freeElements()
    {
        // Nothing to free in the common case of a plain value.
        if (holdsElements())
            freeElementTable();
    }
    void freeElementTable();
    // Copies the other's elements into this variable, which has none.
    void copyElementsOf(const LRVariable &other);
    bool moveTextOther(LRExecContext &context, bool notify);
    int fetchOther(LRExecContext &context, bool isElement);
    int setOther(LRExecContext &context, LRStringRef key, bool isElement, bool notify, bool append);
    static bool watched();
    void dropExtents(uint8_t state);
    void deleteElement(LRArrayElement *element);
    LRArrayElement *addElement(LRStringRef key, uint32_t hash);
    template <class F> void forEachElement(F f) const;
};

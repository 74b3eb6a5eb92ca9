// Tables of rows that each begin with a property number, found by that
// number through an index made with the table rather than by a scan: the
// one row shape of the stored-flag tables every object kind keeps, and the
// descriptor rows of the properties that read and set one member (a
// number, a boolean, a text, a word of a list), each row's setter doing
// all a set of its property does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "core/LRErrorCodes.h"
#include "core/LRMacRoman.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"

// One more than the largest property number.
constexpr size_t LR_PROPERTY_LIMIT = [] {
    size_t limit = 0;
    for (size_t number : {
#define LR_PROPERTY_LIMIT_ROW(name, number, ...) size_t(number),
             LR_PROPERTIES(LR_PROPERTY_LIMIT_ROW)
#undef LR_PROPERTY_LIMIT_ROW
         })
        if (number + 1 > limit)
            limit = number + 1;
    return limit;
}();

// A table's rows and, for every property number, the place of its row
// (the first, where a number has two rows). Row has a `which` member.
template <class Row> class LRPropertyRows {
public:
    template <size_t N> constexpr explicit LRPropertyRows(const Row (&rows)[N]) : rows(rows)
    {
        static_assert(N < 0xFFFF, "a table's places are 16-bit");
        for (size_t i = N; i-- > 0;)
            place[rows[i].which] = uint16_t(i + 1);
    }

    // The row of a property number, or null.
    constexpr const Row *find(int which) const
    {
        if (which < 0 || size_t(which) >= LR_PROPERTY_LIMIT || place[size_t(which)] == 0)
            return nullptr;
        return &rows[place[size_t(which)] - 1];
    }

private:
    const Row *rows;
    std::array<uint16_t, LR_PROPERTY_LIMIT> place{};
};

// A boolean property read from and set into one stored bit. What `extra`
// says is the table's own: whether the property is the bit's negation,
// what a change redraws, and the like.
template <class Extra = bool> struct LRFlagRow {
    uint16_t which;
    uint32_t bit;
    Extra extra = Extra();
};

template <class Extra = bool> using LRFlagTable = LRPropertyRows<LRFlagRow<Extra>>;

// How a number property checks the value it is set to.
enum LRValueKind : uint8_t {
    VK_INT,   // a number, rounded to a whole one
    VK_ROUND_USHORT, // a number, rounded to a whole one that fits 16 bits,
                     // unsigned; outside them it fails
    VK_COUNT, // a number, rounded to a whole one; below zero it fails
    VK_RANGE, // a whole number written as one, from low to high; a bad
              // value fails with its text
    VK_CLAMP, // a whole number written as one, taken to the nearest of low
              // and high when outside them; a bad value fails with its text
    VK_SHORT, // a number with its decimals cut that fits 16 bits, signed
    VK_USHORT, // a number with its decimals cut that fits 16 bits, unsigned
    VK_CUT_RANGE, // a number with its decimals cut, from low to high; a
                  // bad value fails with its text
};

// A property that reads and sets one number member of an object: the
// number, how a value is checked, the error for a bad one, whether a set
// draws the object again (when it is open), the member's reading and
// storing (made by LR_VALUE_ROW, LR_RANGE_ROW and LR_SETTER_ROW), and the
// range of VK_RANGE, VK_CLAMP and VK_CUT_RANGE. A member reads back signed
// or not as its type is.
template <class Obj> struct LRValueRow {
    uint16_t which;
    LRValueKind kind;
    LRErrorCode error;
    bool redraws;
    void (*answer)(const Obj &, LRExecContext &);
    void (*store)(Obj &, int64_t);
    int32_t low = 0, high = 0;
};

// The property code of an object class that needs its members: its rows
// and what they share, among it redrawChanged(object), what a value row
// that redraws does after a set. Each class befriends its own.
template <class Obj> struct LRPropertyCode;

// A property that reads and sets one text member: a set stores the text,
// then does what the row's `after` does (made by LR_TEXT_ROW), or hands
// the text to a setter of the property code that does all a set does.
template <class Obj> struct LRTextRow {
    uint16_t which;
    void (*answer)(const Obj &, LRExecContext &);
    void (*store)(Obj &, LRStringRef);
};

// How a boolean property reads the value it is set to.
enum LRTruthParse : uint8_t {
    TP_VALUE, // the value as the script gave it: a number is no boolean
    TP_TEXT,  // the value's text (an array's is empty)
};

// A boolean property read by a function of the property code and set by
// another, which does all a set does (a state bit stored, a window told, a
// message sent); a value that is no boolean fails with the row's error.
template <class Obj> struct LRTruthRow {
    uint16_t which;
    LRTruthParse parse;
    LRErrorCode error;
    bool (*read)(const Obj &);
    void (*store)(Obj &, bool);
};

// A word of a word-list property and the number it stands for.
struct LRWordValue {
    const char *word;
    uint8_t value;
};

// A property that reads and sets one number member as one of a list of
// words (compared without regard to case; where two words match, the
// last): another word sets `otherwise`, a number no word stands for reads
// as empty. After a set the row's `after` runs (made by LR_WORD_ROW).
template <class Obj> struct LRWordRow {
    uint16_t which;
    const LRWordValue *words;
    size_t count;
    uint8_t otherwise;
    uint8_t (*read)(const Obj &);
    void (*store)(Obj &, uint8_t);
};

template <class T> void answerNumber(LRExecContext &ctxt, T value)
{
    if constexpr (std::is_signed_v<T>)
        ctxt.setInt(int32_t(value));
    else
        ctxt.setUInt(uint32_t(value));
}

// A row of the class Obj for the member, inside LRPropertyCode<Obj>.
#define LR_VALUE_ROW(Obj, which, kind, member, error, redraws)                                     \
    LRValueRow<Obj>                                                                                \
    {                                                                                              \
        which, kind, error, redraws,                                                               \
            [](const Obj &o, LRExecContext &c) { answerNumber(c, o.member); },                     \
            [](Obj &o, int64_t v) { o.member = decltype(o.member)(v); }                            \
    }
#define LR_RANGE_ROW(Obj, which, member, low, high, error, redraws)                                \
    LRValueRow<Obj>                                                                                \
    {                                                                                              \
        which, VK_RANGE, error, redraws,                                                           \
            [](const Obj &o, LRExecContext &c) { answerNumber(c, o.member); },                     \
            [](Obj &o, int64_t v) { o.member = decltype(o.member)(v); }, low, high                 \
    }

// A row of the class Obj that reads the member and hands a good value to
// set(object, value), which stores it and does all else a set does.
#define LR_SETTER_ROW(Obj, which, kind, member, low, high, error, set)                             \
    LRValueRow<Obj>                                                                                \
    {                                                                                              \
        which, kind, error, false,                                                                 \
            [](const Obj &o, LRExecContext &c) { answerNumber(c, o.member); }, set, low, high      \
    }

// A row of the class Obj for a text member, inside LRPropertyCode<Obj>;
// after(object) runs after each set.
#define LR_TEXT_ROW(Obj, which, member, after)                                                     \
    LRTextRow<Obj>                                                                                 \
    {                                                                                              \
        which, [](const Obj &o, LRExecContext &c) { answerText(c, o.member); },                    \
            [](Obj &o, LRStringRef text) {                                                         \
                o.member.assign(text.view());                                                      \
                after(o);                                                                          \
            }                                                                                      \
    }
// A row of the class Obj for a member read and set as a word of the list.
#define LR_WORD_ROW(Obj, which, words, otherwise, member, after)                                   \
    LRWordRow<Obj>                                                                                 \
    {                                                                                              \
        which, words, std::size(words), otherwise, [](const Obj &o) { return uint8_t(o.member); }, \
            [](Obj &o, uint8_t v) {                                                                \
                o.member = decltype(o.member)(v);                                                  \
                after(o);                                                                          \
            }                                                                                      \
    }

// Answers the word of the member's value, or empty.
template <class Obj> void answerWord(const LRWordRow<Obj> &row, const Obj &object, LRExecContext &ctxt)
{
    const char *word = "";
    uint8_t value = row.read(object);
    for (size_t i = 0; i < row.count; i++)
        if (row.words[i].value == value)
            word = row.words[i].word;
    answerText(ctxt, word);
}

// Sets the member to the value of the word given.
template <class Obj> void storeWord(const LRWordRow<Obj> &row, Obj &object, LRStringRef text)
{
    uint8_t value = row.otherwise;
    for (size_t i = 0; i < row.count; i++)
        if (equalNoCase(text, LRStringRef(row.words[i].word)))
            value = row.words[i].value;
    row.store(object, value);
}

// Reads the value as a whole number from low to high; false (the error
// recorded with the value's text) for anything else.
bool wholeNumberIn(LRExecContext &ctxt, int32_t low, int32_t high, LRErrorCode error, int32_t &out);

// The text as a whole number, its decimals cut, from low to high (read as
// a real as well, so that a number past the range fails rather than
// wraps); false for anything else.
bool cutNumberIn(LRStringRef text, int32_t low, int32_t high, int64_t &out);

// Reads the value as the kind says; false (the error recorded) for a bad
// one.
bool readValue(LRExecContext &ctxt, LRValueKind kind, int32_t low, int32_t high, LRErrorCode error,
               int64_t &out);

// Reads the value as a boolean as the row says; false (the error recorded)
// for anything else.
bool readTruth(LRExecContext &ctxt, LRTruthParse parse, LRErrorCode error, bool &out);

// Checks the value as the row says and stores it, then redraws the object
// when the row says so (a class without redrawChanged has no row that
// does); false (the error recorded) for a bad value.
template <class Obj> bool storeValue(const LRValueRow<Obj> &row, Obj &object, LRExecContext &ctxt)
{
    int64_t n;
    if (!readValue(ctxt, row.kind, row.low, row.high, row.error, n))
        return false;
    row.store(object, n);
    if constexpr (requires { LRPropertyCode<Obj>::redrawChanged(object); })
        if (row.redraws)
            LRPropertyCode<Obj>::redrawChanged(object);
    return true;
}

// The rows of the property code of Obj that have the property: answered
// (true), or false where no row has it.
template <class Obj> bool answerFromRows(const Obj &object, int which, LRExecContext &ctxt)
{
    using Code = LRPropertyCode<Obj>;
    if constexpr (requires { Code::values.find(which); })
        if (const auto *v = Code::values.find(which)) {
            v->answer(object, ctxt);
            return true;
        }
    if constexpr (requires { Code::truths.find(which); })
        if (const auto *t = Code::truths.find(which)) {
            answerBool(ctxt, t->read(object));
            return true;
        }
    if constexpr (requires { Code::texts.find(which); })
        if (const auto *t = Code::texts.find(which)) {
            t->answer(object, ctxt);
            return true;
        }
    if constexpr (requires { Code::words.find(which); })
        if (const auto *w = Code::words.find(which)) {
            answerWord(*w, object, ctxt);
            return true;
        }
    return false;
}

// The same rows set the property: true with the status of the set, or
// false (ctxt untouched) where no row has it.
template <class Obj> bool storeFromRows(Obj &object, int which, LRExecContext &ctxt, LRExecStatus &stat)
{
    using Code = LRPropertyCode<Obj>;
    stat = ES_NORMAL;
    if constexpr (requires { Code::values.find(which); })
        if (const auto *v = Code::values.find(which)) {
            stat = storeValue(*v, object, ctxt) ? ES_NORMAL : ES_ERROR;
            return true;
        }
    if constexpr (requires { Code::truths.find(which); })
        if (const auto *t = Code::truths.find(which)) {
            bool on;
            if (readTruth(ctxt, t->parse, t->error, on))
                t->store(object, on);
            else
                stat = ES_ERROR;
            return true;
        }
    if constexpr (requires { Code::texts.find(which); })
        if (const auto *t = Code::texts.find(which)) {
            t->store(object, propertyValueText(ctxt));
            return true;
        }
    if constexpr (requires { Code::words.find(which); })
        if (const auto *w = Code::words.find(which)) {
            storeWord(*w, object, propertyValueText(ctxt));
            return true;
        }
    return false;
}

// The keyword tables of the script language, the character classes of the
// tokenizer and the built-in constants. All of it is constant data; every
// keyword table is sorted by the unsigned bytes of its names so that the
// scanner finds a word by bisection.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRListOrder.h"
#include "core/LRTypes.h"
#include "script/LRStatementList.h"

// What a keyword is. The which number of its row refines it (statement,
// function, property, chunk type or preposition number).
enum LRTokenType : int32_t {
    TT_PLAIN = 0,        // a word of a table of its own; only which counts
    TT_HANDLER = 3,      // on, function, getprop, setprop
    TT_COMMAND = 4,      // a command (which = statement number)
    TT_CASE = 5,
    TT_CATCH = 6,
    TT_DEFAULT = 7,
    TT_THEN = 8,
    TT_ELSE = 9,
    TT_END = 10,         // in the tool table: the word tool
    TT_THE = 12,
    TT_CHUNK = 13,       // chunk or object word; in small tables a plain word
    TT_FINALLY = 14,
    TT_FUNCTION = 15,    // which = function number
    TT_TOOL = 16,
    TT_UNOP = 17,        // not, no, bitnot, there
    TT_BINOP = 18,
    TT_PLUSMINUS = 19,   // "+" and "-", unary or binary
    TT_LPAREN = 20,
    TT_RPAREN = 21,
    TT_PROPERTY = 22,    // which = property number
    TT_PREP = 23,        // prepositions without a type of their own
    TT_OF = 24,          // of, on
    TT_IN = 25,
    TT_TO = 26,          // to, relative
    TT_FROM = 27,
    TT_PLURAL = 28,      // plural chunk or object word
    TT_DECLARATION = 29, // global, local, constant (which = statement number)
    TT_VISUAL = 30,      // visual-effect word
};
static_assert(consecutiveNumbers({TT_PREP, TT_OF, TT_IN, TT_TO, TT_FROM}),
              "the preposition types, which share the preposition numbers");

// The class of every byte value for the tokenizer (index LRcharclasses by
// the unsigned byte).
enum LRCharClass : uint32_t {
    CC_EOF = 1,          // NUL ends every text
    CC_EOL = 2,          // line feed
    CC_SPACE = 3,        // tab, carriage return, space, non-breaking space
    CC_COMMENT = 4,      // "#"
    CC_OPERATOR = 5,
    CC_MINUS = 6,
    CC_NUMBER = 7,       // digits and "."
    CC_LPAREN = 8,
    CC_RPAREN = 9,
    CC_LBRACKET = 10,    // "[" and "{"
    CC_RBRACKET = 11,    // "]" and "}"
    CC_COMMA = 12,
    CC_SEMICOLON = 13,   // statement separator
    CC_WORD = 14,
    CC_CONTINUATION = 15, // "\", 0xAC and 0xC2
    CC_QUOTE = 16,
};

extern const LRCharClass LRcharclasses[256];

// One row of a keyword table: lower-case Mac Roman name, type and number.
struct LRKeyword {
    const char *name;
    LRTokenType type;
    uint16_t which;
};

// Indices into LRkeywordtables.
enum LRKeywordTableIndex : uint16_t {
    KT_SOCKET = 0,        // accept, open socket
    KT_APPLEEVENT = 1,    // request
    KT_DIALOG = 2,        // answer, ask; program words of send and request
    KT_COMMANDS = 3,      // statement starts and control words
    KT_DATEFORMS = 4,     // convert
    KT_ENCRYPT = 5,       // encrypt, decrypt, the RSA commands
    KT_EXIT = 6,          // exit, next
    KT_FORMATS = 7,       // import, export
    KT_MAIN = 8,          // properties, functions, chunks, operators, "the"
    KT_FIND = 9,          // find, mark
    KT_FLIP = 10,         // directions of flip
    KT_GO = 11,           // go destinations
    KT_HANDLERS = 12,     // handler and declaration words
    KT_FRONTBACK = 13,    // insert script, remove script
    KT_LOCK = 14,         // lock, unlock; error of reply
    KT_MARK = 15,         // mark, unmark
    KT_OPENMODES = 16,    // open file, process, driver
    KT_WAIT = 17,         // wait, send, call, move
    KT_OPENTARGETS = 18,  // open and close targets
    KT_PLAY = 19,
    KT_RECORD = 20,       // recording quality
    KT_REPEAT = 21,       // repeat; with, for, until, while
    KT_RESET = 22,
    KT_SHOW = 23,         // show, hide and others
    KT_SORT = 24,         // sort, select
    KT_SSL = 25,          // secure-socket words
    KT_START = 26,        // start, stop, library
    KT_MISC = 27,
    KT_CREATE = 28,       // create, delete, rename, record; there is a
    KT_TOOLS = 29,        // choose
    KT_UNITS = 30,        // binary read and write units
    KT_ISTYPES = 31,      // is a, is among
    KT_VISUALEFFECT = 32, // visual effect, close
    KT_COUNT = 33,
};

extern const LRKeyword *const LRkeywordtables[KT_COUNT];
extern const uint16_t LRkeywordtablesizes[KT_COUNT];

// Preposition numbers, shared by the token types TT_PREP to TT_FROM.
enum LRPrepositionNumber : uint16_t {
    PT_UNDEFINED = 0,
    PT_AFTER = 1,
    PT_AS = 2,
    PT_AT = 3,
    PT_BEFORE = 4,
    PT_FROM = 5,
    PT_IN = 6,
    PT_INTO = 7,          // into and onto
    PT_OF = 8,
    PT_ON = 9,
    PT_RELATIVE = 10,
    PT_TO = 11,
    PT_WITHOUT = 12,
    PT_BY = 13,
    PT_ALIGNED = 14,
};

// A built-in constant: its value's text (length given, since "null" is one
// NUL byte) and its number, or LRBuiltinConstant::noNumber when it has only
// a text.
struct LRBuiltinConstant {
    static constexpr double noNumber = 1.7976931348623157e308;

    const char *name;
    const char *text;
    uint32_t length;
    double number;

    LRStringRef getText() const { return LRStringRef(text, length); }
    bool hasNumber() const { return number != noNumber; }
};

constexpr uint16_t LR_BUILTIN_CONSTANT_COUNT = 48;
extern const LRBuiltinConstant LRbuiltinconstants[LR_BUILTIN_CONSTANT_COUNT];

// Bisects a keyword table for an exact (already lower-cased) name.
const LRKeyword *findKeyword(uint16_t table, LRStringRef lowerName);
// Bisects LRbuiltinconstants for an exact (already lower-cased) name.
const LRBuiltinConstant *findBuiltinConstant(LRStringRef lowerName);

// Name lists for commandNames, functionNames, propertyNames and
// constantNames: each appends one name per line, with no line feed before
// the first or after the last, and answers true.
bool listCommandNames(std::string &out);
bool listKeywordNames(std::string &out, LRTokenType type);
bool listConstantNames(std::string &out);

#include "script/LRKeywords.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/LRLists.h"
#include "script/LRPropertyList.h"
#include "script/LRFunctionList.h"
#include "script/LRKeywordLists.h"
#include "script/LROperatorList.h"

namespace {

// Short names for the character-class table below.
constexpr LRCharClass Z = CC_EOF, L = CC_EOL, S = CC_SPACE, H = CC_COMMENT,
                      O = CC_OPERATOR, M = CC_MINUS, N = CC_NUMBER,
                      P = CC_LPAREN, Q = CC_RPAREN, B = CC_LBRACKET,
                      C = CC_RBRACKET, K = CC_COMMA, E = CC_SEMICOLON,
                      W = CC_WORD, X = CC_CONTINUATION, U = CC_QUOTE;

} // namespace

// Bytes above 127 are Mac Roman: 0xAD, 0xB2 and 0xB3 are the not-equal,
// less-or-equal and greater-or-equal signs, 0xCA the non-breaking space,
// 0xAC and 0xC2 continuation characters like the backslash.
const LRCharClass LRcharclasses[256] = {
    Z, W, W, W, W, W, W, W, W, S, L, W, W, S, W, W, // 0x00
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0x10
    S, O, U, H, W, O, O, W, P, Q, O, O, K, M, N, O, // 0x20
    N, N, N, N, N, N, N, N, N, N, O, E, O, O, O, W, // 0x30
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0x40
    W, W, W, W, W, W, W, W, W, W, W, B, X, C, O, W, // 0x50
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0x60
    W, W, W, W, W, W, W, W, W, W, W, B, O, C, O, W, // 0x70
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0x80
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0x90
    W, W, W, W, W, W, W, W, W, W, W, W, X, O, W, W, // 0xA0
    W, W, O, O, W, W, W, W, W, W, W, W, W, W, W, W, // 0xB0
    W, W, X, W, W, W, W, W, W, W, S, W, W, W, W, W, // 0xC0
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0xD0
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0xE0
    W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, W, // 0xF0
};

namespace {

// Every table below is sorted by the unsigned bytes of its names (a name
// before every longer name it begins), one row per name. The command and
// main tables are made at compile time from the number lists and a few
// hand-written rows, sorted there and checked after them.

// One row of a number list: its number, token type and spellings (a row
// with more than eight does not compile).
struct LRSpelledRow {
    uint16_t which;
    LRTokenType type;
    const char *names[8];
};

// Unsigned byte order; a name sorts before every longer name it begins.
constexpr bool nameBefore(const char *a, const char *b)
{
    for (;; a++, b++) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x != y)
            return x < y;
        if (x == 0)
            return false;
    }
}

template <size_t N> constexpr size_t countNames(const LRSpelledRow (&rows)[N])
{
    size_t count = 0;
    for (const LRSpelledRow &row : rows)
        for (const char *name : row.names)
            count += name != nullptr;
    return count;
}

// One keyword row per spelling of the list and each of the count
// hand-written rows, sorted by name.
template <size_t Count, size_t N>
constexpr std::array<LRKeyword, Count> sortedTable(const LRSpelledRow (&rows)[N],
                                                   const LRKeyword *others, size_t otherCount)
{
    std::array<LRKeyword, Count> table{};
    size_t i = 0;
    for (const LRSpelledRow &row : rows)
        for (const char *name : row.names)
            if (name != nullptr)
                table[i++] = {name, row.type, row.which};
    for (size_t k = 0; k < otherCount; k++)
        table[i++] = others[k];
    std::sort(table.begin(), table.end(),
              [](const LRKeyword &a, const LRKeyword &b) { return nameBefore(a.name, b.name); });
    return table;
}

template <size_t Count, size_t N, size_t M>
constexpr std::array<LRKeyword, Count> keywordTable(const LRSpelledRow (&rows)[N],
                                                    const LRKeyword (&others)[M])
{
    return sortedTable<Count>(rows, others, M);
}

template <size_t Count, size_t N>
constexpr std::array<LRKeyword, Count> keywordTable(const LRSpelledRow (&rows)[N])
{
    return sortedTable<Count>(rows, nullptr, 0);
}

// Whether each name comes strictly after the one before it.
template <size_t Count> constexpr bool strictlySorted(const std::array<LRKeyword, Count> &table)
{
    for (size_t i = 1; i < Count; i++)
        if (!nameBefore(table[i - 1].name, table[i].name))
            return false;
    return true;
}

// A row of a smaller table's list: its words are plain words, or words
// of the type the table gives them.
#define LR_PLAIN_ROW(name, number, ...) {name, TT_PLAIN, {__VA_ARGS__}},
#define LR_CHUNK_ROW(name, number, ...) {name, TT_CHUNK, {__VA_ARGS__}},
#define LR_HANDLER_ROW(name, number, ...) {name, TT_HANDLER, {__VA_ARGS__}},
#define LR_TOOL_ROW(name, number, ...) {name, TT_TOOL, {__VA_ARGS__}},

// A table made from one word list in one kind of row, sorted and checked at
// compile time.
#define LR_KEYWORD_TABLE(table, words, row)                                                        \
    constexpr LRSpelledRow table##Rows[] = {words(row)};                                           \
    constexpr auto table = keywordTable<countNames(table##Rows)>(table##Rows);                    \
    static_assert(strictlySorted(table))
#define LR_VISUAL_ROW(name, number, ...) {name, TT_VISUAL, {__VA_ARGS__}},

// 0: socket words (accept, open socket)
LR_KEYWORD_TABLE(socketWords, LR_SOCKET_WORDS, LR_PLAIN_ROW);

// 1: Apple-event words (request)
LR_KEYWORD_TABLE(appleEventWords, LR_APPLE_EVENT_WORDS, LR_PLAIN_ROW);

// 2: dialog kinds (answer, ask; program words of send and request)
LR_KEYWORD_TABLE(dialogWords, LR_DIALOG_WORDS, LR_PLAIN_ROW);

// 3: commands and control words: the command keywords come from the
// statement list, the control words are these.
constexpr LRKeyword commandControlWords[] = {
    {"case", TT_CASE, 0},
    {"catch", TT_CATCH, 0},
    {"default", TT_DEFAULT, 0},
    {"else", TT_ELSE, 0},
    {"end", TT_END, 0},
    {"finally", TT_FINALLY, 0},
    {"then", TT_THEN, 0},
};

constexpr LRSpelledRow kCommandRows[] = {
#define LR_STATEMENT_ROW(name, number, cls, ...) {number, TT_COMMAND, {__VA_ARGS__}},
    LR_STATEMENTS(LR_STATEMENT_ROW)
#undef LR_STATEMENT_ROW
};

constexpr auto commandWords =
    keywordTable<countNames(kCommandRows) + std::size(commandControlWords)>(kCommandRows,
                                                                           commandControlWords);

// 4: date and time forms (convert)
LR_KEYWORD_TABLE(dateFormWords, LR_DATE_FORM_WORDS, LR_CHUNK_ROW);
// 5: encryption options (encrypt, decrypt, the RSA commands)
LR_KEYWORD_TABLE(encryptWords, LR_ENCRYPT_WORDS, LR_PLAIN_ROW);

// 6: exit targets (exit, next)
LR_KEYWORD_TABLE(exitWords, LR_EXIT_WORDS, LR_PLAIN_ROW);

// 7: import and export formats
LR_KEYWORD_TABLE(formatWords, LR_FORMAT_WORDS, LR_PLAIN_ROW);

// 8: main table: properties, functions and operators come from their
// lists; the chunk and object words, prepositions, ")" and "the" are these.
constexpr LRKeyword mainOtherWords[] = {
    {")", TT_RPAREN, 0},
    {"ac", TT_CHUNK, 40},
    {"acs", TT_PLURAL, 40},
    {"after", TT_PREP, PT_AFTER},
    {"alias", TT_CHUNK, 31},
    {"aligned", TT_PREP, PT_ALIGNED},
    {"any", TT_CHUNK, 24},
    {"as", TT_PREP, PT_AS},
    {"at", TT_PREP, PT_AT},
    {"audioclip", TT_CHUNK, 40},
    {"audioclips", TT_PLURAL, 40},
    {"background", TT_CHUNK, 42},
    {"backgrounds", TT_PLURAL, 42},
    {"before", TT_PREP, PT_BEFORE},
    {"bg", TT_CHUNK, 42},
    {"bgs", TT_PLURAL, 42},
    {"bkgnd", TT_CHUNK, 42},
    {"bkgnds", TT_PLURAL, 42},
    {"btn", TT_CHUNK, 47},
    {"btns", TT_PLURAL, 47},
    {"button", TT_CHUNK, 47},
    {"buttons", TT_PLURAL, 47},
    {"by", TT_PREP, PT_BY},
    {"card", TT_CHUNK, 43},
    {"cards", TT_PLURAL, 43},
    {"cd", TT_CHUNK, 43},
    {"cds", TT_PLURAL, 43},
    {"char", TT_CHUNK, 61},
    {"character", TT_CHUNK, 61},
    {"characters", TT_PLURAL, 61},
    {"chars", TT_PLURAL, 61},
    {"colorpalette", TT_CHUNK, 55},
    {"control", TT_CHUNK, 46},
    {"controls", TT_PLURAL, 46},
    {"current", TT_CHUNK, 9},
    {"eighth", TT_CHUNK, 17},
    {"eps", TT_CHUNK, 53},
    {"epss", TT_PLURAL, 53},
    {"field", TT_CHUNK, 56},
    {"fields", TT_PLURAL, 56},
    {"fifth", TT_CHUNK, 14},
    {"first", TT_CHUNK, 10},
    {"fld", TT_CHUNK, 56},
    {"flds", TT_PLURAL, 56},
    {"fourth", TT_CHUNK, 13},
    {"from", TT_FROM, PT_FROM},
    {"graphic", TT_CHUNK, 52},
    {"graphics", TT_PLURAL, 52},
    {"grc", TT_CHUNK, 52},
    {"grcs", TT_PLURAL, 52},
    {"group", TT_CHUNK, 45},
    {"groups", TT_PLURAL, 45},
    {"grp", TT_CHUNK, 45},
    {"grps", TT_PLURAL, 45},
    {"image", TT_CHUNK, 51},
    {"images", TT_PLURAL, 51},
    {"img", TT_CHUNK, 51},
    {"imgs", TT_PLURAL, 51},
    {"in", TT_IN, PT_IN},
    {"into", TT_PREP, PT_INTO},
    {"item", TT_CHUNK, 58},
    {"items", TT_PLURAL, 58},
    {"last", TT_CHUNK, 20},
    {"layers", TT_PLURAL, 46},
    {"line", TT_CHUNK, 57},
    {"lines", TT_PLURAL, 57},
    {"magnifier", TT_CHUNK, 54},
    {"marked", TT_PLURAL, 44},
    {"menu", TT_CHUNK, 48},
    {"menuitem", TT_CHUNK, 57},
    {"menuitems", TT_PLURAL, 57},
    {"mid", TT_CHUNK, 23},
    {"middle", TT_CHUNK, 23},
    {"next", TT_CHUNK, 21},
    {"ninth", TT_CHUNK, 18},
    {"of", TT_OF, PT_OF},
    {"on", TT_OF, PT_ON},
    {"onto", TT_PREP, PT_INTO},
    {"part", TT_CHUNK, 46},
    {"parts", TT_PLURAL, 46},
    {"player", TT_CHUNK, 50},
    {"players", TT_PLURAL, 50},
    {"prev", TT_CHUNK, 22},
    {"previous", TT_CHUNK, 22},
    {"proj", TT_CHUNK, 39},
    {"project", TT_CHUNK, 39},
    {"recent", TT_CHUNK, 8},
    {"rel", TT_TO, PT_RELATIVE},
    {"relative", TT_TO, PT_RELATIVE},
    {"sb", TT_CHUNK, 49},
    {"sbs", TT_PLURAL, 49},
    {"scrollbar", TT_CHUNK, 49},
    {"scrollbars", TT_PLURAL, 49},
    {"second", TT_CHUNK, 11},
    {"seventh", TT_CHUNK, 16},
    {"sixth", TT_CHUNK, 15},
    {"stack", TT_CHUNK, 39},
    {"tenth", TT_CHUNK, 19},
    {"the", TT_THE, 0},
    {"third", TT_CHUNK, 12},
    {"this", TT_CHUNK, 9},
    {"to", TT_TO, PT_TO},
    {"token", TT_CHUNK, 60},
    {"tokens", TT_PLURAL, 60},
    {"url", TT_CHUNK, 29},
    {"urlheader", TT_CHUNK, 30},
    {"vc", TT_CHUNK, 41},
    {"vcs", TT_PLURAL, 41},
    {"videoclip", TT_CHUNK, 41},
    {"videoclips", TT_PLURAL, 41},
    {"wd", TT_CHUNK, 39},
    {"window", TT_CHUNK, 39},
    {"word", TT_CHUNK, 59},
    {"words", TT_PLURAL, 59},
};

constexpr LRSpelledRow kMainRows[] = {
#define LR_PROPERTY_ROW(name, number, scope, ...) {number, TT_PROPERTY, {__VA_ARGS__}},
    LR_PROPERTIES(LR_PROPERTY_ROW)
#undef LR_PROPERTY_ROW
#define LR_FUNCTION_ROW(name, number, cls, form, ...) {number, TT_FUNCTION, {__VA_ARGS__}},
    LR_FUNCTIONS(LR_FUNCTION_ROW)
#undef LR_FUNCTION_ROW
#define LR_OPERATOR_ROW(name, number, cls, precedence, type, ...) {number, type, {__VA_ARGS__}},
    LR_OPERATORS(LR_OPERATOR_ROW)
#undef LR_OPERATOR_ROW
};

constexpr auto mainWords =
    keywordTable<countNames(kMainRows) + std::size(mainOtherWords)>(kMainRows, mainOtherWords);

// 9: find forms (find, mark)
LR_KEYWORD_TABLE(findWords, LR_FIND_WORDS, LR_CHUNK_ROW);
// 10: directions (flip)
LR_KEYWORD_TABLE(flipWords, LR_FLIP_WORDS, LR_PLAIN_ROW);
// 11: go destinations
LR_KEYWORD_TABLE(goWords, LR_GO_WORDS, LR_CHUNK_ROW);
// 12: handler and declaration words: the handler kinds come from their
// list, the declarations name their statements.
constexpr LRKeyword declarationWords[] = {
    {"constant", TT_DECLARATION, S_CONSTANT},
    {"global", TT_DECLARATION, S_GLOBAL},
    {"local", TT_DECLARATION, S_LOCAL},
    {"var", TT_DECLARATION, S_LOCAL},
    {"variable", TT_DECLARATION, S_LOCAL},
};
constexpr LRSpelledRow kHandlerRows[] = {LR_HANDLER_WORDS(LR_HANDLER_ROW)};
constexpr auto handlerWords =
    keywordTable<countNames(kHandlerRows) + std::size(declarationWords)>(kHandlerRows,
                                                                         declarationWords);
static_assert(strictlySorted(handlerWords));
// 13: front and back (insert script, remove script)
LR_KEYWORD_TABLE(frontBackWords, LR_FRONT_BACK_WORDS, LR_PLAIN_ROW);

// 14: lock targets (lock, unlock; error of reply)
LR_KEYWORD_TABLE(lockWords, LR_LOCK_WORDS, LR_PLAIN_ROW);

// 15: mark forms (mark, unmark)
LR_KEYWORD_TABLE(markWords, LR_MARK_WORDS, LR_PLAIN_ROW);

// 16: open modes (open file, process, driver)
LR_KEYWORD_TABLE(openModeWords, LR_OPEN_MODE_WORDS, LR_PLAIN_ROW);
// 17: wait forms (wait, send, call, move)
LR_KEYWORD_TABLE(waitWords, LR_WAIT_WORDS, LR_PLAIN_ROW);

// 18: open and close targets
LR_KEYWORD_TABLE(openTargetWords, LR_OPEN_TARGET_WORDS, LR_PLAIN_ROW);
// 19: play options
LR_KEYWORD_TABLE(playWords, LR_PLAY_WORDS, LR_PLAIN_ROW);

// 20: recording quality (record)
LR_KEYWORD_TABLE(recordWords, LR_RECORD_WORDS, LR_PLAIN_ROW);

// 21: repetition words (repeat; with, for, until, while)
LR_KEYWORD_TABLE(repeatWords, LR_REPEAT_WORDS, LR_PLAIN_ROW);

// 22: reset targets
LR_KEYWORD_TABLE(resetWords, LR_RESET_WORDS, LR_PLAIN_ROW);

// 23: show and hide targets
LR_KEYWORD_TABLE(showWords, LR_SHOW_WORDS, LR_PLAIN_ROW);
// 24: sort options (sort, select)
LR_KEYWORD_TABLE(sortWords, LR_SORT_WORDS, LR_PLAIN_ROW);

// 25: secure-socket words
LR_KEYWORD_TABLE(sslWords, LR_SSL_WORDS, LR_PLAIN_ROW);

// 26: start and stop targets (start, stop, library)
LR_KEYWORD_TABLE(startWords, LR_START_WORDS, LR_PLAIN_ROW);

// 27: miscellaneous words: the message words and "without"
constexpr LRKeyword withoutWord[] = {{"without", TT_PREP, PT_WITHOUT}};
constexpr LRSpelledRow kMiscRows[] = {LR_MISC_WORDS(LR_CHUNK_ROW)};
constexpr auto miscWords =
    keywordTable<countNames(kMiscRows) + std::size(withoutWord)>(kMiscRows, withoutWord);
static_assert(strictlySorted(miscWords));
// 28: create and delete targets
LR_KEYWORD_TABLE(createWords, LR_CREATE_WORDS, LR_PLAIN_ROW);

// 29: tools (choose), and the word tool after them
constexpr LRKeyword toolEndWord[] = {{"tool", TT_END, 0}};
constexpr LRSpelledRow kToolRows[] = {LR_TOOL_WORDS(LR_TOOL_ROW)};
constexpr auto toolWords =
    keywordTable<countNames(kToolRows) + std::size(toolEndWord)>(kToolRows, toolEndWord);
static_assert(strictlySorted(toolWords));
// 30: binary read and write units (read, write)
LR_KEYWORD_TABLE(unitWords, LR_UNIT_WORDS, LR_PLAIN_ROW);
// 31: type words of the is-a and is-among tests
LR_KEYWORD_TABLE(isTypeWords, LR_IS_TYPE_WORDS, LR_PLAIN_ROW);

// 32: visual-effect words
LR_KEYWORD_TABLE(visualEffectWords, LR_VISUAL_EFFECT_WORDS, LR_VISUAL_ROW);
} // namespace

const LRKeyword *const LRkeywordtables[KT_COUNT] = {
    socketWords.data(), appleEventWords.data(), dialogWords.data(), commandWords.data(),
    dateFormWords.data(), encryptWords.data(), exitWords.data(), formatWords.data(),
    mainWords.data(), findWords.data(), flipWords.data(), goWords.data(),
    handlerWords.data(), frontBackWords.data(), lockWords.data(), markWords.data(),
    openModeWords.data(), waitWords.data(), openTargetWords.data(), playWords.data(),
    recordWords.data(), repeatWords.data(), resetWords.data(), showWords.data(),
    sortWords.data(), sslWords.data(), startWords.data(), miscWords.data(),
    createWords.data(), toolWords.data(), unitWords.data(), isTypeWords.data(),
    visualEffectWords.data(),
};

const uint16_t LRkeywordtablesizes[KT_COUNT] = {
    std::size(socketWords), std::size(appleEventWords), std::size(dialogWords), std::size(commandWords),
    std::size(dateFormWords), std::size(encryptWords), std::size(exitWords), std::size(formatWords),
    std::size(mainWords), std::size(findWords), std::size(flipWords), std::size(goWords),
    std::size(handlerWords), std::size(frontBackWords), std::size(lockWords), std::size(markWords),
    std::size(openModeWords), std::size(waitWords), std::size(openTargetWords), std::size(playWords),
    std::size(recordWords), std::size(repeatWords), std::size(resetWords), std::size(showWords),
    std::size(sortWords), std::size(sslWords), std::size(startWords), std::size(miscWords),
    std::size(createWords), std::size(toolWords), std::size(unitWords), std::size(isTypeWords),
    std::size(visualEffectWords),
};

static_assert(strictlySorted(commandWords), "a spelling twice in the command table");
static_assert(strictlySorted(mainWords), "a spelling twice in the main table");

namespace {

constexpr double NONE = LRBuiltinConstant::noNumber;

} // namespace

const LRBuiltinConstant LRbuiltinconstants[LR_BUILTIN_CONSTANT_COUNT] = {
    {"arrow", "29", 2, 29},
    {"backslash", "\\", 1, NONE},
    {"busy", "6", 1, 6},
    {"clock", "14", 2, 14},
    {"colon", ":", 1, 58},
    {"comma", ",", 1, 44},
    {"cr", "\n", 1, NONE},
    {"crlf", "\r\n", 2, NONE},
    {"cross", "7", 1, 7},
    {"done", "done", 4, NONE},
    {"down", "down", 4, NONE},
    {"eight", "8", 1, 8},
    {"empty", "", 0, NONE},
    {"end", "\x04", 1, NONE},
    {"endoffile", "\x04", 1, NONE},
    {"eof", "\x04", 1, NONE},
    {"false", "false", 5, NONE},
    {"five", "5", 1, 5},
    {"formfeed", "\f", 1, NONE},
    {"four", "4", 1, 4},
    {"hand", "28", 2, 28},
    {"help", "15", 2, 15},
    {"ibeam", "9", 1, 9},
    {"left", "left", 4, NONE},
    {"lf", "\n", 1, NONE},
    {"linefeed", "\n", 1, NONE},
    {"nine", "9", 1, 9},
    {"none", "0", 1, 0},
    {"null", "\0", 1, NONE},
    {"one", "1", 1, 1},
    {"pi", "3.14159265358979323846", 22, 3.141592653589793},
    {"plus", "13", 2, 13},
    {"quote", "\"", 1, NONE},
    {"return", "\n", 1, NONE},
    {"right", "right", 5, NONE},
    {"scrollbarfactor", "65535", 5, 65535},
    {"seven", "7", 1, 7},
    {"six", "6", 1, 6},
    {"slash", "/", 1, 47},
    {"space", " ", 1, NONE},
    {"tab", "\t", 1, NONE},
    {"ten", "10", 2, 10},
    {"three", "3", 1, 3},
    {"true", "true", 4, NONE},
    {"two", "2", 1, 2},
    {"up", "up", 2, NONE},
    {"watch", "14", 2, 14},
    {"zero", "0", 1, 0},
};

namespace {

// Compares a counted name with a NUL-terminated table name in unsigned
// byte order; a name sorts before every longer name it begins.
int compareName(LRStringRef name, const char *rowName)
{
    const unsigned char *a = reinterpret_cast<const unsigned char *>(name.ptr);
    const unsigned char *b = reinterpret_cast<const unsigned char *>(rowName);
    for (uint32_t i = 0; i < name.length; i++) {
        if (b[i] == 0)
            return 1;
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return b[name.length] == 0 ? 0 : -1;
}

// Bisection over any table of rows that have a name field.
template <typename Row>
const Row *bisect(const Row *rows, uint16_t count, LRStringRef name)
{
    uint16_t low = 0, high = count;
    while (low < high) {
        uint16_t mid = uint16_t(low + (high - low) / 2);
        int order = compareName(name, rows[mid].name);
        if (order < 0)
            high = mid;
        else if (order > 0)
            low = uint16_t(mid + 1);
        else
            return &rows[mid];
    }
    return nullptr;
}

void appendName(std::string &out, const char *name, bool &first)
{
    LRStringRef piece(name);
    appendLine(out, &piece, first);
    first = false;
}

template <typename Rows>
bool appendNamesOfType(std::string &out, const Rows &rows, LRTokenType type)
{
    bool first = true;
    for (const LRKeyword &row : rows)
        if (row.type == type)
            appendName(out, row.name, first);
    return true;
}

} // namespace

const LRKeyword *findKeyword(uint16_t table, LRStringRef lowerName)
{
    if (table >= KT_COUNT || lowerName.length == 0)
        return nullptr;
    return bisect(LRkeywordtables[table], LRkeywordtablesizes[table], lowerName);
}

const LRBuiltinConstant *findBuiltinConstant(LRStringRef lowerName)
{
    if (lowerName.length == 0)
        return nullptr;
    return bisect(LRbuiltinconstants, LR_BUILTIN_CONSTANT_COUNT, lowerName);
}

bool listCommandNames(std::string &out)
{
    return appendNamesOfType(out, commandWords, TT_COMMAND);
}

bool listKeywordNames(std::string &out, LRTokenType type)
{
    return appendNamesOfType(out, mainWords, type);
}

bool listConstantNames(std::string &out)
{
    bool first = true;
    for (const LRBuiltinConstant &row : LRbuiltinconstants)
        appendName(out, row.name, first);
    return true;
}

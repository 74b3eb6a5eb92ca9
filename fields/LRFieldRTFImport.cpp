// RTF read into a ring of styled paragraphs: fonts, sizes,
// colours, bold, italic, underline, strikeout, shift, Unicode characters
// and the common structure other programs write; groups it does not use
// are skipped. Nothing in the input makes it fail.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/LRBinary.h"
#include "core/LRCharsets.h"
#include "fields/LRField.h"
#include "fields/LRTextImport.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"
#include "system/LRCharsetConverter.h"

namespace {

// Words that are handled alike share a code: "line" and "par" both break the paragraph, "pc" and
// "pca" count as "ansi", and the groups to leave out, such as "pict" or "header", are all RW_SKIP.
enum RTFWord : uint16_t {
    RW_B, RW_BLUE, RW_BULLET, RW_CB, RW_CF, RW_COLORTBL, RW_DN, RW_EMDASH, RW_ENDASH, RW_F,
    RW_FCHARSET, RW_FONTTBL, RW_FS, RW_GREEN, RW_HIGHLIGHT, RW_I, RW_LDBLQUOTE, RW_LQUOTE,
    RW_MAC, RW_ANSI, RW_PAR, RW_PLAIN, RW_RDBLQUOTE, RW_RED, RW_RQUOTE, RW_SKIP, RW_STRIKE,
    RW_TAB, RW_U, RW_UC, RW_UL, RW_ULNONE, RW_UP,
};

// Sorted in byte order.
const LRTagName kWords[] = {
    {"ansi", RW_ANSI},          {"b", RW_B},
    {"blue", RW_BLUE},          {"bullet", RW_BULLET},
    {"cb", RW_CB},              {"cf", RW_CF},
    {"colortbl", RW_COLORTBL},  {"dn", RW_DN},
    {"emdash", RW_EMDASH},      {"endash", RW_ENDASH},
    {"f", RW_F},                {"fcharset", RW_FCHARSET},
    {"fonttbl", RW_FONTTBL},    {"footer", RW_SKIP},
    {"footnote", RW_SKIP},      {"fs", RW_FS},
    {"green", RW_GREEN},        {"header", RW_SKIP},
    {"highlight", RW_HIGHLIGHT}, {"i", RW_I},
    {"info", RW_SKIP},          {"ldblquote", RW_LDBLQUOTE},
    {"line", RW_PAR},           {"lquote", RW_LQUOTE},
    {"mac", RW_MAC},            {"object", RW_SKIP},
    {"par", RW_PAR},            {"pc", RW_ANSI},
    {"pca", RW_ANSI},           {"pict", RW_SKIP},
    {"plain", RW_PLAIN},        {"rdblquote", RW_RDBLQUOTE},
    {"red", RW_RED},            {"rquote", RW_RQUOTE},
    {"strike", RW_STRIKE},      {"stylesheet", RW_SKIP},
    {"tab", RW_TAB},            {"u", RW_U},
    {"uc", RW_UC},              {"ul", RW_UL},
    {"ulnone", RW_ULNONE},      {"up", RW_UP},
};

// The Mac Roman bytes of the typographic character words.
uint8_t wordCharacter(uint16_t word)
{
    // 0 stands for "not a character word". doWord relies on it to tell these words from those that
    // change state.
    switch (word) {
    case RW_BULLET: return 0xA5;
    case RW_EMDASH: return 0xD1;
    case RW_ENDASH: return 0xD0;
    case RW_LQUOTE: return 0xD4;
    case RW_RQUOTE: return 0xD5;
    case RW_LDBLQUOTE: return 0xD2;
    case RW_RDBLQUOTE: return 0xD3;
    default: return 0;
    }
}

// Entries past these two limits are still parsed but not kept. A later reference to one finds
// nothing and falls back to the defaults.
constexpr size_t kMaxFonts = 255;
constexpr size_t kMaxColors = 256;
constexpr long kParameterLimit = 1L << 30;
// The tag code an RTF group stands under in the style stack.
constexpr uint16_t kGroupTag = 12;
constexpr int16_t kShift = 4;

// Gives -1 for anything but a hexadecimal digit. The cast to uint8_t is needed because tolower
// must not be given a negative char.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(tolower(uint8_t(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// number is what the text's font words refer to. It need not be the entry's place in the table, so
// fonts are searched for by it.
struct Font {
    std::string name;
    long number = 0;
    int charset = 0;
};

struct Color {
    LRColor color;
    bool given = false; // an entry without components is the default colour
};

// One control word read at the cursor.
struct Word {
    // A view into the input, not a copy, so it is good only as long as the RTF text is.
    std::string_view name;
    bool hasParameter = false;
    long parameter = 0;
};

// Reads the input once from front to back. Bytes and characters go to the builder out, while the
// style in force is the top of stack: an opening brace pushes an entry, a closing one pops it.
// Text the builder holds must be flushed before the style changes, or it would take on the new
// one.
class RTFImport {
public:
    // In the initializers base means the parameter, so the stack does not depend on the member of
    // that name, which is set after it.
    RTFImport(LRField *field, LRStringRef rtf, const LRImportStyle &base)
        : p(rtf.ptr), end(rtf.ptr + rtf.length), out(field), stack(base), base(base)
    {
    }
    LRTextParagraph *run();

private:
    const LRImportStyle &current() const { return stack.current(); }
    void openGroup();
    void closeGroup();
    void controlSymbol();
    // Reads the word after a backslash at the cursor.
    Word readWord();
    void doWord(const Word &w);
    void writeByte(uint8_t byte);
    void writeHexByte(uint8_t byte);
    void writeUnit(uint16_t unit);
    // Skips the rest of the group the cursor is in, with its closing brace.
    void skipGroup();
    void skipFallback();
    void readFontTable();
    void readColorTable();
    // Has to be called before stack.top() is altered, so that the text gathered so far keeps its
    // style.
    void styleChange() { out.flush(current()); }
    void paragraphBreak()
    {
        out.finishParagraph(current());
        // A lead byte still waiting for its second half must not join with a byte of the next
        // paragraph.
        leadByte = -1;
        breaks++;
    }
    void setStyleBit(uint16_t mask, uint16_t value, const Word &w);

    const char *p, *end;
    LRStyledTextBuilder out;
    LRStyleStack stack;
    LRImportStyle base;
    // Groups open in the input for which the stack took no entry.
    size_t ignoredGroups = 0;
    // Whether hexadecimal bytes are ISO characters to be turned into Mac ones. The last "ansi" or
    // "mac" word decides.
    bool translate = false;
    // How many characters after a Unicode character stand in for it and are passed over.
    int fallbackCount = 1;
    // The first byte of a two-byte character until its second arrives, or -1.
    int leadByte = -1;
    // Counts paragraph breaks. run only asks whether there were any.
    size_t breaks = 0;
    std::vector<Font> fonts;
    std::vector<Color> colors;
};

void RTFImport::openGroup()
{
    out.flush(current());
    // When the stack takes no more, the group is counted instead, so that its closing brace does
    // not pop the entry of an outer group.
    if (!stack.push(kGroupTag, LRImportStyle()))
        ignoredGroups++;
}

void RTFImport::closeGroup()
{
    out.flush(current());
    // The groups that were not pushed are the innermost ones, so they are the first to close.
    if (ignoredGroups != 0)
        ignoredGroups--;
    else
        stack.pop(kGroupTag);
}

// Reads letters, an optional signed number and one blank, which belongs to the word and is no
// text. "fs16 Hi" gives the name "fs" with 16 and leaves the cursor at "Hi".
Word RTFImport::readWord()
{
    Word w;
    const char *start = p;
    // A name cut at 32 letters matches nothing in kWords, where the longest has 10.
    while (p < end && isalpha(uint8_t(*p)) && p - start < 32)
        p++;
    w.name = std::string_view(start, size_t(p - start));
    while (p < end && isalpha(uint8_t(*p)))
        p++; // a longer word is no word of the table
    // A minus belongs to the word only if a digit follows. Otherwise it is left as text.
    bool negative = p < end && *p == '-' && p + 1 < end && isdigit(uint8_t(p[1]));
    if (negative)
        p++;
    while (p < end && isdigit(uint8_t(*p))) {
        w.hasParameter = true;
        if (w.parameter < kParameterLimit)
            w.parameter = w.parameter * 10 + (*p - '0');
        p++;
    }
    if (negative)
        w.parameter = -w.parameter;
    if (p < end && *p == ' ')
        p++;
    return w;
}

// In a run with a character set above 0 text is kept as 16-bit units, so the byte is widened to
// one. Other runs take it as it is.
void RTFImport::writeByte(uint8_t byte)
{
    if (current().charset > 0)
        out.appendUnit(byte, current());
    else
        out.appendByte(char(byte), current());
}

// appendCharacter returns true when the character broke the paragraph, which has to count like any
// other break.
void RTFImport::writeUnit(uint16_t unit)
{
    if (out.appendCharacter(unit, current()))
        breaks++;
}

// Writes a byte given as two hexadecimal digits. With a character set above 0 it may be half of a
// character: the lead byte is kept in leadByte and the next call converts both together into one
// unit.
void RTFImport::writeHexByte(uint8_t byte)
{
    int charset = current().charset;
    if (charset <= 0 && byte == '\n') {
        paragraphBreak(); // a paragraph never holds a line feed
        return;
    }
    if (charset <= 0) {
        char c = char(byte);
        if (translate)
            isoToMacInPlace(&c, 1);
        out.appendByte(c, current());
        return;
    }
    char bytes[2];
    uint32_t count = 0;
    if (leadByte >= 0) {
        bytes[0] = char(leadByte);
        bytes[1] = char(byte);
        count = 2;
        leadByte = -1;
    } else if (isLeadByte(charset, reinterpret_cast<const char *>(&byte))) {
        leadByte = byte;
        return;
    } else {
        bytes[0] = char(byte);
        count = 1;
    }
    char units[8];
    uint32_t length = 0;
    convertToUnicode(bytes, count, units, sizeof units, length, charset);
    // Stays in place if the conversion gives no whole unit.
    uint16_t unit = '?';
    if (length >= 2)
        memcpy(&unit, units, 2);
    out.appendUnit(unit, current());
}

void RTFImport::skipGroup()
{
    // The group's opening brace has already been read, so the count starts at 1. Braces inside are
    // only counted and never reach the stack, so the single closeGroup at the end matches the one
    // openGroup.
    size_t depth = 1;
    while (p < end) {
        char c = *p++;
        if (c == '\\') {
            if (p < end)
                p++; // an escaped brace or backslash counts for nothing
        } else if (c == '{') {
            depth++;
        } else if (c == '}' && --depth == 0) {
            break;
        }
    }
    closeGroup();
}

void RTFImport::skipFallback()
{
    for (int n = 0; n < fallbackCount && p < end; n++) {
        // The fallback ends with its group, so the brace is left for run to handle.
        if (*p == '{' || *p == '}')
            return;
        if (*p == '\\') {
            if (p + 3 < end && p[1] == '\'') {
                p += 4;
            } else if (p + 1 < end && isalpha(uint8_t(p[1]))) {
                p++;
                readWord();
            } else {
                p += p + 1 < end ? 2 : 1;
            }
        } else {
            p++;
        }
    }
    p = std::min(p, end);
}

// Entries end at a semicolon rather than a brace, so a table works with or without a group around
// each font. Braces are only counted, to find the end of the table.
void RTFImport::readFontTable()
{
    Font font;
    bool named = false;
    std::string name;
    size_t depth = 1;
    while (p < end && depth != 0) {
        char c = *p++;
        if (c == '{') {
            depth++;
        } else if (c == '}') {
            depth--;
        } else if (c == '\\') {
            if (p < end && *p == '*') {
                // A destination of its own inside a font: skipped.
                size_t inner = 1;
                while (p < end && inner != 0) {
                    char d = *p++;
                    if (d == '\\' && p < end)
                        p++;
                    else if (d == '{')
                        inner++;
                    else if (d == '}')
                        inner--;
                }
                // The inner loop has read the closing brace of a group whose opening brace was
                // counted above.
                depth--;
                continue;
            }
            if (p < end && !isalpha(uint8_t(*p))) {
                p++;
                continue;
            }
            Word w = readWord();
            uint16_t code;
            if (!findTagCode(kWords, std::size(kWords), w.name, code))
                code = UINT16_MAX;
            if (code == RW_F)
                font.number = w.parameter;
            else if (code == RW_FCHARSET)
                font.charset = windowsCharsetToCharset(int(w.parameter));
            name.clear(); // the name follows the last word
            named = false;
        } else if (c == ';') {
            // A face ends at a comma, which would name a language.
            name = name.substr(0, name.find(','));
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            // An entry without a name still needs a face, since its number may be used in the
            // text.
            font.name = name.empty() ? std::string("Helvetica") : name;
            if (fonts.size() < kMaxFonts)
                fonts.push_back(font);
            font = Font();
            name.clear();
            named = false;
        } else if (c != '\n' && c != '\r') {
            // Blanks before the name are dropped, those inside it are kept.
            if (named || c != ' ')
                name += c, named = true;
            if (name.size() > 255)
                name.resize(255);
        }
    }
    closeGroup();
}

// Each semicolon ends one colour, and its place in the table is the number the text uses. A lone
// semicolon at the start therefore makes entry 0 the default colour.
void RTFImport::readColorTable()
{
    Color color;
    while (p < end) {
        char c = *p++;
        if (c == '}') {
            break;
        } else if (c == ';') {
            if (colors.size() < kMaxColors)
                colors.push_back(color);
            color = Color();
        } else if (c == '\\' && p < end && isalpha(uint8_t(*p))) {
            Word w = readWord();
            uint16_t code;
            if (!findTagCode(kWords, std::size(kWords), w.name, code))
                continue;
            // Widens 8 bits to 16 by repeating the byte: 255 becomes 65535 and 128 becomes 32896.
            uint16_t value = uint16_t((w.parameter & 0xFF) * 257);
            if (code == RW_RED)
                color.color.red = value;
            else if (code == RW_GREEN)
                color.color.green = value;
            else if (code == RW_BLUE)
                color.color.blue = value;
            else
                continue;
            color.given = true;
            color.color.flags = 7;
        } else if (c == '{') {
            // skipGroup ends with closeGroup, which takes the table's entry off the stack because
            // the inner group was never pushed. openGroup puts one back for the closeGroup at the
            // end.
            skipGroup();
            openGroup(); // the table's own group is still open
        }
    }
    closeGroup();
}

// The bits under mask are cleared first, then set unless the parameter is 0: "b" and "b1" turn
// bold on, "b0" turns it off.
void RTFImport::setStyleBit(uint16_t mask, uint16_t value, const Word &w)
{
    styleChange();
    LRImportStyle &top = stack.top();
    top.style &= uint16_t(~mask);
    if (!w.hasParameter || w.parameter != 0)
        top.style |= value;
}

void RTFImport::doWord(const Word &w)
{
    uint16_t code;
    // Unknown words are dropped and the text after them is read as usual.
    if (!findTagCode(kWords, std::size(kWords), w.name, code))
        return;
    if (uint8_t c = wordCharacter(code)) {
        // The byte from wordCharacter is Mac Roman whatever the run's character set, so a run of
        // units gets it converted from CS_ROMAN.
        if (current().charset > 0) {
            char units[4];
            uint32_t length = 0;
            char byte = char(c);
            convertToUnicode(&byte, 1, units, sizeof units, length, CS_ROMAN);
            uint16_t unit = '?';
            if (length >= 2)
                memcpy(&unit, units, 2);
            out.appendUnit(unit, current());
        } else {
            out.appendByte(char(c), current());
        }
        return;
    }
    switch (code) {
    case RW_ANSI: translate = true; break;
    case RW_MAC: translate = false; break;
    case RW_B: setStyleBit(FA_WEIGHT, 0x7, w); break;
    case RW_I: setStyleBit(FA_ITALIC, FA_ITALIC, w); break;
    case RW_STRIKE: setStyleBit(FA_STRIKEOUT, FA_STRIKEOUT, w); break;
    case RW_UL: setStyleBit(FA_UNDERLINE, FA_UNDERLINE, w); break;
    // With a value of 0 the underline ends up cleared whatever the parameter.
    case RW_ULNONE: setStyleBit(FA_UNDERLINE, 0, w); break;
    case RW_DN:
    case RW_UP: {
        // A fixed shift of four points, down or up, whatever the parameter.
        styleChange();
        stack.top().shift = int16_t(code == RW_DN ? kShift : -kShift);
        break;
    }
    case RW_PLAIN: {
        // Back to the text's defaults.
        styleChange();
        LRImportStyle &t = stack.top();
        t.style = 0;
        t.size = 0;
        t.shift = 0;
        t.fontName.clear();
        // The character set goes back to the field's own, as later bytes are decoded by it.
        t.charset = base.charset;
        t.hasForeColor = t.hasBackColor = false;
        break;
    }
    case RW_F: {
        styleChange();
        LRImportStyle &t = stack.top();
        t.fontName.clear();
        t.charset = base.charset;
        // The first entry with the number wins. If there is none, the text keeps the defaults set
        // just above.
        for (const Font &f : fonts)
            if (f.number == w.parameter) {
                t.fontName = f.name;
                t.charset = int8_t(f.charset);
                break;
            }
        break;
    }
    case RW_FS:
        // Twice the point size less 8, the form the export writes.
        if (w.parameter > 0 && (w.parameter & 0xFF) != 0) {
            styleChange();
            // 16 gives 16 / 2 + 4 = 12 points, and 17 gives the same because the half is dropped.
            stack.top().size = uint16_t(std::min(w.parameter / 2 + 4, long(LR_MAX_IMPORT_SIZE)));
        }
        break;
    case RW_CF:
    case RW_CB:
    case RW_HIGHLIGHT: {
        styleChange();
        LRImportStyle &t = stack.top();
        bool fore = code == RW_CF;
        // A number outside the table, or an entry without components, removes the colour instead
        // of leaving the previous one in force.
        bool set = w.parameter >= 0 && size_t(w.parameter) < colors.size() &&
                   colors[size_t(w.parameter)].given;
        (fore ? t.hasForeColor : t.hasBackColor) = set;
        if (set)
            (fore ? t.foreColor : t.backColor) = colors[size_t(w.parameter)].color;
        break;
    }
    case RW_FONTTBL: readFontTable(); break;
    case RW_COLORTBL: readColorTable(); break;
    case RW_SKIP: skipGroup(); break;
    case RW_PAR: paragraphBreak(); break;
    case RW_TAB: writeByte('\t'); break;
    case RW_U: {
        // Units above 32767 may be written as negative numbers: -3 stands for 65533. A number
        // outside the range writes nothing, but its fallback is passed over all the same.
        if (w.parameter >= -32768 && w.parameter <= 65535)
            writeUnit(uint16_t(w.parameter < 0 ? w.parameter + 65536 : w.parameter));
        skipFallback();
        break;
    }
    case RW_UC: fallbackCount = int(std::clamp(w.parameter, 0L, 8L)); break;
    default: break;
    }
}

void RTFImport::controlSymbol()
{
    // The cursor stands after the backslash.
    if (p >= end)
        return;
    char c = *p;
    if (isalpha(uint8_t(c))) {
        doWord(readWord());
        return;
    }
    p++;
    switch (c) {
    case '\\': case '{': case '}': writeByte(uint8_t(c)); break;
    case '\n': case '\r': paragraphBreak(); break;
    case '\'': {
        // Both digits must be there and valid. If not, nothing is written and the cursor stays, so
        // what follows is read as text.
        int high = p < end ? hexValue(p[0]) : -1;
        int low = p + 1 < end ? hexValue(p[1]) : -1;
        if (high >= 0 && low >= 0) {
            p += 2;
            writeHexByte(uint8_t(high * 16 + low));
        }
        break;
    }
    // Marks a group that readers may leave out if they do not know it, so the whole group is
    // passed over.
    case '*': skipGroup(); break;
    case '~': writeByte(' '); break;
    case '_': writeByte('-'); break;
    case '-': break; // an optional hyphen
    default:
        p--; // read again as text
        writeByte(uint8_t(*p++));
        break;
    }
}

LRTextParagraph *RTFImport::run()
{
    // The outermost brace is passed over without an entry on the stack, so the document's own text
    // has the base style.
    if (p < end && *p == '{')
        p++;
    while (p < end) {
        char c = *p;
        // Line ends in the source only lay out the RTF. Paragraphs come from control words and
        // symbols.
        if (c == '\n' || c == '\r') {
            p++;
        } else if (c == '{') {
            p++;
            openGroup();
        } else if (c == '}') {
            p++;
            closeGroup();
        } else if (c == '\\') {
            p++;
            controlSymbol();
        } else {
            p++;
            writeByte(uint8_t(c));
        }
    }
    // The break that ends the last paragraph starts none.
    return out.take(current(), breaks != 0);
}

} // namespace

// Text that names no font of its own is decoded by the character set of this field's font.
LRTextParagraph *LRField::importRTF(LRStringRef rtf)
{
    LRImportStyle base;
    base.charset = int8_t(fieldFontInfo(this).charset);
    RTFImport reader(this, rtf, base);
    return reader.run();
}

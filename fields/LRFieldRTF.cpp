// The RTFText of fields written: "{\rtf\mac ", the font and colour tables
// when the body uses them, a line feed and the paragraphs, separated by a
// line feed and "\par ". Each paragraph is written against the field's own
// font: a run whose face, size, language or colours differ from it stands
// in a group of its own, a shifted run in a shift group inside that, and
// its styles are written as toggles. Sizes are written as twice the point
// size less 8, the form the import reads back.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/LRCharsets.h"
#include "fields/LRField.h"
#include "fields/LRTextImport.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"

namespace {

struct RGB {
    uint8_t red, green, blue;
    bool operator==(const RGB &) const = default;
};

// The colours every table written here starts with.
const RGB kPredefinedColors[16] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};
constexpr size_t kMaxColors = 256;
constexpr size_t kMaxFonts = 255;
const char *const kFirstFont = "MS Sans-Serif";

// The styles RTF takes, in the order their closing words are written.
struct StyleWord {
    const char *off, *on;
    uint16_t mask, value;
};
const StyleWord kStyleWords[] = {
    {"\\i0 ", "\\i ", FA_ITALIC, FA_ITALIC},
    {"\\b0 ", "\\b ", FA_WEIGHT, 0x7},
    {"\\strike0 ", "\\strike ", FA_STRIKEOUT, FA_STRIKEOUT},
    {"\\ul0 ", "\\ul ", FA_UNDERLINE, FA_UNDERLINE},
};

// The style words a style has, one bit per entry of kStyleWords.
unsigned styleWords(uint16_t style)
{
    unsigned words = 0;
    for (size_t i = 0; i < std::size(kStyleWords); i++)
        if ((style & kStyleWords[i].mask) == kStyleWords[i].value)
            words |= 1u << i;
    return words;
}

// \fs is twice the size less 8, and the reader ignores a parameter whose
// low byte is 0 (size 4 writes 0, size 132 writes 256). One more reads
// back as the same size, halves being dropped; sizes below 4 have no
// parameter of their own and come back as 4.
int sizeParameter(uint16_t size)
{
    int parameter = std::max(2 * int(size) - 8, 0);
    if ((parameter & 0xFF) == 0)
        parameter++;
    return parameter;
}

// What a run's font group sets.
struct GroupKey {
    std::string face;
    uint16_t size = 0;
    int charset = 0;
    int fore = -1, back = -1; // indexes in the colour table
    bool operator==(const GroupKey &) const = default;
};

class RTFWriter {
public:
    explicit RTFWriter(LRField *field);
    void paragraph(LRTextParagraph *p);
    std::string finish() const;
    std::string body;

private:
    int fontIndex(std::string_view face, int charset);
    int colorIndex(const LRColor &c);
    void writeRun(LRTextRun *run, const char *text);
    void writeText(LRTextRun *run, const char *text);
    void closeStyles(unsigned to);
    void openStyles(unsigned to);
    void closeShift();
    void closeFont();

    LRTextFontInfo fieldFont;
    GroupKey fieldKey;
    std::vector<std::pair<std::string, int>> fonts;
    std::vector<RGB> colors;
    size_t colorsUsed = 0;
    bool fontsUsed = false;
    // The paragraph's state: the open groups, the styles a reader of what
    // was written has now and what it had before each open group.
    bool fontOpen = false, shiftOpen = false;
    GroupKey openKey;
    int16_t shift = 0;
    unsigned words = 0, wordsBeforeFont = 0, wordsBeforeShift = 0;
    unsigned fieldWords = 0;
};

RTFWriter::RTFWriter(LRField *field) : fieldFont(fieldFontInfo(field))
{
    fieldKey.face = fieldFont.face;
    fieldKey.size = fieldFont.size;
    fieldKey.charset = fieldFont.charset;
    fieldWords = styleWords(fieldFont.style);
    fonts.push_back({kFirstFont, 0});
    colors.assign(std::begin(kPredefinedColors), std::end(kPredefinedColors));
}

int RTFWriter::fontIndex(std::string_view face, int charset)
{
    fontsUsed = true;
    // A face in two languages takes two entries: a reader decodes the
    // bytes under a font by its character set.
    for (size_t i = 0; i < fonts.size(); i++)
        if (fonts[i].first == face && fonts[i].second == charset)
            return int(i);
    if (fonts.size() >= kMaxFonts)
        return 0;
    fonts.push_back({std::string(face), charset});
    return int(fonts.size() - 1);
}

int RTFWriter::colorIndex(const LRColor &c)
{
    RGB rgb{uint8_t(c.red >> 8), uint8_t(c.green >> 8), uint8_t(c.blue >> 8)};
    size_t i = 0;
    while (i < colors.size() && !(colors[i] == rgb))
        i++;
    if (i == colors.size()) {
        if (colors.size() >= kMaxColors)
            i = 0;
        else
            colors.push_back(rgb);
    }
    colorsUsed = std::max(colorsUsed, i + 1);
    return int(i);
}

void RTFWriter::closeStyles(unsigned to)
{
    for (size_t i = 0; i < std::size(kStyleWords); i++)
        if ((words & ~to) & (1u << i))
            body += kStyleWords[i].off;
    words &= to;
}

void RTFWriter::openStyles(unsigned to)
{
    // A group closed before may have given back a style the run lacks.
    closeStyles(to);
    for (size_t i = std::size(kStyleWords); i-- > 0;)
        if ((to & ~words) & (1u << i))
            body += kStyleWords[i].on;
    words = to;
}

void RTFWriter::closeShift()
{
    if (!shiftOpen)
        return;
    body += '}';
    shiftOpen = false;
    shift = 0;
    words = wordsBeforeShift;
}

void RTFWriter::closeFont()
{
    closeShift();
    if (!fontOpen)
        return;
    body += '}';
    fontOpen = false;
    words = wordsBeforeFont;
}

void RTFWriter::writeRun(LRTextRun *run, const char *text)
{
    LRTextFontInfo own = runFontInfo(run, fieldFont);
    GroupKey key;
    key.face = own.face;
    key.size = own.size;
    // A Unicode run's units are written as Unicode characters: its font
    // needs no language of its own.
    key.charset = own.charset == CS_UNICODE || own.charset == CS_UTF8 ? fieldFont.charset : own.charset;
    if (const LRColor *c = run->getForeColor())
        key.fore = colorIndex(*c);
    if (const LRColor *c = run->getBackColor())
        key.back = colorIndex(*c);
    int16_t runShift = run->getTextShift();
    const GroupKey &current = fontOpen ? openKey : fieldKey;
    bool fontChanges = !(key.face == current.face || sameFontFace(key.face, current.face)) ||
                       key.size != current.size || key.charset != current.charset ||
                       key.fore != current.fore || key.back != current.back;

    // A group the run leaves is closed before its styles are: what was set
    // inside it ends with it.
    if (runShift != shift)
        closeShift();
    if (fontChanges)
        closeFont();
    unsigned runWords = styleWords(own.style);
    closeStyles(runWords);
    bool ownFace = !sameFontFace(key.face, fieldFont.face);
    if (fontChanges && (ownFace || key.size != fieldKey.size || key.charset != fieldKey.charset ||
                        key.fore >= 0 || key.back >= 0)) {
        wordsBeforeFont = words;
        body += '{';
        if (ownFace || key.charset != fieldKey.charset)
            body += "\\f" + std::to_string(fontIndex(key.face, key.charset)) + " ";
        if (key.size != fieldKey.size)
            body += "\\fs" + std::to_string(sizeParameter(key.size)) + " ";
        if (key.fore >= 0)
            body += "\\cf" + std::to_string(key.fore) + " ";
        if (key.back >= 0)
            body += "\\highlight" + std::to_string(key.back) + " ";
        fontOpen = true;
        openKey = key;
    }
    openStyles(runWords);
    if (runShift != shift) {
        wordsBeforeShift = words;
        body += runShift > 0 ? "{\\dn " : "{\\up ";
        shiftOpen = true;
        shift = runShift;
    }
    if (run->getImageSource() == nullptr)
        writeText(run, text);
}

void RTFWriter::writeText(LRTextRun *run, const char *text)
{
    char escape[16];
    if (!run->isUnicode()) {
        for (uint32_t at = run->getStart(); at < run->getEnd(); at++) {
            uint8_t c = uint8_t(text[at]);
            if (c >= 32 && c <= 127 && c != '\\' && c != '{' && c != '}')
                body += char(c);
            else
                body.append(escape, size_t(snprintf(escape, sizeof escape, "\\'%02X", c)));
        }
        return;
    }
    // Each unit as a Unicode character, with "?" for readers without: the
    // bytes of the run's language would not always read back as the same
    // units. The "?" is written as a hexadecimal byte, which every reader
    // takes as one character (some take a bare one with the blank after it).
    for (uint32_t at = run->getStart(); at + 1 < run->getEnd(); at += 2) {
        uint16_t unit;
        memcpy(&unit, text + at, 2);
        body.append(escape, size_t(snprintf(escape, sizeof escape, "\\u%d\\'3F", int(int16_t(unit)))));
    }
}

void RTFWriter::paragraph(LRTextParagraph *p)
{
    fontOpen = shiftOpen = false;
    shift = 0;
    words = fieldWords;
    const char *text = p->getText().data();
    if (p->getLength() != 0) {
        LRTextRun *head = p->getRuns(), *run = head;
        do {
            writeRun(run, text);
            run = run->next();
        } while (run != head);
    }
    closeShift();
    closeStyles(fieldWords);
    closeFont();
    // What the closed groups gave back, taken back to the field's styles.
    openStyles(fieldWords);
}

std::string RTFWriter::finish() const
{
    std::string out = "{\\rtf\\mac ";
    if (fontsUsed) {
        out += "{\\fonttbl";
        for (size_t i = 0; i < fonts.size(); i++) {
            std::string_view face = fontFace(fonts[i].first);
            out += "{\\f" + std::to_string(i) + "\\fnil \\fcharset" +
                   std::to_string(charsetToWindowsCharset(fonts[i].second)) + " ";
            // Characters that would end the entry or the table are left out.
            for (char c : face)
                if (c != ';' && c != '{' && c != '}' && c != '\\')
                    out += c;
            if (face.empty())
                out += "nil";
            out += ";}";
        }
        out += "}";
    }
    if (colorsUsed != 0) {
        out += "{\\colortbl";
        char entry[48];
        for (size_t i = 0; i < colorsUsed; i++)
            out.append(entry, size_t(snprintf(entry, sizeof entry, "\\red%d\\green%d\\blue%d;",
                                              colors[i].red, colors[i].green, colors[i].blue)));
        out += "}";
    }
    out += "\n";
    out += body;
    out += "}";
    return out;
}

} // namespace

int LRField::exportRTF(std::string &out, LRTextParagraph *first, LRTextParagraph *last)
{
    RTFWriter writer(this);
    if (first != nullptr) {
        size_t total = 0;
        for (LRTextParagraph *p = first;; p = p->next()) {
            total += p->getLength();
            if (p == last || p->next() == first)
                break;
        }
        writer.body.reserve(2 * total + 64);
        for (LRTextParagraph *p = first;; p = p->next()) {
            writer.paragraph(p);
            if (p == last || p->next() == first) {
                // A break at the very end starts no paragraph when read
                // (other programs end every paragraph with one): an empty
                // last paragraph gets a second break, so that it is kept.
                if (p != first && p->getLength() == 0)
                    writer.body += "\n\\par ";
                break;
            }
            writer.body += "\n\\par ";
        }
    }
    out = writer.finish();
    return 1;
}

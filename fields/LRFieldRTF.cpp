// The RTFText of fields written: a font table, a colour table and the
// paragraphs, each run's font, size, colours and shift in a group of its
// own and its styles as toggles outside the groups, so that every group
// closes what it opened. Sizes are in half-points.
#include <cstdio>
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

// The styles RTF takes, in the order rtfCloseStyles writes them.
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

bool hasWord(uint16_t style, const StyleWord &w)
{
    return (style & w.mask) == w.value;
}

// What a run's group sets.
struct GroupKey {
    int font = -1; // index in the font table
    uint16_t size = 0;
    int fore = -1, back = -1; // indexes in the colour table
    int16_t shift = 0;
    bool operator==(const GroupKey &) const = default;
    bool any() const { return font >= 0 || size != 0 || fore >= 0 || back >= 0 || shift != 0; }
};

class RTFWriter {
public:
    explicit RTFWriter(LRField *field);
    void paragraph(LRTextParagraph *p);
    std::string finish();
    std::string body;

private:
    int fontIndex(std::string_view face, int charset);
    int colorIndex(const LRColor &c);
    void writeRun(LRTextRun *run, const char *text);
    void closeGroup();

    LRTextFontInfo fieldFont;
    std::vector<std::pair<std::string, int>> fonts;
    std::vector<RGB> colors;
    size_t colorsUsed = 0;
    bool groupOpen = false;
    GroupKey openKey;
    uint16_t style = FA_PLAIN;
};

RTFWriter::RTFWriter(LRField *field) : fieldFont(fieldFontInfo(field))
{
    // The field's own font is font 0 and its size, the text's default.
    fonts.push_back({fieldFont.face.empty() ? std::string("Helvetica") : fieldFont.face, fieldFont.charset});
    colors.assign(std::begin(kPredefinedColors), std::end(kPredefinedColors));
    body = "\\f0\\fs" + std::to_string(2 * fieldFont.size) + " ";
    for (const StyleWord &w : kStyleWords)
        if (hasWord(fieldFont.style, w))
            body += w.on;
}

int RTFWriter::fontIndex(std::string_view face, int charset)
{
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

void RTFWriter::closeGroup()
{
    if (groupOpen)
        body += '}';
    groupOpen = false;
}

void RTFWriter::writeRun(LRTextRun *run, const char *text)
{
    LRTextFontInfo own = runFontInfo(run, fieldFont);
    uint16_t size = own.size, runStyle = own.style;
    int charset = own.charset;
    GroupKey key;
    std::string_view face = own.face;
    // A Unicode run's units are written as Unicode characters: its font
    // needs no character set of its own.
    if (charset == CS_UNICODE || charset == CS_UTF8)
        charset = fieldFont.charset;
    if (!sameFontFace(face, fieldFont.face) || charset != fieldFont.charset)
        key.font = fontIndex(face, charset);
    if (size != fieldFont.size)
        key.size = size;
    if (const LRColor *c = run->getForeColor())
        key.fore = colorIndex(*c);
    if (const LRColor *c = run->getBackColor())
        key.back = colorIndex(*c);
    key.shift = run->getTextShift();

    bool styleChanges = false;
    for (const StyleWord &w : kStyleWords)
        styleChanges = styleChanges || hasWord(style, w) != hasWord(runStyle, w);
    if (groupOpen && (styleChanges || !(key == openKey)))
        closeGroup();
    for (const StyleWord &w : kStyleWords)
        if (hasWord(style, w) && !hasWord(runStyle, w))
            body += w.off;
    for (size_t i = std::size(kStyleWords); i-- > 0;)
        if (!hasWord(style, kStyleWords[i]) && hasWord(runStyle, kStyleWords[i]))
            body += kStyleWords[i].on;
    style = runStyle;
    if (key.any() && !groupOpen) {
        body += '{';
        if (key.font >= 0)
            body += "\\f" + std::to_string(key.font) + " ";
        if (key.size != 0)
            body += "\\fs" + std::to_string(2 * uint32_t(key.size)) + " ";
        if (key.fore >= 0)
            body += "\\cf" + std::to_string(key.fore) + " ";
        if (key.back >= 0)
            body += "\\highlight" + std::to_string(key.back) + " ";
        if (key.shift > 0)
            body += "\\dn" + std::to_string(2 * int32_t(key.shift)) + " ";
        else if (key.shift < 0)
            body += "\\up" + std::to_string(-2 * int32_t(key.shift)) + " ";
        groupOpen = true;
        openKey = key;
    }
    if (run->getImageSource() != nullptr)
        return;
    char escape[16];
    if (run->isUnicode()) {
        // Each unit as a Unicode character with "?" for readers without.
        for (uint32_t at = run->getStart(); at + 1 < run->getEnd(); at += 2) {
            uint16_t unit;
            memcpy(&unit, text + at, 2);
            body.append(escape, size_t(snprintf(escape, sizeof escape, "\\u%d?", int(int16_t(unit)))));
        }
        return;
    }
    for (uint32_t at = run->getStart(); at < run->getEnd(); at++) {
        uint8_t c = uint8_t(text[at]);
        if (c == '\t')
            body += "\\tab ";
        else if (c >= 32 && c < 127 && c != '\\' && c != '{' && c != '}')
            body += char(c);
        else
            body.append(escape, size_t(snprintf(escape, sizeof escape, "\\'%02X", c)));
    }
}

void RTFWriter::paragraph(LRTextParagraph *p)
{
    const char *text = p->getText().data();
    if (p->getLength() != 0) {
        LRTextRun *head = p->getRuns(), *run = head;
        do {
            writeRun(run, text);
            run = run->next();
        } while (run != head);
    }
    closeGroup();
    // Back to the field's styles, which the next paragraph starts from.
    for (const StyleWord &w : kStyleWords)
        if (hasWord(style, w) && !hasWord(fieldFont.style, w))
            body += w.off;
    for (const StyleWord &w : kStyleWords)
        if (!hasWord(style, w) && hasWord(fieldFont.style, w))
            body += w.on;
    style = fieldFont.style;
}

std::string RTFWriter::finish()
{
    std::string out = "{\\rtf1\\mac\\deff0 {\\fonttbl";
    for (size_t i = 0; i < fonts.size(); i++) {
        std::string_view face = fontFace(fonts[i].first);
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" +
               std::to_string(charsetToWindowsCharset(fonts[i].second)) + " ";
        for (char c : face)
            if (c != ';' && c != '{' && c != '}' && c != '\\')
                out += c;
        if (face.empty())
            out += "nil";
        out += ";}";
    }
    out += "}";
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
        // Every paragraph ends with a break, as other programs write it.
        for (LRTextParagraph *p = first;; p = p->next()) {
            writer.paragraph(p);
            writer.body += "\\par\n";
            if (p == last || p->next() == first)
                break;
        }
    }
    out = writer.finish();
    return 1;
}

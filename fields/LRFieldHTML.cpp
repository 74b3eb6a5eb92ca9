// The htmlText of fields written: one <p> element per paragraph, its runs
// in nested style and font elements that always close in the order they
// opened, links, images and character references; plain ASCII.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/LRCharsets.h"
#include "fields/LRField.h"
#include "fields/LRHTMLTables.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"
#include "system/LRBinary.h"

namespace {

// The style elements, in the order they close.
struct StyleElement {
    const char *name;
    // A style counts as set when the bits under mask equal value exactly.
    uint16_t mask, value;
};
// writeRun opens these from the last entry to the first, so "i" ends up innermost and closes
// first. Reordering the table changes the nesting of the written HTML.
const StyleElement kStyleElements[] = {
    {"i", FA_ITALIC, FA_ITALIC},
    {"b", FA_WEIGHT, 0x7},
    {"strike", FA_STRIKEOUT, FA_STRIKEOUT},
    {"a", FA_LINK, FA_LINK},
    {"u", FA_UNDERLINE, FA_UNDERLINE},
    {"box", FA_BOX, FA_BOX},
    {"threedbox", FA_3D_BOX, FA_3D_BOX},
    {"condensed", FA_WIDTH, 0x30},
    {"expanded", FA_WIDTH, 0x70},
};
constexpr int kStyleCount = int(std::size(kStyleElements));

// Compares the whole masked group, not just for a bit being set: "condensed" and "expanded" share
// FA_WIDTH, and 0x30 and 0x70 have bits in common, so a non-zero test would take one for the
// other.
bool hasStyle(uint16_t style, int element)
{
    return (style & kStyleElements[element].mask) == kStyleElements[element].value;
}

// What a font element sets; the members equal to the field's are not written.
struct FontElement {
    // An empty face, a size of 0 or a null colour leaves its attribute out. For the language
    // writeRun uses -1 instead, as 0 can be a character set.
    std::string face;
    uint16_t size = 0;
    int language = 0;
    // Borrowed from the run. openedFont keeps them while later runs are compared, so the runs must
    // not change during the export.
    const LRColor *fore = nullptr, *back = nullptr;
    // Compares only the high bytes, which is all appendColor writes: red 0x12FF and 0x1234 both
    // give "12", so they need no new font element.
    bool sameColor(const LRColor *a, const LRColor *b) const
    {
        return a == b || (a != nullptr && b != nullptr && (a->red >> 8) == (b->red >> 8) &&
                          (a->green >> 8) == (b->green >> 8) && (a->blue >> 8) == (b->blue >> 8));
    }
    bool operator==(const FontElement &o) const
    {
        return face == o.face && size == o.size && language == o.language &&
               sameColor(fore, o.fore) && sameColor(back, o.back);
    }
};

// One open element: a style element, the font element, the shift or a link.
enum ElementKind : uint8_t { EK_STYLE, EK_FONT, EK_SHIFT, EK_LINK };
// An entry of the writer's stack of open elements; kind tells which of the other members count.
struct OpenElement {
    ElementKind kind;
    int style;     // EK_STYLE: the index in kStyleElements
    int16_t shift; // EK_SHIFT
    const std::string *link = nullptr; // EK_LINK: its text, and whether href
    bool href = false;
};

// Writes the high byte of each component: 0xFFFF, 0x8000, 0 becomes "#FF8000". With "bgcolor", the
// longer name used here, the text is 18 characters, well inside the buffer.
void appendColor(std::string &out, const char *attribute, const LRColor &c)
{
    char text[40];
    snprintf(text, sizeof text, " %s=\"#%02X%02X%02X\"", attribute, c.red >> 8, c.green >> 8,
             c.blue >> 8);
    out += text;
}

// Text as HTML: a reference for the control codes and the four markup
// characters, an entity for codes 160 to 255, everything else as it is.
void appendEscaped(std::string &out, const char *bytes, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        char byte = bytes[i];
        // The byte is converted to ISO and back; only one that survives the round trip can be
        // written as a reference that the import will restore.
        macToIsoInPlace(&byte, 1);
        char back = byte;
        isoToMacInPlace(&back, 1);
        uint8_t c = uint8_t(byte);
        if (back != bytes[i]) {
            // A control code no ISO-8859-1 reference gives back: as it is.
            out += bytes[i];
        } else if (c < 32 || (c >= 127 && c < 160)) {
            char ref[8];
            // snprintf returns the length to append. The longest reference here, "&#159;", takes 7
            // bytes with its terminator.
            out.append(ref, size_t(snprintf(ref, sizeof ref, "&#%d;", c)));
        } else if (c == '"') {
            // Needed because attribute values (faces, links, image sources) are also written
            // through here, between double quotes.
            out += "&quot;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c >= 160) {
            out += '&';
            // c runs from 160 to 255, so the table must hold 96 names in code order; 233 takes
            // entry 73.
            out += LRhtmlentitynames[c - 160];
            out += ';';
        } else {
            out += char(c);
        }
    }
}

// Keeps the elements now open as a stack, so that neighbouring runs can share them. write() leaves
// the stack empty, which lets one writer serve many paragraphs of the same field.
class ParagraphWriter {
public:
    ParagraphWriter(LRField *field, std::string &out) : out(out), fieldFont(fieldFontInfo(field)) {}
    void write(LRTextParagraph *p);

private:
    void openFont(const FontElement &font);
    void closeTo(size_t keep);
    void writeRun(LRTextRun *run, const char *text);

    std::string &out;
    LRTextFontInfo fieldFont;
    std::vector<OpenElement> open;
    // Describes the open font element; it has a meaning only while an EK_FONT entry is on the
    // stack.
    FontElement openedFont;
};

// Writes the start tag and remembers its contents for the next run's comparison; the caller pushes
// the stack entry.
void ParagraphWriter::openFont(const FontElement &font)
{
    out += "<font";
    if (!font.face.empty()) {
        out += " face=\"";
        appendEscaped(out, font.face.data(), font.face.size());
        out += '"';
    }
    if (font.size != 0)
        out += " size=\"" + std::to_string(font.size) + "\"";
    // Rejects the -1 for "same as the field" and keeps the index inside the language table.
    if (font.language >= 0 && font.language != fieldFont.charset && font.language <= CS_UTF8) {
        out += " lang=\"";
        out += LRhtmlexportlanguages[font.language];
        out += '"';
    }
    if (font.fore != nullptr)
        appendColor(out, "color", *font.fore);
    if (font.back != nullptr)
        appendColor(out, "bgcolor", *font.back);
    out += '>';
    openedFont = font;
}

// Closes elements from the innermost outwards until only the first keep remain; 0 closes them all.
void ParagraphWriter::closeTo(size_t keep)
{
    while (open.size() > keep) {
        const OpenElement &e = open.back();
        if (e.kind == EK_STYLE)
            out += std::string("</") + kStyleElements[e.style].name + ">";
        else if (e.kind == EK_FONT)
            out += "</font>";
        else if (e.kind == EK_LINK)
            out += "</a>";
        else
            out += e.shift > 0 ? "</sub>" : "</sup>";
        open.pop_back();
    }
}

// Works out what the run needs beyond the field's own font, keeps the leading open elements that
// still fit, closes the rest, opens what is lacking and then writes the content.
void ParagraphWriter::writeRun(LRTextRun *run, const char *text)
{
    LRTextFontInfo own = runFontInfo(run, fieldFont);
    uint16_t style = own.style;
    const std::string *link = run->getLinkText();
    // The bit is remembered to choose between href and name, then taken out of the style so that
    // no bare "a" element is opened besides the link. A run with the bit but no link text still
    // gets the bare one.
    bool linkBit = (style & FA_LINK) != 0;
    if (link != nullptr)
        style &= uint16_t(~FA_LINK);
    FontElement font;
    if (!sameFontFace(own.face, fieldFont.face))
        font.face = own.face;
    if (own.size != fieldFont.size)
        font.size = own.size;
    font.language = own.charset != fieldFont.charset ? own.charset : -1;
    font.fore = run->getForeColor();
    font.back = run->getBackColor();
    bool wantFont = !font.face.empty() || font.size != 0 || font.language >= 0 ||
                    font.fore != nullptr || font.back != nullptr;
    bool wantStyle[kStyleCount];
    for (int i = 0; i < kStyleCount; i++)
        wantStyle[i] = hasStyle(style, i) && !hasStyle(fieldFont.style, i);
    int16_t shift = run->getTextShift();

    // Keep the open elements the run still wants, as far as they go.
    size_t keep = 0;
    bool fontKept = false, shiftKept = false, linkKept = false;
    bool styleKept[kStyleCount] = {};
    // Stops at the first unwanted element, since those inside it must close before it can. With
    // font, b and i open and a run that wants font and i, only font is kept: i and b close, and i
    // opens again.
    for (const OpenElement &e : open) {
        bool wanted = e.kind == EK_STYLE  ? wantStyle[e.style]
                      : e.kind == EK_FONT ? wantFont && font == openedFont
                      : e.kind == EK_LINK ? link != nullptr && *link == *e.link && linkBit == e.href
                                          : e.shift == shift;
        if (!wanted)
            break;
        (e.kind == EK_STYLE  ? styleKept[e.style]
         : e.kind == EK_FONT ? fontKept
         : e.kind == EK_LINK ? linkKept
                             : shiftKept) = true;
        keep++;
    }
    closeTo(keep);
    if (wantFont && !fontKept) {
        openFont(font);
        open.push_back({EK_FONT, 0, 0});
    }
    for (int i = kStyleCount - 1; i >= 0; i--)
        if (wantStyle[i] && !styleKept[i]) {
            out += std::string("<") + kStyleElements[i].name + ">";
            open.push_back({EK_STYLE, i, 0});
        }
    if (shift != 0 && !shiftKept) {
        out += shift > 0 ? "<sub>" : "<sup>";
        open.push_back({EK_SHIFT, 0, shift});
    }

    if (link != nullptr && !linkKept) {
        // The link stays open over the next runs with the same link.
        out += linkBit ? "<a href=\"" : "<a name=\"";
        appendEscaped(out, link->data(), link->size());
        out += "\">";
        OpenElement e{EK_LINK, 0, 0};
        e.link = link;
        e.href = linkBit;
        open.push_back(e);
    }
    // The image element replaces the run's text, which is not written; the import puts a space
    // back in its place.
    if (const std::string *image = run->getImageSource()) {
        out += "<img src=\"";
        appendEscaped(out, image->data(), image->size());
        out += "\">";
    } else if (run->isUnicode()) {
        // Offsets are in bytes and a unit takes two, so an odd last byte is passed over. memcpy is
        // used because the text need not be aligned for 16-bit reads.
        for (uint32_t at = run->getStart(); at + 1 < run->getEnd(); at += 2) {
            uint16_t unit, low = 0;
            memcpy(&unit, text + at, 2);
            uint32_t code = unit;
            // At the run's end low stays 0, so a lone high surrogate is written as a reference of
            // its own.
            if (at + 3 < run->getEnd())
                memcpy(&low, text + at + 2, 2);
            // A surrogate pair is one character reference.
            if (unit >= 0xD800 && unit < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
                // For example 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written
                // "&#128512;".
                code = 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the low half, on top of the loop's own step.
                at += 2;
            }
            char ref[12];
            out.append(ref, size_t(snprintf(ref, sizeof ref, "&#%u;", unsigned(code))));
        }
    } else {
        appendEscaped(out, text + run->getStart(), run->getLength());
    }
}

void ParagraphWriter::write(LRTextParagraph *p)
{
    if (p->getLength() == 0)
        return;
    const char *text = p->getText().data();
    // The runs form a ring, so the loop tests after the step and ends on coming back to the head.
    LRTextRun *head = p->getRuns(), *run = head;
    do {
        writeRun(run, text);
        run = run->next();
    } while (run != head);
    // No element may stay open past the paragraph, because the caller writes "</p>" next.
    closeTo(0);
}

} // namespace

// Writes only the paragraph's content, without the "<p>" element round it.
void LRTextParagraph::exportHTML(std::string &out)
{
    ParagraphWriter(field, out).write(this);
}

// Writes the paragraphs from first to last along the ring. With a last that is null or not met, it
// stops after one full round. The old contents of out are dropped even when first is null.
int LRField::exportHTML(std::string &out, LRTextParagraph *first, LRTextParagraph *last)
{
    out.clear();
    if (first == nullptr)
        return 1;
    size_t total = 0;
    for (LRTextParagraph *p = first;; p = p->next()) {
        total += p->getLength();
        if (p == last || p->next() == first)
            break;
    }
    // Only an estimate to save reallocations; the string still grows when the markup needs more.
    out.reserve(2 * total + 16);
    ParagraphWriter writer(this, out);
    for (LRTextParagraph *p = first;; p = p->next()) {
        // The line break stands between paragraphs, not after the last; the import skips it after
        // "</p>".
        if (p != first)
            out += '\n';
        out += "<p>";
        writer.write(p);
        out += "</p>";
        if (p == last || p->next() == first)
            break;
    }
    return 1;
}

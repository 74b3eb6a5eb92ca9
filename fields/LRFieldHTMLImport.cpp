// The htmlText of fields read back: the engine's own HTML and a useful part
// of ordinary HTML become a ring of styled paragraphs. Nothing in the input
// makes it fail: what is not understood is skipped or kept as text.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/LRCharsets.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRHTMLTables.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"
#include "system/LRBinary.h"

namespace {

// The longest tag or entity name looked at.
constexpr size_t kNameLimit = 72;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Only a is lowered, so b must be given in lower case.
bool equalNoCaseView(std::string_view a, const char *b)
{
    size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (tolower(uint8_t(a[i])) != b[i])
            return false;
    return true;
}

// The code of an entity name ("amp", "#38", "#x26"), false for none; a
// character reference reaches up to 0x10FFFF.
bool entityCode(std::string_view name, uint32_t &code)
{
    // The size test ensures a character after "#", so digits[0] can be read.
    if (name.size() > 1 && name[0] == '#') {
        std::string_view digits = name.substr(1);
        bool hex = digits[0] == 'x' || digits[0] == 'X';
        if (hex)
            digits = digits.substr(1);
        // The digit limits keep value far from overflowing 32 bits. Leading zeros count too, so
        // "#00000038" is refused.
        if (digits.empty() || digits.size() > (hex ? 6u : 7u))
            return false;
        uint32_t value = 0;
        for (char c : digits) {
            if (hex ? !isxdigit(uint8_t(c)) : !isdigit(uint8_t(c)))
                return false;
            // "#x26" gives 2 * 16 + 6 = 38, the same as "#38"; a hex letter adds 10 to its
            // distance from "a".
            value = value * (hex ? 16 : 10) +
                    uint32_t(isdigit(uint8_t(c)) ? c - '0' : tolower(c) - 'a' + 10);
        }
        if (value > 0x10FFFF)
            return false;
        code = value;
        return true;
    }
    uint16_t named;
    if (!findTagCode(LRhtmlentities, std::size(LRhtmlentities), name, named))
        return false;
    code = named;
    return true;
}

// The entity at the cursor (which stands on "&"): its code and the end of
// the reference, or false when the "&" is a plain character.
bool readEntity(const char *p, const char *end, uint32_t &code, const char *&after)
{
    const char *q = p + 1;
    // The distance is compared before the pointer is moved, so that limit never lies beyond the
    // input.
    const char *limit = end - q > ptrdiff_t(kNameLimit) ? q + kNameLimit : end;
    const char *semi = q;
    // A blank, "<" or another "&" before the semicolon means that this is plain text, as in "AT&T
    // shares;".
    while (semi < limit && *semi != ';' && !isBlank(*semi) && *semi != '<' && *semi != '&')
        semi++;
    // The limit is tested first because semi may then stand at the end of the input. An empty
    // name, "&;", is refused too.
    if (semi == limit || *semi != ';' || semi == q)
        return false;
    if (!entityCode(std::string_view(q, size_t(semi - q)), code))
        return false;
    after = semi + 1;
    return true;
}

// An attribute value with its character references read, in Mac Roman.
std::string decodeValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    const char *p = value.data(), *end = p + value.size();
    while (p < end) {
        uint32_t code;
        const char *after;
        if (*p == '&' && readEntity(p, end, code, after)) {
            // The value is single-byte text, so a code that does not fit, such as 8364, becomes
            // "?".
            char byte = char(code <= 255 ? code : '?');
            isoToMacInPlace(&byte, 1);
            out += byte;
            p = after;
        } else {
            // An "&" that starts no valid reference is copied like any other character.
            out += *p++;
        }
    }
    return out;
}

struct Attribute {
    // Views into the HTML itself, with references not yet decoded; they are valid only as long as
    // the input is.
    std::string_view name, value;
};

// The name=value pairs of a tag's attribute text.
std::vector<Attribute> parseAttributes(const char *p, const char *end)
{
    // Keeps the order of the text and any duplicates, so in attributeTag the later of two equal
    // names wins.
    std::vector<Attribute> list;
    while (p < end) {
        while (p < end && isBlank(*p))
            p++;
        const char *name = p;
        while (p < end && *p != '=' && !isBlank(*p))
            p++;
        std::string_view key(name, size_t(p - name));
        while (p < end && isBlank(*p))
            p++;
        if (p >= end || *p != '=') {
            // The name is empty here only at the end of the text. Otherwise the cursor has moved
            // past a name, so going on cannot loop for ever.
            if (key.empty())
                break;
            continue; // an attribute without a value
        }
        p++;
        while (p < end && isBlank(*p))
            p++;
        const char *value = p;
        // A quoted value runs to the same kind of quote and may contain the other kind; without a
        // closing quote it takes the rest of the tag.
        if (p < end && (*p == '"' || *p == '\'')) {
            char quote = *p++;
            value = p;
            while (p < end && *p != quote)
                p++;
            list.push_back({key, std::string_view(value, size_t(p - value))});
            if (p < end)
                p++;
        } else {
            while (p < end && !isBlank(*p) && *p != '"' && *p != '\'')
                p++;
            list.push_back({key, std::string_view(value, size_t(p - value))});
        }
    }
    return list;
}

// Walks a cursor once through the HTML. Text goes to the builder in the style on top of the stack,
// and tags change that stack or end paragraphs. The input must outlive the object, which keeps
// only pointers into it.
class HTMLImport {
public:
    HTMLImport(LRField *field, LRStringRef html, const LRImportStyle &base)
        : p(html.ptr), start(html.ptr), end(html.ptr + html.length), out(field),
          stack(base)
    {
    }
    LRTextParagraph *run(std::string &label, bool &hasLabel);

private:
    const LRImportStyle &current() const { return stack.current(); }
    // With a character set above 0, text is handed over as 16-bit units instead of bytes.
    bool hasLanguage() const { return current().charset > 0; }
    void writeByte(char c);
    void writeCode(uint16_t code);
    void space();
    void entity();
    // False when the input ends inside the tag.
    bool tag(std::string &label, bool &hasLabel);
    void paragraphBreak(uint16_t code, bool closing);
    void push(uint16_t code, const LRImportStyle &own);
    void pop(uint16_t code);
    void attributeTag(uint16_t code, const char *attributes, const char *attributesEnd);

    const char *p, *start, *end;
    LRStyledTextBuilder out;
    LRStyleStack stack;
    bool inPre = false;
    // A line break was read since the paragraph began. It lets space() drop a leading blank and
    // paragraphBreak() a trailing one.
    bool sawBreak = false;
    // Indexed by tag code, so HT_COUNT must stay above every code that is pushed or popped.
    uint16_t ignored[HT_COUNT] = {}; // opening tags the full stack ignored
};

void HTMLImport::writeByte(char c)
{
    // The cast prevents sign extension: byte 0x8E must become 0x008E, not 0xFF8E.
    if (hasLanguage())
        out.appendUnit(uint8_t(c), current());
    else
        out.appendByte(c, current());
}

void HTMLImport::writeCode(uint16_t code)
{
    if (out.appendCode(code, current()))
        sawBreak = false;
}

void HTMLImport::space()
{
    // A blank at the start of a paragraph that followed a line break goes,
    // unless more blanks follow.
    const char *next = p + 1;
    // In "<p>", line break, "abc" the break would otherwise put a space before "abc".
    if (out.empty() && sawBreak && (next >= end || *next != ' ')) {
        p++;
        return;
    }
    writeByte(' ');
    p++;
}

void HTMLImport::entity()
{
    uint32_t code;
    const char *after;
    // On success the cursor jumps past the semicolon; on failure only the "&" is written and what
    // follows is read as normal text.
    if (p + 1 < end && !isBlank(p[1]) && readEntity(p, end, code, after)) {
        // A character above 0xFFFF is a surrogate pair.
        if (code > 0xFFFF) {
            // 0x1F600 becomes 0xD83D and then 0xDE00. The high half must be written first, as the
            // next line overwrites code.
            writeCode(uint16_t(0xD800 + ((code - 0x10000) >> 10)));
            code = 0xDC00 + ((code - 0x10000) & 0x3FF);
        }
        writeCode(uint16_t(code));
        p = after;
        return;
    }
    writeByte('&');
    p++;
}

// Each opening tag refused by the full stack is counted, so that pop() can match its closing tag.
void HTMLImport::push(uint16_t code, const LRImportStyle &own)
{
    if (!stack.push(code, own))
        ignored[code]++;
}

void HTMLImport::pop(uint16_t code)
{
    // Ignored openings are the innermost ones, so closing tags use them up first; otherwise the
    // closing tag would remove the style of an outer element still open.
    if (ignored[code] != 0)
        ignored[code]--;
    else
        stack.pop(code);
}

// An opening tag ends the paragraph even when it is empty, so repeated "<br>" gives empty lines. A
// closing tag does so only when there is text, so "</li>" followed by "<li>" makes one break.
void HTMLImport::paragraphBreak(uint16_t code, bool closing)
{
    bool heading = (code >= HT_H1 && code <= HT_H6) || code == HT_BLOCKQUOTE;
    if (!closing || !out.empty()) {
        // The line break before the tag was stored as a space: "abc", line break, "<br>" must
        // leave "abc".
        if (sawBreak)
            out.dropTrailingSpace(hasLanguage());
        out.finishParagraph(current());
        sawBreak = false;
        // The second call adds an empty paragraph that sets off the heading or quotation.
        if (heading)
            out.finishParagraph(current());
    }
    // The style changes only after the paragraph is finished: text before a heading ends in the
    // outer style, and the heading's text in its own. The pop is made even when nothing was
    // finished, to keep the stack balanced.
    if (heading) {
        if (closing)
            pop(code);
        else
            push(code, htmlTagStyle(code));
    }
}

// Gathers the attributes into one style and pushes it for the matching closing tag; an image
// instead uses it at once for a single character.
void HTMLImport::attributeTag(uint16_t code, const char *attributes, const char *attributesEnd)
{
    LRImportStyle own;
    // A bare "<a>" is how the export writes the link style of a run without link text.
    if (code == HT_A && attributes == attributesEnd)
        own.style = FA_LINK;
    std::string image;
    for (const Attribute &a : parseAttributes(attributes, attributesEnd)) {
        std::string value = decodeValue(a.value);
        if (equalNoCaseView(a.name, "face")) {
            // A face with ",w" is a Unicode font: its text is UTF-16.
            size_t comma = value.find(',');
            // True only when exactly one character follows the first comma: in "Geneva,w" the
            // comma is at 6 and the size is 8.
            bool unicodeFont = comma != std::string::npos && comma + 2 == value.size() &&
                               (value.back() == 'w' || value.back() == 'W');
            // Without a comma the position is npos, and substr takes the whole value.
            own.fontName = value.substr(0, comma);
            if (unicodeFont)
                own.charset = CS_UNICODE;
            else if (own.charset < 0)
                own.charset = 0;
        } else if (equalNoCaseView(a.name, "size")) {
            // Saturated first (strtol stops at the long's limits), so that
            // the relative step cannot overflow.
            long n = std::clamp(strtol(value.c_str(), nullptr, 10), -65536L, 65536L);
            // A signed size is relative to 4: "+1" gives 5, "-1" gives 3.
            if (!value.empty() && (value[0] == '+' || value[0] == '-'))
                n += 4;
            // Also reached by an empty or non-numeric value, which strtol reads as 0. From 1 to 7
            // the number picks a table entry; larger ones are taken as the size itself, up to the
            // limit.
            if (n <= 0)
                own.size = 14;
            else if (n <= 7)
                own.size = LRhtmlsizes[n - 1];
            else
                own.size = uint16_t(n > LR_MAX_IMPORT_SIZE ? LR_MAX_IMPORT_SIZE : n);
        } else if (equalNoCaseView(a.name, "color") || equalNoCaseView(a.name, "bgcolor")) {
            // Only "color" and "bgcolor" get here, so a length of 5 means the text colour.
            bool fore = a.name.size() == 5;
            LRColor color;
            char *name = nullptr;
            if (LRDisplay::parseColor(LRStringRef(value.data(), uint32_t(value.size())), color,
                                      name)) {
                color.flags = 7;
                (fore ? own.foreColor : own.backColor) = color;
                (fore ? own.hasForeColor : own.hasBackColor) = true;
            }
            // Freed whether or not the colour was understood; deleting null does nothing.
            delete[] name;
        } else if (equalNoCaseView(a.name, "lang")) {
            uint16_t charset = 0;
            // An unknown language falls back to character set 0 instead of keeping the surrounding
            // one.
            if (!findTagCode(LRhtmllanguages, std::size(LRhtmllanguages), value, charset))
                charset = 0;
            own.charset = int8_t(charset);
        } else if (equalNoCaseView(a.name, "src") && code == HT_IMG) {
            image = value;
        } else if (equalNoCaseView(a.name, "href")) {
            // href sets the link style and name does not, which matches how the export chooses
            // between the two.
            own.linkText = value;
            own.hasLinkText = true;
            own.style |= FA_LINK;
        } else if (equalNoCaseView(a.name, "name")) {
            own.linkText = value;
            own.hasLinkText = true;
        }
    }
    // An image has no closing tag to wait for, so its style is never pushed.
    if (code == HT_IMG) {
        if (!image.empty()) {
            // A space stands for the image.
            LRImportStyle styled = current();
            mergeTextStyle(own, styled, false);
            // A flush on each side keeps the image's space apart from the neighbouring text, so
            // the source belongs to that one character.
            out.flush(current());
            out.setImageSource(image);
            if (styled.charset > 0)
                out.appendUnit(' ', styled);
            else
                out.appendByte(' ', styled);
            out.flush(styled);
        }
        return;
    }
    push(code, own);
}

bool HTMLImport::tag(std::string &label, bool &hasLabel)
{
    const char *q = p + 1;
    // A "<" at the end or before a blank, as in "a < b", is plain text.
    if (q >= end || isBlank(*q)) {
        writeByte('<');
        p++;
        return true;
    }
    if (*q == '!') {
        // A comment runs to "-->", any other declaration to ">".
        const char *close = nullptr;
        if (end - q >= 3 && q[1] == '-' && q[2] == '-') {
            // Looks for the full "-->" because a comment may contain ">". close is left on the
            // final ">", as in the other branch.
            for (const char *c = q + 3; c + 2 < end; c++)
                if (c[0] == '-' && c[1] == '-' && c[2] == '>') {
                    close = c + 2;
                    break;
                }
        } else {
            close = static_cast<const char *>(memchr(q, '>', size_t(end - q)));
        }
        // Without an end the declaration takes the rest of the input, and run() stops with what it
        // has.
        if (close == nullptr)
            return false;
        p = close + 1;
        return true;
    }
    bool closing = *q == '/';
    if (closing)
        q++;
    const char *nameStart = q;
    // Stopping at "/" lets "<br/>" be found as "br".
    while (q < end && !isBlank(*q) && *q != '>' && *q != '/')
        q++;
    std::string name(nameStart, size_t(std::min<ptrdiff_t>(q - nameStart, kNameLimit)));
    for (char &c : name)
        c = char(tolower(uint8_t(c)));
    // The tag ends at the first ">" outside a quoted value.
    const char *attributes = q < end && isBlank(*q) ? q + 1 : q;
    const char *close = q;
    char quote = 0;
    // In <img src="a>b.gif"> the first ">" is inside quotes and does not end the tag.
    while (close < end && (quote != 0 || *close != '>')) {
        if (quote == 0 && (*close == '"' || *close == '\''))
            quote = *close;
        else if (*close == quote)
            quote = 0;
        close++;
    }
    // A quote that never closes would swallow the rest of the document, so the tag then ends at
    // the first ">" after its name.
    if (close >= end) {
        close = static_cast<const char *>(memchr(q, '>', size_t(end - q)));
        if (close == nullptr)
            return false;
    }
    const char *attributesEnd = close;
    // Removes the slash of "<img ... />" so that it is not read as part of an attribute.
    if (attributesEnd > attributes && attributesEnd[-1] == '/')
        attributesEnd--;
    // Moved before the tag is handled, since the "</p>" case moves the cursor on from here.
    p = close + 1;
    uint16_t code;
    // An unknown tag is dropped alone; the text after it is still read.
    if (!findTagCode(LRhtmltags, std::size(LRhtmltags), name, code))
        return true;
    switch (code) {
    case HT_H1: case HT_H2: case HT_H3: case HT_H4: case HT_H5: case HT_H6:
    case HT_BLOCKQUOTE: case HT_BR: case HT_HR: case HT_LI: case HT_DT: case HT_DD:
        paragraphBreak(code, closing);
        break;
    case HT_P:
        if (closing) {
            // Everything up to the next tag is skipped, such as the line break the export writes
            // between paragraphs, which would otherwise become a space. The paragraph itself is
            // ended by the next "<p>".
            const char *next = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
            p = next != nullptr ? next : end;
        } else if (!(nameStart == start + 1 && close == start + 2)) {
            paragraphBreak(code, false);
        }
        break;
    case HT_TITLE:
        if (closing) {
            // The flush must come first so that the last piece of the title is part of the
            // collected text. That text becomes the label and is then removed from the paragraph.
            out.flush(current());
            label = out.collected();
            hasLabel = true;
            out.dropParagraphText();
        }
        break;
    case HT_PRE:
        // A flag, not a count: the first "</pre>" ends the mode however many were opened.
        inPre = !closing;
        break;
    case HT_UL: case HT_OL: case HT_MENU: case HT_DIR: case HT_DL:
        break;
    case HT_FONT: case HT_A: case HT_IMG:
        // Text gathered so far must be flushed in the old style before the stack changes.
        out.flush(current());
        if (closing)
            pop(code);
        else
            attributeTag(code, attributes, attributesEnd);
        break;
    default:
        out.flush(current());
        if (closing)
            pop(code);
        else
            push(code, htmlTagStyle(code));
        break;
    }
    return true;
}

LRTextParagraph *HTMLImport::run(std::string &label, bool &hasLabel)
{
    while (p < end) {
        char c = *p;
        if (c == '\r' || c == '\n') {
            const char *next = p + 1;
            // CR LF counts as one line break.
            if (c == '\r' && next < end && *next == '\n')
                next++;
            if (inPre) {
                out.finishParagraph(current());
                p = next;
                continue;
            }
            sawBreak = true;
            // The line break counts as one space.
            p = next - 1;
            space();
            p = next;
        } else if (c == ' ') {
            space();
        } else if (c == '&') {
            entity();
        } else if (c == '<') {
            // An unfinished tag ends the reading, but the paragraphs gathered so far are still
            // returned.
            if (!tag(label, hasLabel))
                break;
        } else {
            writeByte(c);
            p++;
        }
    }
    return out.take(current());
}

} // namespace

LRTextParagraph *LRField::importHTML(LRStringRef html)
{
    LRImportStyle base;
    // Text outside any font element is read in the character set of the field's own font.
    base.charset = int8_t(fieldFontInfo(this).charset);
    HTMLImport reader(this, html, base);
    // The reader writes the field's label directly, and only at a "</title>"; without one the
    // label stays as it was.
    return reader.run(label, hasLabel);
}

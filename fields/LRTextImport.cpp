/*
 * Turns bytes with styles into a ring of paragraphs made of runs, and tracks the styles of nested
 * tags. LRStyleStack holds for each open tag its own style and the effective one that
 * mergeTextStyle makes of it and the entry below. LRStyledTextBuilder gathers bytes in text; flush
 * marks those added since the last flush as a stretch of one style, so it must run before the
 * style changes. finishParagraph makes a paragraph of text and stretches, and take hands the ring
 * to the caller.
 */
#include "fields/LRTextImport.h"

#include <cctype>
#include <cstring>

#include "core/LRCharsets.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "script/LRPropertyList.h"
#include "objects/LRTextAttributes.h"
#include "system/LRBinary.h"

// Halves the range [low, high) until the name is found or the range is empty. The table must be
// sorted by byte value, and the case of letters counts.
bool findTagCode(const LRTagName *table, size_t count, std::string_view name, uint16_t &code)
{
    size_t low = 0, high = count;
    while (low < high) {
        size_t middle = (low + high) / 2;
        const char *entry = table[middle].name;
        size_t length = strlen(entry);
        int order = memcmp(entry, name.data(), std::min(length, name.size()));
        // When the common part is equal the shorter name sorts first: looking for "h" at the entry
        // "h1" gives 1, and the search goes on in the lower half.
        if (order == 0)
            order = length < name.size() ? -1 : length > name.size() ? 1 : 0;
        if (order == 0) {
            code = table[middle].code;
            return true;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

int fontNameCharset(std::string_view name)
{
    size_t comma = name.find(',');
    if (comma == std::string_view::npos)
        return 0;
    std::string_view language = name.substr(comma + 1);
    return charsetFromName(LRStringRef(language.data(), uint32_t(language.size())));
}

std::string_view fontFace(std::string_view name)
{
    // Without a comma find gives npos, and substr then returns the whole name.
    return name.substr(0, name.find(','));
}

// Lays source over destination, leaving alone what source does not set. The clear flag changes
// only how the style bits are treated; font, size, shift, colours and link text are carried over
// either way.
void mergeTextStyle(const LRImportStyle &source, LRImportStyle &destination, bool clear)
{
    if (!source.fontName.empty())
        destination.fontName = source.fontName;
    if (source.charset >= 0)
        destination.charset = source.charset;
    if (source.size != 0)
        destination.size = source.size;
    uint16_t bits = source.style;
    if (clear) {
        // A weight or width taken away goes back to the field's.
        if (bits & FA_WEIGHT)
            bits |= FA_WEIGHT;
        if (bits & FA_WIDTH)
            bits |= FA_WIDTH;
        destination.style &= uint16_t(~bits);
    } else {
        // A weight or width replaces the one there was; the other bits add.
        if (bits & FA_WEIGHT)
            destination.style &= uint16_t(~FA_WEIGHT);
        if (bits & FA_WIDTH)
            destination.style &= uint16_t(~FA_WIDTH);
        destination.style |= bits;
    }
    // Shifts are joined by OR, not summed: 4 within 4 stays 4, and 4 with -4 gives -4 in either
    // order.
    destination.shift = int16_t(destination.shift | source.shift);
    if (source.hasForeColor) {
        destination.foreColor = source.foreColor;
        destination.hasForeColor = true;
    }
    if (source.hasBackColor) {
        destination.backColor = source.backColor;
        destination.hasBackColor = true;
    }
    if (source.hasLinkText) {
        destination.linkText = source.linkText;
        destination.hasLinkText = true;
    }
}

// ---- The style stack ----

LRStyleStack::LRStyleStack(const LRImportStyle &base)
{
    entries.reserve(kDepth + 1);
    // The base entry is never taken out, so entries.back() always exists.
    entries.push_back({0, base, base});
}

bool LRStyleStack::push(uint16_t tag, const LRImportStyle &own)
{
    // The count includes the base entry, so kDepth tags can be open. A tag refused here is not on
    // the stack and must not be popped later.
    if (entries.size() > kDepth)
        return false;
    Entry entry{tag, own, entries.back().effective};
    mergeTextStyle(own, entry.effective, false);
    entries.push_back(std::move(entry));
    return true;
}

// Takes out the innermost entry of the tag, even when other tags were opened after it and are
// still open.
bool LRStyleStack::pop(uint16_t tag)
{
    size_t at = entries.size();
    // The search ends before entry 0. The base has tag 0, which is also the code HT_HTML, so
    // comparing it could remove the base.
    while (--at > 0)
        if (entries[at].tag == tag)
            break;
    if (at == 0)
        return false;
    entries.erase(entries.begin() + ptrdiff_t(at));
    // The entries above the one taken out lose what it had set: each is
    // made again from the entry below it and its own record, except that
    // the weight it had stays.
    for (size_t i = at; i < entries.size(); i++) {
        // With bold and then italic open, taking out bold leaves the italic entry bold, because
        // this weight is put back after the merge.
        uint16_t weight = entries[i].effective.style & FA_WEIGHT;
        LRImportStyle remade = entries[i - 1].effective;
        mergeTextStyle(entries[i].own, remade, false);
        remade.style = uint16_t((remade.style & ~FA_WEIGHT) | weight);
        entries[i].effective = std::move(remade);
    }
    return true;
}

// ---- The builder ----

LRTextFontInfo fieldFontInfo(LRField *field)
{
    LRTextFontInfo info;
    // The name used when there is no field.
    std::string name = "helvetica";
    uint16_t height = 0;
    if (field != nullptr)
        field->getFontAttributes(name, height, info.size, info.style);
    info.face = std::string(fontFace(name));
    info.charset = fontNameCharset(name);
    return info;
}

LRTextFontInfo runFontInfo(const LRTextRun *run, const LRTextFontInfo &field)
{
    // Starting from the field's values leaves its face and character set in place when the run
    // reports no font.
    LRTextFontInfo info = field;
    std::string name;
    if (run->getFont(name, info.size, info.style)) {
        info.face = std::string(fontFace(name));
        info.charset = fontNameCharset(name);
    }
    return info;
}

// The field's font is read once here; applyTextStyle compares each style with this copy, not with
// the field as it may be later.
LRStyledTextBuilder::LRStyledTextBuilder(LRField *f) : field(f), fieldFont(fieldFontInfo(f)) {}

LRStyledTextBuilder::~LRStyledTextBuilder()
{
    // Frees only what was not taken, as take sets ring to null.
    deleteParagraphs(ring);
}

void LRStyledTextBuilder::append(const char *bytes, size_t count, const LRImportStyle &style)
{
    while (count != 0) {
        // A paragraph holds at most LR_SET_TEXT_LIMIT - 1 bytes. Were the limit 10, 20 bytes would
        // make paragraphs of 9 and 9 and leave 2 in text. The style is used only for such a forced
        // end; other bytes wait for flush.
        if (text.size() >= LR_SET_TEXT_LIMIT - 1)
            finishParagraph(style);
        size_t room = LR_SET_TEXT_LIMIT - 1 - text.size();
        size_t piece = std::min(count, room);
        text.append(bytes, piece);
        bytes += piece;
        count -= piece;
    }
}

void LRStyledTextBuilder::appendUnit(uint16_t unit, const LRImportStyle &style)
{
    char pair[2];
    // Copies the unit in the machine's own byte order.
    memcpy(pair, &unit, 2);
    // A unit never straddles two paragraphs.
    if (text.size() + 2 > LR_SET_TEXT_LIMIT - 1)
        finishParagraph(style);
    text.append(pair, 2);
}

namespace {

// Whether the Mac Roman byte the translation gives for a character below
// 256 stands for that same character.
bool macRomanHolds(uint16_t code)
{
    char byte = char(code);
    isoToMacInPlace(&byte, 1);
    char units[8];
    uint32_t length = 0;
    convertToUnicode(&byte, 1, units, sizeof units, length, CS_ROMAN);
    // Stays 0 when the conversion yields no unit, so a failed conversion matches no code but 0.
    uint16_t back = 0;
    if (length >= 2)
        memcpy(&back, units, 2);
    return back == code;
}

} // namespace

// Returns true only when the code ended the paragraph, which tells the caller that a new one has
// begun.
bool LRStyledTextBuilder::appendCode(uint16_t code, const LRImportStyle &style)
{
    if (style.charset > 0) {
        appendUnit(code, style);
    } else if (code == '\n') {
        // A paragraph never holds a line feed: it ends the paragraph.
        finishParagraph(style);
        return true;
    } else if (code <= 255) {
        char byte = char(code);
        isoToMacInPlace(&byte, 1);
        appendByte(byte, style);
    } else {
        appendWide(code, style);
    }
    return false;
}

bool LRStyledTextBuilder::appendCharacter(uint16_t code, const LRImportStyle &style)
{
    // Checks the way to Mac Roman and back before appendCode translates. Code 189, one half, has
    // no Mac Roman byte, so it goes in as UTF-16 instead of turning into another character.
    if (style.charset <= 0 && code < 256 && code != '\n' && !macRomanHolds(code)) {
        appendWide(code, style);
        return false;
    }
    return appendCode(code, style);
}

void LRStyledTextBuilder::appendWide(uint16_t code, const LRImportStyle &style)
{
    // No Mac Roman byte holds it: one UTF-16 unit in a run of its own.
    flush(style);
    LRImportStyle wide = style;
    wide.charset = CS_UNICODE;
    appendUnit(code, wide);
    // Closes the two bytes as a stretch of their own, so that single bytes added next are not read
    // as UTF-16. The flush at the start did the same for the bytes before them.
    flush(wide);
}

void LRStyledTextBuilder::flush(const LRImportStyle &style)
{
    // Without new bytes there is no stretch, and a pending image waits for the next one.
    if (text.size() <= styledCount)
        return;
    if (!stretches.empty() && pendingImage.empty() && stretches.back().imageSource.empty()) {
        // The same style as the stretch before it continues that stretch.
        const LRImportStyle &last = stretches.back().style;
        // Colour values are not compared, so a stretch with a colour is never continued, even by
        // the same colour.
        if (last.fontName == style.fontName && last.size == style.size &&
            last.style == style.style && last.shift == style.shift &&
            last.charset == style.charset && last.hasForeColor == style.hasForeColor &&
            last.hasBackColor == style.hasBackColor && !last.hasForeColor &&
            !last.hasBackColor && last.hasLinkText == style.hasLinkText &&
            last.linkText == style.linkText) {
            // A stretch stores only its start, so moving the styled count is enough to lengthen
            // it.
            styledCount = uint32_t(text.size());
            return;
        }
    }
    // With "abcd" in text and 2 bytes styled, the new stretch starts at 2 and covers "cd".
    stretches.push_back({styledCount, style, std::move(pendingImage)});
    pendingImage.clear();
    styledCount = uint32_t(text.size());
}

void LRStyledTextBuilder::dropTrailingSpace(bool wide)
{
    // Only a space not yet styled is of the width given (styled ones may
    // be half of a UTF-16 unit, or an image).
    uint16_t unit = ' ';
    size_t size = wide ? 2 : 1;
    // The size is tested first, so back() is never called on an empty text.
    if (text.size() < styledCount + size ||
        (wide ? memcmp(text.data() + text.size() - 2, &unit, 2) != 0 : text.back() != ' '))
        return;
    text.resize(text.size() - size);
}

// Discards the open paragraph without adding it to the ring; finished paragraphs stay.
void LRStyledTextBuilder::dropParagraphText()
{
    text.clear();
    stretches.clear();
    styledCount = 0;
}

void LRStyledTextBuilder::finishParagraph(const LRImportStyle &style)
{
    // The flush must come first: makeParagraph gives a style only to bytes that belong to a
    // stretch. With no text at all an empty paragraph is made.
    flush(style);
    makeParagraph();
    text.clear();
    stretches.clear();
    styledCount = 0;
}

LRTextParagraph *LRStyledTextBuilder::take(const LRImportStyle &style, bool dropEmpty)
{
    // With dropEmpty, "a" and a line feed give one paragraph; without it an empty second one
    // follows. An empty ring still gets a paragraph, so there is always something to return.
    if (!(dropEmpty && text.empty() && ring != nullptr))
        finishParagraph(style);
    LRTextParagraph *made = ring;
    // From here the caller owns the paragraphs, and the builder can start a new ring.
    ring = nullptr;
    return made;
}

bool sameFontFace(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, which it does not
    // accept.
    for (size_t i = 0; i < a.size(); i++)
        if (tolower(uint8_t(a[i])) != tolower(uint8_t(b[i])))
            return false;
    return true;
}

// Gives the run what the style sets and the field does not have already
// (applyTextStyle).
void LRStyledTextBuilder::applyTextStyle(LRTextRun *run, const LRImportStyle &s,
                                         const std::string &image)
{
    int charset = s.charset > 0 ? s.charset : 0;
    bool ownFace = !s.fontName.empty() && !sameFontFace(s.fontName, fieldFont.face);
    // A name is needed also when only the character set differs, since the set is written as part
    // of the font name.
    if (ownFace || charset != fieldFont.charset) {
        // The face without control characters or blanks around it, short
        // enough that the language always follows it.
        std::string name;
        // Leading blanks are skipped while the name is still empty, and trailing ones are cut
        // below: "  Times " becomes "Times".
        for (char c : s.fontName.empty() ? std::string_view(fieldFont.face) : fontFace(s.fontName))
            if (uint8_t(c) >= 32 && name.size() < 200 && (c != ' ' || !name.empty()))
                name += c;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        // Nothing usable was left of the name, so the field's face stands in.
        if (name.empty())
            name = fieldFont.face.empty() ? std::string("helvetica") : fieldFont.face;
        if (charset > 0 && charsetName(charset) != nullptr)
            name += std::string(",") + charsetName(charset);
        run->setFontAttribute(P_TEXT_FONT, name, 0, 0);
    }
    if (s.size != 0)
        run->setFontAttribute(P_TEXT_SIZE, "", s.size, 0);
    if (s.style != 0) {
        // What the style leaves open comes from the field: italic text in a bold field becomes
        // bold italic. Nothing is set when the result equals the field's own style.
        uint16_t style = s.style;
        if ((style & FA_WEIGHT) == 0)
            style |= fieldFont.style & FA_WEIGHT;
        if ((style & FA_WIDTH) == 0)
            style |= fieldFont.style & FA_WIDTH;
        style |= fieldFont.style & uint16_t(~(FA_WEIGHT | FA_WIDTH));
        if (style != fieldFont.style)
            run->setFontAttribute(P_TEXT_STYLE, "", 0, style);
    }
    if (s.shift != 0)
        run->setTextShift(s.shift);
    if (s.hasForeColor)
        run->setForeColor(&s.foreColor, "");
    if (s.hasBackColor)
        run->setBackColor(&s.backColor, "");
    if (!image.empty())
        run->setFontAttribute(P_IMAGE_SOURCE, image, 0, 0);
    if (s.hasLinkText && !s.linkText.empty())
        run->setFontAttribute(P_LINK_TEXT, s.linkText, 0, 0);
    run->setFlag(RF_UNICODE, charset > 0 || run->isUnicode());
}

void LRStyledTextBuilder::makeParagraph()
{
    auto *p = new LRTextParagraph;
    p->setField(field);
    p->setText(std::move(text));
    text = std::string();
    LRTextRun *head = p->getRuns();
    // Taken only after setText has moved the bytes into the paragraph, because the runs' ranges
    // are set against this pointer.
    const char *bytes = p->getText().data();
    uint32_t length = p->getLength();
    for (size_t i = 0; i < stretches.size(); i++) {
        uint32_t from = stretches[i].start;
        // A stretch ends where the next starts, the last one at the end of the text: starts 0 and
        // 3 in 7 bytes give lengths 3 and 4.
        uint32_t to = i + 1 < stretches.size() ? stretches[i + 1].start : length;
        // The first stretch uses the run the paragraph already has. Later runs go in before the
        // head, which is the end of the ring, so they keep the order of the text.
        LRTextRun *run = head;
        if (i != 0) {
            run = new LRTextRun;
            run->setParagraph(p);
            head->spliceBefore(run);
        }
        run->setRange(bytes, from, to - from);
        applyTextStyle(run, stretches[i].style, stretches[i].imageSource);
    }
    // Stretches that differ only in naming what the field has anyway got no attributes above, so
    // neighbouring runs can be alike by now.
    p->mergeRuns();
    p->appendTo(&ring);
}

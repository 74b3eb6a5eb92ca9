// Field text in and out as plain 8-bit text, as UTF-16 (unicodeText) and as
// plain text with a style scrap ('styl': big-endian, a 16-bit run count,
// then 20 bytes per run: start, line height, ascent, font number, face,
// filler, size and the red, green and blue of the text colour).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/LRCharsets.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"
#include "platform/Fonts.h"
#include "script/LRExecContext.h"
#include "stacks/LRCardContent.h"
#include "system/LRBinary.h"

namespace {

// Turns a field's paragraphs into flat text and back, with an optional scrap that carries fonts,
// sizes, styles and colours by text offset. Paragraphs and the runs inside them are circular
// lists, so the walks go from a head until they meet it again, or up to a given last paragraph.
// Export works on the card's own paragraphs or on copies of a range, which are deleted afterwards.
// Import builds a new ring, which is then installed as the whole text or spliced in at an offset.
// Stored lengths and offsets count bytes, so a UTF-16 character takes two and a single-byte one
// takes one.
constexpr uint32_t kScrapEntry = 20;
// The run count at the front of the scrap is 16 bits wide, so no more entries than this can be
// announced.
constexpr uint32_t kMaxScrapEntries = 65535;
// The largest point size taken from a scrap: a font of a size read from
// outside is rendered glyph by glyph, and larger ones cost memory without
// bound.
constexpr uint16_t kMaxScrapSize = 255;

// Mac face bits of the scrap.
enum : uint8_t {
    SF_BOLD = 1,
    SF_ITALIC = 2,
    SF_UNDERLINE = 4,
    SF_CONDENSE = 32,
    SF_EXTEND = 64,
};

// Writes high byte first whatever the host's order: 0x1234 becomes 0x12, 0x34. The string must
// already reach past at + 1, because nothing here grows it.
void put16(std::string &out, size_t at, uint16_t v)
{
    out[at] = char(v >> 8);
    out[at + 1] = char(v & 0xFF);
}

void put32(std::string &out, size_t at, uint32_t v)
{
    put16(out, at, uint16_t(v >> 16));
    put16(out, at + 2, uint16_t(v & 0xFFFF));
}

uint16_t get16(const char *p)
{
    // The casts to uint8_t keep a byte of 0x80 or more from being sign-extended where char is
    // signed. Reading byte by byte also lets p be unaligned.
    return uint16_t((uint8_t(p[0]) << 8) | uint8_t(p[1]));
}

uint32_t get32(const char *p)
{
    return (uint32_t(get16(p)) << 16) | get16(p + 2);
}

// Appends the unit in the host's byte order, unlike the scrap numbers, which are big-endian.
// importText reads units back the same way, through memcpy.
void appendUnit(std::string &out, uint16_t unit)
{
    char bytes[2];
    memcpy(bytes, &unit, 2);
    out.append(bytes, 2);
}

// The bytes a run gives in the exported text of either form.
uint32_t exportedLength(const LRTextRun *r, bool utf16)
{
    // A run already in the wanted form keeps its byte count. Otherwise 3 single-byte characters
    // give 6 bytes of UTF-16, and a 6-byte UTF-16 run gives 3 bytes of plain text.
    if (r->isUnicode() == utf16)
        return r->getLength();
    return utf16 ? r->getLength() * 2 : r->getLength() / 2;
}

// The text style word of a scrap face.
uint16_t styleOfFace(uint8_t face)
{
    uint16_t style = FA_PLAIN;
    // Weight and width are fields inside the style word, so their old bits are cleared before the
    // new value goes in, while italic and underline are simply added. A face with both condense
    // and extend set comes out condensed.
    if (face & SF_BOLD)
        style = uint16_t((style & ~FA_WEIGHT) | 7);
    if (face & SF_ITALIC)
        style |= FA_ITALIC;
    if (face & SF_UNDERLINE)
        style |= FA_UNDERLINE;
    if (face & SF_CONDENSE)
        style = uint16_t((style & ~FA_WIDTH) | 0x30);
    else if (face & SF_EXTEND)
        style = uint16_t((style & ~FA_WIDTH) | 0x70);
    return style;
}

// The family of a platform font number; empty for none.
std::string familyOfNumber(int16_t number)
{
    // Font numbers count from 1, so number 1 is families[0]. Zero, negative numbers and numbers
    // past the list give an empty name, which importStyledText takes as "leave the font alone".
    const std::vector<std::string> &families = platform::fontFamilies();
    if (number <= 0 || size_t(number) > families.size())
        return std::string();
    return families[size_t(number) - 1];
}

// Marks the runs inside [from, to) as UTF-16.
void markUnicode(LRTextParagraph *p, uint32_t from, uint32_t to)
{
    LRTextRun *head = p->getRuns();
    LRTextRun *r = head;
    do {
        // A run that reaches past either bound stays unmarked, so run edges must already fall on
        // from and to. importText sets the font over the same range just before calling this.
        if (r->getStart() >= from && r->getEnd() <= to && r->getLength() != 0)
            r->setFlag(RF_UNICODE, true);
        r = r->next();
    } while (r != head);
}

// Gives the runs of [from, to) that are not UTF-16 the family; UTF-16 runs
// keep the font that names their language.
void setFamilyOfSingleByteRuns(LRTextParagraph *p, uint32_t from, uint32_t to,
                               const std::string &family)
{
    // The ranges are collected first and changed after the walk, so that the run list is not
    // altered while it is being followed.
    std::vector<std::pair<uint32_t, uint32_t>> pieces;
    LRTextRun *head = p->getRuns(), *r = p->runAt(from);
    do {
        // Clips the run to the range: with from 2 and to 8, a run over 0 to 5 gives the piece 2 to
        // 5. UTF-16 runs add no piece.
        uint32_t a = std::max(from, r->getStart()), b = std::min(to, r->getEnd());
        if (!r->isUnicode() && a < b)
            pieces.emplace_back(a, b);
        if (r->getEnd() >= to)
            break;
        r = r->next();
    } while (r != head);
    for (const auto &[a, b] : pieces)
        p->setRangeAttribute(a, b, P_TEXT_FONT, family, 0, 0, nullptr, "", 0);
}

// The pieces of one paragraph being imported: its bytes and the ranges
// that are in a character set of their own (UTF-16).
struct ImportedParagraph {
    std::string bytes;
    struct Piece {
        uint32_t start, end;
        int charset;
    };
    std::vector<Piece> pieces;
    // The set of the piece now being filled, which began at pieceStart. Zero means single-byte
    // text in the field's family without a language.
    int charset = 0;
    uint32_t pieceStart = 0;

    void startCharset(int newCharset)
    {
        closePiece();
        charset = newCharset;
    }
    void closePiece()
    {
        // Empty pieces are dropped, so a change of set at the very start of a paragraph records
        // nothing. "ab" followed by two UTF-16 units of set 5 gives {0, 2, 0} and {2, 6, 5}.
        if (uint32_t(bytes.size()) > pieceStart)
            pieces.push_back({pieceStart, uint32_t(bytes.size()), charset});
        pieceStart = uint32_t(bytes.size());
    }
};

} // namespace

// Joins the paragraphs from first to last, both included, with one line feed between them and none
// after the last. An empty paragraph still counts through its line feed. The loop ends only on
// meeting last, so last must be reachable from first.
void LRField::exportText(std::string &out, LRTextParagraph *first, LRTextParagraph *last,
                         bool utf16)
{
    out.clear();
    for (LRTextParagraph *p = first;; p = p->next()) {
        if (p->getLength() != 0) {
            p->mergeRuns();
            out += p->exportText(utf16);
        }
        if (p == last)
            break;
        if (utf16)
            appendUnit(out, '\n');
        else
            out += '\n';
    }
}

// The result is a separate ring that the caller must delete, or null when the range yields no
// part.
LRTextParagraph *LRField::copyRange(LRTextParagraph *ring, uint32_t start, uint32_t end)
{
    LRTextParagraph *copies = nullptr;
    forEachInRange(ring, start, end, [&](LRTextParagraph *p, uint32_t from, uint32_t to) {
        p->copyRange(from, to)->appendTo(&copies);
    }, true);
    return copies;
}

void LRField::exportRange(LRTextParagraph *ring, uint32_t start, uint32_t end, bool utf16,
                          std::string &out)
{
    // Copies of the range's parts, so that the whole-text converter never
    // sees a partial paragraph and the text itself is not touched.
    LRTextParagraph *copies = copyRange(ring, start, end);
    out.clear();
    // In a circular list the one before the head is the tail, so previous() gives the last copy.
    if (copies != nullptr)
        exportText(out, copies, copies->previous(), utf16);
    deleteParagraphs(copies);
}

LRTextParagraph *LRField::importText(LRStringRef text, bool utf16)
{
    std::string fieldFont;
    uint16_t height = 0, size = 0, style = 0;
    getFontAttributes(fieldFont, height, size, style);
    // The family without a language, and the language as a character set.
    int fieldCharset = 0;
    // A field font of the form "Family,Japanese" is split into the bare family and a set number.
    // Each piece then gets the family back with its own language, or with none.
    size_t comma = fieldFont.find(',');
    if (comma != std::string::npos) {
        fieldCharset = charsetFromName(LRStringRef(fieldFont.data() + comma + 1,
                                                   uint32_t(fieldFont.size() - comma - 1)));
        fieldFont.resize(comma);
    }
    LRTextParagraph *ring = nullptr;
    ImportedParagraph current;
    // Ends the current paragraph: the open piece is closed, the bytes become the paragraph's text,
    // and only then are fonts set, since the piece ranges are offsets into that text.
    auto finish = [&]() {
        current.closePiece();
        LRTextParagraph *p = new LRTextParagraph;
        p->setField(this);
        p->setText(std::move(current.bytes));
        for (const ImportedParagraph::Piece &piece : current.pieces) {
            std::string font = fieldFont;
            if (piece.charset > 0) {
                const char *language = charsetName(piece.charset);
                font += std::string(",") + (language != nullptr ? language : "Unicode");
            }
            // Pieces of set 0 also have their font set, to the bare family, so that they do not
            // take on the language in the field's own font.
            p->setRangeAttribute(piece.start, piece.end, P_TEXT_FONT, font, 0, 0, nullptr, "", 0);
            if (piece.charset > 0)
                markUnicode(p, piece.start, piece.end);
        }
        p->mergeRuns();
        p->appendTo(&ring);
        // The bytes were moved out, so the whole record is renewed. The next paragraph starts
        // again at offset 0 in set 0, even when it continues a piece cut by the length limit.
        current = ImportedParagraph();
    };
    if (!utf16) {
        for (uint32_t i = 0; i < text.length && text.ptr[i] != '\0'; i++) {
            // A full paragraph is closed before the next byte, which then opens a new one. A line
            // feed arriving at a full paragraph closes it just once and is not stored.
            if (text.ptr[i] == '\n' || current.bytes.size() >= LR_SET_TEXT_LIMIT)
                finish();
            if (text.ptr[i] != '\n')
                current.bytes += text.ptr[i];
        }
        // Closes what follows the last line feed, even if empty: "a\n" gives "a" and an empty
        // paragraph, and empty text gives one empty paragraph. The ring returned is therefore not
        // null.
        finish();
        return ring;
    }
    // An odd byte at the end cannot form a unit and is ignored.
    for (uint32_t i = 0; i + 1 < text.length; i += 2) {
        uint16_t unit;
        memcpy(&unit, text.ptr + i, 2);
        if (unit == 0)
            break;
        // Room is asked for two bytes, the most a unit can take, so that a UTF-16 character is not
        // divided between paragraphs.
        if (unit == '\n' || current.bytes.size() + 2 > LR_SET_TEXT_LIMIT) {
            finish();
            if (unit == '\n')
                continue;
        }
        int charset = charsetOfUnicodeChar(unit);
        // In a field with a language, characters that belong to no set of their own join the text
        // around them. With field set 3, such a character after one of set 5 stays in set 5, and
        // at the start of a paragraph it goes to set 3.
        if (fieldCharset > 0 && charset == 0)
            charset = current.charset > 0 ? current.charset : fieldCharset;
        if (charset != current.charset)
            current.startCharset(charset);
        if (charset <= 0) {
            char byte = char(unit & 0xFF);
            isoToMacInPlace(&byte, 1);
            current.bytes += byte;
        } else {
            appendUnit(current.bytes, unit);
        }
    }
    finish();
    return ring;
}

void LRField::exportStyledScrap(std::string &out, LRTextParagraph *first, LRTextParagraph *last,
                                bool utf16)
{
    uint32_t count = 0;
    for (LRTextParagraph *p = first;; p = p->next()) {
        if (p->getLength() != 0) {
            // Merging happens in the counting pass only. The writing pass below must meet the same
            // non-empty runs, or the entries would not match the count.
            p->mergeRuns();
            LRTextRun *head = p->getRuns();
            LRTextRun *r = head;
            do {
                count += r->getLength() != 0 ? 1 : 0;
                r = r->next();
            } while (r != head);
        }
        if (p == last)
            break;
    }
    uint32_t entries = std::min(count, kMaxScrapEntries);
    // Sized once and filled with zeros, so the entries can be written in place and the filler byte
    // at offset 11 stays zero.
    out.assign(2 + kScrapEntry * entries, '\0');
    put16(out, 0, uint16_t(entries));
    std::string fieldName;
    uint16_t height = 0, fieldSize = 0, fieldStyle = 0;
    getFontAttributes(fieldName, height, fieldSize, fieldStyle);
    LRColor black;
    if (LRdisplay != nullptr)
        black = *LRdisplay->getBlack();
    uint32_t offset = 0, index = 0;
    for (LRTextParagraph *p = first;; p = p->next()) {
        if (p->getLength() != 0) {
            LRTextRun *head = p->getRuns();
            LRTextRun *r = head;
            uint32_t inParagraph = 0;
            do {
                if (r->getLength() == 0) {
                    // In a do loop, continue jumps to the condition, so r has to move on first or
                    // an empty run would be visited forever.
                    r = r->next();
                    continue;
                }
                // Each run starts from the field's own font, size and style, which stand wherever
                // getFont leaves them unchanged.
                std::string name = fieldName;
                uint16_t size = fieldSize, style = fieldStyle;
                r->getFont(name, size, style);
                LRFontMetrics *font = findTextFont(name, size, style);
                // Runs beyond the limit share the last slot, each writing over the one before:
                // with 65535 entries, index 70000 goes to slot 65534. entries is at least 1 here,
                // because a non-empty run was counted.
                size_t at = 2 + kScrapEntry * std::min(index, entries - 1);
                int32_t ascent = fontAscent(font);
                uint8_t face = uint8_t(faceFromStyle(style));
                if (style & FA_UNDERLINE)
                    face |= SF_UNDERLINE;
                const LRColor *color = r->getForeColor();
                const LRColor &c = color != nullptr ? *color : black;
                // The start counts bytes of the exported text, not stored bytes, so utf16 must
                // match the form given to exportText. Paragraphs "ab" and "c" start at 0 and 3 in
                // plain text, and at 0 and 6 in UTF-16.
                put32(out, at, offset + inParagraph);
                put16(out, at + 4, uint16_t(ascent + fontDescent(font)));
                put16(out, at + 6, uint16_t(ascent));
                put16(out, at + 8, uint16_t(font != nullptr ? font->fontNumber : 0));
                out[at + 10] = char(face);
                put16(out, at + 12, size);
                put16(out, at + 14, c.red);
                put16(out, at + 16, c.green);
                put16(out, at + 18, c.blue);
                index++;
                inParagraph += exportedLength(r, utf16);
                r = r->next();
            } while (r != head);
            offset += inParagraph;
        }
        if (p == last)
            break;
        // The line feed between paragraphs takes part in the offsets too.
        offset += utf16 ? 2 : 1;
    }
}

LRTextParagraph *LRField::importStyledText(LRStringRef text, LRStringRef scrap, bool utf16)
{
    LRTextParagraph *ring = importText(text, utf16);
    if (ring == nullptr || scrap.length < 2)
        return ring;
    // The announced count is held to the entries that are really there: a scrap of 62 bytes that
    // claims 5 has room for (62 - 2) / 20 = 3.
    uint32_t count = std::min<uint32_t>(get16(scrap.ptr), (scrap.length - 2) / kScrapEntry);
    uint32_t length = getTextSize(ring);
    // In UTF-16 the entries count bytes of the text given, two a character,
    // where the text kept has one byte for each character of a single-byte
    // run: the flat offset of every character of the new text.
    std::vector<uint32_t> offsets;
    // Example: a single-byte character, a UTF-16 one, a line feed and a single-byte character give
    // the offsets 0, 1, 3, 4 and a final 5 for the end. A scrap start of 4 is unit 2, the line
    // feed, at flat offset 3.
    if (utf16) {
        uint32_t flat = 0;
        LRTextParagraph *p = ring;
        do {
            LRTextRun *head = p->getRuns(), *r = head;
            do {
                for (uint32_t i = 0; i < r->getLength(); i += r->charSize())
                    offsets.push_back(flat + r->getStart() + i);
                r = r->next();
            } while (r != head);
            flat += p->getLength();
            offsets.push_back(flat++); // the line end
            p = p->next();
        } while (p != ring);
    }
    // Brings any scrap start into 0 to length: negative ones become 0 and ones past the end become
    // length. An odd UTF-16 start falls to the character it lies in, as 5 / 2 is 2.
    auto toFlat = [&](int64_t at) -> int32_t {
        if (!utf16)
            return int32_t(std::clamp<int64_t>(at, 0, length));
        if (at <= 0 || offsets.empty())
            return 0;
        size_t unit = size_t(at / 2);
        return int32_t(unit < offsets.size() ? offsets[unit] : length);
    };
    for (uint32_t i = 0; i < count; i++) {
        const char *entry = scrap.ptr + 2 + kScrapEntry * i;
        int32_t from = toFlat(int32_t(get32(entry)));
        // An entry has no length of its own and runs to the start of the next, the last one to the
        // end of the text. Text before the first entry keeps what importText gave it.
        int32_t to = i + 1 < count ? toFlat(int32_t(get32(entry + kScrapEntry))) : int32_t(length);
        // Starts that go backwards give an empty range, which is skipped. toFlat keeps from within
        // length, as std::clamp needs its lower bound not to exceed the upper.
        to = std::clamp(to, from, int32_t(length));
        if (from == to)
            continue;
        std::string family = familyOfNumber(int16_t(get16(entry + 8)));
        uint16_t size = std::min(get16(entry + 12), kMaxScrapSize);
        uint16_t style = styleOfFace(uint8_t(entry[10]));
        LRColor color;
        color.red = get16(entry + 14);
        color.green = get16(entry + 16);
        color.blue = get16(entry + 18);
        color.flags = 7;
        forEachInRange(ring, uint32_t(from), uint32_t(to),
                       [&](LRTextParagraph *p, uint32_t s, uint32_t e) {
                           if (s >= e)
                               return;
                           if (!family.empty())
                               setFamilyOfSingleByteRuns(p, s, e, family);
                           p->setRangeAttribute(s, e, P_TEXT_SIZE, "", size, 0, nullptr, "", 0);
                           p->setRangeAttribute(s, e, P_TEXT_STYLE, "", 0, style, nullptr, "", 0);
                           p->setRangeAttribute(s, e, P_FORE_COLOR, "", 0, 0, &color, "", 0);
                       });
    }
    LRTextParagraph *p = ring;
    do {
        // Entries may have cut the text into neighbouring runs that look alike, so runs are merged
        // once all entries are applied.
        p->mergeRuns();
        p = p->next();
    } while (p != ring);
    return ring;
}

bool LRField::rangeHasUnicode(LRTextParagraph *first, LRTextParagraph *last)
{
    for (LRTextParagraph *p = first;; p = p->next()) {
        if (p->getLength() != 0) {
            LRTextRun *head = p->getRuns();
            LRTextRun *r = head;
            do {
                if (r->isUnicode())
                    return true;
                r = r->next();
            } while (r != head);
        }
        if (p == last)
            return false;
    }
}

void LRField::exportRangeStyled(uint32_t cardId, uint32_t start, uint32_t end, std::string &text,
                                std::string &scrap)
{
    text.clear();
    scrap.clear();
    // Text and scrap are made from the same copies, and both as plain text, so the starts in the
    // scrap fit the text. When nothing is copied, both stay empty.
    LRTextParagraph *copies = copyRange(cardParagraphs(cardId), start, end);
    if (copies == nullptr)
        return;
    exportText(text, copies, copies->previous(), false);
    exportStyledScrap(scrap, copies, copies->previous(), false);
    deleteParagraphs(copies);
}

void LRField::exportRangeUnicode(uint32_t cardId, uint32_t start, uint32_t end, std::string &text)
{
    text.clear();
    if (LRTextParagraph *ring = cardParagraphs(cardId))
        exportRange(ring, start, end, true, text);
}

bool LRField::rangeHasUnicode(uint32_t cardId, uint32_t start, uint32_t end)
{
    // Looking at copies limits the answer to the range itself: a UTF-16 run elsewhere in the same
    // paragraph does not count.
    LRTextParagraph *copies = copyRange(cardParagraphs(cardId), start, end);
    bool any = copies != nullptr && rangeHasUnicode(copies, copies->previous());
    deleteParagraphs(copies);
    return any;
}

void LRField::getUnicodeText(uint32_t cardId, LRExecContext &ctxt)
{
    std::string out;
    if (LRTextParagraph *ring = cardParagraphs(cardId))
        exportText(out, ring, ring->previous(), true);
    ctxt.copyText(out.data(), uint32_t(out.size()));
}

void LRField::setUnicodeText(uint32_t cardId, LRStringRef text)
{
    setState(FS_CONVERTING, true);
    // The found mark goes first, because installParagraphs deletes the old paragraphs.
    if (LRfoundfield == this)
        clearFound();
    installParagraphs(importText(text, true), cardId);
    setState(FS_CONVERTING, false);
}

void LRField::setRangeUnicodeText(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text)
{
    replaceRangeWithParagraphs(cardId, start, end, importText(text, true));
}

// Takes over fresh, a ring of at least one paragraph, whose members end up in the card's text or
// joined into its paragraphs. The old range is deleted first, so start alone then marks the place
// of insertion.
void LRField::replaceRangeWithParagraphs(uint32_t cardId, uint32_t start, uint32_t end,
                                         LRTextParagraph *fresh)
{
    replaceRange(cardId, start, end, LRStringRef());
    bool showing = isShowingCard(cardId);
    if (showing)
        closeShown();
    LRCardContent *c = findCardText(contentId(cardId), true);
    LRTextParagraph *ring = c->getParagraphs();
    // findParagraph rewrites both offsets to count from the paragraph it returns, so copies are
    // passed. In "abc" and "de", start 5 becomes 1 in the second paragraph.
    uint32_t s = start, e = start;
    LRTextParagraph *p = findParagraph(ring, s, e);
    // The new paragraphs go between the two halves of the one holding the
    // start; the first joins the head half, the last the tail half.
    p->setCaret(s);
    p->splitAtCaret();
    // Read before the splice: once fresh is in the larger ring, the one before it is p and no
    // longer its own tail.
    LRTextParagraph *lastNew = fresh->previous();
    bool single = fresh == lastNew;
    p->spliceAfter(fresh);
    bool joined = p->joinNext();
    // A single new paragraph that was joined has become part of p, so the tail half must be joined
    // to p and not to lastNew.
    LRTextParagraph *last = single && joined ? p : lastNew;
    p->mergeRuns();
    last->joinNext();
    last->mergeRuns();
    // The head half stays in p and everything new comes after it, so the ring still has the same
    // head.
    c->setParagraphs(ring);
    // The paragraphs were spliced directly, behind the back of the kept text that replaceRange
    // maintains, so that copy has to be dropped.
    textChanged();
    if (showing) {
        openShown();
        redraw(rect, true);
    }
}

// The properties of ranges of a field's text (the textStyle of word 2 of
// field 1): the attributes of the runs over the range, "mixed" where they
// differ, the link, image and visited state of the run at its start, the
// place the range is drawn at, and its text in UTF-16.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRCardContent.h"

namespace {

// The variation bits of the attributes over a range.
enum : uint16_t {
    // Each bit stands for one attribute that varies. Text and background colour share MX_COLOR, so
    // a set bit does not tell which of the two differs.
    MX_FONT = 0x1,
    MX_SIZE = 0x2,
    MX_STYLE = 0x4,
    MX_COLOR = 0x8,
    MX_SHIFT = 0x10,
};

// What one paragraph's part of a range carries.
struct RangeAttributes {
    std::string font;
    uint16_t size = 0;
    uint16_t style = 0;
    LRColor fore, back;
    bool hasFore = false, hasBack = false;
    int16_t shift = 0;
    // MX_ bits for the attributes that already vary between runs inside this one paragraph.
    uint16_t mixed = 0;
    // Set when a run in the part has its own value of the queried property; only such a part can
    // become the reference the others are compared with.
    bool own = false;
};

// Two absent colours are equal whatever their components hold, and an absent colour never equals a
// present one.
bool sameColor(bool hasA, const LRColor &a, bool hasB, const LRColor &b)
{
    if (hasA != hasB)
        return false;
    return !hasA || (a.red == b.red && a.green == b.green && a.blue == b.blue);
}

// The bits in which two paragraphs' attributes differ.
uint16_t differences(const RangeAttributes &a, const RangeAttributes &b)
{
    uint16_t bits = 0;
    if (a.font != b.font)
        bits |= MX_FONT;
    if (a.size != b.size)
        bits |= MX_SIZE;
    if (a.style != b.style)
        bits |= MX_STYLE;
    if (!sameColor(a.hasFore, a.fore, b.hasFore, b.fore) ||
        !sameColor(a.hasBack, a.back, b.hasBack, b.back))
        bits |= MX_COLOR;
    if (a.shift != b.shift)
        bits |= MX_SHIFT;
    return bits;
}

// Maps a property to the bit that makes its answer "mixed". Both colour properties take the
// default, as they share one bit.
uint16_t mixedBit(int which)
{
    switch (which) {
    case P_TEXT_FONT: return MX_FONT;
    case P_TEXT_SIZE: return MX_SIZE;
    case P_TEXT_STYLE: return MX_STYLE;
    case P_TEXT_SHIFT: return MX_SHIFT;
    default: return MX_COLOR;
    }
}

// Writes the components as decimal numbers from 0 to 255, keeping the high byte of each: 65280 >>
// 8 gives 255. The longest answer, "255,255,255", fits the buffer with its terminator.
void answerColor(LRExecContext &ctxt, const LRColor &c)
{
    char text[16];
    int n = snprintf(text, sizeof text, "%d,%d,%d", c.red >> 8, c.green >> 8, c.blue >> 8);
    ctxt.copyText(text, uint32_t(n));
}

bool isAttribute(int which)
{
    return which == P_FORE_COLOR || which == P_BACK_COLOR || which == P_TEXT_FONT ||
           which == P_TEXT_SIZE || which == P_TEXT_STYLE || which == P_TEXT_SHIFT;
}

// Whether a run over [from, to) of the paragraph has its own value of the
// property.
bool hasOwn(LRTextParagraph *p, uint32_t from, uint32_t to, int which)
{
    // Font, size and style share one flag, so a run with any of the three set counts as having its
    // own value for all of them.
    uint32_t bit = which == P_FORE_COLOR   ? RF_HAS_FORE_COLOR
                   : which == P_BACK_COLOR ? RF_HAS_BACK_COLOR
                   : which == P_TEXT_SHIFT ? RF_HAS_TEXT_SHIFT
                                           : RF_HAS_FONT;
    LRTextRun *head = p->getRuns();
    LRTextRun *r = p->runAt(from);
    // Runs form a ring. The body is entered before any test, so an empty part, with from equal to
    // to, still has the run at its offset examined. The walk ends at the run reaching to, or on
    // coming back round to the head.
    do {
        if (r->getFlag(bit))
            return true;
        if (r->getEnd() >= to)
            break;
        r = r->next();
    } while (r != head);
    return false;
}

bool isFormatted(int which)
{
    return which >= P_FORMATTED_LEFT && which <= P_FORMATTED_RECT;
}

} // namespace

// Returns the head of the card's paragraph ring, or null when the card has no text; unlike
// setRangeText, it passes false to findCardText. Callers must test for null before walking the
// ring.
LRTextParagraph *LRField::cardParagraphs(uint32_t cardId)
{
    LRCardContent *c = findCardText(contentId(cardId), false);
    if (c == nullptr)
        return nullptr;
    // Paragraphs read from a record know their field only once shown.
    LRTextParagraph *ring = c->getParagraphs();
    LRTextParagraph *p = ring;
    do {
        p->setField(this);
        p = p->next();
    } while (p != ring);
    return ring;
}

// Tells whether the paragraphs in shown belong to this card. The content of the card on display is
// the head of contents, so comparing that one id is enough; geometry and relayout depend on it.
bool LRField::isShowingCard(uint32_t cardId)
{
    return openCount != 0 && shown != nullptr && contents != nullptr &&
           contents->getCardId() == contentId(cardId);
}

// Calls each with every paragraph the range touches and the offsets within that paragraph. Start
// and end come in as offsets in the whole text, where each paragraph counts its length plus one
// for the separator after it.
void LRField::forEachInRange(LRTextParagraph *ring, uint32_t start, uint32_t end,
                             const std::function<void(LRTextParagraph *, uint32_t, uint32_t)> &each,
                             bool trailing)
{
    if (ring == nullptr)
        return;
    // Turns start and end into offsets relative to the paragraph found; both are by-value
    // parameters, so the caller's range stays as it was.
    LRTextParagraph *p = findParagraph(ring, start, end);
    while (true) {
        // Never half a UTF-16 character: a character the range touches is
        // in it.
        uint32_t length = p->getLength();
        // Offsets past the paragraph's text are cut to its length, so a range that covers only the
        // separator yields an empty part at the end.
        uint32_t from = std::min(start, length), to = std::min(end, length);
        from = p->runAt(from)->snapOffset(from);
        // An end inside a two-byte character is snapped back to its start and then moved past it:
        // with a character at bytes 4 and 5, an end of 5 snaps to 4 and becomes 6.
        if (uint32_t snapped = p->runAt(to)->snapOffset(to); snapped != to)
            to = std::min(snapped + 2, length);
        each(p, from, std::max(from, to));
        // An end just after the separator does not reach the next paragraph unless trailing is
        // set. With length 3 and end 4 the walk stops here; with trailing, the next paragraph is
        // also visited, with the empty part 0 to 0.
        bool more = trailing ? end > length : end > length + 1;
        if (!more || p->next() == ring)
            break;
        // For paragraphs "abc" and "de", the range 2 to 5 gives 2 to 3 in the first; then 5 - 4
        // leaves 0 to 1 in the second.
        end -= length + 1;
        start = 0;
        p = p->next();
    }
}

bool LRField::getChunkProperty(uint32_t cardId, int which, LRExecContext &ctxt, bool effective,
                               uint32_t start, uint32_t end)
{
    ensureLayout();
    bool known = isAttribute(which) || isFormatted(which) || which == P_VISITED ||
                 which == P_LINK_TEXT || which == P_IMAGE_SOURCE || which == P_UNICODE_TEXT ||
                 which == P_HTML_TEXT || which == P_RTF_TEXT;
    // An unknown property fails before the answer is touched.
    if (!known) {
        execFailure(E_FIELD_RANGE_PROPERTY, 0, 0);
        return false;
    }
    // The answer starts out empty, so the paths below can return without writing one: a card
    // without text, an empty range, no link or image at the start, or a card that is not showing.
    ctxt.copyText("", 0);
    // Handled before the ring is fetched, because getRangeText supplies an empty paragraph of its
    // own for a card without text.
    if (which == P_HTML_TEXT || which == P_RTF_TEXT) {
        getRangeText(cardId, which, start, end, ctxt);
        return true;
    }
    LRTextParagraph *ring = cardParagraphs(cardId);
    if (ring == nullptr || start >= end)
        return true;
    if (isAttribute(which))
        return getRangeAttribute(cardId, ring, which, ctxt, effective, start, end);
    if (isFormatted(which)) {
        getRangeGeometry(cardId, which, ctxt, start, end);
        return true;
    }
    if (which == P_UNICODE_TEXT) {
        std::string out;
        exportRange(ring, start, end, true, out);
        ctxt.copyText(out.data(), uint32_t(out.size()));
        return true;
    }
    // findParagraph rewrites both offsets, so it gets copies; afterwards s is the offset inside p,
    // and e is not used.
    uint32_t s = start, e = end;
    LRTextParagraph *p = findParagraph(ring, s, e);
    if (which == P_VISITED) {
        answerBool(ctxt, p->isVisitedAt(s));
    } else {
        const std::string *text = which == P_LINK_TEXT ? p->getLinkTextAt(s) : p->getImageSourceAt(s);
        if (text != nullptr)
            answerText(ctxt, *text);
    }
    return true;
}

// Collects one RangeAttributes per paragraph, picks a reference and answers its value, or "mixed"
// if the queried attribute varies. It relies on the caller having emptied the answer.
bool LRField::getRangeAttribute(uint32_t cardId, LRTextParagraph *ring, int which,
                                LRExecContext &ctxt, bool effective, uint32_t start, uint32_t end)
{
    RangeAttributes plain;
    uint16_t height = 0;
    getFontAttributes(plain.font, height, plain.size, plain.style);
    // Each paragraph's part: the first whose runs have their own value of
    // the property is the reference; every other one, with or without, is
    // compared with it.
    std::vector<RangeAttributes> parts;
    forEachInRange(ring, start, end, [&](LRTextParagraph *p, uint32_t from, uint32_t to) {
        // Every part starts from the field's own font, size and style.
        RangeAttributes a = plain;
        p->getRangeAttributes(from, to, a.font, a.size, a.style, a.fore, a.back, a.shift, a.mixed);
        a.own = hasOwn(p, from, to, which);
        if (a.own) {
            LRTextRun *r = p->runAt(from);
            // A part without its own value keeps both flags false, so it differs from a coloured
            // reference and the answer becomes "mixed".
            a.hasFore = r->getForeColor() != nullptr;
            a.hasBack = r->getBackColor() != nullptr;
        }
        parts.push_back(std::move(a));
    });
    // Points into parts, so it is chosen only once the vector has stopped growing; a later
    // push_back could move the elements.
    const RangeAttributes *reference = nullptr;
    for (const RangeAttributes &a : parts)
        if (a.own && reference == nullptr)
            reference = &a;
    // No run has its own value: the effective form falls back to the field's property, or to 0 for
    // the shift, and the plain form leaves the answer empty.
    if (reference == nullptr) {
        if (effective && which == P_TEXT_SHIFT)
            ctxt.setInt(0);
        else if (effective)
            return getProperty(cardId, which, ctxt, LRStringRef(), true) == ES_NORMAL;
        return true;
    }
    // Starts with the variation inside the reference paragraph, then adds the differences between
    // paragraphs.
    uint16_t mixed = reference->mixed;
    for (const RangeAttributes &a : parts)
        if (&a != reference)
            mixed |= differences(*reference, a);
    // Only the queried attribute's bit counts: sizes 12 and 14 in one font answer "mixed" for the
    // size but still give the font's name.
    if (mixed & mixedBit(which)) {
        answerText(ctxt, "mixed");
        return true;
    }
    switch (which) {
    case P_FORE_COLOR:
        if (reference->hasFore)
            answerColor(ctxt, reference->fore);
        break;
    case P_BACK_COLOR:
        if (reference->hasBack)
            answerColor(ctxt, reference->back);
        break;
    case P_TEXT_SHIFT:
        ctxt.setInt(reference->shift);
        break;
    default:
        formatTextAttribute(which, ctxt, 0, reference->font, 0, reference->size,
                            reference->style);
        break;
    }
    return true;
}

// Works from the laid-out lines of the paragraphs in shown, so a card not on display leaves the
// answer empty.
void LRField::getRangeGeometry(uint32_t cardId, int which, LRExecContext &ctxt, uint32_t start,
                               uint32_t end)
{
    if (!isShowingCard(cardId))
        return;
    uint32_t align = flags & F_ALIGNMENT;
    // Justified text is measured with alignment 0.
    if (align == TA_JUSTIFY)
        align = 0;
    LRFontMetrics *font = getTextFont();
    LRRect text = getTextRect();
    int32_t originX = text.x + getAlignOffset() - hscroll - 2;
    int32_t originY = text.y + topMargin - vscroll - 6;
    // The paragraphs' positions from the top of the text.
    uint32_t s = start, e = end;
    LRTextParagraph *first = findParagraph(shown, s, e);
    int32_t firstY = 0;
    // Adds up the heights of the paragraphs above the range to find where its first one begins.
    for (LRTextParagraph *p = shown; p != first; p = p->next())
        firstY += p->getHeight(fixedLineHeight);
    int32_t x, lineTop;
    first->getOffsetPosition(s, align, fixedLineHeight, x, lineTop, font);
    int32_t top = originY + firstY + lineTop - 1;
    // The horizontal extent over every paragraph of the range, and the
    // bottom of the line the end falls in.
    int32_t left = INT32_MAX, right = INT32_MIN, bottom = top;
    int32_t y = firstY;
    // Signed and 64 bits wide, because the offsets are carried from one paragraph to the next and
    // from can drop below zero.
    int64_t from = s, to = e;
    LRTextParagraph *p = first;
    while (true) {
        int32_t l = 0, r = 0;
        // Saved first, since getRangeExtent takes the offsets by reference and moves them on to
        // the next paragraph.
        int64_t endHere = to;
        p->getRangeExtent(from, to, l, r, font, align);
        left = std::min(left, l);
        right = std::max(right, r);
        // An end on the separator still belongs to this paragraph: with length 3, an end of 4
        // stops here and is cut to 3 to find its line.
        if (endHere <= int64_t(p->getLength()) + 1 || p->next() == shown) {
            uint32_t last = uint32_t(std::min<int64_t>(endHere, p->getLength()));
            bottom = originY + y + p->getLineBottom(last, fixedLineHeight) - 1;
            break;
        }
        y += p->getHeight(fixedLineHeight);
        from = std::max<int64_t>(from, 0);
        p = p->next();
    }
    // Within one paragraph the origins cancel out: a line top of 0 and a line bottom of 14 give a
    // height of 15.
    int32_t height = bottom - top + 1;
    char out[64];
    int n;
    switch (which) {
    case P_FORMATTED_LEFT: n = snprintf(out, sizeof out, "%d", originX + left); break;
    case P_FORMATTED_TOP: n = snprintf(out, sizeof out, "%d", top); break;
    case P_FORMATTED_WIDTH: n = snprintf(out, sizeof out, "%d", right - left); break;
    case P_FORMATTED_HEIGHT: n = snprintf(out, sizeof out, "%d", height); break;
    default:
        n = snprintf(out, sizeof out, "%d,%d,%d,%d", originX + left, top, originX + right,
                     top + height);
        break;
    }
    ctxt.copyText(out, uint32_t(n));
}

// Parses and checks the value first, then applies it paragraph by paragraph. A bad value therefore
// fails with its error even when the range is empty or the card has no text.
bool LRField::setChunkProperty(uint32_t cardId, int which, LRExecContext &ctxt, uint32_t start,
                               uint32_t end)
{
    ensureLayout();
    LRStringRef value = propertyValueText(ctxt);
    LRTextParagraph *ring = cardParagraphs(cardId);
    // The text properties replace the range itself and do their own lookup, so they leave before
    // the value is parsed as an attribute.
    if (which == P_UNICODE_TEXT) {
        setRangeUnicodeText(cardId, start, end, value);
        return true;
    }
    if (which == P_HTML_TEXT || which == P_RTF_TEXT) {
        setRangeText(cardId, which, start, end, value);
        return true;
    }
    // The value parsed once for every paragraph of the range.
    std::string fontName;
    uint16_t size = 0, style = 0;
    int16_t shift = 0;
    LRColor color;
    const LRColor *colorValue = nullptr;
    std::string colorName;
    bool visited = false;
    switch (which) {
    case P_FORE_COLOR:
    case P_BACK_COLOR:
        // An empty value leaves colorValue null, which is passed on as the absence of a colour.
        if (!value.empty()) {
            char *name = nullptr;
            if (!LRDisplay::parseColor(value, color, name)) {
                delete[] name;
                execFailure(E_COLOR_BAD, 0, 0, value);
                return false;
            }
            // parseColor may leave name null, which becomes an empty string. The array is owned
            // here and released on both the failing and the succeeding path.
            colorName = name != nullptr ? name : "";
            delete[] name;
            color.flags = 7;
            if (LRdisplay != nullptr)
                LRdisplay->allocColor(color, false);
            colorValue = &color;
        }
        break;
    case P_TEXT_FONT:
    case P_TEXT_SIZE:
    case P_TEXT_STYLE: {
        uint32_t unused = 0;
        uint16_t height = 0;
        if (!parseTextAttribute(which, value, unused, fontName, height, size, style))
            return false;
        break;
    }
    case P_TEXT_SHIFT:
        if (!stringToI16(value, shift)) {
            execFailure(E_FIELD_TEXT_SHIFT_BAD, 0, 0, value);
            return false;
        }
        break;
    case P_VISITED:
        if (!stringToBoolean(value, visited)) {
            execFailure(E_NOT_A_BOOLEAN, 0, 0, value);
            return false;
        }
        break;
    case P_LINK_TEXT:
        // fontName doubles as the carrier of the link text or image source, as setRangeAttribute
        // takes one string for all of these.
        fontName.assign(value.view());
        break;
    case P_IMAGE_SOURCE:
        fontName.assign(value.view());
        break;
    default:
        execFailure(E_FIELD_RANGE_PROPERTY, 0, 0);
        return false;
    }
    if (ring == nullptr || start >= end)
        return true;
    if (which == P_IMAGE_SOURCE) {
        // Only the range's first character shows the image.
        uint32_t s = start, e = end;
        LRTextParagraph *p = findParagraph(ring, s, e);
        // The width comes from charSizeAt, so a two-byte character is covered whole. A start at
        // the paragraph's end has no character to carry the image, and nothing is set.
        if (s < p->getLength())
            p->setRangeAttribute(s, s + p->charSizeAt(s), which, fontName, 0, 0, nullptr, "", 0);
    } else {
        forEachInRange(ring, start, end, [&](LRTextParagraph *p, uint32_t from, uint32_t to) {
            // An empty part is skipped unless the paragraph itself is empty. For "abc" followed by
            // an empty paragraph, the range 3 to 5 leaves the first alone and sets the attribute
            // on the second.
            if (which == P_VISITED)
                p->setVisited(from, to, visited);
            else if (from < to || p->getLength() == 0)
                p->setRangeAttribute(from, to, which, fontName, size, style, colorValue,
                                     colorName, shift);
        });
    }
    // Setting attributes drops the paragraphs' lines: they are laid out
    // again, the scroll kept.
    if (isShowingCard(cardId)) {
        // The visited state leaves the lines in place, so a redraw is enough.
        if (which == P_VISITED)
            redraw(rect, true);
        else
            afterChange(false);
    }
    return true;
}

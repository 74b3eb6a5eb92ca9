/*
 * Keeps a paragraph's text as one byte string and its styling as a ring of runs, each covering a
 * byte range, and answers questions about characters, attributes and selection over them. Runs are
 * made on demand by getRuns, split by setRangeAttribute and joined again by mergeRuns. The
 * laid-out lines point at runs, so code that deletes or splits runs also clears the lines. Runs
 * may be single-byte or UTF-16, so offsets count bytes and a character's size depends on the run
 * holding it. Opening is counted, and only the first open and the last close reach the runs.
 */
#include "fields/LRTextParagraph.h"

#include <algorithm>

#include "core/LRCharsets.h"
#include "fields/LRField.h"

// Only text, field and runs are taken over from the other paragraph; its lines, selection and open
// count are not. The copied runs must be pointed at this paragraph, as they came from the other
// one.
LRTextParagraph::LRTextParagraph(const LRTextParagraph &other)
    : LRListNode(other), text(other.text), field(other.field)
{
    if (other.runs == nullptr)
        return;
    const LRTextRun *r = other.runs;
    do {
        LRTextRun *copy = new LRTextRun(*r);
        copy->setParagraph(this);
        copy->appendTo(&runs);
        r = r->next();
    } while (r != other.runs);
}

LRTextParagraph::~LRTextParagraph()
{
    // Closes as often as it was opened, since only the last close reaches the runs, which must be
    // closed before they are deleted.
    while (openCount != 0)
        close();
    deleteRuns(runs);
}

void deleteParagraphs(LRTextParagraph *&head)
{
    // The loop relies on removeFrom moving head on, to null after the last paragraph.
    while (head != nullptr)
        delete static_cast<LRTextParagraph *>(head->removeFrom(&head));
}

LRTextParagraph *copyParagraphs(const LRTextParagraph *head)
{
    LRTextParagraph *copy = nullptr;
    if (head == nullptr)
        return copy;
    const LRTextParagraph *p = head;
    do {
        (new LRTextParagraph(*p))->appendTo(&copy);
        p = p->next();
    } while (p != head);
    return copy;
}

void LRTextParagraph::open()
{
    if (openCount++ != 0)
        return;
    hiliteFlags = 0;
    if (runs == nullptr) {
        // The count is already 1 here, so makeDefaultRun opens the new run itself.
        makeDefaultRun();
        return;
    }
    LRTextRun *r = runs;
    do {
        r->open();
        r = r->next();
    } while (r != runs);
}

void LRTextParagraph::close()
{
    // A close without a matching open is ignored, so the count cannot wrap below zero.
    if (openCount == 0 || --openCount != 0)
        return;
    // Merging comes first, so that only the runs that remain are closed below.
    mergeRuns();
    lines.clear();
    dropSelection();
    LRTextRun *r = runs;
    if (r != nullptr) {
        do {
            r->close();
            r = r->next();
        } while (r != runs);
    }
}

void LRTextParagraph::remapFonts(LRStack *oldStack)
{
    LRTextRun *r = getRuns();
    do {
        r->remapFont(oldStack);
        r = r->next();
    } while (r != runs);
}

// ---- Text ----

void LRTextParagraph::setText(std::string newText)
{
    // The text must be in place before makeDefaultRun, which reads its address and length for the
    // one unstyled run that replaces all styling.
    text = std::move(newText);
    makeDefaultRun();
    caret = std::min(caret, getLength());
}

// Unlike setText this keeps the runs: the last one stretches or shrinks to the new end and the
// others keep their ranges. With runs 0-5 and 5-8 and a new text of 12 bytes, the last becomes
// 5-12; if the text ends before its start, it gets length 0.
void LRTextParagraph::replaceText(std::string newText)
{
    text = std::move(newText);
    LRTextRun *last = getRuns()->previous();
    uint32_t start = last->getStart();
    last->setRange(text.data(), start, start < getLength() ? getLength() - start : 0);
    caret = std::min(caret, getLength());
}

// Puts the whole text into one encoding, run by run, since runs of both kinds can stand side by
// side.
std::string LRTextParagraph::exportText(bool toUnicode)
{
    std::string out;
    LRTextRun *r = getRuns();
    do {
        const char *bytes = text.data() + r->getStart();
        uint32_t count = r->getLength();
        if (r->isUnicode() == toUnicode) {
            out.append(bytes, count);
        } else {
            uint32_t needed = 0;
            std::string converted;
            if (toUnicode) {
                // The first call has no buffer and only finds the size needed; the second fills
                // the buffer made from it.
                convertToUnicode(bytes, count, nullptr, 0, needed, 0);
                converted.resize(needed);
                convertToUnicode(bytes, count, converted.data(), needed, needed, 0);
            } else {
                convertFromUnicode(bytes, count, nullptr, 0, needed, 0);
                converted.resize(needed);
                convertFromUnicode(bytes, count, converted.data(), needed, needed, 0);
            }
            // The second call sets needed again, so the smaller value keeps the append inside the
            // buffer.
            out.append(converted.data(), std::min<size_t>(needed, converted.size()));
        }
        r = r->next();
    } while (r != runs);
    return out;
}

void LRTextParagraph::makeDefaultRun()
{
    // The lines go before the runs they point at.
    lines.clear();
    clearRuns();
    LRTextRun *run = new LRTextRun;
    run->setParagraph(this);
    run->setRange(text.data(), 0, getLength());
    run->appendTo(&runs);
    if (openCount != 0)
        run->open();
}

// The result is never null, which is why the loops over the ring can test their condition at the
// end.
LRTextRun *LRTextParagraph::getRuns()
{
    if (runs == nullptr)
        makeDefaultRun();
    return runs;
}

// Leaves the lines alone; makeDefaultRun clears them itself before calling this.
void LRTextParagraph::clearRuns()
{
    deleteRuns(runs);
}

uint32_t LRTextParagraph::getCharCount()
{
    uint32_t count = 0;
    LRTextRun *r = getRuns();
    do {
        count += r->charLength();
        r = r->next();
    } while (r != runs);
    return count;
}

// An index equal to a run's character count belongs to the next run: with runs of 3 and 4
// characters, index 3 becomes index 0 of the second. An index past the last character gives the
// length of the text.
uint32_t LRTextParagraph::byteOffsetOfChar(uint32_t index)
{
    LRTextRun *r = getRuns();
    do {
        if (index < r->charLength())
            return r->byteOffsetOfChars(index);
        index -= r->charLength();
        r = r->next();
    } while (r != runs);
    return getLength();
}

uint32_t LRTextParagraph::charIndexOfByte(uint32_t offset)
{
    uint32_t count = 0;
    LRTextRun *r = getRuns();
    // A boundary offset stays with the earlier run, and the last run is not left, so an offset too
    // large is cut to its length below. With runs of 3 and 4 bytes, offset 5 gives the characters
    // of the first plus those in 2 bytes of the second.
    while (offset > r->getLength() && r->next() != runs) {
        count += r->charLength();
        offset -= r->getLength();
        r = r->next();
    }
    return count + r->charsInBytes(std::min(offset, r->getLength()));
}

std::string LRTextParagraph::getSelectedText()
{
    uint32_t start, end;
    getSelection(start, end);
    // The bytes come out as stored, each stretch in its run's encoding; exportText is the one that
    // converts. A mere caret gives an empty string.
    return text.substr(start, end - start);
}

uint32_t LRTextParagraph::countTabsBefore(uint32_t offset) const
{
    uint32_t count = 0;
    // Being const, this cannot have getRuns make a run, so text without runs is counted as single
    // bytes.
    if (runs == nullptr)
        return uint32_t(std::count(text.begin(), text.begin() + std::min<size_t>(offset, text.size()), '\t'));
    const LRTextRun *r = runs;
    do {
        uint32_t end = std::min(r->getEnd(), offset);
        // Stepping by the character size keeps half of a UTF-16 unit from passing for a tab, such
        // as the low byte 0x09 of 0x0109.
        for (uint32_t i = r->getStart(); i < end; i += r->charSize())
            if (r->isChar(text.data() + i, '\t'))
                count++;
        r = r->next();
    } while (r != runs && r->getStart() < offset);
    return count;
}

// ---- Runs ----

LRTextRun *LRTextParagraph::runAt(uint32_t offset, bool forTyping)
{
    LRTextRun *head = getRuns();
    bool beforeStart = offset == LR_NO_OFFSET;
    if (beforeStart)
        offset = 0;
    LRTextRun *r = head;
    LRTextRun *found = nullptr;
    do {
        // On a boundary the later run wins: with runs 0-5 and 5-9, offset 5 gives the second.
        // Offset 9 stays in the second, as the ring would lead back to the head.
        if (r->getStart() <= offset && offset <= r->getEnd()) {
            found = r;
            if (offset == r->getEnd() && r->next() != head)
                found = r->next();
            break;
        }
        r = r->next();
    } while (r != head);
    // An offset past the end falls to the last run, so a run is always found.
    if (found == nullptr)
        found = head->previous();
    if (forTyping && found->getFlag(RF_HAS_IMAGE_SOURCE)) {
        LRTextRun *typing = new LRTextRun(*found);
        if (found->isOpen())
            typing->open();
        typing->setRange(text.data(), beforeStart ? 0 : found->getEnd(), 0);
        if (beforeStart)
            typing->insertTo(&runs);
        else
            found->spliceAfter(typing);
        return typing;
    }
    return found;
}

// Joins neighbours of the same style, which deletes runs: pointers to runs held from before the
// call may be stale. Runs 0-4, 4-6 and 6-9 of one style end up as 0-9.
void LRTextParagraph::mergeRuns()
{
    if (runs == nullptr)
        return;
    LRTextRun *r = runs;
    do {
        // The test against the head keeps the last run from being merged with the first around the
        // ring.
        while (r->next() != runs && r->sameStyle(*r->next())) {
            LRTextRun *gone = r->next();
            // The length is read before the run is deleted.
            uint32_t add = gone->getLength();
            delete static_cast<LRTextRun *>(gone->removeFrom(&runs));
            r->setRange(text.data(), r->getStart(), r->getLength() + add);
            lines.clear(); // the lines held the run
        }
        r = r->next();
    } while (r != runs);
}

// Keeps at least one run even when all are empty. True tells the caller that the lines were
// cleared.
bool LRTextParagraph::removeEmptyRuns()
{
    if (runs == nullptr || runs->isAlone())
        return false;
    bool removed = false;
    LRTextRun *r = runs;
    do {
        // Successor and end of ring are settled before the removal, because removing the head
        // makes another run the head and frees r.
        LRTextRun *following = r->next();
        bool last = following == runs;
        if (r->getLength() == 0 && !runs->isAlone()) {
            delete static_cast<LRTextRun *>(r->removeFrom(&runs));
            removed = true;
            lines.clear(); // the lines held the run
        }
        if (last || runs == nullptr)
            break;
        r = following;
    } while (true);
    return removed;
}

bool LRTextParagraph::hasStyles()
{
    LRTextRun *r = getRuns();
    return !r->isAlone() || r->hasAttributes();
}

// Cuts the runs at both ends of the range and sets the attribute on the pieces inside. For a run
// 0-10 and the range 3-7, the first cut leaves 0-3 and 3-10, the second 3-7 and 7-10, and only 3-7
// is changed. Neighbours that end up alike stay apart until the next mergeRuns. The lines are gone
// afterwards, so the paragraph needs a new layout.
void LRTextParagraph::setRangeAttribute(uint32_t from, uint32_t to, int property,
                                        std::string_view fontName, uint16_t size, uint16_t style,
                                        const LRColor *color, std::string_view colorName,
                                        int16_t shift)
{
    mergeRuns();
    to = std::min(to, getLength());
    LRTextRun *r = runAt(from);
    uint32_t previousEnd = r->getStart();
    bool first = true;
    // The first pass runs even for an empty range. Reaching the head again means the ring has been
    // gone through.
    while (first || (previousEnd < to && r != runs)) {
        first = false;
        LRTextRun *work = r;
        if (r->getStart() < from) {
            work = new LRTextRun(*r);
            // The link and image stay with the front piece.
            work->clearLinkAndImage();
            // The new piece takes its end from r, so this has to come before r is shortened.
            work->setRange(text.data(), from, r->getEnd() - from);
            r->spliceAfter(work);
            r->setRange(text.data(), r->getStart(), from - r->getStart());
        } else {
            // A run that is changed in place is closed first and opened again below with its new
            // attribute.
            r->close();
        }
        if (work->getEnd() > to) {
            LRTextRun *rest = new LRTextRun(*work);
            rest->clearLinkAndImage();
            rest->setRange(text.data(), to, work->getEnd() - to);
            if (openCount != 0)
                rest->open();
            work->spliceAfter(rest);
            work->setRange(text.data(), work->getStart(), to - work->getStart());
        }
        if (property == P_FORE_COLOR)
            work->setForeColor(color, colorName);
        else if (property == P_BACK_COLOR)
            work->setBackColor(color, colorName);
        else if (property == P_TEXT_SHIFT)
            work->setTextShift(shift);
        else
            work->setFontAttribute(property, fontName, size, style);
        if (property == P_IMAGE_SOURCE) {
            // An empty run without the image follows the image run, so that there is a place for
            // text that does not belong to the image.
            LRTextRun *typing = new LRTextRun(*work);
            typing->clearLinkAndImage();
            typing->setRange(text.data(), work->getEnd(), 0);
            if (openCount != 0)
                typing->open();
            work->spliceAfter(typing);
        }
        if (openCount != 0)
            work->open();
        previousEnd = work->getEnd();
        r = work->next();
        // Steps over the empty run just added, which would otherwise be given the image too.
        if (property == P_IMAGE_SOURCE && r != runs)
            r = r->next();
    }
    lines.clear();
}

namespace {

// Compares the red, green and blue channels only.
bool sameColor(const LRColor &a, const LRColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// One colour over the runs of a range: the first run with its own gives
// it; a later run without one, or with another, mixes it.
struct RangeColor {
    bool seen = false;
    bool mixed = false;
    // A colour first met in a later run is mixed at once, because the runs before it had none:
    // none then red answers red, mixed. If no run has a colour, the answer keeps what the caller
    // put in and nothing is mixed.
    void take(const LRColor *own, bool firstRun, LRColor &answer)
    {
        if (own == nullptr) {
            mixed = mixed || seen;
        } else if (!seen) {
            answer = *own;
            seen = true;
            mixed = mixed || !firstRun;
        } else if (!sameColor(*own, answer)) {
            mixed = true;
        }
    }
};

} // namespace

// The font name, size and style come in as the field's and go out as those of the first run, if it
// has its own. The bits of mixed are 1 for the name, 2 for the size, 4 for the style, 8 for either
// colour and 0x10 for the shift. Returns whether a run looked at has an attribute of its own. At
// least one run is looked at, even for an empty range.
bool LRTextParagraph::getRangeAttributes(uint32_t from, uint32_t to, std::string &fontName,
                                         uint16_t &size, uint16_t &style, LRColor &foreColor,
                                         LRColor &backColor, int16_t &shift, uint16_t &mixed)
{
    mixed = 0;
    // Kept aside because the first run may overwrite the parameters, while later runs without a
    // font still stand for the field's.
    const std::string fieldName = fontName;
    const uint16_t fieldSize = size, fieldStyle = style;
    uint32_t end = std::min(to, getLength());
    LRTextRun *r = runAt(from);
    bool any = false, fontSeen = false, first = true;
    RangeColor fore, back;
    bool shiftSeen = false, shiftMixed = false;
    do {
        std::string name = fieldName;
        uint16_t runSize = fieldSize, runStyle = fieldStyle;
        bool own = r->getFont(name, runSize, runStyle);
        if (own && first) {
            fontName = name;
            size = runSize;
            style = runStyle;
        }
        fontSeen = fontSeen || own;
        // Once a run has its own font, runs are compared with the answer. In a field of size 14, a
        // plain run followed by one of 18 leaves the size at 14 and sets bit 2.
        if (fontSeen) {
            if (name != fontName)
                mixed |= 1;
            if (runSize != size)
                mixed |= 2;
            if (runStyle != style)
                mixed |= 4;
        }
        fore.take(r->getForeColor(), first, foreColor);
        back.take(r->getBackColor(), first, backColor);
        bool hasShift = r->getFlag(RF_HAS_TEXT_SHIFT);
        // The shift follows the rules of RangeColor: a run without one after a run with one mixes
        // it, and so does one first met in a later run.
        if (!hasShift) {
            shiftMixed = shiftMixed || shiftSeen;
        } else if (!shiftSeen) {
            shift = r->getTextShift();
            shiftSeen = true;
            shiftMixed = shiftMixed || !first;
        } else if (r->getTextShift() != shift) {
            shiftMixed = true;
        }
        any = any || own || r->getForeColor() != nullptr || r->getBackColor() != nullptr || hasShift;
        first = false;
        if (r->getEnd() >= end)
            break;
        r = r->next();
    } while (r != runs);
    if (fore.mixed || back.mixed)
        mixed |= 8;
    if (shiftMixed)
        mixed |= 0x10;
    return any;
}

// Flags whole runs without splitting them, so a run that only partly lies in the range is flagged
// entirely.
void LRTextParagraph::setVisited(uint32_t from, uint32_t to, bool on)
{
    LRTextRun *r = runAt(from);
    do {
        r->setFlag(RF_VISITED, on);
        if (r->getEnd() >= to)
            break;
        r = r->next();
    } while (r != runs);
}

// ---- Selection ----

void LRTextParagraph::getSelection(uint32_t &start, uint32_t &end) const
{
    // Both flags together mean the whole paragraph, whatever the offsets say; setHilited uses this
    // and leaves no offsets.
    if ((hiliteFlags & (PH_CONTINUES_BEFORE | PH_CONTINUES_AFTER)) ==
        (PH_CONTINUES_BEFORE | PH_CONTINUES_AFTER)) {
        start = 0;
        end = getLength();
    } else if (selectionStart != selectionEnd && selectionStart != LR_NO_OFFSET &&
               selectionEnd != LR_NO_OFFSET) {
        // The offsets are stored as given and the text may have become shorter since, so they are
        // cut to the length here.
        start = std::min(selectionStart, getLength());
        end = std::min(selectionEnd, getLength());
    } else if ((hiliteFlags & PH_CONTINUES_BEFORE) != 0 && selectionEnd != LR_NO_OFFSET) {
        start = 0;
        end = std::min(selectionEnd, getLength());
    } else {
        // Without a selection both ends are the caret, which gives an empty range.
        start = end = std::min(caret, getLength());
    }
}

void LRTextParagraph::setSelection(uint32_t start, uint32_t end, bool continuesBefore,
                                   bool continuesAfter)
{
    // Marked before and after the change, so that the old highlight is redrawn as well as the new
    // one.
    markDirty(selectionStart, selectionEnd);
    selectionEnd = end;
    anchor = selectionStart = start;
    // Without an end offset the caret stays where it was.
    if (end != LR_NO_OFFSET)
        caret = std::min(end, getLength());
    hiliteFlags = uint16_t((continuesBefore ? PH_CONTINUES_BEFORE : 0) |
                           (continuesAfter ? PH_CONTINUES_AFTER : 0));
    markDirty(selectionStart, selectionEnd);
}

void LRTextParagraph::setHilited(bool on)
{
    uint16_t flagsNow = on ? PH_CONTINUES_BEFORE | PH_CONTINUES_AFTER : 0;
    bool changed = flagsNow != hiliteFlags;
    hiliteFlags = flagsNow;
    selectionStart = selectionEnd = LR_NO_OFFSET;
    if (changed && !lines.empty())
        lines.front().markDirty();
}

// The caret and the highlight flags are left as they are.
void LRTextParagraph::dropSelection()
{
    selectionStart = selectionEnd = anchor = LR_NO_OFFSET;
}

// ---- Characters over the runs ----

namespace {

// The low byte comes first. The casts keep bytes from 0x80 up from being sign-extended: 3D D8
// gives 0xD83D. Two bytes must be there at the offset, which the callers check.
uint16_t unitAt(const std::string &text, uint32_t offset)
{
    return uint16_t(uint8_t(text[offset]) | uint8_t(text[offset + 1]) << 8);
}

bool isHighSurrogate(uint16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(uint16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

// A surrogate pair of a UTF-16 run is one character of four bytes.
uint32_t LRTextParagraph::charSizeAt(uint32_t offset)
{
    if (offset >= getLength())
        return 0;
    LRTextRun *r = runAt(offset);
    uint32_t size = std::min(r->charSize(), getLength() - offset);
    if (size == 2 && offset + 4 <= r->getEnd() && isHighSurrogate(unitAt(text, offset)) &&
        isLowSurrogate(unitAt(text, offset + 2)))
        return 4;
    return size;
}

uint32_t LRTextParagraph::charSizeBefore(uint32_t offset)
{
    if (offset == 0 || offset == LR_NO_OFFSET)
        return 0;
    // The byte before the offset picks the run, as the offset itself would pick the following one
    // on a boundary. With a single-byte run 0-5 and a UTF-16 run 5-9, offset 5 gives 1 and not 2.
    LRTextRun *r = runAt(offset - 1);
    uint32_t size = std::min(r->charSize(), offset);
    // Both units of the pair must lie in this run, so that bytes of a neighbour are not read as
    // half of a pair.
    if (size == 2 && offset >= r->getStart() + 4 && offset <= r->getEnd() &&
        isLowSurrogate(unitAt(text, offset - 2)) && isHighSurrogate(unitAt(text, offset - 4)))
        return 4;
    return size;
}

// Null when the character would reach past the text, so that its bytes can be read whole: a UTF-16
// run ending at 5 has no character at offset 4, as 4 + 2 exceeds 5.
LRTextRun *LRTextParagraph::runHoldingChar(uint32_t offset)
{
    if (offset >= getLength())
        return nullptr;
    LRTextRun *r = runAt(offset);
    return offset + r->charSize() <= getLength() ? r : nullptr;
}

// The run does the test, since its encoding decides how the bytes are read. At the end of the text
// the answer is false.
bool LRTextParagraph::isSpaceAt(uint32_t offset)
{
    LRTextRun *r = runHoldingChar(offset);
    return r != nullptr && r->isSpace(text.data() + offset);
}

bool LRTextParagraph::isPunctAt(uint32_t offset)
{
    LRTextRun *r = runHoldingChar(offset);
    return r != nullptr && r->isPunct(text.data() + offset);
}

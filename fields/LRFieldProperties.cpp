// The properties of fields that scripts read and set.
#include <algorithm>
#include <string>

#include "controls/LRScrollbar.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRPropertyRows.h"

namespace {

// What setting a flag does beyond storing it.
enum FlagEffect : uint8_t {
    FE_NONE,     // stored, no redraw
    FE_RELAYOUT, // laid out again and redrawn
    FE_RESET,    // laid out again from the top and redrawn
};

// extra: what a change does after the bit is stored.
constexpr LRFlagRow<FlagEffect> kFlagRows[] = {
    {P_AUTO_ARM, FF_AUTO_ARM, FE_NONE},
    {P_AUTO_TAB, FF_AUTO_TAB, FE_NONE},
    {P_DONT_SEARCH, FF_DONT_SEARCH, FE_NONE},
    {P_DONT_WRAP, FF_DONT_WRAP, FE_RESET},
    {P_FIXED_LINE_HEIGHT, FF_FIXED_LINE_HEIGHT, FE_RELAYOUT},
    {P_SHOW_LINES, FF_SHOW_LINES, FE_RELAYOUT},
    {P_MULTIPLE_HILITES, FF_MULTIPLE_HILITES, FE_NONE},
    {P_NONCONTIGUOUS_HILITES, FF_NONCONTIGUOUS_HILITES, FE_NONE},
    {P_TOGGLE_HILITES, FF_TOGGLE_HILITES, FE_NONE},
    {P_THREE_D_HILITE, FF_3D_HILITE, FE_RELAYOUT},
    {P_HGRID, FF_HGRID, FE_RELAYOUT},
    {P_VGRID, FF_VGRID, FE_RELAYOUT},
    {P_TRAVERSAL_ON, F_TRAVERSAL_ON, FE_RELAYOUT},
    {P_LOCK_TEXT, FF_LOCK_TEXT, FE_RELAYOUT},
    {P_HSCROLLBAR, FF_HSCROLLBAR, FE_RESET},
    {P_VSCROLLBAR, FF_VSCROLLBAR, FE_RESET},
};

// Both getProperty and setProperty look here first, so a property listed above never reaches their
// switches or LRControl.
constexpr LRFlagTable<FlagEffect> kFlags(kFlagRows);

// The control's properties whose change moves the text: the field lays
// out again from the top after the control stored them.
const int kLayoutProperties[] = {
    P_SHOW_BORDER, P_DISABLED, P_ENABLED, P_OPAQUE, P_SHADOW, P_THREE_D, P_BORDER_WIDTH,
    P_TEXT_FONT, P_TEXT_HEIGHT, P_TEXT_SIZE, P_TEXT_STYLE, P_TEXT_ALIGN, P_HEIGHT, P_RECT,
    P_WIDTH, P_MARGINS, P_LEFT_MARGIN, P_RIGHT_MARGIN, P_TOP_MARGIN, P_BOTTOM_MARGIN,
};

// setProperty asks this before it hands a property to LRControl, to know whether to hold back
// redraws and lay the text out afterwards.
bool isLayoutProperty(int which)
{
    return std::find(std::begin(kLayoutProperties), std::end(kLayoutProperties), which) !=
           std::end(kLayoutProperties);
}

} // namespace

// Joins the stored positions with commas, as in "100,150,300". A field without stops answers empty
// text.
void LRField::getTabStopsText(LRExecContext &ctxt)
{
    std::string list;
    for (int16_t stop : tabStops)
        list += (list.empty() ? "" : ",") + std::to_string(stop);
    answerText(ctxt, list);
}

// The new stops are gathered in a local list and handed to setTabStops only at the end, so a bad
// item anywhere leaves the field's stops as they were. Given "100,50,300", 50 is not past 100 and
// becomes 150, while 300 is past 150 and stays. Empty text gives an empty list.
bool LRField::setTabStopsText(LRStringRef text)
{
    std::vector<int16_t> stops;
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    while (remaining != 0) {
        bool ok = false;
        int32_t n = scanInteger(cursor, remaining, ',', ok, false, false);
        // Zero and negative numbers are refused as well as text that is no number. The upper bound
        // is that of the int16_t the stop is stored in.
        if (!ok || n <= 0 || n > INT16_MAX) {
            execFailure(E_FIELD_TAB_STOPS_BAD, 0, 0, text);
            return false;
        }
        // A stop not past the one before is a distance from it.
        if (!stops.empty() && n <= stops.back())
            n += stops.back();
        // The sum has to be checked again: in "30000,20000" both numbers pass the first test, but
        // the second becomes 50000, above 32767.
        if (n > INT16_MAX) {
            execFailure(E_FIELD_TAB_STOPS_BAD, 0, 0, text);
            return false;
        }
        stops.push_back(int16_t(n));
    }
    setTabStops(std::move(stops));
    return true;
}

void LRField::getPageHeights(LRExecContext &ctxt)
{
    std::string list;
    LRTextParagraph *ring = getParagraphs();
    int32_t page = getTextAreaHeight();
    if (ring != nullptr && page > 0) {
        int32_t used = 0;
        auto add = [&](int32_t h) { list += (list.empty() ? "" : "\n") + std::to_string(h); };
        LRTextParagraph *p = ring;
        do {
            size_t line = 0;
            while (true) {
                int32_t left = page - used;
                size_t from = line;
                // left and line come back changed: left is the room still free on the page, line
                // the place in the paragraph to go on from. The next two tests rely on both.
                bool fits = p->fitPage(fixedLineHeight, left, line);
                used = page - left;
                if (fits)
                    break;
                // Nothing was placed although the page was empty, so another try would give the
                // same result and the loop would not end.
                if (used == 0 && line == from) {
                    // A line taller than a page: the paragraph is one page.
                    add(p->getHeight(fixedLineHeight));
                    break;
                }
                // The page is full. The same paragraph goes on from line at the top of an empty
                // page.
                add(used);
                used = 0;
            }
            p = p->next();
        } while (p != ring);
        // The last page is seldom full, so its height is written here, after the ring is done.
        if (used != 0)
            add(used);
    }
    answerText(ctxt, list);
}

// The properties a field keeps in one member, and what a set of each does.
template <> struct LRPropertyCode<LRField> {
    // The label is kept as given once a script sets it.
    static void labelSet(LRField &f) { f.hasLabel = true; }
    // The indent and the scrollbars' width lay the text out again.
    static void setFirstIndent(LRField &f, int64_t v)
    {
        f.firstIndent = int16_t(v);
        // Passing false leaves out resetPositions, unlike the change of margins below.
        f.afterChange(false);
    }
    static void setScrollbarWidth(LRField &f, int64_t v)
    {
        f.scrollbarWidth = uint16_t(v);
        f.afterChange(false);
    }
    // The stored bit says the opposite of the property, so the reader and the setter both invert
    // it.
    static bool autoHilites(const LRField &f) { return !f.getFlag(FF_NO_AUTO_HILITE); }
    static void setAutoHilite(LRField &f, bool on) { f.setFlag(FF_NO_AUTO_HILITE, !on); }
    // Wide margins are all four margins wide, and lay the text out again
    // from the top.
    static bool hasWideMargins(const LRField &f) { return f.leftMargin >= LR_WIDE_MARGIN; }
    static void setWideMargins(LRField &f, bool on)
    {
        // Turning the property off gives all four sides LR_FIELD_MARGIN, not the margins they had
        // before. The reader above looks at the left margin alone.
        f.leftMargin = f.rightMargin = f.topMargin = f.bottomMargin = on ? LR_WIDE_MARGIN : LR_FIELD_MARGIN;
        f.afterChange(true);
    }

    static constexpr LRTextRow<LRField> textRows[] = {
        LR_TEXT_ROW(LRField, P_LABEL, label, labelSet),
    };
    static constexpr LRPropertyRows<LRTextRow<LRField>> texts{textRows};

    // These rows name a setter instead of storing straight into the member, because a new value
    // also has to go through afterChange.
    static constexpr LRValueRow<LRField> valueRows[] = {
        LR_SETTER_ROW(LRField, P_FIRST_INDENT, VK_SHORT, firstIndent, 0, 0, E_BAD_MARGINS, setFirstIndent),
        LR_SETTER_ROW(LRField, P_SCROLLBAR_WIDTH, VK_USHORT, scrollbarWidth, 0, 0,
                      E_SCROLLBAR_WIDTH_NOT_INTEGER, setScrollbarWidth),
    };
    static constexpr LRPropertyRows<LRValueRow<LRField>> values{valueRows};

    static constexpr LRTruthRow<LRField> truthRows[] = {
        {P_AUTO_HILITE, TP_TEXT, E_NOT_A_BOOLEAN, autoHilites, setAutoHilite},
        {P_WIDE_MARGINS, TP_TEXT, E_NOT_A_BOOLEAN, hasWideMargins, setWideMargins},
    };
    static constexpr LRPropertyRows<LRTruthRow<LRField>> truths{truthRows};
};

// Tries the flag table, then the row tables, then the switch, and leaves what none of them knows
// to LRControl.
LRExecStatus LRField::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  bool effective)
{
    // Comes before the lookups because answers such as the formatted sizes and page heights depend
    // on the text's layout.
    ensureLayout();
    if (const LRFlagRow<FlagEffect> *f = kFlags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    switch (which) {
    case P_STYLE:
        // The order of the tests matters. A scrolling field made by setStyle also has a border and
        // is opaque, and a shadow field also has a border, so testing the border first would call
        // both "rectangle".
        answerText(ctxt, getFlag(FF_VSCROLLBAR)   ? "scrolling"
                         : !getFlag(F_OPAQUE)     ? "transparent"
                         : getFlag(F_SHADOW)      ? "shadow"
                         : getFlag(F_SHOW_BORDER) ? "rectangle"
                                                  : "opaque");
        return ES_NORMAL;
    case P_AUTO_SELECT: answerBool(ctxt, isList()); return ES_NORMAL;
    case P_SHARED_TEXT: answerBool(ctxt, isSharedText()); return ES_NORMAL;
    case P_FORMATTED_WIDTH: {
        int32_t w = 0;
        // A closed field answers 0. Otherwise the part of the rectangle that is not text and the
        // margins are added to the widest line: a line of 300 in a rectangle of 200 with a text
        // width of 180 and margins of 8 gives 300 + 20 + 16 = 336.
        if (openCount != 0) {
            w = widestLine + rect.width - computeTextWidth() + leftMargin + rightMargin;
            if (getFlag(FF_VSCROLLBAR) && getFlag(FF_DONT_WRAP))
                w += scrollbarWidth;
        }
        ctxt.setInt(w);
        return ES_NORMAL;
    }
    case P_FORMATTED_HEIGHT: {
        int32_t h = 0;
        if (openCount != 0) {
            h = textHeight + rect.height - getTextAreaHeight() + topMargin + bottomMargin - 6;
            if (getFlag(FF_HSCROLLBAR))
                h += scrollbarWidth;
        }
        ctxt.setInt(h);
        return ES_NORMAL;
    }
    case P_HSCROLL: ctxt.setInt(hscroll); return ES_NORMAL;
    case P_VSCROLL: ctxt.setInt(vscroll); return ES_NORMAL;
    case P_TEXT: getText(cardId, ctxt); return ES_NORMAL;
    case P_UNICODE_TEXT: getUnicodeText(cardId, ctxt); return ES_NORMAL;
    case P_FORMATTED_TEXT: getFormattedText(ctxt); return ES_NORMAL;
    case P_HTML_TEXT: getHTMLText(cardId, ctxt); return ES_NORMAL;
    case P_RTF_TEXT: getRTFText(cardId, ctxt); return ES_NORMAL;
    case P_HILITED_LINES: getHilitedLines(ctxt); return ES_NORMAL;
    case P_TAB_STOPS: getTabStopsText(ctxt); return ES_NORMAL;
    case P_PAGE_HEIGHTS: getPageHeights(ctxt); return ES_NORMAL;
    default:
        return LRControl::getProperty(cardId, which, ctxt, name, effective);
    }
}

// "scrolling" adds the vertical scrollbar and leaves the horizontal one alone, while the other
// styles take both away. Case is ignored, and a word that is not known gives the bordered, opaque
// look that getProperty calls "rectangle".
void LRField::setStyle(LRStringRef value)
{
    flags &= ~uint32_t(F_SHOW_BORDER | F_OPAQUE | F_SHADOW);
    if (equalNoCase(value, LRStringRef("scrolling"))) {
        makeScrollbar(true, true);
        flags |= F_SHOW_BORDER | F_OPAQUE;
        return;
    }
    makeScrollbar(true, false);
    makeScrollbar(false, false);
    if (equalNoCase(value, LRStringRef("transparent")))
        flags |= F_3D;
    else if (equalNoCase(value, LRStringRef("shadow")))
        flags |= F_SHOW_BORDER | F_OPAQUE | F_SHADOW;
    else if (equalNoCase(value, LRStringRef("opaque")))
        flags |= F_OPAQUE;
    else
        flags |= F_SHOW_BORDER | F_OPAQUE;
}

// Brings an open field up to date after a stored change: scrollbars, text, positions, scroll, then
// the redraw. Callers store the new value first. On a closed field it does nothing, so they need
// not test for that.
void LRField::afterChange(bool reset)
{
    if (openCount == 0)
        return;
    // Taken before the layout and the reset, which may move them, so that scrollTo can ask for the
    // old place again.
    int32_t h = hscroll, v = vscroll;
    layoutScrollbars();
    relayout();
    if (reset)
        resetPositions();
    scrollTo(h, v, false);
    resetScrollbars(false);
    redraw(rect, true);
}

// Follows the same order as getProperty: flag table, row tables, switch. Content properties come
// next and LRControl last, with extra work around its call for properties that move the text.
LRExecStatus LRField::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  LRStringRef key, bool effective)
{
    ensureLayout();
    bool changed = false;
    if (const LRFlagRow<FlagEffect> *f = kFlags.find(which)) {
        if (!setTruthFlag(ctxt, f->bit, changed))
            return ES_ERROR;
        // The bit alone makes no scrollbar, so the control is made or taken away to match it.
        if (f->bit == FF_HSCROLLBAR || f->bit == FF_VSCROLLBAR)
            makeScrollbar(f->bit == FF_VSCROLLBAR, getFlag(f->bit));
        // Vertical grid lines go with unwrapped text. While they are on, setting P_DONT_WRAP to
        // false is undone here; turning them off leaves the text unwrapped.
        if (getFlag(FF_VGRID))
            flags |= FF_DONT_WRAP;
        // A list field is laid out again even when the flag already had the value.
        if ((changed || isList()) && f->extra != FE_NONE)
            afterChange(f->extra == FE_RESET);
        return ES_NORMAL;
    }
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat))
        return stat;
    LRStringRef value = propertyValueText(ctxt);
    switch (which) {
    case P_STYLE: {
        uint32_t old = flags;
        setStyle(value);
        if (flags != old)
            afterChange(true);
        return ES_NORMAL;
    }
    case P_AUTO_SELECT: {
        // Read before the flag is stored, since the old state decides whether hilites are cleared.
        bool wasList = isList();
        if (!setTruthFlag(ctxt, FF_LIST_BEHAVIOR, changed))
            return ES_ERROR;
        if (wasList && openCount != 0)
            setHilitedLines(LRStringRef());
        // Becoming a list locks the text and stops wrapping. Ceasing to be one leaves both flags
        // set.
        if (changed && isList())
            flags |= FF_LOCK_TEXT | FF_DONT_WRAP;
        afterChange(true);
        return ES_NORMAL;
    }
    case P_SHARED_TEXT: {
        LRCard *card = getCard(0);
        uint32_t cardNow = card != nullptr ? card->getId() : 0;
        if (!setTruthFlag(ctxt, FF_SHARED_TEXT, changed))
            return ES_ERROR;
        if (changed && openCount != 0 && contents != nullptr) {
            // The shown text stays, as the text of the new card id.
            uint32_t id = isSharedText() ? 0 : cardNow;
            // Two contents must not stand under one id. If card 1007 is shown when sharing is
            // turned on, its text takes id 0 and an older content with id 0 is unlinked and
            // deleted first. removeFrom gets the address of the list head so that it can move it.
            if (LRCardContent *other = findCardContent(contents, id); other != nullptr && other != contents)
                delete static_cast<LRCardContent *>(other->removeFrom(&contents));
            contents->setCardId(id);
            textChanged();
            afterChange(true);
        }
        return ES_NORMAL;
    }
    case P_HSCROLL:
    case P_VSCROLL: {
        int32_t n;
        if (!stringToI32(value, n))
            return execFailure(E_NOT_AN_INTEGER, 0, 0, value);
        // A closed field has no layout to limit the scroll, so the number is stored with only the
        // lower bound of 0.
        if (openCount == 0) {
            (which == P_HSCROLL ? hscroll : vscroll) = std::max(n, int32_t(0));
            return ES_NORMAL;
        }
        int r = which == P_HSCROLL ? scrollTo(n, vscroll, true) : scrollTo(hscroll, n, true);
        return r != 0 ? ES_NORMAL : ES_ERROR;
    }
    case P_FORMATTED_WIDTH:
    case P_FORMATTED_HEIGHT:
    case P_PAGE_HEIGHTS:
        // These go to LRControl without being offered to setContentProperty.
        break;
    default:
        // ES_NOT_FOUND means only that the property is not one of content, so the search goes on.
        // Any other status is the final answer.
        if (LRExecStatus stat = setContentProperty(cardId, which, value); stat != ES_NOT_FOUND)
            return stat;
        break;
    }
    bool layout = isLayoutProperty(which);
    // LRControl's own redraw is held back, because afterChange draws the field once the text is
    // laid out for the new value.
    if (layout)
        setState(FS_NO_REDRAW, true);
    LRExecStatus stat = LRControl::setProperty(cardId, which, ctxt, name, key, effective);
    if (layout) {
        setState(FS_NO_REDRAW, false);
        for (LRScrollbar *bar : {vScrollbar, hScrollbar})
            if (bar != nullptr) {
                // The scrollbars are controls of their own and have to follow the field's look.
                // Setting with true only adds bits, so the three are cleared first.
                bar->setFlag(F_3D | F_OPAQUE | F_DISABLED, false);
                bar->setFlag(flags & (F_3D | F_OPAQUE | F_DISABLED), true);
            }
        if (stat == ES_NORMAL)
            afterChange(true);
    } else if (stat == ES_NORMAL && openCount != 0) {
        layoutScrollbars();
    }
    return stat;
}

// Returns ES_NOT_FOUND for a property that is not content, which setProperty takes as a sign to
// ask LRControl.
LRExecStatus LRField::setContentProperty(uint32_t cardId, int which, LRStringRef value)
{
    switch (which) {
    case P_TEXT:
        setText(cardId, value);
        return ES_NORMAL;
    case P_FORMATTED_TEXT:
        setText(cardId, value, true);
        return ES_NORMAL;
    case P_HTML_TEXT:
        setHTMLText(cardId, value);
        return ES_NORMAL;
    case P_RTF_TEXT:
        setRTFText(cardId, value);
        return ES_NORMAL;
    case P_UNICODE_TEXT:
        setUnicodeText(cardId, value);
        return ES_NORMAL;
    case P_HILITED_LINES:
        // Setting the hilites of a closed field is accepted and has no effect.
        if (openCount == 0)
            return ES_NORMAL;
        if (!setHilitedLines(value))
            return ES_ERROR;
        redraw(rect, true);
        return ES_NORMAL;
    case P_TAB_STOPS:
        // A refused list has changed no stops, so there is nothing to lay out again.
        if (!setTabStopsText(value))
            return ES_ERROR;
        afterChange(true);
        return ES_NORMAL;
    default:
        return ES_NOT_FOUND;
    }
}

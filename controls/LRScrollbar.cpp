// The scrollbar's lifecycle, its value interface and the update that clamps
// and announces every change, its properties, and its record (tag 15).
#include "controls/LRScrollbar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"
#include "stacks/LRRecordTags.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"


namespace {

// Both the end of the default range and the largest 16-bit number of the record, so a bar with the
// default range is saved with a scale factor of 1.
constexpr double kFullRange = 65535.0;

// A number of the value, else error 354 with the text.
bool numberValue(LRExecContext &ctxt, double &out)
{
    propertyValueText(ctxt);
    // Only a text value is converted; a value in another format already has its number in
    // ctxt.number.
    if (ctxt.format != VF_TEXT || ctxt.textToNumber()) {
        out = ctxt.number;
        return true;
    }
    // On this path out is left unset, so a caller must return before it reads the number.
    execFailure(E_NOT_AN_INTEGER, 0, 0, ctxt.text);
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Lifecycle

LRScrollbar::LRScrollbar()
{
    ::setRect(rect, -1, -1, 20, 20);
    // The 0x1 bit lies inside the SBF_HORIZONTAL mask; setRect and draw work it out again from the
    // rectangle, where a square counts as vertical.
    flags |= F_TRAVERSAL_ON | 0x1;
}

// The members are listed by hand: one added to the class but not here would start at its default
// in a clone instead of taking the source's value.
LRScrollbar::LRScrollbar(const LRScrollbar &other)
    : LRControl(other), value(other.value), thumbSize(other.thumbSize), lineInc(other.lineInc),
      pageInc(other.pageInc), startValue(other.startValue), endValue(other.endValue),
      startText(other.startText), endText(other.endText), barLength(other.barLength),
      formatWidth(other.formatWidth), formatMaxDecimals(other.formatMaxDecimals),
      formatMinDecimals(other.formatMinDecimals)
{
}

LRControl *LRScrollbar::clone(bool attachIt, int placement)
{
    return finishClone(new LRScrollbar(*this), attachIt, placement);
}

bool LRScrollbar::isEmbedded() const
{
    return owner != nullptr && (owner->getType() == CT_FIELD || owner->getType() == CT_GROUP);
}

// The answer can change with the style or the rectangle, since getWidgetType looks at both, so it
// is asked anew each time and not cached.
bool LRScrollbar::themeDraws() const
{
    return LRtheme != nullptr && LRtheme->isWidgetSupported(getWidgetType());
}

// ---------------------------------------------------------------------------
// The value interface

void LRScrollbar::setValues(double newValue, double size, double newLineInc, double newEndValue)
{
    // The value is stored as given; clamping into the range belongs to update().
    value = newValue;
    thumbSize = pageInc = size;
    lineInc = newLineInc;
    endValue = newEndValue;
    // The thumb size and the end value both enter the disabled test, so it must run after they are
    // stored.
    updateDisabled();
}

void LRScrollbar::setValue(double newValue)
{
    if (newValue == value)
        return;
    // Starts from the whole rectangle and narrows to the old and new thumbs only when no theme is
    // loaded and no Motif value text has to change too.
    LRRect area = rect;
    bool whole = showsValue() || (isScale() && LRlookandfeel != LF_MOTIF);
    if (LRtheme == nullptr && !(showsValue() && LRlookandfeel == LF_MOTIF))
        rectUnion(area, getThumbRect(newValue), getThumbRect(value));
    // The old thumb's rectangle is taken from value above, so the new value may be stored only
    // now.
    value = newValue;
    redraw(area, whole);
}

// Keeps the room inside the border constant and the bar centred. For a horizontal bar at y 100, 20
// high, going from border 2 to 4, d is 2: the height becomes 24 and y 98, and the inside stays 16.
void LRScrollbar::matchBorderWidth(uint8_t width)
{
    int d = int(width) - int(borderWidth);
    if (rect.height < rect.width) {
        // The floor at 0 keeps a large shrink from wrapping round in the unsigned height.
        rect.height = uint16_t(std::max(0, rect.height + 2 * d));
        rect.y = int16_t(rect.y - d);
    } else {
        rect.width = uint16_t(std::max(0, rect.width + 2 * d));
        rect.x = int16_t(rect.x - d);
    }
    borderWidth = width;
}

// Returns to the range 0 to 65535. With both texts empty, getProperty answers the default "0" and
// "65535", and save leaves the range out of the record.
void LRScrollbar::clearRange()
{
    flags &= ~SBF_HAS_RANGE;
    startText.clear();
    endText.clear();
    startValue = 0;
    endValue = kFullRange;
    updateDisabled();
}

void LRScrollbar::updateDisabled()
{
    if (LRlookandfeel == LF_MOTIF) {
        flags &= ~F_DISABLED;
        return;
    }
    bool plain = !isScale() && !isProgress();
    // A plain scrollbar whose thumb covers the whole range has nowhere to move: with 0 to 100 and
    // a thumb of 100 it is disabled. Scales and progress bars are not disabled by this test.
    setFlag(F_DISABLED, plain && std::fabs(endValue - startValue) == thumbSize);
}

std::string LRScrollbar::formatValue(double v) const
{
    char *buffer = nullptr;
    uint32_t size = 0;
    uint32_t n = formatReal(buffer, size, v, formatWidth, formatMaxDecimals, formatMinDecimals);
    std::string text(buffer, n);
    std::free(buffer); // the printer's buffer is a malloc block
    return text;
}

void LRScrollbar::sendValueMessage(const char *msg)
{
    // The text is made once, so both messages carry the same value even if a handler of the first
    // one moves the thumb.
    std::string text = formatValue(value);
    LRExecStatus stat = messageWithText(msg, LRStringRef(text));
    // The comparison with "scrollbarDrag" keeps that message from being sent twice when it was the
    // one asked for.
    if ((stat == ES_PASS || stat == ES_NOT_HANDLED) && std::string_view(msg) != "scrollbarDrag")
        messageWithText("scrollbarDrag", LRStringRef(text));
}

void LRScrollbar::update(double target, const char *msg)
{
    // The thumb may not be longer than the range, or the limits computed from it below would fall
    // outside the range.
    double range = std::fabs(endValue - startValue);
    if (thumbSize > range)
        thumbSize = range;
    // A scrollbar's value is the near edge of its thumb, so it stops one thumb short of the end; a
    // scale or progress bar can reach the end itself. With 0 to 100, a thumb of 20 and a target of
    // 95, a scrollbar stores 80.
    double t = (isScale() || isProgress()) ? 0 : thumbSize;
    double clamped = target;
    if (startValue < endValue) {
        if (target < startValue)
            clamped = startValue;
        else if (target + t > endValue)
            clamped = endValue - t;
    } else {
        // The mirrored case for a range that runs downwards: from 100 to 0 with a thumb of 20, a
        // target of 5 becomes 20. A range of no width also comes here and yields the start value.
        if (target > startValue)
            clamped = startValue;
        else if (target - t < endValue)
            clamped = endValue + t;
    }
    double old = value;
    value = clamped;
    bool changed = value != old;
    // An arrow held at the end of the range keeps sending its message.
    if (!changed && LRscrollbarpart != SBP_LINE_DEC && LRscrollbarpart != SBP_LINE_INC)
        return;
    // A closed or hidden bar keeps its new value but neither redraws nor sends a message.
    if (openCount == 0 || (!getFlag(F_VISIBLE) && !LRshowinvisibles))
        return;
    if (changed) {
        // With the theme, getThumbRect works from the stored value and ignores its argument, so
        // the old thumb's place cannot be asked for any more and the whole bar is redrawn.
        if (themeDraws() || showsValue() || isProgress()) {
            redraw(rect, !isProgress());
        } else {
            LRRect before = getThumbRect(old), after = getThumbRect(value);
            if (before.x != after.x || before.y != after.y) {
                // The stack redraws the old and the new thumb from its
                // buffer: only the thumb's strip of the bar changes.
                LRRect both;
                rectUnion(both, before, after);
                redraw(both, isScale() && LRlookandfeel != LF_MOTIF);
            }
        }
    }
    // Sent last, so that a handler finds the new value already stored.
    sendValueMessage(msg);
}

// ---------------------------------------------------------------------------
// Properties

LRExecStatus LRScrollbar::getProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                      LRStringRef propName, bool effective)
{
    switch (which) {
    case P_NUMBER_FORMAT:
        formatNumberFormat(ctxt, formatWidth, formatMaxDecimals, formatMinDecimals);
        return ES_NORMAL;
    case P_STYLE:
        answerText(ctxt, isScale() ? "scale" : isProgress() ? "progress" : "scrollbar");
        return ES_NORMAL;
    case P_THUMB_SIZE: case P_THUMB_POSITION: case P_LINE_INCREMENT: case P_PAGE_INCREMENT: {
        double v = which == P_THUMB_SIZE ? thumbSize : which == P_THUMB_POSITION ? value
                 : which == P_LINE_INCREMENT ? lineInc : pageInc;
        ctxt.setRealFormatted(v, formatWidth, formatMaxDecimals, formatMinDecimals);
        return ES_NORMAL;
    }
    case P_ORIENTATION:
        answerText(ctxt, (flags & SBF_HORIZONTAL) ? "horizontal" : "vertical");
        return ES_NORMAL;
    case P_START_VALUE:
        // Answers the text as the script gave it, so "1.50" comes back as "1.50" and not
        // reformatted.
        answerText(ctxt, startText.empty() ? "0" : startText);
        return ES_NORMAL;
    case P_END_VALUE:
        answerText(ctxt, endText.empty() ? "65535" : endText);
        return ES_NORMAL;
    case P_SHOW_VALUE:
        answerBool(ctxt, showsValue());
        return ES_NORMAL;
    default:
        return LRControl::getProperty(cardId, which, ctxt, propName, effective);
    }
}

LRExecStatus LRScrollbar::setProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                      LRStringRef propName, LRStringRef key, bool effective)
{
    bool changed = true;
    switch (which) {
    case P_NUMBER_FORMAT: {
        uint16_t w, mx, mn;
        parseNumberFormat(propertyValueText(ctxt), w, mx, mn);
        if (w == formatWidth && mx == formatMaxDecimals && mn == formatMinDecimals) {
            changed = false;
            break;
        }
        formatWidth = w;
        formatMaxDecimals = mx;
        formatMinDecimals = mn;
        // The number format is stored in the range part of the record, so setting one must turn
        // that part on.
        flags |= SBF_HAS_RANGE;
        break;
    }
    case P_STYLE: {
        LRStringRef text = propertyValueText(ctxt);
        // Both style bits go first, so any text other than "scale" or "progress" makes a plain
        // scrollbar.
        flags &= ~(SBF_SCALE | SBF_PROGRESS);
        if (equalNoCase(text, LRStringRef("scale")))
            flags |= SBF_SCALE;
        else if (equalNoCase(text, LRStringRef("progress")))
            flags |= SBF_PROGRESS;
        if (!isScale())
            flags &= ~SBF_SHOW_VALUE;
        break;
    }
    case P_THUMB_SIZE: case P_THUMB_POSITION: case P_LINE_INCREMENT: case P_PAGE_INCREMENT: {
        double n;
        if (!numberValue(ctxt, n))
            return ES_ERROR;
        if (which == P_THUMB_SIZE) {
            if (n != thumbSize) {
                thumbSize = n;
                updateDisabled();
                // A larger thumb lowers the highest allowed value, so the present value is clamped
                // again. This must come before the increments are derived, because update may cut
                // thumbSize: a thumb of 160 that fits gives a page of 160 and a line of 10.
                update(value, "scrollbarDrag");
                pageInc = thumbSize;
                lineInc = thumbSize / 16;
            }
        } else if (which == P_THUMB_POSITION) {
            update(n, "scrollbarDrag");
        } else {
            // Increments carry the direction of the range: on 100 to 0 a given 5 is stored as -5,
            // whatever sign the script used.
            double stored = startValue < endValue ? std::fabs(n) : -std::fabs(n);
            (which == P_LINE_INCREMENT ? lineInc : pageInc) = stored;
        }
        break;
    }
    case P_START_VALUE: case P_END_VALUE: {
        LRStringRef text = propertyValueText(ctxt);
        if (text.length == 0) {
            clearRange();
        } else {
            double n;
            if (!numberValue(ctxt, n))
                return ES_ERROR;
            (which == P_START_VALUE ? startValue : endValue) = n;
            // A range set back to the default by numbers is treated like an emptied one.
            if (startValue == 0 && endValue == kFullRange) {
                clearRange();
            } else {
                flags |= SBF_HAS_RANGE;
                (which == P_START_VALUE ? startText : endText).assign(text.view());
                updateDisabled();
            }
        }
        // The value may lie outside the new limits; update brings it in and tells the scripts if
        // it moved.
        update(value, "scrollbarDrag");
        break;
    }
    case P_SHOW_VALUE: {
        bool on;
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        bool was = showsValue();
        setFlag(SBF_SHOW_VALUE, on && isScale());
        // Compares the flag and not the request, so asking for the value on a bar that is not a
        // scale counts as no change.
        changed = was != showsValue();
        break;
    }
    default:
        return LRControl::setProperty(cardId, which, ctxt, propName, key, effective);
    }
    // From here on save writes the four values, which it otherwise leaves out.
    flags |= SBF_HAS_VALUES;
    if (changed && openCount != 0) {
        // The bar's thickness depends on the shown value, the number format and the range texts,
        // so it is computed before the redraw.
        computeBarLength();
        redraw(rect, which != P_THUMB_POSITION || LRmacosx != 0);
    }
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// The record

namespace {

// A scaled value as the record keeps it: its integer part, within 0..65535.
uint16_t scaledU16(double v)
{
    // Written as a negated test so that a NaN, which compares false with everything, gives 0 like
    // a negative number.
    if (!(v > 0))
        return 0;
    return v >= kFullRange ? uint16_t(65535) : uint16_t(v);
}

} // namespace

int LRScrollbar::save(LRStream *stream)
{
    int r;
    if ((r = writeU8(TAG_SCROLLBAR, stream)) != 0 || (r = saveAttributes(stream)) != 0)
        return r;
    if (flags & SBF_HAS_VALUES) {
        // The factor maps the range onto 0 to 65535. With 0 to 100, a value of 25 is multiplied by
        // 655.35 and stored as 16383, which load turns back into about 24.999. A range of no width
        // stores zeros instead of dividing by 0.
        double range = endValue - startValue;
        double k = range == 0 ? 0 : kFullRange / range;
        // Sizes and steps are stored as lengths, whichever way the range
        // runs, so that a reversed range reads back as it was written.
        double ka = std::fabs(k);
        // The offset uses the signed factor: from 100 to 0, a value of 75 gives -25 times -655.35,
        // again 16383.
        if ((r = writeU16(scaledU16((value - startValue) * k), stream)) != 0 ||
            (r = writeU16(scaledU16(thumbSize * ka), stream)) != 0 ||
            (r = writeU16(scaledU16(std::fabs(lineInc) * ka), stream)) != 0 ||
            (r = writeU16(scaledU16(std::fabs(pageInc) * ka), stream)) != 0)
            return r;
        if (flags & SBF_HAS_RANGE) {
            if ((r = writeCString(startText, stream, 2)) != 0 ||
                (r = writeCString(endText, stream, 2)) != 0 ||
                (r = writeU16(formatWidth, stream)) != 0 ||
                (r = writeU16(formatMaxDecimals, stream)) != 0 ||
                (r = writeU16(formatMinDecimals, stream)) != 0)
                return r;
        }
    }
    return savePropertySets(stream);
}

// Reads the parts in the order save writes them, but not the tag, which must already have been
// consumed. The first failing read returns its error and leaves the members read so far in place.
int LRScrollbar::load(LRStream *stream, const char *version)
{
    int r;
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    if (flags & SBF_HAS_VALUES) {
        uint16_t v[4];
        for (uint16_t &one : v)
            if ((r = readU16(one, stream)) != 0)
                return r;
        value = v[0];
        thumbSize = v[1];
        lineInc = v[2];
        pageInc = v[3];
        if (flags & SBF_HAS_RANGE) {
            if ((r = readCString(startText, stream, 2)) != 0 ||
                (r = readCString(endText, stream, 2)) != 0)
                return r;
            // An empty text leaves the limit as it was, which is the default on a new scrollbar.
            if (!startText.empty())
                startValue = strtod(startText.c_str(), nullptr);
            if (!endText.empty())
                endValue = strtod(endText.c_str(), nullptr);
            // The inverse of the factor in save, so both limits must be known first. Without a
            // range of its own the stored numbers already are the values.
            double k = (endValue - startValue) / kFullRange;
            double ka = std::fabs(k);
            value = value * k + startValue;
            thumbSize *= ka;
            // The signed factor gives the increments back the direction of the range, while the
            // thumb size stays a length.
            lineInc *= k;
            pageInc *= k;
            if ((r = readU16(formatWidth, stream)) != 0 ||
                (r = readU16(formatMaxDecimals, stream)) != 0 ||
                (r = readU16(formatMinDecimals, stream)) != 0)
                return r;
        }
    }
    // Records up to version 2.0 get their rectangle shrunk after reading: by the focus border if
    // the bar takes the focus, and by 4 more on each side if it is horizontal and shows its value.
    if (compareVersion(version, "2.0") <= 0) {
        if (flags & F_TRAVERSAL_ON)
            rectInset(rect, rect, LRfocusborderwidth);
        if ((flags & SBF_HORIZONTAL) && showsValue())
            rectInset(rect, rect, 4);
    }
    return loadPropertySets(stream);
}

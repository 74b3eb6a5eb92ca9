// Reading and setting the properties common to every object.
#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/LRControl.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "objects/LRProperty.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRSelection.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRTextAttributes.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "display/LRDisplay.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// The stored flag behind each boolean property; extra: the property is the
// flag's negation.
constexpr LRFlagRow<> kFlagRows[] = {
    {P_SHOW_BORDER, F_SHOW_BORDER, false}, {P_LOCK_LOCATION, F_LOCK_LOCATION, false},
    {P_DISABLED, F_DISABLED, false},       {P_ENABLED, F_DISABLED, true},
    {P_OPAQUE, F_OPAQUE, false},           {P_FILLED, F_OPAQUE, false},
    {P_SHADOW, F_SHADOW, false},           {P_THREE_D, F_3D, false},
    {P_INVISIBLE, F_VISIBLE, true},        {P_VISIBLE, F_VISIBLE, false},
    {P_TRAVERSAL_ON, F_TRAVERSAL_ON, false},
};

// Two properties can share one bit. With F_DISABLED set, disabled answers true and enabled, the
// negated row, answers false; opaque and filled are two names for F_OPAQUE. Setting either changes
// what the other reads.
constexpr LRFlagTable<> kFlags(kFlagRows);

// The boolean properties kept in the extra flags; extra: the property is
// the flag's negation.
constexpr LRFlagRow<> kExtraFlagRows[] = {
    {P_CANT_SELECT, EF_CANT_SELECT, false},
    {P_SHOW_FOCUS_BORDER, EF_NO_FOCUS_BORDER, true},
};
// These bits belong to extraFlags and not to flags, so they need a table and lookups of their own.
// The focus border is stored as its absence: a clear EF_NO_FOCUS_BORDER bit means the border is
// shown.
constexpr LRFlagTable<> kExtraFlags(kExtraFlagRows);

// Covers the attributes kept in a font entry or as the text height. The alignment has its own
// cases in getProperty and setProperty, because it works on the object's flags.
bool isTextAttribute(int which)
{
    return which >= P_TEXT_FONT && which <= P_TEXT_STYLE;
}

// Picks what setProperty hands to setGeometry. Reading does not go through here: getProperty works
// out each of these in its own switch.
bool isGeometry(int which)
{
    switch (which) {
    case P_LEFT: case P_TOP: case P_RIGHT: case P_BOTTOM: case P_WIDTH: case P_HEIGHT:
    case P_TOP_LEFT: case P_TOP_RIGHT: case P_BOT_LEFT: case P_BOT_RIGHT: case P_LOC: case P_RECT:
        return true;
    default:
        return false;
    }
}

// Whether eight properties, one per slot, lie as far from the first as their
// slots from the slot of the foreground.
constexpr bool followsSlots(int fore, int back, int hilite, int border, int top, int bottom,
                            int shadow, int focus)
{
    // The last two tests pin the range ends: the foreground is slot 0 and the focus the last slot,
    // so a test from the first property to the last covers exactly SLOT_COUNT slots.
    return back - fore == SLOT_BACK && hilite - fore == SLOT_HILITE &&
           border - fore == SLOT_BORDER && top - fore == SLOT_TOP &&
           bottom - fore == SLOT_BOTTOM && shadow - fore == SLOT_SHADOW &&
           focus - fore == SLOT_FOCUS && SLOT_FOCUS + 1 == SLOT_COUNT && SLOT_FORE == 0;
}
// The slot code turns a property into its slot by subtraction, as in which - P_FORE_PIXEL. A
// property moved or inserted within one of these runs stops the build here instead of reaching
// another slot's colour.
static_assert(followsSlots(P_FORE_PIXEL, P_BACK_PIXEL, P_HILITE_PIXEL, P_BORDER_PIXEL,
                           P_TOP_PIXEL, P_BOTTOM_PIXEL, P_SHADOW_PIXEL, P_FOCUS_PIXEL));
static_assert(followsSlots(P_FORE_COLOR, P_BACK_COLOR, P_HILITE_COLOR, P_BORDER_COLOR,
                           P_TOP_COLOR, P_BOTTOM_COLOR, P_SHADOW_COLOR, P_FOCUS_COLOR));
static_assert(followsSlots(P_FORE_PATTERN, P_BACK_PATTERN, P_HILITE_PATTERN, P_BORDER_PATTERN,
                           P_TOP_PATTERN, P_BOTTOM_PATTERN, P_SHADOW_PATTERN, P_FOCUS_PATTERN));
// An owner form answers the name form as far from P_NAME.
static_assert(P_SHORT_OWNER - P_OWNER == P_SHORT_NAME - P_NAME &&
              P_ABBREVIATED_OWNER - P_OWNER == P_ABBREVIATED_NAME - P_NAME &&
              P_LONG_OWNER - P_OWNER == P_LONG_NAME - P_NAME);

// The colour slot of a colour property, or -1.
int colorSlot(int which)
{
    if (which >= P_FORE_COLOR && which <= P_FOCUS_COLOR)
        return which - P_FORE_COLOR;
    // The pen and brush colours have no storage of their own; they are other names for the
    // foreground and background slots, for reading and for setting.
    if (which == P_PEN_COLOR)
        return SLOT_FORE;
    if (which == P_BRUSH_COLOR)
        return SLOT_BACK;
    return -1;
}

// The pattern slot a pattern property sets, or -1.
int patternSlot(int which)
{
    // Only setSlotProperty asks this. On reading, the numbered range is tested directly and the
    // pen and brush patterns answer empty.
    if (which >= P_FORE_PATTERN && which <= P_FOCUS_PATTERN)
        return which - P_FORE_PATTERN;
    if (which == P_PEN_PATTERN)
        return SLOT_FORE;
    if (which == P_BRUSH_PATTERN)
        return SLOT_BACK;
    return -1;
}

} // namespace

// The number properties every object keeps in one member.
template <> struct LRPropertyCode<LRObject> {
    // Four names share borderWidth, so setting the line size to 3 makes the pen width, pen height
    // and border width read 3 as well.
    static constexpr LRValueRow<LRObject> rows[] = {
        LR_VALUE_ROW(LRObject, P_PEN_WIDTH, VK_INT, borderWidth, E_NOT_AN_INTEGER, true),
        LR_VALUE_ROW(LRObject, P_PEN_HEIGHT, VK_INT, borderWidth, E_NOT_AN_INTEGER, true),
        LR_VALUE_ROW(LRObject, P_BORDER_WIDTH, VK_INT, borderWidth, E_NOT_AN_INTEGER, true),
        LR_VALUE_ROW(LRObject, P_LINE_SIZE, VK_INT, borderWidth, E_NOT_AN_INTEGER, true),
        LR_VALUE_ROW(LRObject, P_SHADOW_OFFSET, VK_INT, shadowOffset, E_NOT_AN_INTEGER, true),
        LR_VALUE_ROW(LRObject, P_ALT_ID, VK_ROUND_USHORT, altId, E_NOT_AN_INTEGER, false),
    };
    static constexpr LRPropertyRows<LRValueRow<LRObject>> values{rows};
    static void redrawChanged(LRObject &o)
    {
        if (o.openCount != 0)
            o.redraw(o.rect, true);
    }
};

// Font, size and style may come from an owner, but the height does not: it is this object's own
// textHeight, or four thirds of the size found when that is 0. A size of 14 gives 14 * 4 / 3 = 18
// in whole numbers.
void LRObject::getFontAttributes(std::string &fontName, uint16_t &height, uint16_t &size,
                                 uint16_t &style)
{
    // These values stand when no object on the path has its own attributes, or when the one that
    // has them is in no stack.
    fontName = "helvetica";
    size = 14;
    style = FA_PLAIN;
    // The nearest object up the owner chain with its own attributes; an
    // object without an owner asks the default stack.
    LRObject *o = this;
    // The limit of 64 steps ends the walk even if the owners form a loop.
    for (int depth = 0; o != nullptr && depth < 64; depth++) {
        if (o->getFlag(F_HAS_TEXT_ATTRIBUTES)) {
            // A fontIndex has meaning only in the stack of the object that holds it, so the stack
            // is asked of o and not of this.
            LRStack *stack = o->getStack();
            if (stack != nullptr)
                stack->getFontAttributes(o->fontIndex, fontName, size, style);
            break;
        }
        LRObject *next = o->owner;
        // The default stack is not sent to itself again: without an owner, its next is null and
        // the walk ends with the values gathered so far.
        if (next == nullptr && o != LRdefaultstack)
            next = LRdefaultstack;
        if (next == static_cast<LRObject *>(LRdispatcher))
            break;
        o = next;
    }
    height = textHeight != 0 ? textHeight : uint16_t(size * 4 / 3);
}

// Tries one group of properties after another and leaves the answer in ctxt. The table lookups
// return null for a property they don't hold, which lets the search go on; whatever reaches the
// end of the last switch is an error.
LRExecStatus LRObject::getProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                   LRStringRef name, bool effective)
{
    if (getNameProperty(which, ctxt))
        return ES_NORMAL;
    if (which >= P_OWNER && which <= P_LONG_OWNER) {
        // The dispatcher at the end of the path is no owner scripts see.
        if (owner == nullptr || owner == static_cast<LRObject *>(LRdispatcher)) {
            ctxt.clear();
            return ES_NORMAL;
        }
        // The distance from P_OWNER picks the name form: the long owner becomes a request for the
        // owner's own P_LONG_NAME.
        return owner->getProperty(cardId, P_NAME + (which - P_OWNER), ctxt, LRStringRef(), false);
    }
    if (which >= P_CUSTOM && which <= P_CUSTOM_PROPERTY_SETS)
        return getCustomProperty(which, ctxt, name);
    if (const LRFlagRow<> *f = kFlags.find(which)) {
        // The inequality negates the bit when extra is true: for enabled, a set F_DISABLED gives
        // true != true, which is false.
        answerBool(ctxt, getFlag(f->bit) != f->extra);
        return ES_NORMAL;
    }
    if (const LRFlagRow<> *f = kExtraFlags.find(which)) {
        answerBool(ctxt, ((extraFlags & f->bit) != 0) != f->extra);
        return ES_NORMAL;
    }
    if (const LRValueRow<LRObject> *v = LRPropertyCode<LRObject>::values.find(which)) {
        v->answer(*this, ctxt);
        return ES_NORMAL;
    }
    LRRect r = rect;
    // Without effective, the outside margin is taken off each side. With a margin of 4, a
    // rectangle at 10,10 and 100 wide is answered as 14,14 and 92 wide. The width stops at 0,
    // since a negative one would wrap to a huge unsigned value.
    if (!effective) {
        int m = outsideMargin();
        r = {int16_t(r.x + m), int16_t(r.y + m), uint16_t(std::max(0, r.width - 2 * m)),
             uint16_t(std::max(0, r.height - 2 * m))};
    }
    const int right = r.x + r.width, bottom = r.y + r.height;
    // ES_NOT_FOUND means only that this is no slot property, so the search goes on. An error from
    // a slot property must be returned and not searched past.
    if (LRExecStatus stat = getSlotProperty(cardId, which, ctxt, name, effective);
        stat != ES_NOT_FOUND)
        return stat;
    if (isTextAttribute(which)) {
        if (!getFlag(F_HAS_TEXT_ATTRIBUTES)) {
            // The request climbs one owner at a time until an object with its own text attributes
            // answers. Without effective, an object that has none answers empty.
            if (effective && owner != nullptr)
                return owner->getProperty(cardId, which, ctxt, name, effective);
            ctxt.clear();
            return ES_NORMAL;
        }
        std::string font;
        uint16_t height, size, style;
        // F_HAS_TEXT_ATTRIBUTES is set here, so the walk inside stops at this object and does not
        // go to an owner.
        getFontAttributes(font, height, size, style);
        formatTextAttribute(which, ctxt, flags, font, height, size, style);
        return ES_NORMAL;
    }
    switch (which) {
    case P_BOTTOM: ctxt.setInt(bottom); break;
    case P_BOT_LEFT: answerPoint(ctxt, r.x, bottom); break;
    case P_BOT_RIGHT: answerPoint(ctxt, right, bottom); break;
    case P_TOP_LEFT: answerPoint(ctxt, r.x, r.y); break;
    case P_TOP_RIGHT: answerPoint(ctxt, right, r.y); break;
    case P_HEIGHT: ctxt.setUInt(r.height); break;
    case P_WIDTH: ctxt.setUInt(r.width); break;
    case P_LEFT: ctxt.setInt(r.x); break;
    case P_TOP: ctxt.setInt(r.y); break;
    case P_RIGHT: ctxt.setInt(right); break;
    // Uses the full rect even when the margin was taken off: the margin is equal on both sides, so
    // the centre is the same, and it stays right for an object narrower than its two margins.
    case P_LOC: answerPoint(ctxt, rect.x + rect.width / 2, rect.y + rect.height / 2); break;
    case P_RECT: {
        // Four ints of at most 11 characters, three commas and the closing zero make 48, so the
        // text is not cut and n is its true length.
        char text[48];
        int n = snprintf(text, sizeof text, "%d,%d,%d,%d", r.x, r.y, right, bottom);
        ctxt.copyText(text, uint32_t(n));
        break;
    }
    case P_SELECTED: answerBool(ctxt, getStateBit(CS_SELECTED)); break;
    case P_BRUSH_PATTERN: case P_FILL_BACK: case P_PEN_PATTERN: case P_PEN_BACK:
        ctxt.clear();
        break;
    // The test keeps an ink number outside the table from indexing past its end; such a number
    // answers empty.
    case P_INK: answerText(ctxt, ink < LR_INK_COUNT ? LRinknames[ink] : ""); break;
    case P_TEXT_ALIGN: formatTextAttribute(which, ctxt, flags, std::string(), 0, 0, 0); break;
    case P_SCRIPT: {
        LRStack *stack = getStack();
        // Reading a locked script fails with an error instead of answering empty, which a caller
        // could not tell from an object without a script.
        if (stack != nullptr && stack->isProtected() && !stack->isUnlocked()) {
            return execFailure(E_SCRIPT_PROTECTED, 0, 0);
        }
        answerText(ctxt, script);
        break;
    }
    case P_NUMBER:
    // Both count controls on the card; the flag chooses between all controls (layer) and those of
    // this object's type (number). An object that is no control answers 0.
    case P_LAYER: ctxt.setUInt(controlOrdinal(cardId, which == P_LAYER)); break;
    case P_PROPERTIES: getPropertiesArray(ctxt); break;
    default:
        return execFailure(E_PROP_NOT_ANSWERED, 0, 0);
    }
    return ES_NORMAL;
}

// Takes the new value from ctxt. Cases that return have done their own redrawing or need none;
// those that break out of the switch rely on the shared redraw at the end, so a new case must
// choose one of the two.
LRExecStatus LRObject::setProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                   LRStringRef name, LRStringRef key, bool effective)
{
    if (which >= P_CUSTOM && which <= P_CUSTOM_PROPERTY_SETS)
        return setCustomProperty(which, ctxt, name, key);
    if (const LRFlagRow<> *f = kFlags.find(which))
        return setFlagProperty(which, f->bit, f->extra, ctxt);
    bool on;
    if (const LRFlagRow<> *f = kExtraFlags.find(which)) {
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        // For a negated row the bit gets the opposite value: setting showFocusBorder to true
        // clears EF_NO_FOCUS_BORDER.
        setExtraFlag(uint8_t(f->bit), on != f->extra);
        if (openCount != 0)
            redraw(rect, true);
        return ES_NORMAL;
    }
    if (const LRValueRow<LRObject> *v = LRPropertyCode<LRObject>::values.find(which))
        return storeValue(*v, *this, ctxt) ? ES_NORMAL : ES_ERROR;
    if (isGeometry(which))
        return setGeometry(which, ctxt, effective);
    if (LRExecStatus stat = setSlotProperty(which, ctxt); stat != ES_NOT_FOUND)
        return stat;
    if (isTextAttribute(which))
        return setTextAttributeProperty(which, ctxt);
    switch (which) {
    case P_NAME: {
        std::string newName(propertyValueText(ctxt).view());
        // Line breaks become underscores before the comparison, so setting a name of two lines
        // twice changes the name and sends nameChanged only the first time.
        std::replace(newName.begin(), newName.end(), '\n', '_');
        if (newName == this->name)
            return ES_NORMAL;
        std::string oldName = this->name;
        this->name = newName;
        // The object already bears its new name at this point, so the old one has to be passed
        // along; the copy was taken before the assignment for this and for the message.
        objectRenamed(this, oldName);
        messageWithTwoTexts("nameChanged", LRStringRef(oldName), LRStringRef(newName));
        return ES_NORMAL;
    }
    case P_SELECTED:
        // The object joins or leaves the selection, which announces it.
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        // Without a selection object, the object's own select and deselect do the work directly.
        if (LRselection == nullptr)
            on ? select() : deselect();
        else if (on)
            LRselection->add(this);
        else
            LRselection->remove(this);
        return ES_NORMAL;
    // Accepted without effect, so that setting them is no error; reading them answers empty.
    case P_FILL_BACK:
    case P_PEN_BACK:
        return ES_NORMAL;
    case P_INK: {
        LRStringRef text = propertyValueText(ctxt);
        // The comparison ignores case. A name that matches no ink leaves the present ink as it was
        // and raises no error.
        for (int i = 0; i < LR_INK_COUNT; i++)
            if (equalNoCase(text, LRStringRef(LRinknames[i])))
                ink = uint8_t(i);
        break;
    }
    case P_TEXT_ALIGN: {
        std::string font;
        // One variable can take the height, size and style because none of them is used
        // afterwards; the result that counts is what the call writes to flags.
        uint16_t unused = 0;
        if (!parseTextAttribute(which, propertyValueText(ctxt), flags, font, unused, unused, unused))
            return ES_ERROR;
        relayout();
        break;
    }
    case P_SCRIPT:
        return setScriptProperty(ctxt);
    case P_LAYER:
        return setLayer(cardId, ctxt);
    case P_PROPERTIES:
        setPropertiesArray(cardId, ctxt, key);
        return ES_NORMAL;
    default:
        return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
    }
    if (openCount != 0)
        redraw(rect, true);
    return ES_NORMAL;
}

// Pixels, colours and patterns follow one pattern: the object's own value if the slot is set, else
// the owner's when effective, else empty. Any other property returns ES_NOT_FOUND so that the
// caller goes on.
LRExecStatus LRObject::getSlotProperty(uint32_t cardId, int which, LRExecContext &ctxt,
                                       LRStringRef name, bool effective)
{
    if (which >= P_FORE_PIXEL && which <= P_FOCUS_PIXEL) {
        uint16_t i;
        // A pixel is answered from this object only while it is open. A closed object is treated
        // as if the slot were not set, even when it has a colour there. The mask keeps the low 24
        // bits.
        if (openCount != 0 && getColorIndex(which - P_FORE_PIXEL, i)) {
            ctxt.setUInt(colors[i].pixel & 0xFFFFFF);
            return ES_NORMAL;
        }
        if (effective && owner != nullptr)
            return owner->getProperty(cardId, which, ctxt, name, effective);
        ctxt.clear();
        return ES_NORMAL;
    }
    int slot = colorSlot(which);
    if (slot >= 0) {
        uint16_t i;
        // The index i is not the slot: colors and colorNames have entries only for slots that are
        // set, and getColorIndex translates from one to the other.
        if (getColorIndex(slot, i)) {
            if (!colorNames[i].empty()) {
                answerText(ctxt, colorNames[i]);
            } else {
                char text[24];
                // Each channel is cut to its high byte, so 65535 is written as 255. A stored
                // colour name takes precedence over these numbers.
                int n = snprintf(text, sizeof text, "%d,%d,%d", colors[i].red >> 8,
                                 colors[i].green >> 8, colors[i].blue >> 8);
                ctxt.copyText(text, uint32_t(n));
            }
            return ES_NORMAL;
        }
        if (effective && owner != nullptr)
            return owner->getProperty(cardId, which, ctxt, name, effective);
        ctxt.clear();
        return ES_NORMAL;
    }
    if (which >= P_FORE_PATTERN && which <= P_FOCUS_PATTERN) {
        uint16_t i;
        if (getPatternIndex(which - P_FORE_PATTERN, i)) {
            ctxt.setUInt(reportedPatternId(patternIds[i]));
            return ES_NORMAL;
        }
        if (effective && owner != nullptr)
            return owner->getProperty(cardId, which, ctxt, name, effective);
        ctxt.clear();
        return ES_NORMAL;
    }
    if (which == P_COLORS || which == P_PATTERNS) {
        // One line for each of the eight slots.
        int first = which == P_COLORS ? P_FORE_COLOR : P_FORE_PATTERN;
        std::string lines;
        for (int s = 0; s < SLOT_COUNT; s++) {
            // Each slot is answered into a context of its own, so ctxt is not touched until all
            // the lines are joined. A slot without a colour or pattern leaves an empty line, which
            // keeps every later slot on its own line.
            LRExecContext one(ctxt);
            if (getProperty(cardId, first + s, one, name, effective) != ES_NORMAL)
                return ES_ERROR;
            if (s > 0)
                lines += '\n';
            lines += propertyValueText(one).view();
        }
        answerText(ctxt, lines);
        return ES_NORMAL;
    }
    return ES_NOT_FOUND;
}

LRExecStatus LRObject::setSlotProperty(int which, LRExecContext &ctxt)
{
    if (which >= P_FORE_PIXEL && which <= P_FOCUS_PIXEL) {
        uint32_t pixel;
        if (!ctxt.getUInt(pixel, 0, 0, E_NOT_A_PIXEL))
            return ES_ERROR;
        // The slot is created if it was not set. The pixel must be stored before queryColor, which
        // gets the entry to look up by it.
        uint16_t i = addColorSlot(which - P_FORE_PIXEL);
        colors[i].pixel = pixel;
        if (LRdisplay != nullptr)
            LRdisplay->queryColor(colors[i], false);
        // A name left from an earlier colour would still be answered by getSlotProperty, as it
        // prefers the name to the numbers.
        colorNames[i].clear();
        if (openCount != 0)
            redraw(rect, true);
        return ES_NORMAL;
    }
    // Both slot lookups give -1 for the two properties that take a list of lines, so those are
    // tested by name.
    if (int slot = colorSlot(which), pattern = patternSlot(which);
        slot >= 0 || pattern >= 0 || which == P_COLORS || which == P_PATTERNS) {
        LRStringRef text = propertyValueText(ctxt);
        bool ok = slot >= 0             ? setColor(slot, text)
                  : pattern >= 0        ? setPattern(pattern, text)
                  : which == P_COLORS   ? setColors(text)
                                        : setPatterns(text);
        // The redraw comes before the result is looked at, so it happens for a value that was
        // refused too.
        if (openCount != 0)
            redraw(rect, true);
        return ok ? ES_NORMAL : ES_ERROR;
    }
    return ES_NOT_FOUND;
}

// Stores a boolean property in its bit of flags. Setting enabled to false arrives with negated
// true, so false != true sets F_DISABLED.
LRExecStatus LRObject::setFlagProperty(int which, uint32_t bit, bool negated, LRExecContext &ctxt)
{
    bool on;
    if (which == P_SHADOW) {
        // A number sets the offset and turns the shadow on.
        LRlockstate.suppressErrors();
        // Errors are held back because a number would first be reported as a bad boolean. They
        // must be allowed again before execFailure and before any return, or later errors would
        // stay silent.
        int32_t n = 0;
        bool isBool = ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN);
        bool isNumber = !isBool && ctxt.getInt(n, 0, 0, E_NOT_A_BOOLEAN);
        LRlockstate.allowErrors();
        if (!isBool && !isNumber)
            return execFailure(E_NOT_A_BOOLEAN, 0, 0, propertyValueText(ctxt));
        if (isNumber) {
            shadowOffset = int8_t(n);
            on = true;
        }
    } else if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN)) {
        return ES_ERROR;
    }
    bool old = getFlag(bit);
    setFlag(bit, on != negated);
    // Nothing more is done when the bit keeps its value: no redraw and no new group bounds.
    if (old == getFlag(bit))
        return ES_NORMAL;
    // A group's rectangle spans only its visible children.
    if (bit == F_VISIBLE && updateGroupBounds())
        return ES_NORMAL;
    if (openCount != 0)
        redraw(rect, true);
    return ES_NORMAL;
}

// Works in the same coordinates getProperty answers in, without the margin unless effective is
// set, and adds the margin back at the end. The text is parsed before anything changes, so a bad
// value leaves the object as it was.
LRExecStatus LRObject::setGeometry(int which, LRExecContext &ctxt, bool effective)
{
    int m = effective ? 0 : outsideMargin();
    int x = rect.x + m, y = rect.y + m;
    int w = std::max(0, rect.width - 2 * m), h = std::max(0, rect.height - 2 * m);
    LRStringRef text = propertyValueText(ctxt);
    int32_t n = 0;
    int16_t px = 0, py = 0, r = 0, b = 0;
    if (which == P_RECT) {
        if (!stringToRect(text, px, py, r, b))
            return execFailure(E_NOT_A_RECT, 0, 0, text);
    } else if (which == P_TOP_LEFT || which == P_TOP_RIGHT || which == P_BOT_LEFT ||
               which == P_BOT_RIGHT || which == P_LOC) {
        if (!stringToPoint(text, px, py))
            return execFailure(E_NOT_A_POINT, 0, 0, text);
    } else if (!ctxt.getInt(n, 0, 0, E_NOT_AN_INTEGER)) {
        return ES_ERROR;
    }
    switch (which) {
    case P_LEFT: x = n; break;
    case P_TOP: y = n; break;
    // The position properties move the object and keep its size: with a width of 80, setting the
    // right to 200 puts the left at 120.
    case P_RIGHT: x = n - w; break;
    case P_BOTTOM: y = n - h; break;
    case P_WIDTH:
        n = std::max(1, n);
        // The object is resized about its centre unless its location is locked, which keeps the
        // left edge. From 100 to 60 wide, the left moves by (100 - 60) >> 1 = 20. The old w is
        // needed here, so it is replaced only afterwards.
        if (!getFlag(F_LOCK_LOCATION))
            x += (w - n) >> 1;
        w = n;
        break;
    case P_HEIGHT:
        n = std::max(1, n);
        if (!getFlag(F_LOCK_LOCATION))
            y += (h - n) >> 1;
        h = n;
        break;
    case P_TOP_LEFT: x = px; y = py; break;
    case P_TOP_RIGHT: x = px - w; y = py; break;
    case P_BOT_LEFT: x = px; y = py - h; break;
    case P_BOT_RIGHT: x = px - w; y = py - h; break;
    // Halving in whole numbers matches the getter: with a width of 25, x is px - 12, and reading
    // the location adds 12 again and gives px.
    case P_LOC: x = px - w / 2; y = py - h / 2; break;
    // The width and height are at least 1, even for corners given in reverse: 10,10,5,50 gives a
    // left of 10 and a width of 1.
    default: // P_RECT
        x = px;
        y = py;
        w = std::max(1, r - px);
        h = std::max(1, b - py);
        break;
    }
    // The reverse of the step at the start: with a margin of 4, an inner rectangle at 14,14 and 92
    // wide is stored at 10,10 and 100 wide.
    LRRect newRect = {int16_t(x - m), int16_t(y - m), uint16_t(w + 2 * m),
                      uint16_t(h + 2 * m)};
    if (!(newRect == rect)) {
        // The old rectangle is kept because the area the object leaves has to be redrawn as well
        // as the one it now covers.
        LRRect old = rect;
        setRect(newRect);
        // The group test stands first so that it runs for closed objects too; when it returns
        // true, no redraw is done here.
        if (!updateGroupBounds() && openCount != 0) {
            redraw(old, true);
            redraw(rect, true);
        }
    }
    return ES_NORMAL;
}

// Starts from the attributes now in effect, changes one and stores the whole set. Setting only the
// size of an object that inherits its font therefore fixes the inherited font and style as its
// own. Empty text goes back to the owner's value.
LRExecStatus LRObject::setTextAttributeProperty(int which, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    std::string font;
    uint16_t height, size, style;
    getFontAttributes(font, height, size, style);
    if (!text.empty()) {
        // A scratch copy of flags: what the parser writes to it is dropped, and the only flag
        // changed here is the one set below.
        uint32_t unused = flags;
        if (!parseTextAttribute(which, text, unused, font, height, size, style))
            return ES_ERROR;
        flags |= F_HAS_TEXT_ATTRIBUTES;
        if (which == P_TEXT_HEIGHT)
            textHeight = height;
    } else {
        std::string ownerFont = "helvetica";
        uint16_t ownerHeight = 0, ownerSize = 14, ownerStyle = FA_PLAIN;
        if (owner != nullptr && owner != static_cast<LRObject *>(LRdispatcher))
            owner->getFontAttributes(ownerFont, ownerHeight, ownerSize, ownerStyle);
        switch (which) {
        case P_TEXT_FONT:
            // Clearing the font drops all the object's own text attributes, so size and style are
            // inherited again too. The height follows the owner's size: 12 gives 16.
            flags &= ~F_HAS_TEXT_ATTRIBUTES;
            textHeight = uint16_t(ownerSize * 4 / 3);
            break;
        case P_TEXT_HEIGHT: textHeight = uint16_t(size * 4 / 3); break;
        case P_TEXT_SIZE: size = ownerSize; break;
        default: style = ownerStyle; break;
        }
    }
    LRStack *stack = getStack();
    // Skipped after the font was cleared, and for an object that had no attributes of its own when
    // its size or style was cleared: then there is no font entry to record.
    if (getFlag(F_HAS_TEXT_ATTRIBUTES) && stack != nullptr) {
        fontIndex = stack->findOrAddFont(font, size, style);
        // A new size overrides a height set earlier: size 18 gives a height of 24. To keep another
        // height, it has to be set after the size.
        if (which == P_TEXT_SIZE)
            textHeight = uint16_t(size * 4 / 3);
    }
    relayout();
    return ES_NORMAL;
}

LRExecStatus LRObject::setScriptProperty(LRExecContext &ctxt)
{
    // The script of a password-protected stack that was not unlocked
    // stays hidden and unchanged.
    LRStack *stack = getStack();
    if (stack != nullptr && stack->isProtected() && !stack->isUnlocked()) {
        return execFailure(E_SCRIPT_PROTECTED, 0, 0);
    }
    // A script is not replaced while nesting shows it in use.
    if (nesting > 0) {
        return execFailure(E_SCRIPT_RUNNING, 0, 0);
    }
    std::string text(propertyValueText(ctxt).view());
    // A script that is not empty always ends in a line break here; an empty one stays empty and is
    // not compiled below.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    setScript(std::move(text));
    if (id != 0 && !script.empty()) {
        // Compiled at once without reporting: the errors become the result.
        LRErrorList *saved = LRparseerrors;
        // This list lives only until the end of the block, so the saved list must be put back
        // before then, or the global would point at a destroyed object.
        LRErrorList errors;
        LRscriptstate.setParseErrors(&errors);
        parseScript(false);
        LRscriptstate.setParseErrors(saved);
        if (LRresult != nullptr)
            LRresult->setText(errors.getText());
    }
    return ES_NORMAL;
}

// The object's ordinal on the card (the current one for card id 0): among
// the controls of its type, or among all controls for the layer. With
// HyperCard addressing the number counts in the scope of its owner.
LRExecStatus LRObject::setLayer(uint32_t cardId, LRExecContext &ctxt)
{
    // A number is turned into text first, because the comparisons with top and bottom read
    // ctxt.text.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    uint32_t layer = 1;
    // The word top becomes layer 32767, while bottom keeps the 1 set above. Anything else must be
    // a number without a sign.
    if (equalNoCase(ctxt.text, LRStringRef("top")))
        layer = 0x7FFF;
    else if (!equalNoCase(ctxt.text, LRStringRef("bottom")) &&
             !ctxt.getUInt(layer, 0, 0, E_LAYER_NOT_A_NUMBER))
        return ES_ERROR;
    LRStack *stack = getStack();
    LRCard *card = stack == nullptr ? nullptr
                   : cardId != 0    ? stack->findCardById(cardId)
                                    : stack->getCurrentCard();
    // The tests run left to right: the type must be checked before the cast, which is valid only
    // for controls, and the card before it is used.
    if (owner == nullptr || card == nullptr || getType() < CT_GROUP ||
        !card->setControlLayer(static_cast<LRControl *>(this), layer))
        return execFailure(E_LAYER_CANT_SET, 0, 0);
    card->redraw(card->getRect(), true);
    return ES_NORMAL;
}

// Answers 0 whenever there is nothing to count: no owner, no stack, no such card, an object that
// is no control, or one not found on the card.
uint32_t LRObject::controlOrdinal(uint32_t cardId, bool layer)
{
    LRStack *stack = getStack();
    if (owner == nullptr || stack == nullptr || getType() < CT_GROUP)
        return 0;
    LRCard *card = cardId != 0 ? stack->findCardById(cardId) : stack->getCurrentCard();
    if (card == nullptr)
        return 0;
    int scope = 0;
    // Scope 0 sets no limit. With HyperCard addressing, a control owned directly by a card is
    // numbered among the card's controls and any other among the background's; the layer ignores
    // this.
    if (!layer && stack->isHCAddressing())
        scope = owner->getType() == CT_CARD ? CT_CARD : CT_BACKGROUND;
    uint32_t count = 0;
    LRControl *self = static_cast<LRControl *>(this);
    // CT_LAYER stands for controls of every type. The count is used only when the call reports
    // success.
    if (!card->countControls(layer ? CT_LAYER : getType(), scope, self, count, false))
        return 0;
    return count;
}

// Returns the index of the slot's entry and makes an empty one if needed; the caller fills it in.
uint16_t LRObject::addColorSlot(int slot)
{
    uint16_t i;
    if (getColorIndex(slot, i))
        return i;
    // The presence bit has to be set before the second lookup, which otherwise would fail again
    // and leave i without a value.
    presence |= uint16_t(1u << slot);
    getColorIndex(slot, i);
    // Both lists get the new entry at the same index, since one index serves for the colour and
    // its name. Later entries move up by one, so an index found earlier for another slot may no
    // longer hold.
    colors.insert(colors.begin() + i, LRColor());
    colorNames.insert(colorNames.begin() + i, std::string());
    return i;
}

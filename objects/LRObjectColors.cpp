// The colour and pattern slots of objects: making and dropping slots, the
// setters behind the colour and pattern properties, the lookup of a slot's
// effective colour for drawing and the standard interface colours.
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/LRTheme.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRPatternCache.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "stacks/LRStack.h"

namespace {

// Allocation in the display passes whether the object is an image.
bool isImage(const LRObject *o)
{
    return o->getType() == CT_IMAGE;
}

} // namespace

// Returns the index of the slot's pattern entry, making one when missing. Patterns use the bits of
// presence eight above the colour bits, so slot 2 has its colour at bit 2 and its pattern at bit
// 10. A new entry has id 0 and a null pixmap until the caller fills it.
uint16_t LRObject::insertPatternSlot(int slot)
{
    uint16_t i;
    if (getPatternIndex(slot, i))
        return i;
    presence |= uint16_t(1u << (slot + 8));
    // The first lookup found nothing, so the index is asked for again now that the bit is set. It
    // is the place where both arrays must take the new entry to stay in step with the bits.
    getPatternIndex(slot, i);
    patternIds.insert(patternIds.begin() + i, 0);
    patternPixmaps.insert(patternPixmaps.begin() + i, nullptr);
    return i;
}

// Drops the slot's colour, or does nothing when it has none. The colour, its name and its presence
// bit must go together, or later lookups would reach the wrong entries.
void LRObject::removeColorSlot(int slot)
{
    uint16_t i;
    if (!getColorIndex(slot, i))
        return;
    // storeColor allocates only while the object is open, so the display's colour is given back
    // under the same test.
    if (openCount != 0 && LRdisplay != nullptr)
        LRdisplay->freeColor(colors[i]);
    colors.erase(colors.begin() + i);
    colorNames.erase(colorNames.begin() + i);
    presence &= uint16_t(~(1u << slot));
}

void LRObject::removePatternSlot(int slot)
{
    uint16_t i;
    if (!getPatternIndex(slot, i))
        return;
    // The pixmap goes back to the cache before its entry is erased, as the entry holds the pointer
    // that release needs.
    if (openCount != 0 && patternPixmaps[i] != nullptr && LRpatterncache != nullptr)
        LRpatterncache->release(patternPixmaps[i]);
    patternIds.erase(patternIds.begin() + i);
    patternPixmaps.erase(patternPixmaps.begin() + i);
    presence &= uint16_t(~(1u << (slot + 8)));
}

// Replaces the slot's colour and name, made when missing; its pattern goes.
void LRObject::storeColor(int slot, const LRColor &color, const char *colorName)
{
    // A slot holds a colour or a pattern, not both; setPattern drops the colour in the same way.
    removePatternSlot(slot);
    uint16_t i = addColorSlot(slot);
    LRColor fresh = color;
    fresh.flags = 7;
    if (openCount != 0 && LRdisplay != nullptr) {
        LRdisplay->freeColor(colors[i]);
        LRdisplay->allocColor(fresh, isImage(this));
    }
    colors[i] = fresh;
    colorNames[i] = colorName != nullptr ? colorName : "";
}

// Empty text drops the slot's colour but leaves a pattern in place, unlike setColors, which drops
// both. Text that does not parse is reported and changes nothing.
bool LRObject::setColor(int slot, LRStringRef text)
{
    if (text.empty()) {
        removeColorSlot(slot);
        return true;
    }
    LRColor color;
    char *colorName = nullptr;
    if (!LRDisplay::parseColor(text, color, colorName)) {
        delete[] colorName;
        execFailure(E_COLOR_BAD, 0, 0, text);
        return false;
    }
    storeColor(slot, color, colorName);
    delete[] colorName;
    return true;
}

bool LRObject::setColors(LRStringRef text)
{
    LRColor parsed[SLOT_COUNT];
    char *parsedNames[SLOT_COUNT] = {};
    // The whole list is parsed before the first slot is touched, so a bad entry leaves the
    // object's colours and patterns as they were.
    if (!LRDisplay::parseColorList(text, parsed, parsedNames, SLOT_COUNT)) {
        execFailure(E_COLORS_BAD, 0, 0, text);
        return false;
    }
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        // Flags of 0 mean that the list gave this slot no colour.
        if (parsed[slot].flags == 0) {
            removePatternSlot(slot);
            removeColorSlot(slot);
        } else {
            storeColor(slot, parsed[slot], parsedNames[slot]);
        }
        delete[] parsedNames[slot];
    }
    return true;
}

// Sets a slot's pattern from a number that is not negative; empty text drops it. The number is
// checked before anything changes, so bad text leaves both the old pattern and the old colour.
bool LRObject::setPattern(int slot, LRStringRef text)
{
    if (text.empty()) {
        removePatternSlot(slot);
        return true;
    }
    int32_t n;
    if (!stringToI32(text, n) || n < 0) {
        execFailure(E_PATTERN_BAD, 0, 0, text);
        return false;
    }
    uint16_t i = insertPatternSlot(slot);
    if (openCount != 0 && patternPixmaps[i] != nullptr && LRpatterncache != nullptr)
        LRpatterncache->release(patternPixmaps[i]);
    // Cleared first, so that an object that is closed, or has no cache to ask, is left with the
    // new id and no released pixmap.
    patternPixmaps[i] = nullptr;
    patternIds[i] = storedPatternId(uint32_t(n));
    if (openCount != 0 && LRpatterncache != nullptr)
        patternPixmaps[i] = LRpatterncache->acquire(patternIds[i], this);
    removeColorSlot(slot);
    return true;
}

// Takes one line for each slot in slot order. Slots past the end of the text get an empty line and
// so lose their pattern. A bad line stops the loop, and the slots before it keep their new values.
bool LRObject::setPatterns(LRStringRef text)
{
    uint32_t offset = 0;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        uint32_t n = 0;
        if (offset < text.length) {
            const void *feed = memchr(text.ptr + offset, '\n', text.length - offset);
            n = feed != nullptr ? uint32_t(static_cast<const char *>(feed) - (text.ptr + offset))
                                : text.length - offset;
        }
        if (!setPattern(slot, LRStringRef(text.ptr + offset, n)))
            return false;
        // Steps over the line and its line feed, if there is one. For "5\n\n7", of length 4, the
        // offset goes 0, 2, 3, 4: slot 0 gets 5, slot 1 is emptied, slot 2 gets 7 and the rest are
        // emptied.
        offset += n + (offset + n < text.length ? 1 : 0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing with the slots

LRColor LRstandardcolors[LR_STANDARD_COLOR_COUNT] = {
    {0, 0x7070, 0x7070, 0x7070, 7}, {0, 0xCCCC, 0xCCCC, 0xFFFF, 7},
    {0, 0x9999, 0x9999, 0xFFFF, 7}, {0, 0x6666, 0x6666, 0xCCCC, 7},
    {0, 0x3333, 0x3333, 0x9999, 7}, {0, 0x0000, 0x0000, 0x5555, 7},
    {0, 0xE8E8, 0xE8E8, 0xE8E8, 7},
};
void *LRstipplepattern = nullptr;

namespace {

// lookupColor passes over a colour with this pixel as if the slot had no colour.
constexpr uint32_t kNoPixel = 0xFFFFFFFF;

// The display's accent colours, or none. Asking must not change the
// look-and-feel: a display without a theme answers none by setting the
// Macintosh look, which would undo a look the script chose every time a
// focus border is drawn.
const LRColor *accentColors(LRDisplay *display)
{
    int16_t look = LRlookandfeel;
    const LRColor *accents = display->getAccentColors();
    LRlookandfeel = look;
    return accents;
}

// The background of a window without colours of its own: the native
// theme's brush for the window's mode when drawing to the screen, else the
// display's background colour.
int defaultBackground(LRColor &color, LRDrawable *&pattern, int16_t &originX, int16_t &originY,
                      LRDisplay *display, const LRObject *asking)
{
    // The cast gives null for a display of another class, which then takes the plain background
    // colour below.
    auto *screen = dynamic_cast<LRMacDisplay *>(display);
    if (LRtheme != nullptr && screen != nullptr && display == LRdisplay && asking != nullptr) {
        LRStack *stack = const_cast<LRObject *>(asking)->getStack();
        if (stack != nullptr) {
            LRDrawable *brush = screen->getThemeBackground(stack->getMode(),
                                                           stack->getStateBit(CS_KFOCUSED));
            if (brush != nullptr) {
                pattern = brush;
                originX = originY = 0;
                return LOOKUP_PATTERN;
            }
        }
    }
    color = *display->getBackground();
    return LOOKUP_COLOR;
}

// The colour a slot has when nothing up the owner chain sets it.
int defaultColor(int slot, LRColor &color, LRDrawable *&pattern, int16_t &originX,
                 int16_t &originY, LRDisplay *display, const LRObject *asking)
{
    switch (slot) {
    case SLOT_BACK:
        return defaultBackground(color, pattern, originX, originY, display, asking);
    case SLOT_HILITE:
        // The object that began the lookup decides here, not the owner where the search ended, so
        // a button gets the accent colour whatever it lies in.
        color = asking != nullptr && asking->getType() == CT_BUTTON ? LRaccentcolor.color
                                                                    : LRhilitecolor.color;
        break;
    case SLOT_TOP:
        color = *display->getWhite();
        break;
    case SLOT_FOCUS:
        if (const LRColor *accents = accentColors(display))
            color = accents[3];
        else
            color = LRaccentcolor.color;
        break;
    default: // foreground, border, bottom, shadow
        color = *display->getBlack();
        break;
    }
    return LOOKUP_COLOR;
}

} // namespace

// Tries the object's own colour, its own pattern, the disabled and opaque defaults, then the
// owner, and last defaultColor. On a display of depth 1 all but the last are skipped, so colours
// set by script have no effect there. The asking object is handed up unchanged because the
// defaults depend on it.
int LRObject::lookupColor(int slot, bool opaqueBackground, LRColor &color, LRDrawable *&pattern,
                          int16_t &originX, int16_t &originY, LRDisplay *display,
                          const LRObject *asking) const
{
    if (display->getDepth() > 1) {
        uint16_t i;
        if (getColorIndex(slot, i) && colors[i].pixel != kNoPixel) {
            color = colors[i];
            return LOOKUP_COLOR;
        }
        if (getPatternIndex(slot, i)) {
            // The pixmap may be null; setForeground then draws stippled. The origin is that of the
            // object holding the pattern, so an object that inherits it tiles in line with its
            // owner.
            pattern = patternPixmaps[i];
            bool isStack = getType() == CT_STACK;
            originX = isStack ? 0 : rect.x;
            originY = isStack ? 0 : rect.y;
            return LOOKUP_PATTERN;
        }
        bool disabled = getFlag(F_DISABLED);
        // This is tested at each step up the chain, so a disabled owner also greys the text of
        // objects in it that set no foreground. A colour or pattern found earlier wins over the
        // grey.
        if (slot == SLOT_FORE && disabled) {
            color = *display->getGray();
            return LOOKUP_COLOR;
        }
        if (slot == SLOT_BACK && opaqueBackground && LRlookandfeel != LF_MOTIF &&
            getFlag(F_OPAQUE) && !disabled) {
            color = *display->getWhite();
            return LOOKUP_COLOR;
        }
        // The owner is asked with opaqueBackground false, so the white default above applies to
        // the asking object alone.
        if (owner != nullptr && owner != LRdispatcher)
            return owner->lookupColor(slot, false, color, pattern, originX, originY, display,
                                      asking);
    }
    return defaultColor(slot, color, pattern, originX, originY, display, asking);
}

// Makes the slot's effective colour or pattern the display's drawing state. With paired set,
// background becomes hilite and the top and bottom colours change places, which draws a bevel as
// pressed in.
void LRObject::setForeground(LRDisplay *display, int slot, bool paired, bool opaqueBackground) const
{
    if (paired) {
        if (slot == SLOT_BACK)
            slot = SLOT_HILITE;
        else if (slot == SLOT_TOP)
            slot = SLOT_BOTTOM;
        else if (slot == SLOT_BOTTOM)
            slot = SLOT_TOP;
    }
    LRColor color;
    LRDrawable *pattern = nullptr;
    int16_t x = 0, y = 0;
    if (lookupColor(slot, opaqueBackground, color, pattern, x, y, display, this) == LOOKUP_PATTERN) {
        display->setFillStyle(pattern != nullptr ? FS_TILED : FS_STIPPLED, pattern, x, y);
        return;
    }
    if (slot == SLOT_TOP && defaultTopBlendsIn(display))
        color = *display->getGray();
    // Flipping the lowest bit turns pixel 0 into 1 and 1 into 0, so a black line on a black
    // background is drawn white.
    if (display->getDepth() == 1 && slot != SLOT_BACK) {
        // On one bit the colour must differ from what lies under it.
        int under = getStateBit(CS_HILITED) && getFlag(F_OPAQUE) ? SLOT_HILITE : SLOT_BACK;
        LRColor back;
        LRDrawable *backPattern = nullptr;
        int16_t bx = 0, by = 0;
        if (lookupColor(under, opaqueBackground, back, backPattern, bx, by, display, this) ==
                LOOKUP_COLOR &&
            back.pixel == color.pixel)
            color.pixel ^= 1;
    }
    display->setForeground(color);
    display->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

// Follows the same owners as lookupColor, up to the dispatcher, and counts a pattern as well as a
// colour.
bool LRObject::slotSetInChain(int slot) const
{
    uint16_t i;
    for (const LRObject *o = this; o != nullptr && o != LRdispatcher; o = o->owner)
        if (o->getColorIndex(slot, i) || o->getPatternIndex(slot, i))
            return true;
    return false;
}

// True when the top edge would be the default white on a white background and so vanish;
// setForeground then uses grey. A top colour set anywhere up the chain is respected, and a
// patterned background never counts as white.
bool LRObject::defaultTopBlendsIn(LRDisplay *display) const
{
    if ((LRlookandfeel != LF_MOTIF && LRlookandfeel != LF_WINDOWS_95) || display->getDepth() == 1 ||
        slotSetInChain(SLOT_TOP))
        return false;
    LRColor back;
    LRDrawable *pattern = nullptr;
    int16_t x = 0, y = 0;
    return lookupColor(SLOT_BACK, false, back, pattern, x, y, display, this) == LOOKUP_COLOR &&
           back.pixel == display->getWhite()->pixel;
}

void allocateStandardColors()
{
    if (LRdisplay == nullptr)
        return;
    if (const LRColor *accents = accentColors(LRdisplay)) {
        // Entry i + 1 takes its red, green and blue from accent kAccent[i], so entry 5 comes from
        // accent 6. Entry 0 and those after 5 keep their table values. This must come before the
        // allocation below.
        static const int kAccent[5] = {1, 2, 3, 4, 6};
        for (int i = 0; i < 5; i++) {
            LRColor &c = LRstandardcolors[i + 1];
            c.red = accents[kAccent[i]].red;
            c.green = accents[kAccent[i]].green;
            c.blue = accents[kAccent[i]].blue;
        }
    }
    for (int i = LR_STANDARD_COLOR_COUNT - 1; i >= 0; i--)
        LRdisplay->allocColor(LRstandardcolors[i], false);
    if (LRstipplepattern == nullptr) {
        uint8_t bits[32];
        // Each row is 32 bits, or 4 bytes. Rows alternate 10001000 and 00100010, which sets one
        // pixel in four, shifted by two on every other row.
        for (int row = 0; row < 8; row++)
            memset(bits + 4 * row, row % 2 == 0 ? 0x88 : 0x22, 4);
        LRstipplepattern = LRdisplay->createBitmapFromData(32, 8, bits);
    }
}

// Frees the colours only. The stipple pattern stays, and allocateStandardColors uses it again when
// it finds the pointer set.
void freeStandardColors()
{
    if (LRdisplay == nullptr)
        return;
    for (int i = LR_STANDARD_COLOR_COUNT - 1; i >= 0; i--)
        LRdisplay->freeColor(LRstandardcolors[i]);
}

// The colour and pattern slots of objects: making and dropping slots, and
// the setters behind the colour and pattern properties.
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "images/LRPatternCache.h"
#include "objects/LRObject.h"

namespace {

// Allocation in the display passes whether the object is an image.
bool isImage(const LRObject *o)
{
    return o->getType() == CT_IMAGE;
}

} // namespace

uint16_t LRObject::insertPatternSlot(int slot)
{
    uint16_t i;
    if (getPatternIndex(slot, i))
        return i;
    presence |= uint16_t(1u << (slot + 8));
    getPatternIndex(slot, i);
    patternIds.insert(patternIds.begin() + i, 0);
    patternPixmaps.insert(patternPixmaps.begin() + i, nullptr);
    return i;
}

void LRObject::removeColorSlot(int slot)
{
    uint16_t i;
    if (!getColorIndex(slot, i))
        return;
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
    if (openCount != 0 && patternPixmaps[i] != nullptr && LRpatterncache != nullptr)
        LRpatterncache->release(patternPixmaps[i]);
    patternIds.erase(patternIds.begin() + i);
    patternPixmaps.erase(patternPixmaps.begin() + i);
    presence &= uint16_t(~(1u << (slot + 8)));
}

// Replaces the slot's colour and name, made when missing; its pattern goes.
void LRObject::storeColor(int slot, const LRColor &color, const char *colorName)
{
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
    if (!LRDisplay::parseColorList(text, parsed, parsedNames, SLOT_COUNT)) {
        execFailure(E_COLORS_BAD, 0, 0, text);
        return false;
    }
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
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
    patternPixmaps[i] = nullptr;
    patternIds[i] = storedPatternId(uint32_t(n));
    if (openCount != 0 && LRpatterncache != nullptr)
        patternPixmaps[i] = LRpatterncache->acquire(patternIds[i], this);
    removeColorSlot(slot);
    return true;
}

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
        offset += n + (offset + n < text.length ? 1 : 0);
    }
    return true;
}

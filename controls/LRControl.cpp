#include "controls/LRControl.h"

#include <cstdio>

#include "core/LRNumbers.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "stacks/LRStack.h"

int16_t LRdefaultmargin = 4;
int16_t LRsizeunit = 8;

LRControl::LRControl()
    : leftMargin(LRdefaultmargin), rightMargin(LRdefaultmargin), topMargin(LRdefaultmargin),
      bottomMargin(LRdefaultmargin)
{
    ::setRect(rect, -1, -1, uint16_t(16 * LRsizeunit), uint16_t(4 * LRsizeunit));
}

LRControl::LRControl(const LRControl &other)
    : LRObject(other), leftMargin(other.leftMargin), rightMargin(other.rightMargin),
      topMargin(other.topMargin), bottomMargin(other.bottomMargin)
{
}

void LRControl::draw(LRDisplay *, const LRRect &)
{
    fprintf(stderr, "Control: ERROR tried to draw control id %u\n", unsigned(id));
}

int LRControl::save(LRStream *)
{
    // The common object record has no writer yet: nothing can be saved.
    return 2;
}

LRControl *LRControl::clone(bool, int)
{
    fprintf(stderr, "Control: ERROR tried to clone control id %u\n", unsigned(id));
    return nullptr;
}

static bool typeMatches(int wanted, LRChunkType actual)
{
    return wanted == CT_LAYER || wanted == actual;
}

LRControl *LRControl::findByNumber(int type, uint16_t &counter)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    return counter-- == 0 ? this : nullptr;
}

LRControl *LRControl::findByName(int type, LRStringRef wanted)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    return matchObjectName(wanted, uint16_t(getType()), LRStringRef(name)) ? this : nullptr;
}

LRControl *LRControl::findById(int type, uint32_t wanted, bool alsoAltId)
{
    if (!typeMatches(type, getType()))
        return nullptr;
    return (wanted == id || (alsoAltId && wanted == altId)) ? this : nullptr;
}

bool LRControl::countUpTo(int type, LRControl *target, uint16_t &counter)
{
    if (typeMatches(type, getType()))
        counter++;
    return target == this;
}

bool LRControl::intersectsRect(const LRRect &area)
{
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    LRRect overlap;
    rectIntersect(overlap, area, rect);
    return overlap.width != 0 && overlap.height != 0;
}

void LRControl::relocate(LRStack *)
{
    // Font tables of stacks are not built: a control's font index needs no
    // translation between stacks yet.
}

void LRControl::getThemeDrawInfo(LRThemeDrawInfo &)
{
    // Themes are not built: there is no record to fill.
}

void LRControl::mouseEnter()
{
    message(LRdisplay != nullptr && LRdisplay->dragPending ? "dragEnter" : "mouseEnter");
}

void LRControl::redraw(const LRRect &area, bool)
{
    if (LRStack *stack = getStack())
        stack->redrawControl(this, area);
}

/*
 * Puts cursors, paint settings, print settings or a template object back to defaults. parse keeps
 * just the number of the target word; exec handles the first three directly and maps other numbers
 * through kResetKinds to the object kind whose template is renewed. The display and the printer
 * may be absent, in which case their part is skipped without an error.
 */
#include "commands/LRReset.h"

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "images/LRToolShapes.h"
#include "objects/LRObjectKinds.h"
#include "script/LRPropertyList.h"
#include "objects/LRSystemSettings.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"

namespace {

// The paint settings as they were at start; the tips and cursors of the
// brush, eraser and spray go back to those of their shape numbers.
void resetPaint()
{
    // Edits of the current paint image are flushed while the old settings still hold.
    if (LRpaintimage != nullptr)
        LRpaintimage->flushEdits();
    // The shape numbers are assigned first, because the calls below restore each tool from its new
    // number.
    LRbrush = 108, LReraser = 102, LRspray = 131;
    restoreToolShape(P_BRUSH, LRbrush);
    restoreToolShape(P_ERASER, LReraser);
    restoreToolShape(P_SPRAY, LRspray);
    LRlinesize = 1, LRpolysides = 4, LRslices = 16, LRgridsize = 8, LRmultispace = 1;
    LRimagestate.setMagnification(8);
    LRcentered = LRfilled = LRgrid = LRmultiple = LRroundends = 0;
    LRColor black{}, white{};
    black.flags = white.flags = 7;
    white.red = white.green = white.blue = 0xFFFF;
    // Allocation comes before replacePaintColor, which receives these same color records. Without
    // a display they are passed on as filled in above.
    if (LRdisplay != nullptr) {
        LRdisplay->allocColor(black, false);
        LRdisplay->allocColor(white, false);
    }
    replacePaintColor(false, black, "black");
    replacePaintColor(true, white, "white");
}

// The kinds whose templates reset renews, by their word.
#define LR_RESET_KIND(type, Class, tag, place, templ, function, reset) LRKindWord{reset, type},
// The list macro supplies one entry per object kind, so the table follows LR_OBJECT_KINDS and
// needs no upkeep here.
constexpr LRKindWord kResetKinds[] = {LR_OBJECT_KINDS(LR_RESET_KIND)};
#undef LR_RESET_KIND
// Stops the build if a word from RT_AUDIO_CLIP to RT_VIDEO_CLIP has no kind, which exec's default
// case depends on.
static_assert(everyWordNamesAKind(kResetKinds, RT_AUDIO_CLIP, RT_VIDEO_CLIP));

} // namespace

// "reset" ["the"] target
LRParseStatus LRReset::parse(LRScanner &sp)
{
    setPosition(sp);
    if (nextAfterKeyword(sp) != PS_NORMAL)
        return PS_ERROR;
    const LRKeyword *kw;
    if (sp.lookup(KT_RESET, kw) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_RESET_BAD_TARGET, sp);
        return PS_ERROR;
    }
    target = kw->which;
    return PS_NORMAL;
}

LRExecStatus LRReset::exec(LRExecContext &)
{
    switch (target) {
    case RT_CURSORS:
        if (LRdisplay != nullptr)
            LRdisplay->resetCursors();
        break;
    case RT_PAINT: resetPaint(); break;
    case RT_PRINTING:
        if (LRprinter != nullptr)
            LRprinter->resetSettings();
        break;
    default:
        // A new reset word that is no object kind needs its own case above, or it would be looked
        // up here.
        resetTemplate(kindOfWord(kResetKinds, target));
        break;
    }
    return ES_NORMAL;
}

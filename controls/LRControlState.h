// The controls' engine-wide state: the control under the mouse and where it
// was grabbed, the sizes of margins, handles and focus borders, and the state
// of the button and scrollbar being pressed.
#pragma once

#include <cstdint>

#include "core/LRRect.h"
#include "core/LRStateList.h"

class LRControl;

#define LR_CONTROL_STATE_LIST(X)                                                                   \
    X(LRControl *, LRmousecontrol, nullptr)                                                        \
    X(LRPoint, LRgraboffset, (LRPoint{0, 0}))                                                      \
    X(int16_t, LRdefaultmargin, 4)                                                                 \
    X(int16_t, LRsizeunit, 8)                                                                      \
    X(int16_t, LRfocusborderwidth, 2)                                                              \
    X(int16_t, LRhandlesize, 8)                                                                    \
    X(int16_t, LRcopyoffset, 32)                                                                   \
    X(uint8_t, LRbuttonpresshilite, 0)                                                             \
    X(int16_t, LRbuttonhovertab, -1)                                                               \
    X(double, LRbuttonmenutime, 0)                                                                 \
    X(uint16_t, LRmenudepth, 0)                                                                    \
    X(uint16_t, LRbuttonpressedtab, 65535)                                                         \
    X(double, LRscrollbardragvalue, 0)                                                             \
    X(uint16_t, LRscrollbarpart, 0)                                                                \
    X(uint8_t, LRmacosx, 0)                                                                        \
    X(LRPoint, LRmenuclickpoint, (LRPoint{0, 0}))                                                  \
    X(double, LRpointsperpixelx, 1.0)                                                              \
    X(double, LRpointsperpixely, 1.0)

// LRmousecontrol is the control now under the mouse (it was sent
// "mouseEnter"); LRgraboffset the mouse's offset from the grabbed control's
// top-left corner, or from the edges a resize moves; LRdefaultmargin and
// LRsizeunit the text margin of new controls and the unit of their default
// size; LRfocusborderwidth the outset of a focused control under the Motif
// look; LRhandlesize the side of a selection handle; LRcopyoffset the offset
// right and down of a control placed as a copy. The button being clicked
// keeps its press tracking in LRbuttonpresshilite and LRbuttonhovertab, and
// the tab it was pressed on in LRbuttonpressedtab (65535 for none);
// LRbuttonmenutime is when the last menu was opened (seconds) and
// LRmenudepth how many menus are open; LRscrollbardragvalue is the
// scrollbar's value at the start of a thumb drag, LRscrollbarpart the
// part of it pressed (0, the thumb, when none). LRmacosx is set on Mac OS
// X: the native focus ring, and the at-once flag of redraws after property
// changes. LRmenuclickpoint is the anchor of the graphic segment being
// drawn (the directions of a Shift-constrained segment come from the slices
// setting). LRpointsperpixelx and LRpointsperpixely are the points per
// pixel of the screen, set by every new EPS object. Reset forgets the
// control without freeing it. The members are read everywhere through
// their engine-wide names, and changed only through the operations below.
LR_STATE_STRUCT(LRControlValues, LR_CONTROL_STATE_LIST)

class LRControlState : public LRStatePart<LRControlValues> {
public:
    void setMouseControl(LRControl *control) { held.LRmousecontrol = control; }
    void setGrabOffset(LRPoint offset) { held.LRgraboffset = offset; }

    void setButtonPressHilite(uint8_t hilite) { held.LRbuttonpresshilite = hilite; }
    void setButtonHoverTab(int16_t tab) { held.LRbuttonhovertab = tab; }
    void setButtonPressedTab(uint16_t tab) { held.LRbuttonpressedtab = tab; }
    // When the last menu opened; a choice made at once moves it back by the
    // seconds given.
    void setButtonMenuTime(double seconds) { held.LRbuttonmenutime = seconds; }
    void moveButtonMenuTimeBack(double seconds) { held.LRbuttonmenutime -= seconds; }
    void menuOpened() { held.LRmenudepth++; }
    void menuClosed()
    {
        if (held.LRmenudepth > 0)
            held.LRmenudepth--;
    }

    void pressScrollbarPart(uint16_t part) { held.LRscrollbarpart = part; }
    void setScrollbarDragValue(double value) { held.LRscrollbardragvalue = value; }
    void setMenuClickPoint(LRPoint point) { held.LRmenuclickpoint = point; }
    void setPointsPerPixel(double x, double y)
    {
        held.LRpointsperpixelx = x;
        held.LRpointsperpixely = y;
    }
};

extern LRControlState &LRcontrolstate; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRcontrolstate
LR_CONTROL_STATE_LIST(LR_STATE_READ_NAME)
#undef LR_STATE_INSTANCE

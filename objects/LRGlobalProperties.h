// The engine's own settings that scripts read and set as properties
// without an object: the settings of the running handler (kept in its
// execution context), the timing and input settings, the locks, the cursor
// and tool, the look, colours and windows, and the stack and message
// settings. Each engine-wide setting is a variable named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRColor.h"
#include "core/LRRect.h"
#include "core/LRTypes.h"

class LRObject;
class LRExecContext;
class LRProperty;

// Whether the property number has only a global form (never an object
// after "of"), and whether it is global unless an object follows "of".
bool isGlobalOnlyProperty(int which);
bool isGlobalUnlessOfProperty(int which);

// Reads the global setting into the context, or sets it from the
// context's value. Errors are recorded at the node's position. A number
// without a global setting here answers ES_NOT_FOUND with nothing
// recorded.
LRExecStatus getGlobalProperty(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setGlobalProperty(const LRProperty &node, LRExecContext &ctxt);


// Timing and input.
extern int16_t LRblinkrate, LRrepeatrate, LRrepeatdelay, LRtypingrate, LReffectrate;
extern int16_t LRdoubleclickinterval, LRdoubleclickdelta, LRtooltipdelay, LRextendkey;
extern uint8_t LRallowinterrupts, LRemacskeybindings, LRblindtyping, LRpowerkeys;
extern uint8_t LRnavigationarrows, LRtextarrows, LRallowinlineinput, LRlowresolutiontimers;
// Locks beyond the per-event ones.
extern uint8_t LRlockcolormap;
// The group that is the menu bar now, and the default menu bar.
extern LRObject *LRmenubar, *LRdefaultmenubar;
// Cursor and tool.
extern uint32_t LRcursorid, LRdefaultcursorid;
extern uint16_t LRdefaultcursor;
extern uint8_t LRbusycount;
extern int LRtool;
// Look, colours and windows.
extern LRNamedColor LRaccentcolor, LRhilitecolor, LRselectionhandlecolor;
// The default link colours: link, hilite and visited, and underlining.
extern LRLinkColors LRlinkcolors;
extern uint8_t LRselectionmode;
extern std::string LRbackdrop; // empty: none
extern uint32_t LRbackdroppatternid;
extern uint8_t LRprivatecolors, LRscreensharedmemory, LRscreenvcsharedmemory;
extern uint8_t LRlongwindowtitles, LRraisemenus, LRactivatepalettes, LRhidepalettes;
extern uint8_t LRraisepalettes, LRproportionalthumbs, LRbufferhiddenimages;
extern uint8_t LRhideconsolewindows, LRrelayergroupedcontrols, LRselectgroupedcontrols;
extern double LRscreengamma;
extern LRRect LRwindowboundingrect;
extern int16_t LRuserlevel;
// Scripts' own texts.
extern std::string LRscripttextfont, LRhcimportstat;
extern int16_t LRscripttextsize;

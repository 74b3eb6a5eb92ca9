// The engine-wide settings scripts read and set as global properties, each
// a member named after its property: timing and input, the locks beyond the
// per-event ones, the menu bar, cursor and tool, the look, colours and
// windows, and scripts' own texts.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRRect.h"
#include "core/LRStateList.h"
#include "core/LRColor.h"
#include "core/LRToolWords.h"

// Keeps the global properties in one struct whose members, starting values and engine-wide names
// come from a single list of rows. LR_STATE_STRUCT makes the struct from the rows, and a second
// pass over them makes the names that lead to LRglobalproperties, so no separate declaration has
// to be kept in step when a property is added. The link colours are the one default supplied by a
// function. LRObject needs only this forward declaration, since the state holds pointers to the
// menu bar groups and not the objects themselves.
class LRObject;

// The default link colours: link, hilite and visited, and underlining.
inline LRLinkColors defaultLinkColors()
{
    // Braces fill the members by position, so the entries must stay in the order link, hilite,
    // visited, underlining; reordering the members of LRLinkColors would change their meaning,
    // perhaps without a compile error. The colour values are 16 bits wide, and each nonzero one
    // repeats a single byte: 0x51 * 257 = 0x5151. A new colour given as 8-bit values has to be
    // widened in the same way, or it comes out almost black.
    return {{{0, 0, 0, 0xEFEF, 7}, ""},
            {{0, 0xFFFF, 0, 0, 7}, ""},
            {{0, 0x5151, 0x1818, 0x8080, 7}, ""},
            1};
}

// Each row gives type, name and starting value: X(int16_t, LRblinkrate, 600) stands for a 16-bit
// member that starts at 600. The preprocessor splits arguments at commas outside parentheses and
// ignores braces, so LRRect{0, 0, 1024, 768} needs parentheses of its own; without them X would
// get six arguments instead of three. Every row but the last must end in a backslash, and a //
// comment inside the list would swallow the rows after it, because lines are joined before
// comments are removed. Values must fit their type: an int16_t row ends at 32767.
#define LR_GLOBAL_PROPERTY_STATE_LIST(X)                                                           \
    X(int, LRtool, T_BROWSE)                                                                       \
    X(int16_t, LRblinkrate, 600)                                                                   \
    X(int16_t, LRrepeatrate, 50)                                                                   \
    X(int16_t, LRrepeatdelay, 250)                                                                 \
    X(int16_t, LRtypingrate, 100)                                                                  \
    X(int16_t, LReffectrate, 2000)                                                                 \
    X(int16_t, LRdoubleclickinterval, 250)                                                         \
    X(int16_t, LRdoubleclickdelta, 4)                                                              \
    X(int16_t, LRtooltipdelay, 500)                                                                \
    X(int16_t, LRextendkey, 5)                                                                     \
    X(uint8_t, LRallowinterrupts, 1)                                                               \
    X(uint8_t, LRemacskeybindings, 0)                                                              \
    X(uint8_t, LRblindtyping, 1)                                                                   \
    X(uint8_t, LRpowerkeys, 1)                                                                     \
    X(uint8_t, LRnavigationarrows, 1)                                                              \
    X(uint8_t, LRtextarrows, 1)                                                                    \
    X(uint8_t, LRallowinlineinput, 1)                                                              \
    X(uint8_t, LRlowresolutiontimers, 0)                                                           \
    X(uint8_t, LRlockcolormap, 0)                                                                  \
    X(uint32_t, LRcursorid, 0)                                                                     \
    X(uint32_t, LRdefaultcursorid, 0)                                                              \
    X(uint16_t, LRdefaultcursor, 0)                                                                \
    X(uint8_t, LRbusycount, 0)                                                                     \
    X(LRNamedColor, LRaccentcolor, (LRNamedColor{{0, 0, 0, 0x8080, 7}, ""}))                       \
    X(LRNamedColor, LRhilitecolor, (LRNamedColor{{0, 0, 0, 0x8080, 7}, ""}))                       \
    X(LRNamedColor, LRselectionhandlecolor, (LRNamedColor{{0, 0, 0, 0, 7}, ""}))                   \
    X(LRLinkColors, LRlinkcolors, defaultLinkColors())                                             \
    X(uint8_t, LRselectionmode, 1)                                                                 \
    X(std::string, LRbackdrop, {})                                                                 \
    X(uint32_t, LRbackdroppatternid, 0)                                                            \
    X(uint8_t, LRprivatecolors, 0)                                                                 \
    X(uint8_t, LRscreensharedmemory, 0)                                                            \
    X(uint8_t, LRscreenvcsharedmemory, 0)                                                          \
    X(uint8_t, LRlongwindowtitles, 0)                                                              \
    X(uint8_t, LRraisemenus, 0)                                                                    \
    X(uint8_t, LRactivatepalettes, 1)                                                              \
    X(uint8_t, LRhidepalettes, 1)                                                                  \
    X(uint8_t, LRraisepalettes, 0)                                                                 \
    X(uint8_t, LRproportionalthumbs, 1)                                                            \
    X(uint8_t, LRbufferhiddenimages, 0)                                                            \
    X(uint8_t, LRhideconsolewindows, 0)                                                            \
    X(uint8_t, LRrelayergroupedcontrols, 0)                                                        \
    X(uint8_t, LRselectgroupedcontrols, 0)                                                         \
    X(double, LRscreengamma, 1.7)                                                                  \
    X(LRRect, LRwindowboundingrect, (LRRect{0, 0, 1024, 768}))                                     \
    X(int16_t, LRuserlevel, 8)                                                                     \
    X(std::string, LRscripttextfont, {})                                                           \
    X(std::string, LRhcimportstat, {})                                                             \
    X(int16_t, LRscripttextsize, 0)                                                                \
    X(LRObject *, LRdefaultmenubar, nullptr)                                                       \
    X(LRObject *, LRmenubar, nullptr)

// LRmenubar is the group that is the menu bar now, LRdefaultmenubar the
// default one: reset forgets them (their stacks own them). LRbackdrop is
// empty for none; reset empties the texts.
LR_STATE_STRUCT(LRGlobalPropertyState, LR_GLOBAL_PROPERTY_STATE_LIST)
extern LRGlobalPropertyState &LRglobalproperties; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRglobalproperties
// Second pass over the same rows, this time to make the names, such as LRtool, by which the
// members are reached. It stands after the extern declaration because those names refer to
// LRglobalproperties.
LR_GLOBAL_PROPERTY_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

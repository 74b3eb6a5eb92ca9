// The objects every part of the engine may reach: the display, the
// dispatcher and the open stacks, the clipboard and drag data, the
// selection, the undo list, the printer and the theme.
#pragma once

#include <cstdint>

#include "core/LRStateList.h"

class LRClipboardData;
class LRDispatch;
class LRDisplay;
class LRMacPrintDisplay;
class LROpenStackList;
class LRPatternCache;
class LRRecentCards;
class LRSelection;
class LRTheme;
class LRTooltip;
class LRUndoList;

#define LR_ENGINE_OBJECTS_STATE_LIST(X)                                                            \
    X(LRMacPrintDisplay *, LRprinter, nullptr)                                                     \
    X(LRPatternCache *, LRpatterncache, nullptr)                                                   \
    X(LRTooltip *, LRtooltip, nullptr)                                                             \
    X(LRClipboardData *, LRclipboarddata, nullptr)                                                 \
    X(LRClipboardData *, LRdragdata, nullptr)                                                      \
    X(LRUndoList *, LRundolist, nullptr)                                                           \
    X(LRSelection *, LRselection, nullptr)                                                         \
    X(LROpenStackList *, LRstacks, nullptr)                                                        \
    X(LROpenStackList *, LRstackstodestroy, nullptr)                                               \
    X(LRRecentCards *, LRrecentcards, nullptr)                                                     \
    X(LRRecentCards *, LRpushedcards, nullptr)                                                     \
    X(LRDispatch *, LRdispatcher, nullptr)                                                         \
    X(LRTheme *, LRtheme, nullptr)                                                                 \
    X(LRDisplay *, LRdisplay, nullptr)                                                             \
    X(int16_t, LRlookandfeel, 4)

// LRlookandfeel holds one of the LRLookAndFeel codes. Start-up makes the
// objects and close-down frees them: reset forgets them.
LR_STATE_STRUCT(LREngineObjects, LR_ENGINE_OBJECTS_STATE_LIST)
extern LREngineObjects &LRengineobjects; // a part of the engine state (engine/LREngineState.h)
#define LR_STATE_INSTANCE LRengineobjects
LR_ENGINE_OBJECTS_STATE_LIST(LR_STATE_NAME)
#undef LR_STATE_INSTANCE

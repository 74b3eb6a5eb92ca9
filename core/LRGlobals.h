// Engine-wide state made or reset by start-up, the main loop and close-down:
// the state structs of core/, each made from one list, and the templates.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <string>

#include "core/LRColor.h"
#include "core/LRCommandLine.h"
#include "core/LREngineObjects.h"
#include "core/LRTemplates.h"
#include "core/LRInputState.h"
#include "core/LRLockState.h"
#include "core/LRMainLoopState.h"
#include "core/LRPaintState.h"
#include "core/LRScriptRunState.h"
#include "core/LRTypes.h"

class LRErrorList;
class LRVariable;
class LRObject;
class LRStack;
class LRCard;
class LRGroup;
class LRButton;
class LRGraphic;
class LRScrollbar;
class LRPlayer;
class LRImage;
class LRField;
class LREPS;
class LRAudioClip;
class LRVideoClip;
class LRTooltip;
class LRClipboardData;
class LRUndoList;
class LRSelection;
class LROpenStackList;
class LRRecentCards;
class LRDispatch;
class LRTheme;
class LRDisplay;
class LRMacPrintDisplay;
class LRPatternCache;
struct LRDrawable;

// The engine's version text, shown in the usage text.
extern const char LRversionstring[];


// The codes of LRlookandfeel (and of a theme's emulated look).
enum LRLookAndFeel : int16_t {
    LF_WINDOWS_CLASSIC = 1,
    LF_MOTIF = 2,
    LF_MACINTOSH = 4,
    LF_WINDOWS_95 = 5,
    LF_NATIVE_THEME = 7, // a theme's own look-and-feel code
};

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free counters");

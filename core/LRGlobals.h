// Engine-wide state made or reset by start-up, the main loop and close-down.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <string>

#include "core/LRLockState.h"
#include "core/LRTypes.h"
#include "display/LRColor.h"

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

// Constant texts that live for the whole run.
extern LRStringRef LRtruestring, LRfalsestring, LRemptystring;

extern const char *LRstackbase;          // where script recursion depth is measured from
extern uint32_t LRrecursionlimit;        // bytes of machine stack a script may use
extern uint8_t LRcheckrecursion;
extern uint8_t LRswapbytes;              // 1 on a little-endian host

// Command line.
extern const char *LRcommandname;        // argv[0]
extern const char *LRdisplayname;
extern uint8_t LRsecuremode;             // no file or process access
extern int LRinputfd;
extern uint8_t LRmmap, LRnopixmaps, LRpointerfocus, LRsharedoff, LRsharedon;
extern uint8_t LRnoui;                   // no graphical interface
extern uint32_t LRvisualid, LRwindowid;
extern const char **LRstacknames;        // non-option arguments, into argv
extern uint32_t LRnstacknames;
extern char **LRargumentnames;           // names of the "$" variables made at start-up
extern uint32_t LRnargumentnames;

// Script variables and error lists.
extern LRVariable *LRglobals;            // head of the global variable list
extern LRVariable *LRmsgvariable, *LReachvariable;
extern LRVariable *LRresult, *LRurlresult, *LRdialogdata;
extern LRErrorList *LRparseerrors, *LRexecerrors;

// Objects every part of the engine may reach.
extern LRMacPrintDisplay *LRprinter;
extern LRPatternCache *LRpatterncache;
extern LRStack *LRtemplatestack;
extern LRAudioClip *LRtemplateaudioclip;
extern LRVideoClip *LRtemplatevideoclip;
extern LRGroup *LRtemplategroup;
extern LRCard *LRtemplatecard;
extern LRButton *LRtemplatebutton;
extern LRGraphic *LRtemplategraphic;
extern LRScrollbar *LRtemplatescrollbar;
extern LRPlayer *LRtemplateplayer;
extern LRImage *LRtemplateimage;
extern LRField *LRtemplatefield;
extern LREPS *LRtemplateeps;
extern LRTooltip *LRtooltip;
extern LRClipboardData *LRclipboarddata, *LRdragdata;
extern LRUndoList *LRundolist;
extern LRSelection *LRselection;
extern LROpenStackList *LRstacks, *LRstackstodestroy;
extern LRRecentCards *LRrecentcards, *LRpushedcards;
extern LRDispatch *LRdispatcher;
extern LRTheme *LRtheme;
extern LRDisplay *LRdisplay;
extern int16_t LRlookandfeel;
// The codes of LRlookandfeel (and of a theme's emulated look).
enum LRLookAndFeel : int16_t {
    LF_WINDOWS_CLASSIC = 1,
    LF_MOTIF = 2,
    LF_MACINTOSH = 4,
    LF_WINDOWS_95 = 5,
    LF_NATIVE_THEME = 7, // a theme's own look-and-feel code
};

// Texts of settings made at start-up (heap copies the globals own).
extern char *LRvideoclipplayer;
extern char *LRfiletype;
extern char *LRstackfiletype;
extern std::string LRserialcontrolstring; // the serialControlString

// The main loop.
extern int LRquitting;
extern double LRmaxwait;
extern int LRexitcode;
extern LRStack *LRdefaultstack, *LRbasedefaultstack, *LRmousestack;
extern uint16_t LRiconicstacks;
extern uint32_t LRnsockets;
extern LRObject *LRtracedobject;
extern LRObject *LRungroupedgroups;      // groups emptied by ungroup, the last first
extern LRObject *LRdeletedobjects;       // objects waiting for the end of the event
extern uint8_t LRrecording;

// The paint tools' pen and brush colours and patterns (a pattern of the
// pattern cache, or null: the colour counts only while it is null).
extern LRColor LRpencolor, LRbrushcolor;
extern LRDrawable *LRpenpatternpixmap, *LRbrushpatternpixmap;

// Modifier keys of the last event: 1 shift, 2 command, 4 option, 8 control,
// 0x80 caps lock.
extern uint8_t LRmodifiers;
// The mouse buttons down: bit n-1 while button n is.
extern uint16_t LRmousebuttons;

// Set by signal handlers; read by the event loop and the running script.
extern volatile sig_atomic_t LRinterrupt;
extern volatile sig_atomic_t LRshutdownrequest;
// Counts of SIGUSR1 and SIGUSR2 not yet delivered: the handler adds and
// the engine's thread takes away, both atomically, so no signal is lost.
extern std::atomic<int> LRsignalusr1, LRsignalusr2;
static_assert(std::atomic<int>::is_always_lock_free, "signal handlers need lock-free counters");

// Script settings.
extern uint8_t LRexplicitvariables;      // undeclared words are errors

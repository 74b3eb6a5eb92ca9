#include "core/LRGlobals.h"

const char LRversionstring[] = "2.6.2";

// Null views until start-up points them at their texts.
LRStringRef LRtruestring, LRfalsestring, LRemptystring;

const char *LRstackbase = nullptr;
uint32_t LRrecursionlimit = 400000;
uint8_t LRcheckrecursion = 1;
uint8_t LRswapbytes = 0;

const char *LRcommandname = nullptr;
const char *LRdisplayname = nullptr;
uint8_t LRsecuremode = 0;
int LRinputfd = -1;
uint8_t LRmmap = 1;
uint8_t LRnopixmaps = 0;
uint8_t LRpointerfocus = 1;
uint8_t LRsharedoff = 0;
uint8_t LRsharedon = 0;
uint8_t LRnoui = 0;
uint32_t LRvisualid = 0;
uint32_t LRwindowid = 0;
const char **LRstacknames = nullptr;
uint32_t LRnstacknames = 0;
char **LRargumentnames = nullptr;
uint32_t LRnargumentnames = 0;

LRVariable *LRglobals = nullptr;
LRVariable *LRmsgvariable = nullptr;
LRVariable *LReachvariable = nullptr;
LRVariable *LRresult = nullptr;
LRVariable *LRurlresult = nullptr;
LRVariable *LRdialogdata = nullptr;
LRErrorList *LRparseerrors = nullptr;
LRErrorList *LRexecerrors = nullptr;

LRMacPrintDisplay *LRprinter = nullptr;
LRPatternCache *LRpatterncache = nullptr;
LRStack *LRtemplatestack = nullptr;
LRAudioClip *LRtemplateaudioclip = nullptr;
LRVideoClip *LRtemplatevideoclip = nullptr;
LRGroup *LRtemplategroup = nullptr;
LRCard *LRtemplatecard = nullptr;
LRButton *LRtemplatebutton = nullptr;
LRGraphic *LRtemplategraphic = nullptr;
LRScrollbar *LRtemplatescrollbar = nullptr;
LRPlayer *LRtemplateplayer = nullptr;
LRImage *LRtemplateimage = nullptr;
LRField *LRtemplatefield = nullptr;
LREPS *LRtemplateeps = nullptr;
LRTooltip *LRtooltip = nullptr;
LRClipboardData *LRclipboarddata = nullptr;
LRClipboardData *LRdragdata = nullptr;
LRUndoList *LRundolist = nullptr;
LRSelection *LRselection = nullptr;
LROpenStackList *LRstacks = nullptr;
LROpenStackList *LRstackstodestroy = nullptr;
LRRecentCards *LRrecentcards = nullptr;
LRRecentCards *LRpushedcards = nullptr;
LRDispatch *LRdispatcher = nullptr;
LRTheme *LRtheme = nullptr;
LRDisplay *LRdisplay = nullptr;
int16_t LRlookandfeel = 4;

char *LRvideoclipplayer = nullptr;
char *LRfiletype = nullptr;
char *LRstackfiletype = nullptr;
std::string LRserialcontrolstring;

int LRquitting = 0;
double LRmaxwait = 60.0;
int LRexitcode = 0;
LRStack *LRdefaultstack = nullptr;
LRStack *LRbasedefaultstack = nullptr;
LRStack *LRmousestack = nullptr;
uint16_t LRiconicstacks = 0;
uint32_t LRnsockets = 0;
LRObject *LRtracedobject = nullptr;
LRObject *LRdeletedobjects = nullptr;
LRObject *LRungroupedgroups = nullptr;
uint8_t LRrecording = 0;

LRColor LRpencolor = {0, 0, 0, 0, 7};
LRColor LRbrushcolor = {0xFFFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 7};
LRDrawable *LRpenpatternpixmap = nullptr;
LRDrawable *LRbrushpatternpixmap = nullptr;
uint8_t LRmodifiers = 0;
uint16_t LRmousebuttons = 0;

volatile sig_atomic_t LRinterrupt = 0;
volatile sig_atomic_t LRshutdownrequest = 0;
std::atomic<int> LRsignalusr1{0};
std::atomic<int> LRsignalusr2{0};

uint8_t LRexplicitvariables = 0;

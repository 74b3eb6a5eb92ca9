/*
 * Brings the engine up from the command line and environment, runs its event loop and takes
 * everything down again. startEngine turns arguments and environment entries into global
 * variables, makes the engine-wide objects and opens the stacks named; runMainLoop then repeats
 * guarded turns until LRquitting is set. closeEngine undoes all of it and is also the way out of a
 * failed start, so it must cope with objects that were never made. The parts share the engine-wide
 * globals, and the order of both making and freeing matters.
 */
#include "engine/LREngine.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "controls/LRButton.h"
#include "controls/LREPS.h"
#include "controls/LRGraphic.h"
#include "controls/LRScrollbar.h"
#include "core/LRAllocationGuard.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "display/mac/LRMacTheme.h"
#include "engine/LREngineState.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "images/LRPatternCache.h"
#include "media/LRAudioClip.h"
#include "media/LRPlayer.h"
#include "media/LRRecording.h"
#include "media/LRVideoClip.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRClipboardData.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRScriptList.h"
#include "objects/LRSelection.h"
#include "objects/LRUndoList.h"
#include "script/LRScriptState.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackMenubars.h"
#include "stacks/LRStackPrint.h"
#include "stacks/LRTooltip.h"
#include "system/LRPlatform.h"
#include "system/LRSocket.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"
#include "script/LRCallGate.h"

namespace {

// What an option does with its value.
enum OptionKind {
    OPT_DISPLAY,
    OPT_FILES,
    OPT_GEOMETRY,
    OPT_INPUT,
    OPT_MMAP,
    OPT_NOPIXMAPS,
    OPT_POINTERFOCUS,
    OPT_SHAREDOFF,
    OPT_SHAREDON,
    OPT_NOUI,
    OPT_VISUAL,
    OPT_WINDOW,
    OPT_HELP,
};

struct Option {
    const char *shortForm;
    const char *longForm; // null when there is none
    OptionKind kind;
};

// The command-line options; each matches only its exact short or long form.
const Option kOptions[] = {
    {"-d", "-display", OPT_DISPLAY},
    {"-f", "-files", OPT_FILES},
    {"-g", "-geometry", OPT_GEOMETRY},
    {"-i", "-input", OPT_INPUT},
    {"-m", "-mmap", OPT_MMAP},
    {"-n", "-nopixmaps", OPT_NOPIXMAPS},
    {"-p", "-pointerfocus", OPT_POINTERFOCUS},
    {"-s", "-sharedoff", OPT_SHAREDOFF},
    {"+s", "+sharedon", OPT_SHAREDON},
    {"-u", "-ui", OPT_NOUI},
    {"-v", "-visualed", OPT_VISUAL},
    {"-w", "-windowid", OPT_WINDOW},
    {"-h", nullptr, OPT_HELP},
};

const char *const kUsageLines[] = {
    "          Usage: %s [-d[isplay] displayname] \n",
    "          [-f[iles] (disable access to files and processes)\n",
    "          [-g[eometry] ={+-}<xoffset>{+-}<yoffset>]\n",
    "          [-i[nput] fd] read commands from fd (0 is stdin) or named pipe\n",
    "          [-m[map]] (don't memory map files)\n",
    "          [-n[opixmaps]] (draw direct to screen)\n",
    "          [-p[ointerfocus]] (use active focus)\n",
    "          [-s[haredoff]] (don't use shared memory server extension)\n",
    "          [+s[haredon]] (use shared memory server extension)\n",
    "          [-u[i]] (don't create graphical user interface)\n",
    "          [-v[isualid] n] (use visual id n as listed from xdpyinfo)\n",
    "          [-w[indowid] n] (watch window id n for commands)\n",
    "          [stackname(s) | argument(s)]\n",
};

// Only the first usage line holds a %s, so it alone is used as a format; the rest are written as
// they are.
void printUsage()
{
    fprintf(stderr, "Lumorand %s, the Lumorand engine by its developers\n", LRversionstring);
    for (const char *line : kUsageLines) {
        if (line == kUsageLines[0])
            fprintf(stderr, line, LRcommandname);
        else
            fputs(line, stderr);
    }
}

const Option *findOption(const char *arg)
{
    for (const Option &o : kOptions)
        if (strcmp(arg, o.shortForm) == 0 || (o.longForm && strcmp(arg, o.longForm) == 0))
            return &o;
    return nullptr;
}

// The copy is made with new[], so its owner must free it with delete[], as freeGlobals does.
char *copyText(const char *text)
{
    size_t n = strlen(text);
    char *copy = new char[n + 1];
    memcpy(copy, text, n + 1);
    return copy;
}

// The array is full when its count is 0 or a power of two; it then grows
// to twice the count, so that appending stays linear.
template <class T> void appendEntry(T *&array, uint32_t &count, T entry)
{
    // No capacity is stored; it is implied by the count. At count 4, 4 & 3 is 0 and the array
    // grows to 8, then counts 5, 6 and 7 find room. Lowering a count without a new array would
    // break this. At count 0 there is nothing to copy and the array may be null.
    if ((count & (count - 1)) == 0) {
        T *grown = new T[count == 0 ? 1 : size_t(count) * 2];
        for (uint32_t i = 0; i < count; i++)
            grown[i] = array[i];
        delete[] array;
        array = grown;
    }
    array[count++] = entry;
}

// Reads the options; answers false after printing the error of a bad one.
bool readOptions(int argc, char **argv, const char *&geometry)
{
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        // macOS can add a -psn process serial number argument when it launches an application; it
        // is neither an option nor an argument for scripts.
        if (strncmp(arg, "-psn", 4) == 0)
            continue;
        const Option *o = findOption(arg);
        // Help counts only while no argument variable exists. After a first plain argument, or in
        // a standalone, whose own path is already $0, -h is passed on to scripts like any unknown
        // word. Empty arguments are dropped and take no number.
        if (o == nullptr || (o->kind == OPT_HELP && LRnargumentnames != 0)) {
            if (arg[0] != '\0')
                addArgumentVariable(arg);
            continue;
        }
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        // A following word that starts with a dash is taken as the next option, so the value
        // counts as absent. Geometry does not use this test, because an offset such as -10+20
        // starts with a dash itself.
        bool valueIsOption = value == nullptr || value[0] == '-';
        switch (o->kind) {
        case OPT_DISPLAY:
            if (valueIsOption) {
                fprintf(stderr, "%s: bad display name\n", LRcommandname);
                return false;
            }
            LRdisplayname = value;
            i++;
            break;
        case OPT_FILES:
            LRsecuremode = 1;
            break;
        case OPT_GEOMETRY:
            if (value == nullptr) {
                fprintf(stderr, "%s: bad geometry\n", LRcommandname);
                return false;
            }
            geometry = value;
            i++;
            break;
        case OPT_INPUT: {
            if (valueIsOption) {
                fprintf(stderr, "%s: missing input file descriptor/name\n", LRcommandname);
                return false;
            }
            int32_t fd;
            // A value that reads as a number is used as a descriptor already open, so "-i 0" reads
            // standard input; other text is opened as a file or pipe by name, with -1 meaning it
            // could not be.
            if (stringToI32(LRStringRef(value), fd)) {
                LRinputfd = fd;
            } else {
                LRinputfd = openInputFile(value, 0);
                if (LRinputfd == -1) {
                    fprintf(stderr, "%s: bad input file descriptor/name %s\n", LRcommandname, value);
                    return false;
                }
            }
            i++;
            break;
        }
        case OPT_MMAP:
            LRmmap = 0;
            break;
        case OPT_NOPIXMAPS:
            LRnopixmaps = 1;
            break;
        case OPT_POINTERFOCUS:
            LRpointerfocus = 1;
            break;
        case OPT_SHAREDOFF:
            LRsharedoff = 1;
            break;
        case OPT_SHAREDON:
            LRsharedon = 1;
            break;
        case OPT_NOUI:
            LRnoui = 1;
            break;
        case OPT_VISUAL:
        case OPT_WINDOW: {
            uint32_t n;
            // Both ids must parse as unsigned numbers; the two cases differ only in the error text
            // and in the global they set.
            if (valueIsOption || !stringToU32(LRStringRef(value), n)) {
                fprintf(stderr, o->kind == OPT_VISUAL ? "%s: bad visual id\n" : "%s: bad window id\n",
                        LRcommandname);
                return false;
            }
            (o->kind == OPT_VISUAL ? LRvisualid : LRwindowid) = n;
            i++;
            break;
        }
        // Answering false here makes startEngine return 0, so asking for help ends the process the
        // same way as a bad option.
        case OPT_HELP:
            printUsage();
            return false;
        }
    }
    return true;
}

// Every environment entry whose name begins with an upper-case letter
// becomes the global "$NAME".
void readEnvironment(char **envp)
{
    for (char **e = envp; e != nullptr && *e != nullptr; e++) {
        const char *entry = *e;
        // Names starting with a lower-case letter or an underscore are passed over.
        if (!(entry[0] >= 'A' && entry[0] <= 'Z'))
            continue;
        const char *equals = strchr(entry, '=');
        // An entry without an equals sign is a name as a whole, with no value.
        size_t nameLength = equals ? size_t(equals - entry) : strlen(entry);
        nameLength &= 0xFFFF;
        std::string name = "$" + std::string(entry, nameLength);
        const char *value = equals ? equals + 1 : "";
        appendEntry(LRargumentnames, LRnargumentnames, copyText(name.c_str()));
        LRVariable *v = new LRVariable(name);
        v->setText(LRStringRef(value));
        linkGlobal(v);
        // Any value not starting with 0 turns secure mode on, an empty one included; LRNOFILES=0
        // leaves the mode as the options set it.
        if (name == "$LRNOFILES" && value[0] != '0')
            LRsecuremode = 1;
    }
}

} // namespace

bool hostIsLittleEndian()
{
    uint16_t word = 1;
    uint8_t first;
    memcpy(&first, &word, 1);
    return first == 1;
}

// The count before the append gives the number, so the first argument is $0 and the next $1. The
// name is copied, but LRstacknames keeps the caller's pointer, so the argument text must outlive
// the stack loading in startEngine.
void addArgumentVariable(const char *argument)
{
    char name[16];
    snprintf(name, sizeof name, "$%d", int(LRnargumentnames));
    appendEntry(LRargumentnames, LRnargumentnames, copyText(name));
    LRVariable *v = new LRVariable(name);
    v->setText(LRStringRef(argument));
    linkGlobal(v);
    appendEntry(LRstacknames, LRnstacknames, argument);
}

// Start-up failed: what it made is freed as close-down frees it, so that
// nothing is left behind and the engine can start again.
static int failStart()
{
    // closeEngine tests the stacks, selection and display for null, so it can run even when a bad
    // option stopped the start before they were made.
    closeEngine();
    return 0;
}

int startEngine(int argc, char **argv, char **envp)
{
    char base = 0;
    LRscriptstate.setStackBase(&base);
    LRswapbytes = hostIsLittleEndian() ? 1 : 0;
    LRscriptstate.makeConstantTexts();

    LRcommandname = argv[0];
    platformInit();

    // A standalone's own path takes $0 and the first place in LRstacknames, so its arguments start
    // at $1. Otherwise the first plain argument is $0 and names the first stack.
    if (isStandalone())
        addArgumentVariable(argv[0]);

    const char *geometry = nullptr;
    if (argc > 1 && !readOptions(argc, argv, geometry))
        return failStart();

    createScriptState();
    linkGlobal(LRmsgvariable);
    linkGlobal(LReachvariable);
    // These two are not linked into the globals list, so freeGlobals deletes them by themselves.
    LRscriptstate.setUrlResult(new LRVariable("LRurlresult"));
    LRscriptstate.setDialogData(new LRVariable("LRdialogdata"));
    initUtilities();
    LRprinter = new LRMacPrintDisplay;
    LRpatterncache = new LRPatternCache;

    // Runs after the options so that the environment's names, which share the count in
    // LRnargumentnames, do not shift the numbers of the arguments.
    readEnvironment(envp);

    makeEngineState();
    LRAudioClip::initSound(LRtemplateaudioclip);
    LRtooltip = new LRTooltip;

    LRclipboarddata = new LRClipboardData(1);
    LRdragdata = new LRClipboardData(2);
    LRundolist = new LRUndoList;
    LRselection = new LRSelection;
    LRstacks = new LROpenStackList;
    LRstackstodestroy = new LROpenStackList;
    LRrecentcards = new LRRecentCards;
    LRpushedcards = new LRRecentCards;

    // The file types and the player name are heap copies because freeGlobals releases them with
    // delete[]; the serial settings stay a literal and are not freed there.
    LRvideoclipplayer = copyText("");
    LRfiletype = copyText("ttxtTEXT");
    const char *slash = strrchr(LRcommandname, '/');
    // Only the last part of the path is tested, without regard to case: /bin/HLVtool gives
    // HLVtool, whose first three letters select the HalvHSTK type.
    const char *fileName = slash ? slash + 1 : LRcommandname;
    LRstackfiletype = copyText(strncasecmp(fileName, "hlv", 3) == 0 ? "HalvHSTK" : "LRNGLSTK");
    LRserialcontrolstring = "baud=9600 parity=N data=8 stop=1";

    LRdispatcher = new LRDispatch;
    LRmenuevents = &stackMenubars();
    LRprintevents = &stackPrinting();

    LRMacTheme *theme = new LRMacTheme;
    // A theme that does not load is deleted at once, and LRtheme and the look stay as they were.
    if (theme->load()) {
        LRtheme = theme;
        LRlookandfeel = int16_t(theme->getEmulatedLook());
    } else {
        delete theme;
    }

    // In a standalone the first entry is its own path, so no name is given to startup.
    const char *firstName = (!isStandalone() && LRnstacknames > 0) ? LRstacknames[0] : nullptr;
    if (LRdispatcher->startup(firstName, geometry) != 0)
        return failStart();

    if (LRstacknames != nullptr) {
        // Starts at 1 because entry 0 went to startup or is the standalone's path. Plain arguments
        // are tried as stacks too; one that does not load is passed over, and the errors gathered
        // are cleared after the loop.
        for (uint32_t i = 1; i < LRnstacknames; i++) {
            LRStack *stack = nullptr;
            if (LRdispatcher->loadStack(LRstacknames[i], stack) == 0 && stack != nullptr) {
                if (hasStackWindows())
                    stack->openWindow(16);
                else
                    stack->open();
            }
        }
        // Only the array is freed, as its texts belong to the argument vector. The null matters:
        // freeGlobals deletes the same pointer again at close-down.
        delete[] LRstacknames;
        LRstacknames = nullptr;
        LRnstacknames = 0;
        LRexecerrors->clear();
    }

    // Opening the stacks may have made the display already. It must exist from here on, since the
    // calls below and each turn of the main loop use it unchecked.
    if (LRdisplay == nullptr)
        LRdisplay = createScreenDisplay();
    allocateStandardColors();
    LRdisplay->handleUpdates();
    LRdisplay->setStatus("ready");
    return 1;
}

// Frees the objects waiting for the end of the event.
static void freeDeletedObjects()
{
    // The head is read afresh on each pass, so forgetDeleted has to take the object off the list
    // before it is deleted, or the loop would meet freed memory.
    while (LRdeletedobjects != nullptr) {
        LRObject *gone = LRdeletedobjects;
        LRmainloop.forgetDeleted(gone);
        delete gone;
    }
}

// Whether the display holds a pending message other than the idle
// timers: those alone keep nothing running, as a window-less card that
// handles idle would otherwise never let the engine end.
static bool holdsMessagesBesidesIdle()
{
    for (size_t i = 0; i < LRpendingmessages.getPendingCount(); i++)
        if (LRpendingmessages.getPendingMessage(i).message != LRidlemessage)
            return true;
    return false;
}

// One turn of the main loop: the engine quits when nothing is left to
// wait for, else it waits for what comes and then tidies up.
static void mainLoopTurn()
{
    // Closed sockets leave the table before it is counted.
    if (LRnsockets > 0)
        checkSocketTimeouts(updateCurrentTime());
    // All of these must hold to quit: one open socket, one iconified stack or a watched window id
    // is enough to keep the engine waiting.
    if (LRwindowid == 0 && LRiconicstacks == 0 && !holdsMessagesBesidesIdle() &&
        !LRstacks->holdsWindows() && LRnsockets == 0) {
        // The shutDown message goes out while the stack and its card still exist. The return then
        // skips the wait, which could otherwise sit for an event with nothing left to send one.
        if (LRdefaultstack != nullptr)
            if (LRCard *card = LRdefaultstack->getCard(0))
                card->message(LRStringRef("shutDown"));
        LRmainloop.quit();
        return;
    }
    LRdisplay->wait(LRmaxwait, true, true);
    resetInterpreterState(true);
    setInterrupt(0);
    if (LRtracedobject != nullptr) {
        // The traced object is cleared before it is told, so a traceDone handler can start a new
        // trace without having it wiped afterwards.
        LRObject *traced = LRtracedobject;
        LRmainloop.setTracedObject(nullptr);
        traced->message(LRStringRef("traceDone"));
    }
    // Freeing waits until the event's handlers have returned. The tooltip lets go first, so that
    // it holds no tip while objects go, and single objects are freed before whole stacks.
    if (!LRstackstodestroy->isEmpty() || LRdeletedobjects != nullptr) {
        LRtooltip->setTip(nullptr);
        freeDeletedObjects();
        LRstackstodestroy->destroyAll();
    }
    pruneScriptLists();
    LRdisplay->deliverSignals();
    // A handler may have changed the default stack; each turn starts from the base one again.
    LRmainloop.setDefaultStack(LRbasedefaultstack);
}

void runMainLoop()
{
    // A turn whose work cannot get its memory ends there, and the next
    // starts afresh.
    while (LRquitting == 0) {
        // A turn that was cut short never reached its own tidying, so the interpreter state and
        // default stack are put back here. Objects still waiting to be freed stay on their lists
        // for a later turn.
        if (!runGuarded(mainLoopTurn)) {
            resetInterpreterState(true);
            LRmainloop.setDefaultStack(LRbasedefaultstack);
        }
    }
}

namespace {

// The globals start-up linked, but the message and "each" variables, which
// the script state frees.
void freeGlobals()
{
    while (LRglobals != nullptr) {
        LRVariable *v = LRglobals;
        // The list head moves on before the variable is deleted, because the next pointer is read
        // from the variable itself. The two spared variables leave the list too and go with
        // deleteScriptState below.
        LRscriptstate.setGlobals(v->getNext());
        if (v != LRmsgvariable && v != LReachvariable)
            delete v;
    }
    delete LRurlresult;
    delete LRdialogdata;
    for (uint32_t i = 0; i < LRnargumentnames; i++)
        delete[] LRargumentnames[i];
    delete[] LRargumentnames;
    delete[] LRstacknames;
    delete[] LRvideoclipplayer;
    delete[] LRfiletype;
    delete[] LRstackfiletype;
    deleteScriptState();
}

// Forgets an object before freeing it, so that what its freeing reaches
// finds it gone.
template <class T> void freeObject(T *&object)
{
    T *gone = object;
    object = nullptr;
    delete gone;
}

// The objects start-up made; the stacks last but for their list, which
// they leave as they go.
void freeEngineObjects()
{
    freeDeletedObjects();
    freeScriptLists();
    freeObject(LRundolist);
    freeObject(LRselection);
    freeObject(LRtooltip);
    freeObject(LRclipboarddata);
    freeObject(LRdragdata);
    freeObject(LRrecentcards);
    freeObject(LRpushedcards);
    // Only this call needs the null test; freeObject accepts a null pointer, since deleting one
    // does nothing.
    if (LRstackstodestroy != nullptr)
        LRstackstodestroy->destroyAll();
    freeObject(LRstackstodestroy);
    freeObject(LRdispatcher);
    freeObject(LRstacks);
    freeObject(LRtheme);
    freeObject(LRpatterncache);
    freeObject(LRdisplay);
    freeStandardStreams();
}

} // namespace

// Each guarded block stands alone: running out of memory in one skips the rest of that block and
// the next still runs. Stacks close first, while the display and messages still work; the objects
// are freed later, once sounds, processes, sockets and display are shut.
int closeEngine()
{
    // Closing that cannot get its memory still ends the processes and
    // sockets and closes the display.
    runGuarded([] {
        if (LRstacks != nullptr)
            LRstacks->closeAll();
        if (LRselection != nullptr)
            LRselection->clear(false);
        if (LRdisplay != nullptr) {
            LRdisplay->setDrawTarget(nullptr, 0);
            LRdisplay->removeBackdrop();
            LRdisplay->setStatus("done");
        }
    });
    runGuarded([] {
        stopSound();
        if (LRrecording)
            stopRecording(LRtemplateplayer);
    });
    // Comes after the stacks have closed, so their closing is not silenced, and before processes
    // and sockets go, so that ending them runs no handlers in a half-closed engine.
    LRlockstate.lockMessages();
    runGuarded([] {
        killAllProcesses();
        closeAllSockets();
    });
    delete LRprinter;
    LRprinter = nullptr;
    // This closes the display but keeps its object, which freeEngineObjects deletes after the
    // stacks.
    if (LRdisplay != nullptr)
        LRdisplay->close(true);
    // Emptied before the objects are freed, so that no pending message outlives its target.
    LRpendingmessages.clear();
    // Start-up only took the addresses of these two, so they are forgotten and not deleted.
    LRmenuevents = nullptr;
    LRprintevents = nullptr;
    // Read now because freeEngineState resets the engine-wide state below.
    int status = LRexitcode;
    freeEngineObjects();
    freeGlobals();
    freeEngineState();
    refreshCallGate();
    return status;
}

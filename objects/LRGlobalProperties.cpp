/*
 * Reads and sets the global properties of the script language, given a parsed property node and a
 * context that carries the value in or the answer out. Both directions try the same sources in the
 * same order: clipboard and drag data, the kSettings table for plain variables, the named colours,
 * the print settings, then the kSetters table. Reading ends with a switch for properties whose row
 * in kSetters has no getter. A number found nowhere answers ES_NOT_FOUND, which leaves the
 * decision to the caller. Values live partly in engine globals and partly in the running context,
 * and some globals may only be changed through operations of the state object that holds them.
 */
#include "objects/LRGlobalProperties.h"

#include "objects/LRClipboardData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumberIndex.h"
#include "core/LRNumbers.h"
#include "core/LRRect.h"
#include "core/LRStackDepth.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacTheme.h"
#include "images/LRImage.h"
#include "images/LRPatternCache.h"
#include "media/LRAudioClip.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "objects/LRProperty.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRSystemSettings.h"
#include "objects/LRToolChoice.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRVariable.h"
#include "stacks/LRLibraryStacks.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "system/LRDateTime.h"
#include "system/LRFiles.h"
#include "system/LRProcess.h"
#include "system/LRSocket.h"
#include "script/LRCallGate.h"


namespace {

// The settings that follow one of the value conventions.
enum Kind : uint8_t {
    // The kind tells getSetting and setSetting which type lies behind the untyped pointer of a
    // row. The compiler cannot check the match, so a wrong kind reads or writes the wrong bytes.
    K_BOOL,     // uint8_t, "true" or "false"
    K_SHORT,    // int16_t, signed 16 bits
    K_SHORT_1,  // int16_t, 0 stored as 1
    K_TEXT,     // std::string
    K_HEAP,     // char *, a heap copy the engine owns
    K_FOUR,     // std::string of exactly four characters, else the error at 0, 0
    // Rows of this kind and of K_FALSE, K_EMPTY and K_CHECKED have a null variable, so code for
    // them must not touch it.
    K_TRUE,     // reads "true", setting ignored
    K_FALSE,    // reads "false", setting ignored
    K_EMPTY,    // reads empty, setting ignored
    K_CHECKED,  // reads "true", setting checks for a boolean only
};

// One row of the table: a property number, how its value is converted, and where it is kept. The
// trailing function pointers are optional, and a row that needs a later one passes nullptr for
// those before it.
struct Setting {
    uint16_t which;
    Kind kind;
    // Always used for reading. It is written directly only when the row has no store or storeText.
    const void *variable;
    // The error reported when a value cannot be converted. Kinds that take any text, or ignore the
    // value, carry E_NONE.
    LRErrorCode code;
    // K_SHORT: the rule that adjusts the value set, if any.
    int16_t (*adjust)(int16_t) = nullptr;
    // K_BOOL and K_SHORT: the operation that sets a member of the lock
    // state, which only its operations change.
    void (*store)(int16_t) = nullptr;
    // K_TEXT: the operation that sets a member of a part changed only
    // through its operations.
    void (*storeText)(std::string_view) = nullptr;
};

// The member a row without a store sets.
template <class T> T &settingMember(const Setting &s)
{
    // The pointer is kept as const because many rows name members that are read-only from here.
    // The cast back is valid only for rows without a store, and only when T is the type promised
    // by the row's kind.
    return *static_cast<T *>(const_cast<void *>(s.variable));
}

// A property that is just a variable needs only a row here to be read and set. This table is
// searched before kSetters, so a property with side effects belongs there, or needs a store
// function here. For example, setting P_SYNC_RATE to 0 turns into 1 by its kind and then reaches
// setSyncRate(1).
const Setting kSettings[] = {
    {P_DRAG_SPEED, K_SHORT, &LRdragspeed, E_DRAGSPEED_BAD, nullptr,
     [](int16_t n) { LRlockstate.setDragSpeed(n); }},
    {P_MOVE_SPEED, K_SHORT, &LRmovespeed, E_MOVESPEED_BAD, nullptr,
     [](int16_t n) { LRdisplaystate.setMoveSpeed(uint16_t(n)); }},
    {P_STACK_FILES, K_EMPTY, nullptr, E_NONE},
    {P_LOCK_MESSAGES, K_BOOL, &LRlockmessages, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { LRlockstate.lockMessages(on); }},
    {P_LOCK_MOVES, K_BOOL, &LRlockmoves, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { LRlockstate.lockMoves(on); }},
    {P_LOCK_RECENT, K_BOOL, &LRlockrecent, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { LRlockstate.lockRecent(on); }},
    {P_TWELVE_HOUR_TIME, K_BOOL, &LRtwelvehourtime, E_GLOBAL_NOT_BOOLEAN},
    {P_PRIVATE_COLORS, K_BOOL, &LRprivatecolors, E_GLOBAL_NOT_BOOLEAN},
    {P_BLINK_RATE, K_SHORT_1, &LRblinkrate, E_BLINKRATE_BAD},
    {P_REPEAT_RATE, K_SHORT_1, &LRrepeatrate, E_REPEATRATE_BAD},
    {P_REPEAT_DELAY, K_SHORT, &LRrepeatdelay, E_REPEATDELAY_BAD},
    {P_TYPING_RATE, K_SHORT, &LRtypingrate, E_TYPINGRATE_BAD},
    {P_SYNC_RATE, K_SHORT_1, &LRsyncrate, E_SYNCRATE_BAD, nullptr,
     [](int16_t n) { LRdisplaystate.setSyncRate(uint16_t(n)); }},
    {P_EFFECT_RATE, K_SHORT, &LReffectrate, E_EFFECTRATE_BAD},
    {P_DOUBLE_CLICK_INTERVAL, K_SHORT, &LRdoubleclickinterval, E_DOUBLECLICKINTERVAL_BAD},
    {P_DOUBLE_CLICK_DELTA, K_SHORT, &LRdoubleclickdelta, E_DOUBLECLICKDELTA_BAD},
    {P_LONG_WINDOW_TITLES, K_BOOL, &LRlongwindowtitles, E_GLOBAL_NOT_BOOLEAN},
    {P_BLIND_TYPING, K_BOOL, &LRblindtyping, E_GLOBAL_NOT_BOOLEAN},
    {P_POWER_KEYS, K_BOOL, &LRpowerkeys, E_GLOBAL_NOT_BOOLEAN},
    {P_NAVIGATION_ARROWS, K_BOOL, &LRnavigationarrows, E_GLOBAL_NOT_BOOLEAN},
    {P_TEXT_ARROWS, K_BOOL, &LRtextarrows, E_GLOBAL_NOT_BOOLEAN},
    {P_EXTEND_KEY, K_SHORT, &LRextendkey, E_EXTENDKEY_BAD},
    {P_SCREEN_NO_PIXMAPS, K_BOOL, &LRnopixmaps, E_GLOBAL_NOT_BOOLEAN},
    {P_POINTER_FOCUS, K_BOOL, &LRpointerfocus, E_GLOBAL_NOT_BOOLEAN},
    {P_LOW_RESOLUTION_TIMERS, K_BOOL, &LRlowresolutiontimers, E_GLOBAL_NOT_BOOLEAN},
    {P_RAISE_MENUS, K_BOOL, &LRraisemenus, E_GLOBAL_NOT_BOOLEAN},
    {P_ACTIVATE_PALETTES, K_BOOL, &LRactivatepalettes, E_GLOBAL_NOT_BOOLEAN},
    {P_HIDE_PALETTES, K_BOOL, &LRhidepalettes, E_GLOBAL_NOT_BOOLEAN},
    {P_RAISE_PALETTES, K_BOOL, &LRraisepalettes, E_GLOBAL_NOT_BOOLEAN},
    {P_PROPORTIONAL_THUMBS, K_BOOL, &LRproportionalthumbs, E_GLOBAL_NOT_BOOLEAN},
    {P_SCREEN_SHARED_MEMORY, K_BOOL, &LRscreensharedmemory, E_GLOBAL_NOT_BOOLEAN},
    {P_SCREEN_VC_SHARED_MEMORY, K_BOOL, &LRscreenvcsharedmemory, E_GLOBAL_NOT_BOOLEAN},
    {P_HC_IMPORT_STAT, K_TEXT, &LRhcimportstat, E_NONE},
    {P_SCRIPT_TEXT_FONT, K_TEXT, &LRscripttextfont, E_NONE},
    {P_SERIAL_CONTROL_STRING, K_TEXT, &LRserialcontrolstring, E_NONE},
    {P_BUFFER_HIDDEN_IMAGES, K_BOOL, &LRbufferhiddenimages, E_GLOBAL_NOT_BOOLEAN},
    {P_MULTI_EFFECT, K_FALSE, nullptr, E_NONE},
    {P_ALLOW_INTERRUPTS, K_BOOL, &LRallowinterrupts, E_GLOBAL_NOT_BOOLEAN},
    {P_EXPLICIT_VARIABLES, K_BOOL, &LRexplicitvariables, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { LRscriptstate.setExplicitVariables(on != 0); }},
    {P_EDIT_MENUS, K_TRUE, nullptr, E_NONE},
    {P_EDIT_SCRIPTS, K_TRUE, nullptr, E_NONE},
    {P_ALLOW_KEY_IN_FIELD, K_TRUE, nullptr, E_NONE},
    {P_REMAP_COLOR, K_TRUE, nullptr, E_NONE},
    {P_HIDE_CONSOLE_WINDOWS, K_BOOL, &LRhideconsolewindows, E_GLOBAL_NOT_BOOLEAN},
    {P_SHOW_INVISIBLES, K_BOOL, &LRshowinvisibles, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { LRmessagestate.setShowInvisibles(uint8_t(on)); }},
    {P_EMACS_KEY_BINDINGS, K_BOOL, &LRemacskeybindings, E_GLOBAL_NOT_BOOLEAN},
    {P_RELAYER_GROUPED_CONTROLS, K_BOOL, &LRrelayergroupedcontrols, E_GLOBAL_NOT_BOOLEAN},
    {P_SELECT_GROUPED_CONTROLS, K_BOOL, &LRselectgroupedcontrols, E_GLOBAL_NOT_BOOLEAN},
    {P_UNDERLINE_LINKS, K_BOOL, &LRlinkcolors.underline, E_GLOBAL_NOT_BOOLEAN},
    {P_ALLOW_INLINE_INPUT, K_BOOL, &LRallowinlineinput, E_GLOBAL_NOT_BOOLEAN},
    {P_USER_LEVEL, K_SHORT, &LRuserlevel, E_USERLEVEL_BAD},
    {P_USER_MODIFY, K_CHECKED, nullptr, E_GLOBAL_NOT_BOOLEAN},
    {P_TOOLTIP_DELAY, K_SHORT, &LRtooltipdelay, E_TOOLTIPDELAY_BAD},
    {P_ALLOW_FIELD_REDRAW, K_FALSE, nullptr, E_NONE},
    // Paint and graphic tools.
    {P_FILL_BACK, K_EMPTY, nullptr, E_NONE},
    {P_PEN_BACK, K_EMPTY, nullptr, E_NONE},
    {P_FILLED, K_BOOL, &LRfilled, E_GLOBAL_NOT_BOOLEAN},
    {P_CENTERED, K_BOOL, &LRcentered, E_GLOBAL_NOT_BOOLEAN},
    {P_GRID, K_BOOL, &LRgrid, E_GLOBAL_NOT_BOOLEAN},
    {P_GRID_SIZE, K_SHORT, &LRgridsize, E_GRIDSIZE_BAD},
    {P_MULTIPLE, K_BOOL, &LRmultiple, E_GLOBAL_NOT_BOOLEAN},
    {P_MULTI_SPACE, K_SHORT, &LRmultispace, E_MULTISPACE_BAD},
    {P_POLYSIDES, K_SHORT, &LRpolysides, E_POLYSIDES_BAD, adjustPolySides},
    {P_SLICES, K_SHORT, &LRslices, E_SLICES_BAD, adjustSlices},
    {P_ROUND_ENDS, K_BOOL, &LRroundends, E_GLOBAL_NOT_BOOLEAN},
    {P_ROUND_HEIGHT, K_SHORT, &LRroundradius, E_ROUNDRADIUS_BAD},
    {P_START_ANGLE, K_SHORT, &LRstartangle, E_STARTANGLE_BAD, adjustStartAngle},
    {P_ARC_ANGLE, K_SHORT, &LRarcangle, E_ARCANGLE_BAD, adjustArcAngle},
    {P_TEXT_ALIGN, K_EMPTY, nullptr, E_NONE},
    {P_TEXT_FONT, K_EMPTY, nullptr, E_NONE},
    {P_TEXT_HEIGHT, K_EMPTY, nullptr, E_NONE},
    {P_TEXT_SIZE, K_EMPTY, nullptr, E_NONE},
    {P_TEXT_STYLE, K_EMPTY, nullptr, E_NONE},
    {P_JPEG_QUALITY, K_SHORT, &LRjpegquality, E_GLOBAL_NOT_NUMBER, adjustJpegQuality},
    // Sound.
    {P_VC_PLAYER, K_HEAP, &LRvideoclipplayer, E_NONE},
    {P_SOUND_CHANNEL, K_SHORT, &LRsoundchannel, E_GLOBAL_NOT_NUMBER},
    {P_DONT_USE_QT, K_BOOL, &LRdontuseqt, E_GLOBAL_NOT_BOOLEAN},
    {P_DONT_USE_QT_EFFECTS, K_BOOL, &LRdontuseqteffects, E_GLOBAL_NOT_BOOLEAN},
    {P_RECORD_CHANNELS, K_SHORT, &LRrecordchannels, E_GLOBAL_NOT_NUMBER, adjustRecordChannels},
    {P_RECORD_SAMPLE_SIZE, K_SHORT, &LRrecordsamplesize, E_GLOBAL_NOT_NUMBER,
     adjustRecordSampleSize},
    {P_RECORD_COMPRESSION, K_FOUR, &LRrecordcompression, E_RECORDCOMPRESSION_BAD},
    {P_RECORD_INPUT, K_FOUR, &LRrecordinput, E_RECORDINPUT_BAD},
    // The debugger.
    {P_TRACE_ABORT, K_BOOL, &LRtraceabort, E_GLOBAL_NOT_BOOLEAN},
    {P_TRACE_RETURN, K_BOOL, &LRtracereturn, E_GLOBAL_NOT_BOOLEAN},
    {P_TRACE_DELAY, K_SHORT, &LRtracedelay, E_TRACEDELAY_BAD},
    {P_MESSAGE_MESSAGES, K_BOOL, &LRmessagemessages, E_GLOBAL_NOT_BOOLEAN, nullptr,
     [](int16_t on) { setMessageMessages(uint8_t(on)); }},
    // Files, processes, network and system.
    {P_FILE_TYPE, K_HEAP, &LRfiletype, E_NONE},
    {P_STACK_FILE_TYPE, K_HEAP, &LRstackfiletype, E_NONE},
    {P_SERIAL_CONTROL_STRING, K_HEAP, &LRserialcontrolstring, E_NONE},
    {P_SHELL_COMMAND, K_TEXT, &LRshellcommand, E_NONE, nullptr, nullptr,
     [](std::string_view shell) { LRsystemstate.setShellCommand(shell); }},
    {P_HTTP_HEADERS, K_TEXT, &LRhttpheaders, E_NONE},
    {P_SSL_CERTIFICATES, K_TEXT, &LRsslcertificates, E_NONE},
    {P_DONT_USE_NS, K_BOOL, &LRdontusens, E_GLOBAL_NOT_BOOLEAN},
    {P_SYSTEM_FILE_SELECTOR, K_BOOL, &LRsystemfileselector, E_GLOBAL_NOT_BOOLEAN},
    {P_SYSTEM_COLOR_SELECTOR, K_BOOL, &LRsystemcolorselector, E_GLOBAL_NOT_BOOLEAN},
};

// Lookup by property number over the table. A null answer sends the caller on to the next source.
const LRPropertyRows<Setting> kSettingRows(kSettings);

// Null when the property is not a plain setting.
const Setting *findSetting(int which)
{
    return kSettingRows.find(which);
}

// The scope of every property number of the list.
constexpr LRNumbered<LRPropertyScope> kScopeRows[] = {
#define LR_PROPERTY_SCOPE(name, number, scope, ...) {number, scope},
    LR_PROPERTIES(LR_PROPERTY_SCOPE)
#undef LR_PROPERTY_SCOPE
};
// The size of the index that covers the numbers of the list, computed at compile time.
constexpr size_t kPropertyCount = indexSize(kScopeRows);
// Numbers that the list leaves out count as object properties.
constexpr auto kScopes = indexByNumber<kPropertyCount>(kScopeRows, SC_OBJECT);

// A negative number, or one past the index, is treated as an object property rather than read
// outside the array.
LRPropertyScope scopeOf(int which)
{
    return which >= 0 && size_t(which) < kPropertyCount ? kScopes[which] : SC_OBJECT;
}

// Maps a colour property to the variable that holds it, so reading and setting share one list.
// Null means that the property is no colour and the caller goes on looking.
LRNamedColor *colorSetting(int which)
{
    switch (which) {
    case P_ACCENT_COLOR: return &LRaccentcolor;
    case P_HILITE_COLOR: return &LRhilitecolor;
    case P_SELECTION_HANDLE_COLOR: return &LRselectionhandlecolor;
    case P_LINK_COLOR: return &LRlinkcolors.color;
    case P_LINK_HILITE_COLOR: return &LRlinkcolors.hilite;
    case P_LINK_VISITED_COLOR: return &LRlinkcolors.visited;
    default: return nullptr;
    }
}

// Turns the stored value into the context's answer by its kind. It has no failing case.
LRExecStatus getSetting(const Setting &s, LRExecContext &ctxt)
{
    switch (s.kind) {
    case K_BOOL:
        answerBool(ctxt, *static_cast<const uint8_t *>(s.variable) != 0);
        break;
    case K_SHORT:
    case K_SHORT_1:
        ctxt.setInt(*static_cast<const int16_t *>(s.variable));
        break;
    case K_TEXT:
    case K_FOUR:
        answerText(ctxt, *static_cast<const std::string *>(s.variable));
        break;
    // The pointer may still be null when no text has been set, and that reads as empty.
    case K_HEAP: {
        const char *text = *static_cast<char *const *>(s.variable);
        answerText(ctxt, text != nullptr ? text : "");
        break;
    }
    // These kinds answer a constant, whatever a script has set before.
    case K_TRUE:
    case K_CHECKED:
        answerBool(ctxt, true);
        break;
    case K_FALSE:
        answerBool(ctxt, false);
        break;
    case K_EMPTY:
        ctxt.clear();
        break;
    }
    return ES_NORMAL;
}

// Converts the context's value by the row's kind and stores it. A value that fails conversion
// returns before anything is stored, so the old setting stays.
LRExecStatus setSetting(const Setting &s, const LRProperty &node, LRExecContext &ctxt)
{
    switch (s.kind) {
    case K_BOOL:
    case K_CHECKED: {
        bool on;
        // K_CHECKED shares this test, so a value that is not a boolean is an error even though a
        // good one is not kept.
        if (!ctxt.getBool(on, node.line, node.column, s.code))
            return ES_ERROR;
        // K_CHECKED takes neither branch, as it has no variable. A store function receives the
        // boolean as 0 or 1.
        if (s.kind == K_BOOL && s.store != nullptr)
            s.store(on);
        else if (s.kind == K_BOOL)
            settingMember<uint8_t>(s) = on;
        return ES_NORMAL;
    }
    case K_SHORT:
    case K_SHORT_1: {
        int16_t n;
        if (!ctxt.getShort(n, node.line, node.column, s.code))
            return ES_ERROR;
        // Zero is replaced before the row's own rule sees the value, so an adjust function of a
        // K_SHORT_1 row would never be given 0.
        if (s.kind == K_SHORT_1 && n == 0)
            n = 1;
        // The rule may change the number, so reading the property back can give another value than
        // the one set.
        if (s.adjust != nullptr)
            n = s.adjust(n);
        // Rows with a store must go through it, since the state object behind the variable is
        // changed only by its own operations.
        if (s.store != nullptr)
            s.store(n);
        else
            settingMember<int16_t>(s) = n;
        return ES_NORMAL;
    }
    case K_TEXT:
        if (s.storeText != nullptr)
            s.storeText(propertyValueText(ctxt).view());
        else
            settingMember<std::string>(s).assign(propertyValueText(ctxt).view());
        return ES_NORMAL;
    case K_FOUR: {
        LRStringRef text = propertyValueText(ctxt);
        // The length must be exactly four: "abc" and "abcde" both fail and leave the old code in
        // place.
        if (text.length != 4)
            return execFailure(s.code, 0, 0, text);
        settingMember<std::string>(s).assign(text.view());
        return ES_NORMAL;
    }
    case K_HEAP: {
        LRStringRef text = propertyValueText(ctxt);
        // One byte more than the text, for the closing zero that readers of the char pointer rely
        // on.
        char *copy = new char[text.length + 1];
        if (text.length > 0)
            memcpy(copy, text.ptr, text.length);
        copy[text.length] = '\0';
        char *&held = settingMember<char *>(s);
        // The old text is freed only once the new copy is complete, so the variable never loses
        // its text to a failed allocation. A null pointer is fine for delete[].
        delete[] held;
        held = copy;
        return ES_NORMAL;
    }
    // Fixed answers take any value without looking at it, so a script that sets one goes on
    // without an error.
    default:
        return ES_NORMAL;
    }
}

// Machine stack in use below the start of the engine, in bytes.
LRStack *runningStack(const LRExecContext &ctxt)
{
    // The stack of the object whose script is running, or the default stack when the context has
    // no object. The answer can be null, which callers have to test.
    return ctxt.object != nullptr ? ctxt.object->getStack() : LRdefaultstack;
}

// Asks an object for one of its properties with the effective flag.
LRExecStatus objectProperty(LRObject *object, int which, LRExecContext &ctxt)
{
    // No object is not an error: the property then reads as empty, as for a menu bar that was
    // never set.
    if (object == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    return object->getProperty(0, which, ctxt, LRStringRef(), true);
}

const char *lookName()
{
    // A loaded theme with a name hides the number in LRlookandfeel, so the switch below counts
    // only without one.
    if (LRtheme != nullptr && LRtheme->getName() != nullptr)
        return LRtheme->getName();
    switch (LRlookandfeel) {
    case 4: return "Macintosh";
    case 5: return "Windows 95";
    // Covers the 2 that setLook stores as well as any other number.
    default: return "Motif";
    }
}

void setLook(LRStringRef text)
{
    // The native theme loads only with an interface; without one the look
    // stays.
    bool native = equalNoCase(text, LRStringRef("Appearance Manager"));
    // An active native theme has to go first, because lookName would go on answering its name
    // instead of the look chosen here.
    if (!native)
        selectNativeTheme(false);
    // Case is ignored. A name that matches none of the known looks is accepted and gives 2, which
    // reads back as "Motif".
    if (equalNoCase(text, LRStringRef("Windows 95")))
        LRlookandfeel = 5;
    else if (equalNoCase(text, LRStringRef("Macintosh")))
        LRlookandfeel = 4;
    else if (native)
        selectNativeTheme(true);
    else
        LRlookandfeel = 2;
    // The standard colours are made again only after the look is settled, and the windows are
    // redrawn after that.
    freeStandardColors();
    allocateStandardColors();
    // Every open window shows the new look at once.
    if (LRstacks != nullptr)
        LRstacks->redrawAll(true);
}

const char *bufferModeName()
{
    // The depth is in bits per pixel: 8 gives "256" and 16 gives "thousands". Without a display it
    // counts as 1, so the answer is "bw", and depths not listed, such as 24 or 32, give
    // "millions".
    switch (LRdisplay != nullptr ? LRdisplay->getDepth() : 1) {
    case 1: return "bw";
    case 2: return "4";
    case 4: return "16";
    case 8: return "256";
    case 16: return "thousands";
    default: return "millions";
    }
}

// The cursor settings: numbers 0 to 28 pick a built-in cursor; a larger
// number names an image of the script's stack by id, and without one 29
// is the arrow.
LRExecStatus setCursor(const LRProperty &node, LRExecContext &ctxt, bool isDefault)
{
    // Read before anything changes, so a value that is not a number leaves both cursors as they
    // were.
    uint32_t n;
    if (!ctxt.getUInt(n, node.line, node.column, E_BAD_CURSOR))
        return ES_ERROR;
    uint16_t cursor;
    if (n <= 28) {
        // Setting cursor 6 again and again steps through eight pictures: the count runs from 0 to
        // 7, so n becomes 16 to 23 and then 16 again. As the default cursor, 6 stays 6 and the
        // count does not move.
        if (n == 6 && !isDefault) {
            n = 16 + LRbusycount;
            LRbusycount = uint8_t((LRbusycount + 1) % 8);
        }
        // Zero asks for no cursor at all, but only for the current cursor. The default cursor
        // keeps it as plain 0.
        cursor = n == 0 && !isDefault ? LR_NO_CURSOR : uint16_t(n);
    } else {
        // Without a stack for the script there is no image to find, so any number above 29 is then
        // an error.
        LRStack *own = scriptStack(node, ctxt);
        auto *image = own != nullptr ? static_cast<LRImage *>(own->findObjectById(CT_IMAGE, n)) : nullptr;
        if (image == nullptr && n != 29)
            return execFailure(E_NO_CURSOR_IMAGE, node.line, node.column, propertyValueText(ctxt));
        // The default cursor is not shown yet, so it keeps only the number.
        cursor = image != nullptr && !isDefault && image->installCursor() ? LR_IMAGE_CURSOR : 1;
    }
    // Two values are kept for each cursor: the one to show and the number that the script reads
    // back. For the busy cursor the second is the step picked, for example 17, not 6.
    if (isDefault) {
        LRdefaultcursor = cursor;
        LRdefaultcursorid = n;
    } else {
        // The shown cursor and its changed mark belong to the lock state and go through its
        // operations, while the number is a plain global.
        LRlockstate.setCursor(cursor);
        LRcursorid = n;
        LRlockstate.setCursorChanged(true);
    }
    // The change shows at once where the mouse is. The default stack stands in when the mouse is
    // over none.
    LRStack *stack = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
    if (stack != nullptr)
        stack->resetCursor(true);
    return ES_NORMAL;
}

void setBackdrop(LRStringRef text)
{
    // Setting the same backdrop again does no work. An empty string is how "none" is stored, so
    // "none" over an empty backdrop also counts as no change.
    if (text.view() == LRbackdrop || (LRbackdrop.empty() && equalNoCase(text, LRStringRef("none"))))
        return;
    // The old pattern is given back to the cache before the new value is looked at, as each
    // pattern acquired below must be released once.
    LRbackdroppatternid = 0;
    if (LRdisplay != nullptr && LRdisplay->backdropPattern != nullptr && LRpatterncache != nullptr)
        LRpatterncache->release(LRdisplay->backdropPattern);
    if (equalNoCase(text, LRStringRef("none")) || text.view() == "0") {
        LRbackdrop.clear();
        if (LRdisplay != nullptr)
            LRdisplay->removeBackdrop();
        return;
    }
    LRbackdrop.assign(text.view());
    int32_t n;
    // Text with a comma, such as a colour given as "255,0,0", is not tried as a number. Numbers
    // below 300 are moved up by 136, so "5" means id 141, while "300" and above are used as they
    // are.
    if (LRbackdrop.find(',') == std::string::npos && stringToI32(text, n) && n != 0)
        LRbackdroppatternid = uint32_t(n < 300 ? n + 136 : n);
    // A pattern number is the pattern of the image with that id, found
    // from the default stack; a number no image has leaves the backdrop
    // without a pattern.
    if (LRdisplay == nullptr)
        return;
    // The pattern has to be in place before setBackdrop is called below.
    if (LRbackdroppatternid != 0 && LRpatterncache != nullptr && LRdefaultstack != nullptr)
        LRdisplay->backdropPattern = LRpatterncache->acquire(LRbackdroppatternid, LRdefaultstack);
    LRdisplay->setBackdrop(LRbackdrop.c_str());
}

struct Setter;
// The row of the setter table, or null.
const Setter *findSetter(int which);
// Declared here because getGlobalProperty comes before the setters and their table, which need to
// be defined first.
LRExecStatus getBySetterRow(int which, const LRProperty &node, LRExecContext &ctxt);

} // namespace

// True for properties that exist only globally, so an object cannot be asked for them.
bool isGlobalOnlyProperty(int which)
{
    return scopeOf(which) == SC_GLOBAL;
}

// True for properties that are global when named alone but belong to an object when the script
// names one.
bool isGlobalUnlessOfProperty(int which)
{
    return scopeOf(which) == SC_EITHER;
}

// Asks each source in turn, and the first that knows the property answers. The order must match
// setGlobalProperty, or a property could be set in one place and read from another.
LRExecStatus getGlobalProperty(const LRProperty &node, LRExecContext &ctxt)
{
    if (node.which == P_CLIPBOARD_DATA || node.which == P_DRAG_DATA || node.which == P_ACCEPT_DROP)
        return getTransferProperty(node, ctxt);
    if (const Setting *s = findSetting(node.which))
        return getSetting(*s, ctxt);
    if (LRNamedColor *c = colorSetting(node.which)) {
        colorToText(ctxt, *c);
        return ES_NORMAL;
    }
    // The print settings are recognised by range, so their numbers must stay together. A new
    // property numbered between these two would be sent to getPrintSetting.
    if (node.which >= P_PRINT_CARD_BORDERS && node.which <= P_PRINT_TEXT_STYLE)
        return getPrintSetting(node, ctxt);
    // ES_NOT_FOUND here means that there is no row or that the row has no getter. Both fall
    // through to the switch, and any other status, errors included, is final.
    if (LRExecStatus stat = getBySetterRow(node.which, node, ctxt); stat != ES_NOT_FOUND)
        return stat;
    // The first group reads from the running context, so those values are the running script's
    // own. The rest come from engine globals.
    switch (node.which) {
    case P_CASE_SENSITIVE: answerBool(ctxt, ctxt.caseSensitive); break;
    // The cutoff is kept unsigned. The cast undoes the one in setCenturyCutoff, so a negative
    // number reads back as it was set.
    case P_CENTURY_CUTOFF: ctxt.setInt(int16_t(ctxt.centuryCutoff)); break;
    case P_CONVERT_OCTALS: answerBool(ctxt, ctxt.convertOctals); break;
    case P_ITEM_DELIMITER: ctxt.copyText(&ctxt.itemDelimiter, 1); break;
    case P_COLUMN_DELIMITER: ctxt.copyText(&ctxt.columnDelimiter, 1); break;
    case P_LINE_DELIMITER: ctxt.copyText(&ctxt.lineDelimiter, 1); break;
    case P_NUMBER_FORMAT:
        formatNumberFormat(ctxt, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
        break;
    case P_WHOLE_MATCHES: answerBool(ctxt, ctxt.wholeMatches); break;
    case P_USE_SYSTEM_DATE: answerBool(ctxt, ctxt.useSystemDate); break;
    case P_USE_UNICODE: answerBool(ctxt, ctxt.useUnicode); break;
    case P_IDLE_RATE: ctxt.setUInt(LRidlerate); break;
    // The rate is kept in milliseconds and a tick is a sixtieth of a second: 200 reads as 12
    // ticks.
    case P_IDLE_TICKS: ctxt.setUInt(LRidlerate * 60 / 1000); break;
    case P_RECURSION_LIMIT: ctxt.setUInt(LRrecursionlimit); break;
    case P_LOCK_COLORMAP: answerBool(ctxt, LRlockcolormap); break;
    case P_LOCK_CURSOR: answerBool(ctxt, LRlockcursor); break;
    case P_LOCK_ERROR_DIALOGS: answerBool(ctxt, LRlockerrors); break;
    case P_LOCK_MENUS: answerBool(ctxt, LRlockmenus); break;
    // The screen lock is a number rather than a flag, and anything above 0 reads as locked.
    case P_LOCK_SCREEN: answerBool(ctxt, LRlockscreen > 0); break;
    // Empty stands for no cursor set. Otherwise the answer is the number, not the value used for
    // display.
    case P_CURSOR:
        if (LRcursor == 0 && LRcursorid == 0)
            ctxt.clear();
        else
            ctxt.setUInt(LRcursorid);
        break;
    case P_DEFAULT_CURSOR:
        if (LRdefaultcursor == 0 && LRdefaultcursorid == 0)
            ctxt.clear();
        else
            ctxt.setUInt(LRdefaultcursorid);
        break;
    case P_LOOK_AND_FEEL: answerText(ctxt, lookName()); break;
    case P_SELECTION_MODE: answerText(ctxt, LRselectionmode ? "intersect" : "surround"); break;
    case P_BACKDROP: answerText(ctxt, LRbackdrop.empty() ? "none" : LRbackdrop); break;
    case P_BUFFER_MODE: answerText(ctxt, bufferModeName()); break;
    case P_COLOR_WORLD: answerBool(ctxt, LRdisplay != nullptr && LRdisplay->getDepth() > 1); break;
    case P_COLORMAP:
        // Without a display the colour map cannot be changed either, and setColormap reports an
        // error.
        if (LRdisplay == nullptr)
            ctxt.copyText("fixed", 5);
        else
            LRdisplay->getColormap(ctxt);
        break;
    case P_SOCKET_TIMEOUT_INTERVAL:
        // Kept in seconds and read in milliseconds, in the script's number format: 2.5 reads as
        // 2500.
        ctxt.setRealFormatted(LRsockettimeout * 1000.0, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
        break;
    case P_SCREEN_GAMMA:
        ctxt.setRealFormatted(LRscreengamma, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
        break;
    case P_SCREEN_MOUSE_LOC: {
        // Stays 0,0 when there is no display to ask.
        int16_t x = 0, y = 0;
        if (LRdisplay != nullptr)
            LRdisplay->queryMouse(x, y);
        char text[16];
        ctxt.copyText(text, uint32_t(snprintf(text, sizeof text, "%d,%d", x, y)));
        break;
    }
    case P_WINDOW_BOUNDING_RECT: {
        const LRRect &r = LRwindowboundingrect;
        // Scripts see left, top, right and bottom, while the rectangle keeps a width and a height.
        // One at 10,20 that is 300 wide and 200 high reads "10,20,310,220".
        char text[32];
        int n = snprintf(text, sizeof text, "%d,%d,%d,%d", r.x, r.y, r.x + r.width,
                         r.y + r.height);
        ctxt.copyText(text, uint32_t(n));
        break;
    }
    case P_SCRIPT_TEXT_SIZE:
        // Zero stands for no size set and reads as empty.
        if (LRscripttextsize == 0)
            ctxt.clear();
        else
            ctxt.setInt(LRscripttextsize);
        break;
    case P_DEFAULT_FOLDER: answerText(ctxt, getCurrentFolder()); break;
    case P_DEFAULT_STACK: return objectProperty(LRdefaultstack, P_NAME, ctxt);
    case P_DEFAULT_MENUBAR: return objectProperty(LRdefaultmenubar, P_LONG_NAME, ctxt);
    case P_MENUBAR: return objectProperty(LRmenubar, P_LONG_NAME, ctxt);
    case P_EDIT_BACKGROUND:
        // Without a default stack the property is unknown, not empty, and setEditBackground
        // answers in the same way.
        if (LRdefaultstack == nullptr)
            return ES_NOT_FOUND;
        return LRdefaultstack->getProperty(0, P_EDIT_BACKGROUND, ctxt, LRStringRef(), false);
    case P_RECENT_CARDS:
        LRrecentcards->getRecentCards(nullptr, ctxt);
        break;
    case P_RECENT_NAMES:
        LRrecentcards->getRecentNames(nullptr, ctxt);
        break;
    case P_STACKS_IN_USE: return getStacksInUse(ctxt);
    case P_DIALOG_DATA:
        if (LRdialogdata == nullptr)
            ctxt.clear();
        else
            LRdialogdata->fetch(ctxt, false);
        break;
    // Nothing knows the number, so the caller decides what that means.
    default:
        return ES_NOT_FOUND;
    }
    return ES_NORMAL;
}

namespace {

// The setters of the global properties that the settings table cannot
// hold, one row each in kSetters.
using LRSetter = LRExecStatus (*)(const LRProperty &node, LRExecContext &ctxt);

// Sets one of five booleans that live in the running context. They cannot be rows of kSettings
// because that table holds fixed addresses.
LRExecStatus setContextFlag(const LRProperty &node, LRExecContext &ctxt)
{
    bool on;
    if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    // The index is the distance from P_CASE_SENSITIVE, so this list depends on the order of the
    // property numbers. The null places belong to properties in between that are set elsewhere. A
    // property may be routed here from kSetters only if its place holds a flag.
    bool *flags[] = {&ctxt.caseSensitive, nullptr, &ctxt.convertOctals, nullptr, nullptr,
                     nullptr, nullptr, &ctxt.wholeMatches, &ctxt.useSystemDate,
                     &ctxt.useUnicode};
    *flags[node.which - P_CASE_SENSITIVE] = on;
    // The formats are loaded whichever way the flag is set.
    if (node.which == P_USE_SYSTEM_DATE)
        loadSystemDateFormats();
    return ES_NORMAL;
}

// A script tells success from failure by the result, which is cleared when the folder was entered.
// The status is ES_NORMAL in both cases.
LRExecStatus setDefaultFolder(const LRProperty &, LRExecContext &ctxt)
{
    // A folder that cannot be entered is an answer, not an error.
    if (setCurrentFolder(propertyValueText(ctxt).view()))
        LRresult->clear(false);
    else
        LRresult->setText(LRStringRef("can't open directory"));
    return ES_NORMAL;
}

LRExecStatus setCenturyCutoff(const LRProperty &node, LRExecContext &ctxt)
{
    int16_t n;
    if (!ctxt.getShort(n, node.line, node.column, E_CENTURYCUTOFF_BAD))
        return ES_ERROR;
    ctxt.centuryCutoff = uint16_t(n);
    return ES_NORMAL;
}

// The context takes the value and keeps the delimiter itself. This setter and the two below only
// turn its yes or no into a status, passing the position for the error.
LRExecStatus setItemDelimiter(const LRProperty &node, LRExecContext &ctxt)
{
    return ctxt.setItemDelimiter(node.line, node.column) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus setColumnDelimiter(const LRProperty &node, LRExecContext &ctxt)
{
    return ctxt.setColumnDelimiter(node.line, node.column) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus setLineDelimiter(const LRProperty &node, LRExecContext &ctxt)
{
    return ctxt.setLineDelimiter(node.line, node.column) ? ES_NORMAL : ES_ERROR;
}

LRExecStatus setNumberFormat(const LRProperty &, LRExecContext &ctxt)
{
    ctxt.setNumberFormat();
    return ES_NORMAL;
}

LRExecStatus setIdleRate(const LRProperty &node, LRExecContext &ctxt)
{
    int16_t n;
    if (!ctxt.getShort(n, node.line, node.column, E_GLOBAL_NOT_SHORT))
        return ES_ERROR;
    // An interval of 0 is not kept but stored as 1 millisecond.
    LRmessagestate.setIdleRate(n == 0 ? 1 : uint16_t(n));
    return ES_NORMAL;
}

LRExecStatus setIdleTicks(const LRProperty &node, LRExecContext &ctxt)
{
    int16_t n;
    if (!ctxt.getShort(n, node.line, node.column, E_GLOBAL_NOT_SHORT))
        return ES_ERROR;
    // Ticks become whole milliseconds, rounded down: 12 gives 200 and 1 gives 16. Zero ticks would
    // give 0, so the result is held at 1 or more.
    LRmessagestate.setIdleRate(std::max<uint32_t>(1, uint32_t(uint16_t(n)) * 1000 / 60));
    return ES_NORMAL;
}

LRExecStatus setRecursionLimit(const LRProperty &node, LRExecContext &ctxt)
{
    uint32_t limit;
    if (!ctxt.getUInt(limit, node.line, node.column, E_GLOBAL_NOT_NUMBER))
        return ES_ERROR;
    // A limit below three times the present depth would stop the running
    // handler at once.
    uint32_t depth = stackDepth();
    // Dividing the limit instead of multiplying the depth keeps the test from overflowing. At a
    // depth of 50000 a limit of 100000 is raised to 150000, while 400000 is kept as given.
    LRscriptstate.setRecursionLimit(depth > limit / 3 ? std::max(limit, depth * 3) : limit);
    return ES_NORMAL;
}

// Shared by three locks. The last branch takes whatever is not the colour map or the cursor, so a
// further row using this setter needs a branch of its own.
LRExecStatus setLock(const LRProperty &node, LRExecContext &ctxt)
{
    bool on;
    if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    if (node.which == P_LOCK_COLORMAP) {
        LRlockcolormap = on;
        if (LRdisplay != nullptr)
            LRdisplay->applyColormapLock();
    } else if (node.which == P_LOCK_CURSOR) {
        LRlockstate.lockCursor(on);
        // Only unlocking refreshes the cursor, since the stack may have wanted another one while
        // it was locked.
        if (!on && runningStack(ctxt) != nullptr)
            runningStack(ctxt)->resetCursor(true);
    } else {
        LRlockstate.lockMenus(on);
        if (LRdisplay != nullptr)
            LRdisplay->updateMenubar(true);
    }
    return ES_NORMAL;
}

LRExecStatus setLockErrorDialogs(const LRProperty &node, LRExecContext &ctxt)
{
    // The running object is noted before the value is read, so this happens for locking and
    // unlocking alike.
    LRlockstate.setErrorDialogTarget(ctxt.object);
    bool on;
    if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    LRlockstate.lockErrors(on);
    return ES_NORMAL;
}

LRExecStatus setLockScreen(const LRProperty &node, LRExecContext &ctxt)
{
    bool on;
    if (!ctxt.getBool(on, node.line, node.column, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    // The open stack list keeps the lock, because LRlockscreen is a number and must not simply be
    // overwritten with a boolean.
    LROpenStackList::changeScreenLock(on);
    return ES_NORMAL;
}

LRExecStatus setCursorProperty(const LRProperty &node, LRExecContext &ctxt)
{
    // One setter serves both cursor properties, and the number tells which of them is meant.
    return setCursor(node, ctxt, node.which == P_DEFAULT_CURSOR);
}

LRExecStatus setLookAndFeel(const LRProperty &, LRExecContext &ctxt)
{
    setLook(propertyValueText(ctxt));
    return ES_NORMAL;
}

LRExecStatus setSelectionMode(const LRProperty &, LRExecContext &ctxt)
{
    // Any text other than "intersect" means "surround", so no value is an error.
    LRselectionmode = equalNoCase(propertyValueText(ctxt), LRStringRef("intersect"));
    return ES_NORMAL;
}

LRExecStatus setBackdropProperty(const LRProperty &, LRExecContext &ctxt)
{
    setBackdrop(propertyValueText(ctxt));
    return ES_NORMAL;
}

// Accepted and not kept.
LRExecStatus setIgnored(const LRProperty &, LRExecContext &)
{
    return ES_NORMAL;
}

LRExecStatus setColormap(const LRProperty &node, LRExecContext &ctxt)
{
    // No display and a refused colour map give the same error.
    if (LRdisplay == nullptr || !LRdisplay->setColormap(propertyValueText(ctxt)))
        return execFailure(E_COLORMAP_NOT_SET, node.line, node.column);
    return ES_NORMAL;
}

LRExecStatus setScreenGamma(const LRProperty &node, LRExecContext &ctxt)
{
    double gamma;
    if (!ctxt.getReal(gamma, node.line, node.column, E_GLOBAL_NOT_NUMBER))
        return ES_ERROR;
    LRscreengamma = gamma;
    return ES_NORMAL;
}

LRExecStatus setScreenMouseLoc(const LRProperty &, LRExecContext &ctxt)
{
    int16_t x, y;
    LRStringRef text = propertyValueText(ctxt);
    // The text is checked even when there is no display, so a bad point is an error everywhere.
    if (!stringToPoint(text, x, y))
        return execFailure(E_POINT_BAD, 0, 0, text);
    if (LRdisplay != nullptr)
        LRdisplay->setMouse(x, y);
    return ES_NORMAL;
}

LRExecStatus setWindowBoundingRect(const LRProperty &, LRExecContext &ctxt)
{
    int16_t l, t, r, b;
    LRStringRef text = propertyValueText(ctxt);
    if (!stringToRect(text, l, t, r, b))
        return execFailure(E_NOT_A_RECT, 0, 0, text);
    // Width and height are at least 1, even when the edges coincide or are reversed:
    // "10,20,10,500" is kept as 1 by 480 and reads back "10,20,11,500".
    LRwindowboundingrect = {l, t, uint16_t(std::max(1, r - l)), uint16_t(std::max(1, b - t))};
    return ES_NORMAL;
}

LRExecStatus setScriptTextSize(const LRProperty &node, LRExecContext &ctxt)
{
    int16_t n;
    if (!ctxt.getShort(n, node.line, node.column, E_GLOBAL_NOT_NUMBER))
        return ES_ERROR;
    LRscripttextsize = n;
    return ES_NORMAL;
}

LRExecStatus setDefaultStack(const LRProperty &node, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    // The lookup can go beyond the loaded stacks and read a stack file of that name, so setting
    // this property may load a stack.
    LRStack *stack = LRdispatcher != nullptr ? LRdispatcher->findStackByName(text) : nullptr;
    if (stack == nullptr)
        return execFailure(E_GLOBAL_NO_STACK, node.line, node.column, text);
    LRmainloop.setDefaultStacks(stack);
    return ES_NORMAL;
}

LRExecStatus setDefaultMenubar(const LRProperty &node, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    // Only groups in the default stack's family are found. On failure the earlier menu bar stays.
    LRObject *group = LRdefaultstack != nullptr
                          ? LRdefaultstack->findObjectByNameInFamily(CT_GROUP, text)
                          : nullptr;
    if (group == nullptr)
        return execFailure(E_GLOBAL_NO_GROUP, node.line, node.column, text);
    LRdefaultmenubar = group;
    if (LRdisplay != nullptr)
        LRdisplay->updateMenubar(false);
    return ES_NORMAL;
}

LRExecStatus setEditBackground(const LRProperty &, LRExecContext &ctxt)
{
    if (LRdefaultstack == nullptr)
        return ES_NOT_FOUND;
    // The value is still in the context, where the stack picks it up.
    return LRdefaultstack->setProperty(0, P_EDIT_BACKGROUND, ctxt, LRStringRef(), LRStringRef(),
                                       false);
}

LRExecStatus setDialogData(const LRProperty &, LRExecContext &ctxt)
{
    // Without a variable to hold it the value is dropped and no error is raised.
    if (LRdialogdata != nullptr)
        LRdialogdata->set(ctxt, LRStringRef(), false, false, false);
    return ES_NORMAL;
}

// Milliseconds; below one millisecond counts as one.
LRExecStatus setSocketTimeout(const LRProperty &node, LRExecContext &ctxt)
{
    double ms;
    if (!ctxt.getReal(ms, node.line, node.column, E_SOCKET_TIMEOUT_BAD))
        return ES_ERROR;
    // Kept in seconds, so 2500 becomes 2.5. Zero, negative numbers and fractions below 1 all
    // become 0.001.
    LRsystemstate.setSocketTimeout(ms >= 1 ? ms / 1000.0 : 0.001);
    return ES_NORMAL;
}

// playLoudness and playDestination are those of the template audio clip.
LRExecStatus setTemplateClipProperty(const LRProperty &node, LRExecContext &ctxt)
{
    return LRtemplateaudioclip->setProperty(0, node.which, ctxt, LRStringRef(), LRStringRef(), false);
}

LRExecStatus getTemplateClipProperty(const LRProperty &node, LRExecContext &ctxt)
{
    return LRtemplateaudioclip->getProperty(0, node.which, ctxt, LRStringRef(), false);
}

// One row for a property with code of its own. A null set means that scripts cannot set it, and a
// null get leaves the reading to the switch in getGlobalProperty.
struct Setter {
    uint16_t which;
    LRSetter set;
    // The getter of a row whose reading is more than the switch above.
    LRSetter get = nullptr;
};

// Several properties may share a function, which then looks at node.which to tell them apart. A
// new row without a getter also needs a case in the switch of getGlobalProperty, or it can be set
// but not read.
const Setter kSetters[] = {
    {P_CASE_SENSITIVE, setContextFlag},
    {P_CONVERT_OCTALS, setContextFlag},
    {P_WHOLE_MATCHES, setContextFlag},
    {P_USE_SYSTEM_DATE, setContextFlag},
    {P_USE_UNICODE, setContextFlag},
    {P_DEFAULT_FOLDER, setDefaultFolder},
    {P_CENTURY_CUTOFF, setCenturyCutoff},
    {P_ITEM_DELIMITER, setItemDelimiter},
    {P_COLUMN_DELIMITER, setColumnDelimiter},
    {P_LINE_DELIMITER, setLineDelimiter},
    {P_NUMBER_FORMAT, setNumberFormat},
    {P_IDLE_RATE, setIdleRate},
    {P_IDLE_TICKS, setIdleTicks},
    {P_RECURSION_LIMIT, setRecursionLimit},
    {P_LOCK_COLORMAP, setLock},
    {P_LOCK_CURSOR, setLock},
    {P_LOCK_MENUS, setLock},
    {P_LOCK_ERROR_DIALOGS, setLockErrorDialogs},
    {P_LOCK_SCREEN, setLockScreen},
    {P_CURSOR, setCursorProperty},
    {P_DEFAULT_CURSOR, setCursorProperty},
    {P_LOOK_AND_FEEL, setLookAndFeel},
    {P_SELECTION_MODE, setSelectionMode},
    {P_BACKDROP, setBackdropProperty},
    {P_BUFFER_MODE, setIgnored},
    {P_COLOR_WORLD, setIgnored},
    {P_STACK_FILES, setIgnored},
    {P_MENUBAR, setIgnored},
    {P_COLORMAP, setColormap},
    {P_SCREEN_GAMMA, setScreenGamma},
    {P_SOCKET_TIMEOUT_INTERVAL, setSocketTimeout},
    {P_SCREEN_MOUSE_LOC, setScreenMouseLoc},
    {P_WINDOW_BOUNDING_RECT, setWindowBoundingRect},
    {P_SCRIPT_TEXT_SIZE, setScriptTextSize},
    {P_DEFAULT_STACK, setDefaultStack},
    {P_DEFAULT_MENUBAR, setDefaultMenubar},
    {P_EDIT_BACKGROUND, setEditBackground},
    {P_DIALOG_DATA, setDialogData},
    {P_TOOL, setTool, getTool},
    // Paint and graphic tools.
    {P_BRUSH, setToolShape, getToolShape},
    {P_ERASER, setToolShape, getToolShape},
    {P_SPRAY, setToolShape, getToolShape},
    {P_BRUSH_COLOR, setPaintColor, getPaintColor},
    {P_PEN_COLOR, setPaintColor, getPaintColor},
    {P_BRUSH_PATTERN, setPaintPattern, getPaintPattern},
    {P_PEN_PATTERN, setPaintPattern, getPaintPattern},
    {P_LINE_SIZE, setLineSize, getLineSize},
    {P_PEN_WIDTH, setLineSize, getLineSize},
    {P_PEN_HEIGHT, setLineSize, getLineSize},
    {P_DASHES, setDashes, getDashes},
    {P_PAINT_COMPRESSION, setPaintCompression, getPaintCompression},
    // Beep, playing and recording.
    {P_BEEP_LOUDNESS, setBeep, getBeep},
    {P_BEEP_PITCH, setBeep, getBeep},
    {P_BEEP_DURATION, setBeep, getBeep},
    {P_PLAY_LOUDNESS, setTemplateClipProperty, getTemplateClipProperty},
    {P_PLAY_DESTINATION, setTemplateClipProperty, getTemplateClipProperty},
    {P_RECORDING, setRecording, getRecording},
    {P_RECORD_RATE, setRecordRate, getRecordRate},
    {P_RECORD_FORMAT, setRecordFormat, getRecordFormat},
    // The debugger.
    {P_TRACE_STACK, setTraceStack, getTraceStack},
    {P_BREAKPOINTS, setBreakpoints, getBreakpoints},
    {P_WATCHED_VARIABLES, setWatchedVariables, getWatchedVariables},
    {P_EXECUTION_CONTEXTS, nullptr, getExecutionContexts},
    {P_DEBUG_CONTEXT, setDebugContext, getDebugContext},
    // Files, processes, network and system.
    {P_UMASK, setUmaskSetting, getUmaskSetting},
    {P_SECURE_MODE, setSecureMode, getSecureMode},
    {P_FTP_PROXY, setProxy, getProxy},
    {P_HTTP_PROXY, setProxy, getProxy},
    {P_ADDRESS, nullptr, getAddress},
    {P_RANDOM_SEED, setRandomSeed, getRandomSeed},
};

const LRPropertyRows<Setter> kSetterRows(kSetters);

const Setter *findSetter(int which)
{
    return kSetterRows.find(which);
}

// No row and a row without a getter give the same answer, so the caller can simply go on to its
// switch.
LRExecStatus getBySetterRow(int which, const LRProperty &node, LRExecContext &ctxt)
{
    const Setter *s = findSetter(which);
    return s != nullptr && s->get != nullptr ? s->get(node, ctxt) : ES_NOT_FOUND;
}


} // namespace

// Follows the order of getGlobalProperty up to kSetters, which is the last source. Each setter
// takes the new value from the context and reports a bad one itself.
LRExecStatus setGlobalProperty(const LRProperty &node, LRExecContext &ctxt)
{
    if (node.which == P_CLIPBOARD_DATA || node.which == P_DRAG_DATA || node.which == P_ACCEPT_DROP)
        return setTransferProperty(node, ctxt);
    if (const Setting *s = findSetting(node.which))
        return setSetting(*s, node, ctxt);
    if (LRNamedColor *c = colorSetting(node.which)) {
        // A text that is no colour ends here as an error, with the position of the property in the
        // script.
        if (!setColorFromText(*c, ctxt, node.line, node.column))
            return ES_ERROR;
        // Open stacks would redraw with the new link colours and the
        // selection with its handle colour once windows exist.
        return ES_NORMAL;
    }
    if (node.which >= P_PRINT_CARD_BORDERS && node.which <= P_PRINT_TEXT_STYLE)
        return setPrintSetting(node, ctxt);
    const Setter *s = findSetter(node.which);
    // A property that can only be read, such as P_ADDRESS, has a row with a null set and answers
    // ES_NOT_FOUND, just like an unknown number.
    return s != nullptr && s->set != nullptr ? s->set(node, ctxt) : ES_NOT_FOUND;
}

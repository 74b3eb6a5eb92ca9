#include "objects/LRGlobalProperties.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRStackDepth.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "objects/LRProperty.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRVariable.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "system/LRFiles.h"

int16_t LRblinkrate = 600;
int16_t LRrepeatrate = 50;
int16_t LRrepeatdelay = 250;
int16_t LRtypingrate = 100;
int16_t LReffectrate = 2000;
int16_t LRdoubleclickinterval = 250;
int16_t LRdoubleclickdelta = 4;
int16_t LRtooltipdelay = 500;
int16_t LRextendkey = 5;
uint8_t LRallowinterrupts = 1;
uint8_t LRemacskeybindings = 0;
uint8_t LRblindtyping = 1;
uint8_t LRpowerkeys = 1;
uint8_t LRnavigationarrows = 1;
uint8_t LRtextarrows = 1;
uint8_t LRallowinlineinput = 1;
uint8_t LRlowresolutiontimers = 0;
uint8_t LRlockcolormap = 0;
uint32_t LRcursorid = 0;
uint32_t LRdefaultcursorid = 0;
uint16_t LRdefaultcursor = 0;
uint8_t LRbusycount = 0;
int LRtool = T_BROWSE;
LRNamedColor LRaccentcolor = {{0, 0, 0, 0x8080, 7}, ""};
LRNamedColor LRhilitecolor = {{0, 0, 0, 0x8080, 7}, ""};
LRNamedColor LRselectionhandlecolor = {{0, 0, 0, 0, 7}, ""};
LRLinkColors LRlinkcolors = {
    {{0, 0, 0, 0xEFEF, 7}, ""}, {{0, 0xFFFF, 0, 0, 7}, ""}, {{0, 0x5151, 0x1818, 0x8080, 7}, ""}, 1};
uint8_t LRselectionmode = 1;
std::string LRbackdrop;
uint32_t LRbackdroppatternid = 0;
uint8_t LRprivatecolors = 0;
uint8_t LRscreensharedmemory = 0;
uint8_t LRscreenvcsharedmemory = 0;
uint8_t LRlongwindowtitles = 0;
uint8_t LRraisemenus = 0;
uint8_t LRactivatepalettes = 1;
uint8_t LRhidepalettes = 1;
uint8_t LRraisepalettes = 0;
uint8_t LRproportionalthumbs = 1;
uint8_t LRbufferhiddenimages = 0;
uint8_t LRhideconsolewindows = 0;
uint8_t LRrelayergroupedcontrols = 0;
uint8_t LRselectgroupedcontrols = 0;
double LRscreengamma = 1.7;
LRRect LRwindowboundingrect = {0, 0, 1024, 768};
int16_t LRuserlevel = 8;
std::string LRscripttextfont;
std::string LRhcimportstat;
int16_t LRscripttextsize = 0;

namespace {

// The property numbers of this module.
enum : int {
    P_CASE_SENSITIVE = 8, P_CENTURY_CUTOFF, P_CONVERT_OCTALS, P_ITEM_DELIMITER,
    P_COLUMN_DELIMITER, P_LINE_DELIMITER, P_NUMBER_FORMAT, P_WHOLE_MATCHES, P_USE_SYSTEM_DATE,
    P_USE_UNICODE, P_CURSOR, P_DEFAULT_CURSOR, P_DRAG_SPEED, P_MOVE_SPEED, P_EDIT_BACKGROUND,
    P_DEFAULT_STACK, P_STACK_FILES, P_LOCK_COLORMAP, P_LOCK_CURSOR, P_LOCK_ERROR_DIALOGS,
    P_LOCK_MENUS, P_LOCK_MESSAGES, P_LOCK_MOVES, P_LOCK_RECENT, P_LOCK_SCREEN,
    P_DEFAULT_FOLDER = 38, P_IDLE_RATE = 41, P_IDLE_TICKS, P_BLINK_RATE, P_RECURSION_LIMIT,
    P_COLORMAP = 61,
    P_DIALOG_DATA = 93, P_LOOK_AND_FEEL = 99, P_SCREEN_MOUSE_LOC, P_SCREEN_GAMMA,
    P_BUFFER_MODE = 103, P_BACKDROP = 105, P_EXPLICIT_VARIABLES = 108, P_TOOL = 115,
    P_COLOR_WORLD = 118, P_DEFAULT_MENUBAR = 130, P_ACCENT_COLOR = 131,
    P_SELECTION_HANDLE_COLOR = 139, P_SELECTION_MODE, P_WINDOW_BOUNDING_RECT, P_LINK_COLOR,
    P_LINK_HILITE_COLOR, P_LINK_VISITED_COLOR, P_UNDERLINE_LINKS, P_STACKS_IN_USE = 162,
    P_HILITE_COLOR = 187, P_USER_MODIFY = 257, P_RECENT_CARDS = 269, P_RECENT_NAMES,
    P_MENUBAR = 309,
};


// The settings that follow one of the value conventions.
enum Kind : uint8_t {
    K_BOOL,     // uint8_t, "true" or "false"
    K_SHORT,    // int16_t, signed 16 bits
    K_SHORT_1,  // int16_t, 0 stored as 1
    K_TEXT,     // std::string
    K_TRUE,     // reads "true", setting ignored
    K_FALSE,    // reads "false", setting ignored
    K_EMPTY,    // reads empty, setting ignored
    K_CHECKED,  // reads "true", setting checks for a boolean only
};

struct Setting {
    uint16_t which;
    Kind kind;
    void *variable;
    LRErrorCode code;
};

const Setting kSettings[] = {
    {P_DRAG_SPEED, K_SHORT, &LRdragspeed, E_DRAGSPEED_BAD},
    {P_MOVE_SPEED, K_SHORT, &LRmovespeed, E_MOVESPEED_BAD},
    {P_STACK_FILES, K_EMPTY, nullptr, E_NONE},
    {P_LOCK_MESSAGES, K_BOOL, &LRlockmessages, E_GLOBAL_NOT_BOOLEAN},
    {P_LOCK_MOVES, K_BOOL, &LRlockmoves, E_GLOBAL_NOT_BOOLEAN},
    {P_LOCK_RECENT, K_BOOL, &LRlockrecent, E_GLOBAL_NOT_BOOLEAN},
    {40, K_BOOL, &LRprivatecolors, E_GLOBAL_NOT_BOOLEAN},          // privateColors
    {P_BLINK_RATE, K_SHORT_1, &LRblinkrate, E_BLINKRATE_BAD},
    {45, K_SHORT_1, &LRrepeatrate, E_REPEATRATE_BAD},                    // repeatRate
    {46, K_SHORT, &LRrepeatdelay, E_REPEATDELAY_BAD},                     // repeatDelay
    {47, K_SHORT, &LRtypingrate, E_TYPINGRATE_BAD},                      // typingRate
    {48, K_SHORT_1, &LRsyncrate, E_SYNCRATE_BAD},                      // syncRate
    {49, K_SHORT, &LReffectrate, E_EFFECTRATE_BAD},                      // effectRate
    {53, K_SHORT, &LRdoubleclickinterval, E_DOUBLECLICKINTERVAL_BAD},             // doubleClickInterval
    {54, K_SHORT, &LRdoubleclickdelta, E_DOUBLECLICKDELTA_BAD},                // doubleClickDelta
    {55, K_BOOL, &LRlongwindowtitles, E_GLOBAL_NOT_BOOLEAN},
    {56, K_BOOL, &LRblindtyping, E_GLOBAL_NOT_BOOLEAN},
    {57, K_BOOL, &LRpowerkeys, E_GLOBAL_NOT_BOOLEAN},
    {58, K_BOOL, &LRnavigationarrows, E_GLOBAL_NOT_BOOLEAN},
    {59, K_BOOL, &LRtextarrows, E_GLOBAL_NOT_BOOLEAN},
    {60, K_SHORT, &LRextendkey, E_EXTENDKEY_BAD},                       // extendKey
    {62, K_BOOL, &LRnopixmaps, E_GLOBAL_NOT_BOOLEAN},               // screenNoPixmaps
    {63, K_BOOL, &LRpointerfocus, E_GLOBAL_NOT_BOOLEAN},
    {64, K_BOOL, &LRlowresolutiontimers, E_GLOBAL_NOT_BOOLEAN},
    {65, K_BOOL, &LRraisemenus, E_GLOBAL_NOT_BOOLEAN},
    {66, K_BOOL, &LRactivatepalettes, E_GLOBAL_NOT_BOOLEAN},
    {67, K_BOOL, &LRhidepalettes, E_GLOBAL_NOT_BOOLEAN},
    {68, K_BOOL, &LRraisepalettes, E_GLOBAL_NOT_BOOLEAN},
    {69, K_BOOL, &LRproportionalthumbs, E_GLOBAL_NOT_BOOLEAN},
    {70, K_BOOL, &LRscreensharedmemory, E_GLOBAL_NOT_BOOLEAN},
    {71, K_BOOL, &LRscreenvcsharedmemory, E_GLOBAL_NOT_BOOLEAN},
    {96, K_TEXT, &LRhcimportstat, E_NONE},                       // hcImportStat
    {97, K_TEXT, &LRscripttextfont, E_NONE},                     // scriptTextFont
    {114, K_TEXT, &LRserialcontrolstring, E_NONE},               // serialControlString
    {104, K_BOOL, &LRbufferhiddenimages, E_GLOBAL_NOT_BOOLEAN},
    {106, K_FALSE, nullptr, E_NONE},                             // multiEffect
    {107, K_BOOL, &LRallowinterrupts, E_GLOBAL_NOT_BOOLEAN},
    {P_EXPLICIT_VARIABLES, K_BOOL, &LRexplicitvariables, E_GLOBAL_NOT_BOOLEAN},
    {116, K_TRUE, nullptr, E_NONE},                              // editMenus
    {117, K_TRUE, nullptr, E_NONE},                              // editScripts
    {121, K_TRUE, nullptr, E_NONE},                              // allowKeyInField
    {122, K_TRUE, nullptr, E_NONE},                              // remapColor
    {123, K_BOOL, &LRhideconsolewindows, E_GLOBAL_NOT_BOOLEAN},
    {127, K_BOOL, &LRshowinvisibles, E_GLOBAL_NOT_BOOLEAN},         // showInvisibles
    {135, K_BOOL, &LRemacskeybindings, E_GLOBAL_NOT_BOOLEAN},
    {137, K_BOOL, &LRrelayergroupedcontrols, E_GLOBAL_NOT_BOOLEAN},
    {138, K_BOOL, &LRselectgroupedcontrols, E_GLOBAL_NOT_BOOLEAN},
    {P_UNDERLINE_LINKS, K_BOOL, &LRlinkcolors.underline, E_GLOBAL_NOT_BOOLEAN},
    {158, K_BOOL, &LRallowinlineinput, E_GLOBAL_NOT_BOOLEAN},
    {251, K_SHORT, &LRuserlevel, E_USERLEVEL_BAD},                      // userLevel
    {P_USER_MODIFY, K_CHECKED, nullptr, E_GLOBAL_NOT_BOOLEAN},
    {308, K_SHORT, &LRtooltipdelay, E_TOOLTIPDELAY_BAD},                   // toolTipDelay
    {490, K_FALSE, nullptr, E_NONE},                             // allowFieldRedraw
};

const Setting *findSetting(int which)
{
    for (const Setting &s : kSettings)
        if (s.which == which)
            return &s;
    return nullptr;
}

// The numbers with only a global form, and those global unless "of" an
// object follows.
const uint16_t kGlobalOnly[] = {
    8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 23, 25, 26, 27, 28, 29, 30, 31, 33, 34,
    35, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
    60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
    83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104,
    105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 117, 118, 121, 122, 123, 124, 125, 126,
    127, 128, 129, 130, 132, 135, 136, 137, 138, 139, 140, 141, 146, 147, 148, 149, 150, 151,
    152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 223, 227, 228, 230, 231, 233, 234,
    240, 241, 251, 257, 308, 490,
};
const uint16_t kGlobalUnlessOf[] = {
    14, 22, 24, 32, 36, 37, 115, 116, 119, 120, 131, 134, 142, 143, 144, 145, 187, 224, 225,
    226, 229, 232, 235, 236, 237, 239, 242, 243, 244, 245, 246, 247, 269, 270, 309, 440, 441,
    442, 448,
};

template <size_t N> bool listed(const uint16_t (&list)[N], int which)
{
    return std::binary_search(list, list + N, uint16_t(which));
}

void formatColor(LRExecContext &ctxt, const LRNamedColor &c)
{
    if (!c.name.empty()) {
        answerText(ctxt, c.name);
        return;
    }
    char text[32];
    int n = snprintf(text, sizeof text, "%d,%d,%d", c.color.red >> 8, c.color.green >> 8,
                     c.color.blue >> 8);
    ctxt.copyText(text, uint32_t(n));
}

bool parseNamedColor(const LRProperty &node, LRExecContext &ctxt, LRNamedColor &c)
{
    LRStringRef text = propertyValueText(ctxt);
    LRColor color;
    char *name = nullptr;
    if (!LRDisplay::parseColor(text, color, name)) {
        delete[] name;
        LRexecerrors->add(E_NOT_A_COLOR, node.line, node.column, text);
        return false;
    }
    c.color = color;
    c.color.flags = 7;
    c.name = name != nullptr ? name : "";
    delete[] name;
    return true;
}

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

LRExecStatus getSetting(const Setting &s, LRExecContext &ctxt)
{
    switch (s.kind) {
    case K_BOOL:
        answerBool(ctxt, *static_cast<uint8_t *>(s.variable) != 0);
        break;
    case K_SHORT:
    case K_SHORT_1:
        ctxt.setInt(*static_cast<int16_t *>(s.variable));
        break;
    case K_TEXT:
        answerText(ctxt, *static_cast<std::string *>(s.variable));
        break;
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

LRExecStatus setSetting(const Setting &s, const LRProperty &node, LRExecContext &ctxt)
{
    switch (s.kind) {
    case K_BOOL:
    case K_CHECKED: {
        bool on;
        if (!ctxt.getBool(on, node.line, node.column, s.code))
            return ES_ERROR;
        if (s.kind == K_BOOL)
            *static_cast<uint8_t *>(s.variable) = on;
        return ES_NORMAL;
    }
    case K_SHORT:
    case K_SHORT_1: {
        int16_t n;
        if (!ctxt.getShort(n, node.line, node.column, s.code))
            return ES_ERROR;
        if (s.kind == K_SHORT_1 && n == 0)
            n = 1;
        *static_cast<int16_t *>(s.variable) = n;
        return ES_NORMAL;
    }
    case K_TEXT:
        static_cast<std::string *>(s.variable)->assign(propertyValueText(ctxt).view());
        return ES_NORMAL;
    default:
        return ES_NORMAL;
    }
}

// Machine stack in use below the start of the engine, in bytes.
LRStack *runningStack(const LRExecContext &ctxt)
{
    return ctxt.object != nullptr ? ctxt.object->getStack() : LRdefaultstack;
}

// Asks an object for one of its properties with the effective flag.
LRExecStatus objectProperty(LRObject *object, int which, LRExecContext &ctxt)
{
    if (object == nullptr) {
        ctxt.clear();
        return ES_NORMAL;
    }
    return object->getProperty(0, which, ctxt, LRStringRef(), true);
}

LRObject *LRdefaultmenubar = nullptr;
LRObject *LRmenubar = nullptr;

// The name of the tool from the tool table, then " tool".
void formatTool(LRExecContext &ctxt)
{
    const LRKeyword *table = LRkeywordtables[KT_TOOLS];
    for (uint16_t i = 0; i < LRkeywordtablesizes[KT_TOOLS]; i++) {
        if (table[i].type == TT_TOOL && table[i].which == LRtool) {
            answerText(ctxt, std::string(table[i].name) + " tool");
            return;
        }
    }
    ctxt.clear();
}

const char *lookName()
{
    switch (LRlookandfeel) {
    case 4: return "Macintosh";
    case 5: return "Windows 95";
    default: return "Motif";
    }
}

void setLook(LRStringRef text)
{
    if (equalNoCase(text, LRStringRef("Windows 95")))
        LRlookandfeel = 5;
    else if (equalNoCase(text, LRStringRef("Macintosh")))
        LRlookandfeel = 4;
    else if (!equalNoCase(text, LRStringRef("Appearance Manager")))
        LRlookandfeel = 2;
    // The Appearance Manager theme cannot be loaded here: the look stays.
}

const char *bufferModeName()
{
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
    uint32_t n;
    if (!ctxt.getUInt(n, node.line, node.column, E_BAD_CURSOR))
        return ES_ERROR;
    uint16_t cursor;
    if (n <= 28) {
        if (n == 6 && !isDefault) {
            n = 16 + LRbusycount;
            LRbusycount = uint8_t((LRbusycount + 1) % 8);
        }
        cursor = uint16_t(n);
    } else if (n == 29) {
        // Images are not built, so no image answers the id.
        cursor = 1;
    } else {
        return execFailure(E_NO_CURSOR_IMAGE, node.line, node.column, propertyValueText(ctxt));
    }
    if (isDefault) {
        LRdefaultcursor = cursor;
        LRdefaultcursorid = n;
    } else {
        LRcursor = cursor;
        LRcursorid = n;
        LRcursorchanged = 1;
    }
    LRStack *stack = LRmousestack != nullptr ? LRmousestack : LRdefaultstack;
    if (stack != nullptr)
        stack->resetCursor(true);
    return ES_NORMAL;
}

void setBackdrop(LRStringRef text)
{
    if (text.view() == LRbackdrop || (LRbackdrop.empty() && equalNoCase(text, LRStringRef("none"))))
        return;
    LRbackdroppatternid = 0;
    if (equalNoCase(text, LRStringRef("none")) || text.view() == "0") {
        LRbackdrop.clear();
        if (LRdisplay != nullptr)
            LRdisplay->removeBackdrop();
        return;
    }
    LRbackdrop.assign(text.view());
    int32_t n;
    if (LRbackdrop.find(',') == std::string::npos && stringToI32(text, n) && n != 0)
        LRbackdroppatternid = uint32_t(n < 300 ? n + 136 : n);
    // The pattern cache is not built: the display shows the colour of the
    // text, or nothing for a pattern number.
    if (LRdisplay != nullptr)
        LRdisplay->setBackdrop(LRbackdrop.c_str());
}

} // namespace

bool isGlobalOnlyProperty(int which)
{
    return listed(kGlobalOnly, which);
}

bool isGlobalUnlessOfProperty(int which)
{
    return listed(kGlobalUnlessOf, which);
}

LRExecStatus getGlobalProperty(const LRProperty &node, LRExecContext &ctxt)
{
    if (const Setting *s = findSetting(node.which))
        return getSetting(*s, ctxt);
    if (LRNamedColor *c = colorSetting(node.which)) {
        formatColor(ctxt, *c);
        return ES_NORMAL;
    }
    switch (node.which) {
    case P_CASE_SENSITIVE: answerBool(ctxt, ctxt.caseSensitive); break;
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
    case P_IDLE_TICKS: ctxt.setUInt(LRidlerate * 60 / 1000); break;
    case P_RECURSION_LIMIT: ctxt.setUInt(LRrecursionlimit); break;
    case P_LOCK_COLORMAP: answerBool(ctxt, LRlockcolormap); break;
    case P_LOCK_CURSOR: answerBool(ctxt, LRlockcursor); break;
    case P_LOCK_ERROR_DIALOGS: answerBool(ctxt, LRlockerrors); break;
    case P_LOCK_MENUS: answerBool(ctxt, LRlockmenus); break;
    case P_LOCK_SCREEN: answerBool(ctxt, LRlockscreen > 0); break;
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
    case P_TOOL: formatTool(ctxt); break;
    case P_LOOK_AND_FEEL: answerText(ctxt, lookName()); break;
    case P_SELECTION_MODE: answerText(ctxt, LRselectionmode ? "intersect" : "surround"); break;
    case P_BACKDROP: answerText(ctxt, LRbackdrop.empty() ? "none" : LRbackdrop); break;
    case P_BUFFER_MODE: answerText(ctxt, bufferModeName()); break;
    case P_COLOR_WORLD: answerBool(ctxt, LRdisplay != nullptr && LRdisplay->getDepth() > 1); break;
    case P_COLORMAP:
        if (LRdisplay == nullptr)
            ctxt.copyText("fixed", 5);
        else
            LRdisplay->getColormap(ctxt);
        break;
    case P_SCREEN_GAMMA:
        ctxt.setRealFormatted(LRscreengamma, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
        break;
    case P_SCREEN_MOUSE_LOC: {
        int16_t x = 0, y = 0;
        if (LRdisplay != nullptr)
            LRdisplay->queryMouse(x, y);
        char text[16];
        ctxt.copyText(text, uint32_t(snprintf(text, sizeof text, "%d,%d", x, y)));
        break;
    }
    case P_WINDOW_BOUNDING_RECT: {
        const LRRect &r = LRwindowboundingrect;
        char text[32];
        int n = snprintf(text, sizeof text, "%d,%d,%d,%d", r.x, r.y, r.x + r.width,
                         r.y + r.height);
        ctxt.copyText(text, uint32_t(n));
        break;
    }
    case 98: // scriptTextSize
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
        if (LRdefaultstack == nullptr)
            return ES_NOT_FOUND;
        return LRdefaultstack->getProperty(0, P_EDIT_BACKGROUND, ctxt, LRStringRef(), false);
    case P_RECENT_CARDS:
        LRrecentcards->getRecentCards(nullptr, ctxt);
        break;
    case P_RECENT_NAMES:
        LRrecentcards->getRecentNames(nullptr, ctxt);
        break;
    case P_STACKS_IN_USE:
        // Library stacks are not built: the list is empty.
        ctxt.clear();
        break;
    case P_DIALOG_DATA:
        if (LRdialogdata == nullptr)
            ctxt.clear();
        else
            LRdialogdata->fetch(ctxt, false);
        break;
    default:
        return ES_NOT_FOUND;
    }
    return ES_NORMAL;
}

LRExecStatus setGlobalProperty(const LRProperty &node, LRExecContext &ctxt)
{
    const uint32_t line = node.line, column = node.column;
    if (const Setting *s = findSetting(node.which))
        return setSetting(*s, node, ctxt);
    if (LRNamedColor *c = colorSetting(node.which)) {
        if (!parseNamedColor(node, ctxt, *c))
            return ES_ERROR;
        // Open stacks would redraw with the new link colours and the
        // selection with its handle colour once windows exist.
        return ES_NORMAL;
    }
    bool on;
    int16_t n;
    switch (node.which) {
    case P_CASE_SENSITIVE:
    case P_CONVERT_OCTALS:
    case P_WHOLE_MATCHES:
    case P_USE_SYSTEM_DATE:
    case P_USE_UNICODE: {
        if (!ctxt.getBool(on, line, column, E_GLOBAL_NOT_BOOLEAN))
            return ES_ERROR;
        bool *flags[] = {&ctxt.caseSensitive, nullptr, &ctxt.convertOctals, nullptr, nullptr,
                         nullptr, nullptr, &ctxt.wholeMatches, &ctxt.useSystemDate,
                         &ctxt.useUnicode};
        *flags[node.which - P_CASE_SENSITIVE] = on;
        // The system's date formats would be loaded for useSystemDate once
        // the date functions exist.
        return ES_NORMAL;
    }
    case P_DEFAULT_FOLDER:
        // A folder that cannot be entered is an answer, not an error.
        if (setCurrentFolder(propertyValueText(ctxt).view()))
            LRresult->clear(false);
        else
            LRresult->setText(LRStringRef("can't open directory"));
        return ES_NORMAL;
    case P_CENTURY_CUTOFF:
        if (!ctxt.getShort(n, line, column, E_CENTURYCUTOFF_BAD))
            return ES_ERROR;
        ctxt.centuryCutoff = uint16_t(n);
        return ES_NORMAL;
    case P_ITEM_DELIMITER:
        return ctxt.setItemDelimiter(line, column) ? ES_NORMAL : ES_ERROR;
    case P_COLUMN_DELIMITER:
        return ctxt.setColumnDelimiter(line, column) ? ES_NORMAL : ES_ERROR;
    case P_LINE_DELIMITER:
        return ctxt.setLineDelimiter(line, column) ? ES_NORMAL : ES_ERROR;
    case P_NUMBER_FORMAT:
        ctxt.setNumberFormat();
        return ES_NORMAL;
    case P_IDLE_RATE:
        if (!ctxt.getShort(n, line, column, E_GLOBAL_NOT_SHORT))
            return ES_ERROR;
        LRidlerate = n == 0 ? 1 : uint16_t(n);
        return ES_NORMAL;
    case P_IDLE_TICKS:
        if (!ctxt.getShort(n, line, column, E_GLOBAL_NOT_SHORT))
            return ES_ERROR;
        LRidlerate = std::max<uint32_t>(1, uint32_t(uint16_t(n)) * 1000 / 60);
        return ES_NORMAL;
    case P_RECURSION_LIMIT: {
        uint32_t limit;
        if (!ctxt.getUInt(limit, line, column, E_GLOBAL_NOT_NUMBER))
            return ES_ERROR;
        // A limit below three times the present depth would stop the
        // running handler at once.
        uint32_t depth = stackDepth();
        LRrecursionlimit = depth > limit / 3 ? std::max(limit, depth * 3) : limit;
        return ES_NORMAL;
    }
    case P_LOCK_COLORMAP:
    case P_LOCK_CURSOR:
    case P_LOCK_MENUS:
        if (!ctxt.getBool(on, line, column, E_GLOBAL_NOT_BOOLEAN))
            return ES_ERROR;
        if (node.which == P_LOCK_COLORMAP) {
            LRlockcolormap = on;
            if (LRdisplay != nullptr)
                LRdisplay->applyColormapLock();
        } else if (node.which == P_LOCK_CURSOR) {
            LRlockcursor = on;
            if (!on && runningStack(ctxt) != nullptr)
                runningStack(ctxt)->resetCursor(true);
        } else {
            LRlockmenus = on;
            if (LRdisplay != nullptr)
                LRdisplay->updateMenubar(true);
        }
        return ES_NORMAL;
    case P_LOCK_ERROR_DIALOGS:
        LRerrordialogtarget = ctxt.object;
        if (!ctxt.getBool(on, line, column, E_GLOBAL_NOT_BOOLEAN))
            return ES_ERROR;
        LRlockerrors = on;
        return ES_NORMAL;
    case P_LOCK_SCREEN:
        if (!ctxt.getBool(on, line, column, E_GLOBAL_NOT_BOOLEAN))
            return ES_ERROR;
        if (on) {
            LRlockscreen++;
        } else if (LRlockscreen > 0 && --LRlockscreen == 0 && LRdefaultstack != nullptr) {
            // Open stacks would also redraw their pending areas once
            // windows exist.
            LRdefaultstack->advanceCards(0);
        }
        return ES_NORMAL;
    case P_CURSOR:
    case P_DEFAULT_CURSOR:
        return setCursor(node, ctxt, node.which == P_DEFAULT_CURSOR);
    case P_LOOK_AND_FEEL:
        setLook(propertyValueText(ctxt));
        return ES_NORMAL;
    case P_SELECTION_MODE:
        LRselectionmode = equalNoCase(propertyValueText(ctxt), LRStringRef("intersect"));
        return ES_NORMAL;
    case P_BACKDROP:
        setBackdrop(propertyValueText(ctxt));
        return ES_NORMAL;
    case P_BUFFER_MODE:
    case P_COLOR_WORLD:
    case P_STACK_FILES:
    case P_MENUBAR:
        return ES_NORMAL;
    case P_COLORMAP:
        if (LRdisplay == nullptr || !LRdisplay->setColormap(propertyValueText(ctxt))) {
            return execFailure(E_COLORMAP_NOT_SET, line, column);
        }
        return ES_NORMAL;
    case P_SCREEN_GAMMA: {
        double gamma;
        if (!ctxt.getReal(gamma, line, column, E_GLOBAL_NOT_NUMBER))
            return ES_ERROR;
        LRscreengamma = gamma;
        return ES_NORMAL;
    }
    case P_SCREEN_MOUSE_LOC: {
        int16_t x, y;
        LRStringRef text = propertyValueText(ctxt);
        if (!stringToPoint(text, x, y)) {
            return execFailure(E_POINT_BAD, 0, 0, text);
        }
        if (LRdisplay != nullptr)
            LRdisplay->setMouse(x, y);
        return ES_NORMAL;
    }
    case P_WINDOW_BOUNDING_RECT: {
        int16_t l, t, r, b;
        LRStringRef text = propertyValueText(ctxt);
        if (!stringToRect(text, l, t, r, b)) {
            return execFailure(E_NOT_A_RECT, 0, 0, text);
        }
        LRwindowboundingrect = {l, t, uint16_t(std::max(1, r - l)), uint16_t(std::max(1, b - t))};
        return ES_NORMAL;
    }
    case 98: // scriptTextSize
        if (!ctxt.getShort(n, line, column, E_GLOBAL_NOT_NUMBER))
            return ES_ERROR;
        LRscripttextsize = n;
        return ES_NORMAL;
    case P_DEFAULT_STACK: {
        LRStringRef text = propertyValueText(ctxt);
        LRStack *stack = LRdispatcher != nullptr ? LRdispatcher->findStackByName(text) : nullptr;
        if (stack == nullptr) {
            return execFailure(E_GLOBAL_NO_STACK, line, column, text);
        }
        LRdefaultstack = LRbasedefaultstack = stack;
        return ES_NORMAL;
    }
    case P_DEFAULT_MENUBAR: {
        LRStringRef text = propertyValueText(ctxt);
        LRObject *group = LRdefaultstack != nullptr
                              ? LRdefaultstack->findObjectByNameInFamily(CT_GROUP, text)
                              : nullptr;
        if (group == nullptr) {
            return execFailure(E_GLOBAL_NO_GROUP, line, column, text);
        }
        LRdefaultmenubar = group;
        if (LRdisplay != nullptr)
            LRdisplay->updateMenubar(false);
        return ES_NORMAL;
    }
    case P_EDIT_BACKGROUND:
        if (LRdefaultstack == nullptr)
            return ES_NOT_FOUND;
        return LRdefaultstack->setProperty(0, P_EDIT_BACKGROUND, ctxt, LRStringRef(),
                                           LRStringRef(), false);
    case P_DIALOG_DATA:
        if (LRdialogdata != nullptr)
            LRdialogdata->set(ctxt, LRStringRef(), false, false, false);
        return ES_NORMAL;
    default:
        return ES_NOT_FOUND;
    }
}

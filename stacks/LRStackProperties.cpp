// Reading and setting the properties a stack answers itself; every other
// number goes to the object's own properties.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "core/LRScramble.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRToolChoice.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "stacks/LRStackRings.h"
#include "stacks/LRExternals.h"

namespace {

// What the passKey of a protected, locked stack reads.
const char kLockedPassKey[] = "aaaaaaaa";
// How long a wrong passKey holds the script (one tick).
constexpr double kPassKeyDelay = 1.0 / 60.0;

// What setting a flag does to an open stack.
using OpenStackEffect = void (*)(LRStack &, bool);
constexpr OpenStackEffect kBuffer = [](LRStack &s, bool on) { s.applyAlwaysBuffer(on); };

// The stored flags that read and set as booleans; extra: what a set does
// to an open stack, if anything.
constexpr LRFlagRow<OpenStackEffect> kStackFlagRows[] = {
    {P_CANT_ABORT, F_CANT_ABORT},
    {P_CANT_DELETE, F_CANT_DELETE},
    {P_DESTROY_STACK, F_DESTROY_STACK},
    {P_DESTROY_WINDOW, F_DESTROY_WINDOW},
    {P_WINDOW_MANAGER_PLACE, F_WM_PLACE},
    {P_HC_ADDRESSING, F_HC_ADDRESSING},
    {P_DYNAMIC_PATHS, F_DYNAMIC_PATHS},
    {P_FORMAT_FOR_PRINTING, F_FORMAT_FOR_PRINTING},
    {P_STARTUP_ICONIC, F_START_UP_ICONIC},
    {P_ALWAYS_BUFFER, F_ALWAYS_BUFFER, kBuffer},
    {P_RESIZABLE, F_RESIZABLE},
};

constexpr LRFlagTable<OpenStackEffect> kStackFlags(kStackFlagRows);

// The decoration bit behind each boolean decoration property; extra: the
// property sets the bit (draggable reads the title bit and sets none).
constexpr LRFlagRow<> kDecorationRows[] = {
    {P_CLOSE_BOX, WD_CLOSE, true},        {P_ZOOM_BOX, WD_MAXIMIZE, true},
    {P_MAXIMIZE_BOX, WD_MAXIMIZE, true},  {P_METAL, WD_METAL, true},
    {P_SYSTEM_WINDOW, WD_SYSTEM, true},   {P_LIVE_RESIZING, WD_LIVE_RESIZE, true},
    {P_MINIMIZE_BOX, WD_MINIMIZE, true},  {P_COLLAPSE_BOX, WD_MINIMIZE, true},
    {P_DRAGGABLE, WD_TITLE, false},
};
constexpr LRFlagTable<> kDecorationProperties(kDecorationRows);

// The words of the decorations property, in the order they are read back,
// with the bits each word sets when given.
struct DecorationWord {
    const char *word;
    uint16_t bit;   // the bit it reads from
    uint16_t sets;  // the bits it sets
};
// A word can set more than the bit it is read from, so text need not read back as given: "close"
// also sets the title bit and reads back as "title,close".
const DecorationWord kDecorationWords[] = {
    {"title", WD_TITLE, WD_TITLE},
    {"menu", WD_MENU, WD_TITLE | WD_MENU},
    {"minimize", WD_MINIMIZE, WD_TITLE | WD_MINIMIZE},
    {"maximize", WD_MAXIMIZE, WD_TITLE | WD_MAXIMIZE},
    {"close", WD_CLOSE, WD_TITLE | WD_CLOSE},
    {"metal", WD_METAL, WD_METAL},
    {"system", WD_SYSTEM, WD_SYSTEM},
    {"noshadow", WD_NO_SHADOW, WD_NO_SHADOW},
};
// The number shares its 16-bit word with WD_NUMBER, which parseDecorations adds and
// getWindowProperty masks off with this value; 5 is stored as 5 + WD_NUMBER and reads back as 5.
constexpr uint16_t kLargestDecorationNumber = 0x7FFF;

// The style words and the style each gives.
struct StyleWord {
    const char *word;
    int style;
};
// A word missing here gives style 0 in setWindowProperty, so an unknown style is no error and has
// the same effect as "toplevel".
const StyleWord kStyleWords[] = {
    {"sheet", 3}, {"modal", 3}, {"dialog", 3}, {"movable", 3},
    {"modeless", 1}, {"palette", 2}, {"shadow", 2}, {"roundrect", 2},
};
const char *const kStyleNames[] = {"toplevel", "modeless", "palette", "modal", "sheet"};

// The properties stacks refuse to read and to set.
bool isRefused(int which)
{
    switch (which) {
    case P_SHOW_BORDER: case P_LOCK_LOCATION: case P_DISABLED: case P_ENABLED: case P_OPAQUE:
    case P_THREE_D: case P_BORDER_WIDTH: case P_TOOLTIP:
        return true;
    default:
        return false;
    }
}

bool isLinkColor(int which)
{
    // This test and isAppearance compare ranges, so they depend on the order of the property
    // numbers: one added between the ends falls into the group.
    return which >= P_LINK_COLOR && which <= P_LINK_VISITED_COLOR;
}

// The colour and pixel, pattern and text attribute properties after which
// the stack's windows are drawn again.
bool isAppearance(int which)
{
    return (which >= P_FORE_PIXEL && which <= P_PATTERNS) ||
           (which >= P_TEXT_FONT && which <= P_TEXT_STYLE);
}

// A whole number of the text; false for anything else.
bool wholeNumber(LRStringRef text, int32_t &out)
{
    return stringToI32(text, out) != 0;
}

bool getBoolValue(LRExecContext &ctxt, bool &on, LRErrorCode code = E_NOT_A_BOOLEAN)
{
    return ctxt.getBool(on, 0, 0, code);
}

void answerLines(LRExecContext &ctxt, const std::vector<std::string> &lines)
{
    // Newlines stand between the lines and not after the last: names a and b give a, newline, b,
    // and an empty list gives empty text.
    std::string text;
    for (size_t i = 0; i < lines.size(); i++) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    answerText(ctxt, text);
}

} // namespace

// The properties a stack keeps in one member or state bit, and what a set
// of each does.
template <> struct LRPropertyCode<LRStack> {
    // The window's title, and the external modules, whose loaded ones go
    // when the list changes.
    static void titleChanged(LRStack &s)
    {
        // The flag follows the text, so an emptied title clears it, and it is up to date before
        // updateTitle runs.
        s.setFlag(F_TITLE, !s.title.empty());
        s.updateTitle();
    }
    static void externalsChanged(LRStack &s) { releaseStackExternals(&s); }
    static void answerMenubar(const LRStack &s, LRExecContext &ctxt) { answerText(ctxt, s.menubarName); }
    static void setMenubar(LRStack &s, LRStringRef text)
    {
        // An unchanged name ends here, so the menu bar is not updated and announced for nothing.
        if (text.view() == s.menubarName)
            return;
        s.menubarName.assign(text.view());
        s.setFlag(F_MENUBAR, !s.menubarName.empty());
        s.updateMenubar();
        s.menubarChanged();
    }

    // The size limits are 16-bit (a value outside is taken to the nearest
    // end); the other limit of a pair follows one set past it, and an open
    // window takes the new limits and is sized within them.
    static void limitsChanged(LRStack &s)
    {
        if (s.getWindow() != nullptr) {
            s.constrainSize();
            s.applyWindowGeometry();
        }
    }
    // Sets one limit; the other of its pair is kept at least as far out.
    template <uint16_t LRStack::*Limit, uint16_t LRStack::*Other, bool IsMinimum>
    static void setLimit(LRStack &s, int64_t v)
    {
        // The cast loses nothing, as the rows clamp the value to 0 through 65535. Setting a
        // minimum of 500 with a maximum of 400 raises the maximum to 500; setting a maximum of 300
        // with a minimum of 400 lowers the minimum to 300, so the minimum does not pass the
        // maximum.
        s.*Limit = uint16_t(v);
        s.*Other = IsMinimum ? std::max(s.*Other, s.*Limit) : std::min(s.*Other, s.*Limit);
        limitsChanged(s);
    }
    // A window shape makes the decorations explicit; none makes them the
    // defaults again.
    static void setWindowShape(LRStack &s, int64_t v)
    {
        s.windowShapeId = uint32_t(v);
        if (v != 0) {
            // Assigned rather than added: a shape replaces all other decorations, and taking it
            // away falls back on the defaults, not on what was there before.
            s.decorations = WD_SHAPE;
            s.setFlag(F_DECORATIONS, true);
        } else {
            s.decorations &= uint16_t(~WD_SHAPE);
            s.setFlag(F_DECORATIONS, false);
        }
    }
    // Only the window of an open stack shows an icon.
    static void setIcon(LRStack &s, int64_t v)
    {
        // On a closed stack the value is dropped without an error.
        if (s.openCount != 0)
            s.iconId = uint32_t(v);
    }

    static bool editsMenus(const LRStack &s) { return s.getStateBit(CS_EDIT_MENUS); }
    static void setEditMenus(LRStack &s, bool on)
    {
        s.setState(CS_EDIT_MENUS, on);
        s.menubarChanged();
    }
    static bool hasShadow(const LRStack &s)
    {
        // Default decorations count as having a shadow, whatever bits are left in the word,
        // because the word has a meaning only with F_DECORATIONS set.
        return !(s.getFlag(F_DECORATIONS) && (s.decorations & WD_NO_SHADOW));
    }
    static void setShadow(LRStack &s, bool on)
    {
        // This must come first: it fills the word with the defaults, so that changing the shadow
        // keeps the other bits a default window has.
        s.makeDecorationsExplicit();
        s.decorations = on ? uint16_t(s.decorations & ~WD_NO_SHADOW) : uint16_t(s.decorations | WD_NO_SHADOW);
    }

    // getProperty and setProperty reach these tables through answerFromRows and storeFromRows,
    // ahead of their own switches, so a property listed here is not handled further down.
    static constexpr LRTextRow<LRStack> textRows[] = {
        LR_TEXT_ROW(LRStack, P_LABEL, title, titleChanged),
        LR_TEXT_ROW(LRStack, P_EXTERNALS, externals, externalsChanged),
        {P_MENUBAR, answerMenubar, setMenubar},
    };
    static constexpr LRPropertyRows<LRTextRow<LRStack>> texts{textRows};

    // The setLimit names stand in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas between the template arguments.
    static constexpr LRValueRow<LRStack> valueRows[] = {
        LR_SETTER_ROW(LRStack, P_MIN_WIDTH, VK_CLAMP, minWidth, 0, UINT16_MAX, E_STACK_BAD_SIZE,
                      (setLimit<&LRStack::minWidth, &LRStack::maxWidth, true>)),
        LR_SETTER_ROW(LRStack, P_MIN_HEIGHT, VK_CLAMP, minHeight, 0, UINT16_MAX, E_STACK_BAD_SIZE,
                      (setLimit<&LRStack::minHeight, &LRStack::maxHeight, true>)),
        LR_SETTER_ROW(LRStack, P_MAX_WIDTH, VK_CLAMP, maxWidth, 0, UINT16_MAX, E_STACK_BAD_SIZE,
                      (setLimit<&LRStack::maxWidth, &LRStack::minWidth, false>)),
        LR_SETTER_ROW(LRStack, P_MAX_HEIGHT, VK_CLAMP, maxHeight, 0, UINT16_MAX, E_STACK_BAD_SIZE,
                      (setLimit<&LRStack::maxHeight, &LRStack::minHeight, false>)),
        LR_SETTER_ROW(LRStack, P_WINDOW_SHAPE, VK_RANGE, windowShapeId, 0, INT32_MAX, E_STACK_NOT_A_NUMBER,
                      setWindowShape),
        LR_SETTER_ROW(LRStack, P_ICON, VK_RANGE, iconId, 0, INT32_MAX, E_STACK_NOT_A_NUMBER, setIcon),
    };
    static constexpr LRPropertyRows<LRValueRow<LRStack>> values{valueRows};

    static constexpr LRTruthRow<LRStack> truthRows[] = {
        {P_EDIT_MENUS, TP_VALUE, E_NOT_A_BOOLEAN, editsMenus, setEditMenus},
        {P_SHADOW, TP_VALUE, E_NOT_A_BOOLEAN, hasShadow, setShadow},
    };
    static constexpr LRPropertyRows<LRTruthRow<LRStack>> truths{truthRows};
};

// Decorations that were not explicit start as the defaults of a document
// window.
void LRStack::makeDecorationsExplicit()
{
    // Explicit decorations are left alone, even when the word is 0, which stands for a window with
    // none.
    if (getFlag(F_DECORATIONS))
        return;
    decorations = WD_DEFAULTS;
    setFlag(F_DECORATIONS, true);
}

const LRLinkColors &LRStack::getLinkColors() const
{
    // A stack uses its own set of link colours or the global one, not a mixture, which is why
    // setLinkColor starts by copying the whole global record.
    return hasLinkColors ? linkColors : LRlinkcolors;
}

// ---------------------------------------------------------------------------
// Reading

LRExecStatus LRStack::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef key,
                                  bool effective)
{
    // The number is offered to one group after another: refused ones, stored flags, the row
    // tables, decoration bits, link colours, the switch, the window and list helpers, and last the
    // object's own properties. The first that knows it answers.
    if (isRefused(which))
        return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
    if (const auto *f = kStackFlags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    if (answerFromRows(*this, which, ctxt))
        return ES_NORMAL;
    if (const LRFlagRow<> *d = kDecorationProperties.find(which)) {
        // The bits are looked at only when the decorations are explicit; with the defaults in use
        // the answer is false.
        answerBool(ctxt, getFlag(F_DECORATIONS) && (decorations & d->bit) != 0);
        return ES_NORMAL;
    }
    if (isLinkColor(which) || which == P_UNDERLINE_LINKS) {
        // Without colours of its own the stack answers empty, so a script can tell set from
        // inherited; effective asks for the global values instead.
        if (!hasLinkColors && !effective) {
            ctxt.clear();
            return ES_NORMAL;
        }
        const LRLinkColors &colors = getLinkColors();
        if (which == P_UNDERLINE_LINKS)
            answerBool(ctxt, colors.underline != 0);
        else
            colorToText(ctxt, which == P_LINK_COLOR         ? colors.color
                              : which == P_LINK_HILITE_COLOR ? colors.hilite
                                                             : colors.visited);
        return ES_NORMAL;
    }
    LRStack *mainStack = getMainStack();
    bool isMain = isMainStack();
    switch (which) {
    case P_EDIT_BACKGROUND: answerBool(ctxt, isEditingBackground()); break;
    case P_STACK_FILES: answerText(ctxt, getStackFiles()); break;
    case P_LOCK_SCREEN: answerBool(ctxt, LRlockscreen > 0); break;
    case P_LAYER: ctxt.setUInt(0); break;
    case P_LONG_NAME:
    case P_LONG_ID:
        // A stack with a file is named by its path, and a main stack without one by its name, so
        // Help gives stack "Help". A substack without a file goes on to the object's long name.
        if (!fileName.empty() || isMain) {
            std::string text = "stack \"" + (fileName.empty() ? name : fileName) + "\"";
            answerText(ctxt, text);
            break;
        }
        // A substack's long id is its long name; a stack with no name
        // (the template stack may have none) has none.
        if (name.empty()) {
            ctxt.clear();
            break;
        }
        return LRObject::getProperty(cardId, P_LONG_NAME, ctxt, key, effective);
    case P_NUMBER: {
        uint32_t count = 0;
        // A main stack answers 0. For a substack the main stack does the counting, with this stack
        // passed along as the one whose place is wanted.
        if (!isMain && mainStack != nullptr && mainStack != this)
            mainStack->countObjects(CT_STACK, 0, this, count);
        ctxt.setUInt(count);
        break;
    }
    case P_FILENAME:
        // A substack answers its own file name unless the effective one is asked for, which is
        // that of its main stack.
        if (effective && !isMain && mainStack != nullptr && mainStack != this)
            answerText(ctxt, mainStack->getFileName());
        else
            answerText(ctxt, fileName);
        break;
    case P_HC_STACK: answerBool(ctxt, isHCStack()); break;
    case P_CANT_MODIFY: answerBool(ctxt, isCantModify()); break;
    case P_MAIN_STACK:
        answerText(ctxt, (isMain || mainStack == nullptr ? this : mainStack)->getName());
        break;
    case P_PASSWORD:
        // The digest is the key that unscrambles the stack's file: a script
        // never reads it here (the passKey of an unlocked stack shows it).
        ctxt.clear();
        break;
    case P_PASSKEY:
        // Empty means no password. A locked stack reads as a fixed text, which tells that a
        // password is set but not what its digest is.
        if (!isProtected())
            ctxt.clear();
        else
            answerText(ctxt, isUnlocked() ? std::string_view(passwordDigest) : kLockedPassKey);
        break;
    case P_SIZE: answerText(ctxt, "10000"); break;
    case P_FREE_SIZE: answerText(ctxt, "0"); break;
    case P_OWNER:
    case P_SHORT_OWNER:
    case P_ABBREVIATED_OWNER:
    case P_LONG_OWNER:
        // A main stack has no owner scripts see; a substack's is its main
        // stack, by long id.
        if (isMain || mainStack == nullptr || mainStack == this) {
            ctxt.clear();
            break;
        }
        if (which == P_OWNER)
            return mainStack->getProperty(cardId, P_LONG_ID, ctxt, LRStringRef(), false);
        return LRObject::getProperty(cardId, which, ctxt, key, effective);
    case P_CHARSET: answerText(ctxt, getStateBit(CS_ISO_FILE) ? "ISO" : "MacOS"); break;
    default:
        // ES_NOT_FOUND is how a helper says that the number is not one of its own, so a helper
        // must not return it for a real failure; any other status is final.
        if (LRExecStatus stat = getWindowProperty(which, ctxt); stat != ES_NOT_FOUND)
            return stat;
        if (LRExecStatus stat = getListProperty(which, ctxt); stat != ES_NOT_FOUND)
            return stat;
        return LRObject::getProperty(cardId, which, ctxt, key, effective);
    }
    return ES_NORMAL;
}

LRExecStatus LRStack::getListProperty(int which, LRExecContext &ctxt)
{
    switch (which) {
    case P_RECENT_CARDS:
    case P_RECENT_NAMES:
        ctxt.clear();
        if (LRrecentcards != nullptr) {
            if (which == P_RECENT_CARDS)
                LRrecentcards->getRecentCards(this, ctxt);
            else
                LRrecentcards->getRecentNames(this, ctxt);
        }
        break;
    case P_SUBSTACKS: {
        std::vector<std::string> names;
        forEachInRing(substacks, [&](LRStack *s) { names.push_back(s->getName()); });
        answerLines(ctxt, names);
        break;
    }
    case P_BACKGROUND_IDS:
    case P_BACKGROUND_NAMES: {
        std::vector<std::string> lines;
        // During background editing the stack's groups lie in savedControls, so that ring is
        // listed instead. Groups that are not backgrounds are left out.
        forEachInRing(isEditingBackground() ? savedControls : controls, [&](LRControl *c) {
            if (c->getType() == CT_GROUP && static_cast<LRGroup *>(c)->isBackground())
                lines.push_back(which == P_BACKGROUND_IDS ? std::to_string(c->getId()) : c->getName());
        });
        answerLines(ctxt, lines);
        break;
    }
    case P_CARD_IDS:
    case P_CARD_NAMES: {
        std::vector<std::string> lines;
        forEachInRing(cards, [&](LRCard *c) {
            lines.push_back(which == P_CARD_IDS ? std::to_string(c->getId()) : c->getName());
        });
        answerLines(ctxt, lines);
        break;
    }
    case P_EXTERNAL_PACKAGES:
    case P_EXTERNAL_COMMANDS:
    case P_EXTERNAL_FUNCTIONS:
        // No external module is loaded for a stack.
        ctxt.clear();
        break;
    default:
        return ES_NOT_FOUND;
    }
    return ES_NORMAL;
}

LRExecStatus LRStack::getWindowProperty(int which, LRExecContext &ctxt)
{
    switch (which) {
    case P_ICONIC: answerBool(ctxt, getStateBit(CS_ICONIFIED)); break;
    case P_MODE: ctxt.setInt(getMode()); break;
    case P_PIXMAP_ID:
    case P_WINDOW_ID: {
        // Without an offscreen buffer the window is the buffer; without a
        // window there is no id.
        LRDrawable *d = which == P_PIXMAP_ID ? getBuffer() : window;
        ctxt.setUInt(getWindow() != nullptr && LRdisplay != nullptr ? LRdisplay->getPixmapId(d) : 0);
        break;
    }
    case P_DECORATIONS: {
        if (!getFlag(F_DECORATIONS)) {
            answerText(ctxt, "default");
            break;
        }
        if (decorations & WD_NUMBER) {
            ctxt.setUInt(decorations & kLargestDecorationNumber);
            break;
        }
        std::string words;
        // The order of this list, not that of the words once given, decides the text. Each word is
        // in the table once, so it is added at most once, and a comma goes in only after the
        // first.
        for (const char *word : {"title", "menu", "minimize", "maximize", "close", "metal",
                                 "system", "noshadow"}) {
            for (const DecorationWord &w : kDecorationWords)
                if (strcmp(w.word, word) == 0 && (decorations & w.bit)) {
                    if (!words.empty())
                        words += ',';
                    words += word;
                }
        }
        answerText(ctxt, words);
        break;
    }
    case P_STYLE: {
        int style = getStyle();
        answerText(ctxt, style >= 1 && style <= 4 ? kStyleNames[style] : kStyleNames[0]);
        break;
    }
    case P_VSCROLL: ctxt.setInt(getMenubarOffset()); break;
    default:
        return ES_NOT_FOUND;
    }
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Setting

namespace {

// The decorations text: "default", a number, or comma-separated words.
// False for a word not in the list or a number that does not fit.
bool parseDecorations(LRStringRef text, bool &explicitly, uint16_t &word)
{
    if (equalNoCase(text, LRStringRef("default"))) {
        explicitly = false;
        word = 0;
        return true;
    }
    int32_t n;
    if (wholeNumber(text, n)) {
        // A number must leave WD_NUMBER free, so 32767 is the largest; -1 and 32768 are refused.
        if (n < 0 || n > kLargestDecorationNumber)
            return false;
        explicitly = true;
        word = uint16_t(n + WD_NUMBER);
        return true;
    }
    explicitly = true;
    word = 0;
    std::string_view rest = text.view();
    // The test for word 0 lets empty text through once: it finds no item, meets no comma and ends
    // with an explicit word of 0, which means no decorations.
    while (!rest.empty() || word == 0) {
        size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        size_t start = item.find_first_not_of(" \t\r\n");
        // Leading blanks are skipped, so "title, close" reads as two words; an item that is empty
        // or all blank is passed over.
        item = start == std::string_view::npos ? std::string_view() : item.substr(start);
        if (!item.empty()) {
            const DecorationWord *found = nullptr;
            for (const DecorationWord &w : kDecorationWords)
                if (equalNoCase(LRStringRef(item), LRStringRef(w.word)))
                    found = &w;
            if (found == nullptr)
                return false;
            // Bits gather: "menu,close" gives title, menu and close, the title bit being set by
            // both words.
            word |= found->sets;
        }
        if (comma == std::string_view::npos)
            break;
        rest = rest.substr(comma + 1);
    }
    return true;
}

} // namespace

// The groups are tried in much the same order as in getProperty, so a number is stored by the
// counterpart of the code that reads it. P_LAYER is refused here although it can be read.
LRExecStatus LRStack::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  LRStringRef key, bool effective)
{
    if (isRefused(which) || which == P_LAYER)
        return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
    bool on;
    bool open = openCount != 0;
    if (const auto *f = kStackFlags.find(which)) {
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        setFlag(f->bit, on);
        if (f->extra != nullptr && open)
            f->extra(*this, on);
        return ES_NORMAL;
    }
    if (LRExecStatus stat; storeFromRows(*this, which, ctxt, stat))
        return stat;
    if (const LRFlagRow<> *d = kDecorationProperties.find(which)) {
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        // Makes the defaults the starting point, so switching off one box of a default window
        // keeps the other bits. For draggable this is the only change.
        makeDecorationsExplicit();
        if (d->extra)
            decorations = on ? uint16_t(decorations | d->bit) : uint16_t(decorations & ~d->bit);
        return ES_NORMAL;
    }
    if (isLinkColor(which) || which == P_UNDERLINE_LINKS)
        return setLinkColor(which, ctxt);
    if (isAppearance(which)) {
        // The object stores the value; a change to an open main stack then redraws all stack
        // windows and not just its own.
        LRExecStatus stat = LRObject::setProperty(cardId, which, ctxt, name, key, effective);
        if (stat == ES_NORMAL && open && LRstacks != nullptr && isMainStack())
            LRstacks->redrawAll(true);
        return stat;
    }
    LRStringRef text = propertyValueText(ctxt);
    switch (which) {
    case P_EDIT_BACKGROUND:
        if (!open)
            return ES_ERROR;
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        if (!on) {
            stopEditingBackground();
        } else if (!isEditingBackground()) {
            // The group to edit is the first on the current card, else the stack's first
            // background. With neither, editing does not start and no error is raised.
            LRGroup *group = nullptr;
            if (currentCard != nullptr)
                group = static_cast<LRGroup *>(currentCard->findControl(CT_GROUP, CT_FIRST, LRStringRef(), 0));
            if (group == nullptr)
                group = findBackground(CT_FIRST, LRStringRef(), CT_GROUP);
            if (group != nullptr)
                startEditingBackground(group);
        }
        updateTitle();
        return ES_NORMAL;
    case P_LOCK_SCREEN:
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        LROpenStackList::changeScreenLock(on);
        return ES_NORMAL;
    case P_NAME: {
        // Commas would split the name in the lists of stacks.
        std::string newName(text.view());
        std::replace(newName.begin(), newName.end(), ',', '_');
        if (newName.empty())
            newName = "Untitled";
        // The cleaned name goes through a copy of the context, so the caller's value stays as
        // given: "a,b" is stored as "a_b", and empty text as "Untitled".
        LRExecContext value(ctxt);
        value.copyText(newName.data(), uint32_t(newName.size()));
        LRExecStatus stat = LRObject::setProperty(cardId, which, value, name, key, effective);
        updateTitle();
        return stat;
    }
    case P_ID: {
        int32_t n;
        // The id can only grow. With id 1010, 1009 is refused, 1010 changes nothing, and 1020 is
        // stored and announced by idChanged with 1010 and 1020. The test for negative numbers must
        // come before the cast, which would turn them into very large ones.
        if (!wholeNumber(text, n) || n < 0 || uint32_t(n) < id)
            return execFailure(E_STACK_BAD_ID, 0, 0, text);
        if (uint32_t(n) > id) {
            uint32_t old = id;
            id = uint32_t(n);
            messageWithTwoNumbers("idChanged", int32_t(old), n);
        }
        return ES_NORMAL;
    }
    case P_FILENAME:
        if (text.empty())
            fileName.clear();
        else
            setFileName(text.view());
        return ES_NORMAL;
    case P_VISIBLE: {
        // Kept from before the set, so that the window is shown or hidden only on a real change.
        bool wasVisible = getFlag(F_VISIBLE);
        LRExecStatus stat = LRObject::setProperty(cardId, which, ctxt, name, key, effective);
        if (stat == ES_NORMAL && open && !getStateBit(CS_CLOSING) && getFlag(F_VISIBLE))
            updateTitle();
        // The window follows: hidden, or shown again.
        if (stat == ES_NORMAL && wasVisible != getFlag(F_VISIBLE) && getWindow() != nullptr && LRdisplay != nullptr) {
            if (getFlag(F_VISIBLE))
                LRdisplay->showWindow(getWindow(), mode > WM_SHEET);
            else
                LRdisplay->hideWindow(getWindow());
        }
        return stat;
    }
    default:
        if (LRExecStatus stat = setWindowProperty(which, ctxt, text); stat != ES_NOT_FOUND)
            return stat;
        if (LRExecStatus stat = setProtection(which, ctxt, text); stat != ES_NOT_FOUND)
            return stat;
        if (LRExecStatus stat = setRelation(which, text); stat != ES_NOT_FOUND)
            return stat;
        return LRObject::setProperty(cardId, which, ctxt, name, key, effective);
    }
}

LRExecStatus LRStack::setWindowProperty(int which, LRExecContext &ctxt, LRStringRef text)
{
    bool on;
    bool open = openCount != 0;
    switch (which) {
    case P_ICONIC: {
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        // Setting a closed stack, or repeating the state it has, succeeds and does nothing.
        if (!open || on == getStateBit(CS_ICONIFIED))
            return ES_NORMAL;
        constrainSize();
        // A window is collapsed or shown again, with "iconifyStack" or
        // "uniconifyStack"; without one only the state changes.
        if (!isShownInWindow()) {
            setState(CS_ICONIFIED, on);
        } else if (on) {
            LRdisplay->iconifyWindow(getWindow());
            iconify();
        } else {
            LRdisplay->uniconifyWindow(getWindow());
            uniconify();
        }
        return ES_NORMAL;
    }
    case P_DECORATIONS: {
        bool explicitly;
        uint16_t word;
        if (!parseDecorations(text, explicitly, word))
            return execFailure(E_STACK_BAD_DECORATION, 0, 0, text);
        if (explicitly != getFlag(F_DECORATIONS) || word != decorations) {
            setFlag(F_DECORATIONS, explicitly);
            decorations = word;
            if (!open)
                shownTitle.clear();
        }
        return ES_NORMAL;
    }
    case P_STYLE: {
        int style = 0;
        for (const StyleWord &s : kStyleWords)
            if (equalNoCase(text, LRStringRef(s.word)))
                style = s.style;
        // Only the style bits of flags are replaced. An open stack's mode follows: palette is
        // style 2 and gives mode 4, while style 0 gives mode 1.
        flags = (flags & ~uint32_t(F_STACK_STYLE)) | uint32_t(style);
        // An open window takes the mode of the new style.
        if (open)
            mode = style != 0 ? style + 2 : 1;
        if (LRstacks != nullptr)
            LRstacks->setTop(nullptr);
        return ES_NORMAL;
    }
    default:
        return ES_NOT_FOUND;
    }
}

LRExecStatus LRStack::setRelation(int which, LRStringRef text)
{
    switch (which) {
    case P_STACK_FILES:
        setStackFiles(text);
        return ES_NORMAL;
    case P_MAIN_STACK:
        return setMainStack(text);
    case P_SUBSTACKS:
        // Only a main stack holds substacks, so families are one level deep.
        if (!isMainStack())
            return execFailure(E_STACK_NOT_MAIN, 0, 0);
        return setSubstacks(text);
    default:
        return ES_NOT_FOUND;
    }
}

LRExecStatus LRStack::setProtection(int which, LRExecContext &ctxt, LRStringRef text)
{
    bool on;
    bool open = openCount != 0;
    switch (which) {
    case P_CANT_MODIFY: {
        if (!getBoolValue(ctxt, on))
            return ES_ERROR;
        // Taken before the flag changes, for the comparison and for putting the flag back on a
        // refusal.
        bool was = isCantModify();
        setFlag(F_CANT_MODIFY, on);
        if (was == on || !open)
            return ES_NORMAL;
        if (!isUnlocked()) {
            setFlag(F_CANT_MODIFY, was);
            return execFailure(E_SCRIPT_PROTECTED, 0, 0);
        }
        // Mode 1 is the form that can be modified and mode 2 the one that cannot, so only these
        // two are swapped; other modes stay.
        if (mode == 1 || mode == 2)
            mode = on ? 2 : 1;
        stopEditingBackground();
        updateTitle();
        resetCursor(true);
        if (LRstacks != nullptr)
            LRstacks->setTop(this);
        return ES_NORMAL;
    }
    case P_PASSWORD:
        // An existing password can be changed or removed only while the stack is unlocked.
        if (isProtected() && !isUnlocked())
            return execFailure(E_SCRIPT_PROTECTED, 0, 0);
        // A new password is bound to a new identification string.
        identification.clear();
        setPassword(text);
        return ES_NORMAL;
    case P_PASSKEY: {
        if (!isProtected()) {
            // With no password there is nothing to compare, so whatever key is given succeeds.
            setState(CS_UNLOCKED, true);
            return ES_NORMAL;
        }
        // The key is turned into a digest together with the stack's identification and compared
        // with the stored digest. The text returned is owned here and freed after the comparison;
        // a null one counts as a wrong key.
        char *digest = makePasswordDigest(text, identification.c_str());
        bool right = digest != nullptr && passwordDigest == digest;
        delete[] digest;
        if (right) {
            setState(CS_UNLOCKED, true);
            return ES_NORMAL;
        }
        // The wait slows a script that guesses.
        if (LRdisplay != nullptr)
            LRdisplay->wait(kPassKeyDelay, false, false);
        return execFailure(E_STACK_BAD_PASSKEY, 0, 0);
    }
    default:
        return ES_NOT_FOUND;
    }
}

LRExecStatus LRStack::setLinkColor(int which, LRExecContext &ctxt)
{
    LRStringRef text = propertyValueText(ctxt);
    // Empty text for one colour gives up the whole record, the underline setting included, and the
    // stack goes back to the global link colours.
    if (which != P_UNDERLINE_LINKS && text.empty()) {
        if (hasLinkColors && LRdisplay != nullptr)
            for (LRNamedColor *c : {&linkColors.color, &linkColors.hilite, &linkColors.visited})
                LRdisplay->freeColor(c->color);
        hasLinkColors = false;
        setFlag(F_LINK_COLORS, false);
        redraw(LRRect{0, 0, rect.width, rect.height}, true);
        return ES_NORMAL;
    }
    bool on = false;
    if (which == P_UNDERLINE_LINKS && !getBoolValue(ctxt, on, E_GLOBAL_NOT_BOOLEAN))
        return ES_ERROR;
    // The first set starts from the global record, so setting just the link colour freezes the
    // other two and the underline at their present global values.
    LRLinkColors record = hasLinkColors ? linkColors : LRlinkcolors;
    if (which == P_UNDERLINE_LINKS) {
        record.underline = on ? 1 : 0;
    } else {
        LRNamedColor &slot = which == P_LINK_COLOR         ? record.color
                             : which == P_LINK_HILITE_COLOR ? record.hilite
                                                            : record.visited;
        // The slot is parsed on a copy, so that a bad colour changes nothing.
        LRNamedColor parsed = slot;
        parsed.color = LRColor();
        if (!setColorFromText(parsed, ctxt, 0, 0))
            return ES_ERROR;
        slot = parsed;
    }
    // Taken over from the global record, the colours are allocated once for this stack; the branch
    // for empty text frees them.
    if (!hasLinkColors && LRdisplay != nullptr)
        for (LRNamedColor *c : {&record.color, &record.hilite, &record.visited})
            LRdisplay->allocColor(c->color, false);
    linkColors = record;
    hasLinkColors = true;
    setFlag(F_LINK_COLORS, true);
    redraw(LRRect{0, 0, rect.width, rect.height}, true);
    return ES_NORMAL;
}

void LRStack::applyAlwaysBuffer(bool on)
{
    if (on) {
        createBuffer(true);
    } else {
        // The buffer's picture goes with it, so the whole area is marked for drawing, including
        // the strip hidden by the menu bar scroll: height 300 with scroll 22 gives 322.
        destroyBuffer();
        addDirtyRect(LRRect{0, 0, rect.width, uint16_t(rect.height + menubarScroll)});
    }
    redrawDirty(false);
}

LRExecStatus LRStack::setMainStack(LRStringRef stackName)
{
    LRStack *target = LRdispatcher != nullptr ? LRdispatcher->findStackByName(stackName) : nullptr;
    // Getting past this check also proves that LRdispatcher is not null for everything below.
    if (target == nullptr)
        return execFailure(E_STACK_NO_MAINSTACK, 0, 0, stackName);
    // A stack may name itself, which makes a substack a main stack; another target must be a main
    // stack already.
    if (target != this && !LRdispatcher->isMainStack(target))
        return execFailure(E_STACK_NOT_MAIN, 0, 0);
    // Refused for a stack without an owner, for the home stack, and for a stack with substacks
    // that would go under another, as its substacks would then lie two levels deep.
    if (owner == nullptr || this == LRdispatcher->getHomeStack() ||
        (substacks != nullptr && target != this))
        return execFailure(E_STACK_MAINSTACK_REFUSED, 0, 0);
    // Out of the ring the stack is in: the main stacks or its main stack's
    // substacks.
    if (LRdispatcher->isMainStack(this))
        LRdispatcher->removeStack(this);
    else if (owner->getType() == CT_STACK)
        removeFrom(&static_cast<LRStack *>(owner)->substacks);
    // The stack is out of its old ring by now and joins just one: the main stacks or the target's
    // substacks.
    if (target == this) {
        LRdispatcher->appendStack(this);
        setOwner(LRdispatcher->getHomeStack() != this ? LRdispatcher->getHomeStack()
                                                      : static_cast<LRObject *>(LRdispatcher));
    } else {
        target->appendSubstack(this);
    }
    message("mainStackChanged");
    return ES_NORMAL;
}

LRExecStatus LRStack::setSubstacks(LRStringRef text)
{
    // The old ring is set aside and the new one built line by line. With substacks A, B and C and
    // the lines C, A and D, the stacks C and A are moved over as they are, D is a copy of a stack
    // found elsewhere, and B is deleted at the end.
    LRStack *setAside = substacks;
    substacks = nullptr;
    objectsChanged();
    std::string failed;
    std::string_view rest = text.view();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty())
            continue;
        LRStack *kept = static_cast<LRStack *>(findInRing(
            setAside, [line](const LRStack *s) { return s->getName() == line; }));
        if (kept != nullptr) {
            // Unlinking it here saves it from the deletion below and keeps a second line of the
            // same name from finding it again.
            kept->removeFrom(&setAside);
        } else {
            LRStack *source = LRdispatcher != nullptr ? LRdispatcher->findStackByName(LRStringRef(line)) : nullptr;
            if (source == nullptr) {
                // One missing stack does not stop the rest. The last name that failed is reported
                // after the work is done, and nothing is undone.
                failed.assign(line);
                continue;
            }
            kept = new LRStack(*source);
        }
        appendSubstack(kept);
        kept->message("mainStackChanged");
    }
    // removeFrom unlinks the head, moves setAside on and gives back the unlinked stack, until the
    // ring is empty.
    while (setAside != nullptr)
        delete static_cast<LRStack *>(setAside->removeFrom(&setAside));
    if (LRstacks != nullptr)
        LRstacks->redrawAll(true);
    if (!failed.empty())
        return execFailure(E_STACK_NO_SUBSTACK, 0, 0, LRStringRef(failed));
    return ES_NORMAL;
}

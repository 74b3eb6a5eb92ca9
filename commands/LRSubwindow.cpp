/*
 * Opens a stack as a window, sheet, drawer or menu, or pops up a button's own menu. parse keeps
 * expressions for the target, position, parent and alignment, and exec evaluates them when the
 * command runs. exec first settles the target, then turns tracing off, opens the stack in its mode
 * and normally leaves through finish, which restores shared state. findParent serves sheets and
 * drawers, placeDrawer sets a drawer's rectangle before it opens, and popupButton takes over when
 * the target is a button.
 */
#include "commands/LRSubwindow.h"

#include <cstdio>
#include <string>

#include "controls/LRButton.h"
#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDrawable.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

namespace {

// Drawer edges and alignments.
enum : int { EDGE_NONE = 0, EDGE_RIGHT = 4, EDGE_LEFT = 5, EDGE_TOP = 6, EDGE_BOTTOM = 7 };
// The numbers overlap with the edges (ALIGN_RIGHT and EDGE_LEFT are both 5) and both sets are
// passed as int, so the compiler won't catch a mix-up.
enum : int { ALIGN_LEFT = 1, ALIGN_CENTER = 3, ALIGN_RIGHT = 5, ALIGN_TOP = 6, ALIGN_BOTTOM = 10 };

// Whether the text, its blanks left out, begins with the word (compared
// by letters, ignoring case).
bool beginsWithWord(std::string_view text, std::string_view word)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        i++;
    text.remove_prefix(i);
    // A prefix is enough: " Right edge" matches "right", and "lefthand" matches "left". The size
    // test comes first so that a shorter text can't match.
    return text.size() >= word.size() && equalNoCase(LRStringRef(text.substr(0, word.size())), LRStringRef(word));
}

int edgeNamed(std::string_view text)
{
    for (auto [word, edge] : {std::pair{"right", EDGE_RIGHT}, {"left", EDGE_LEFT}, {"top", EDGE_TOP},
                              {"bottom", EDGE_BOTTOM}})
        if (beginsWithWord(text, word))
            return edge;
    return EDGE_NONE;
}

// "center" is not in the table; like an unknown word it gets ALIGN_CENTER by falling through.
int alignmentNamed(std::string_view text)
{
    for (auto [word, align] : {std::pair{"right", ALIGN_RIGHT}, {"bottom", ALIGN_BOTTOM}, {"top", ALIGN_TOP},
                               {"left", ALIGN_LEFT}})
        if (beginsWithWord(text, word))
            return align;
    return ALIGN_CENTER;
}

// The stack the running handler's object belongs to, else the default one.
LRStack *runningStack(LRExecContext &ctxt)
{
    LRStack *s = ctxt.object != nullptr ? ctxt.object->getStack() : nullptr;
    return s != nullptr ? s : LRdefaultstack;
}

} // namespace

LRSubwindow::~LRSubwindow()
{
    delete object;
    delete parent;
    delete position;
    delete alignment;
}

// mode object ["at" position] ["in" ("this" | "current") ["stack"] |
// "in" ("stack" | "window") ["of"] ["stack"] parent] ["aligned" ["to"] alignment]
LRParseStatus LRSubwindow::parse(LRScanner &sp)
{
    setPosition(sp);
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_SUBWINDOW_BAD, sp);
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL &&
        sp.parseExpression(false, true, position) != PS_NORMAL)
        return fail(E_SUBWINDOW_BAD, sp);
    if (skipWord(sp, "in")) {
        if (skipWord(sp, "this") || skipWord(sp, "current")) {
            skipWord(sp, "stack");
            thisStack = true;
            return PS_NORMAL;
        }
        if (!skipWord(sp, "stack") && !skipWord(sp, "window"))
            return fail(E_SUBWINDOW_BAD, sp);
        // Filler words are skipped whether present or not: in window of stack "Main" leaves just
        // "Main" for the parent expression.
        skipWord(sp, "of");
        skipWord(sp, "stack");
        if (sp.parseExpression(false, true, parent) != PS_NORMAL)
            return fail(E_SUBWINDOW_BAD, sp);
    }
    if (skipWord(sp, "aligned")) {
        skipWord(sp, "to");
        if (sp.parseExpression(false, true, alignment) != PS_NORMAL)
            return fail(E_SUBWINDOW_BAD, sp);
    }
    return PS_NORMAL;
}

// Reads a position such as "100,200" from the expression's text; false when evaluation or reading
// fails. Both callers first check that position is set.
bool LRSubwindow::evalPoint(LRExecContext &ctxt, int16_t &x, int16_t &y)
{
    std::string where;
    return LRChunk::evalText(position, ctxt, where) && stringToPoint(LRStringRef(where), x, y);
}

LRExecStatus LRSubwindow::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found != nullptr && found->getType() == CT_BUTTON)
        return popupButton(ctxt, static_cast<LRButton *>(found));
    LRStack *stack = found != nullptr && found->getType() == CT_STACK ? static_cast<LRStack *>(found) : nullptr;
    if (stack == nullptr) {
        // The name the stack part gives (or the whole phrase's value).
        const LRChunkRange *part = object->getStackPart();
        LRExpression *named = part != nullptr && part->start != nullptr ? part->start : object;
        std::string name;
        if (!LRChunk::evalText(named, ctxt, name))
            return fail(E_SUBWINDOW_BAD_TARGET);
        LRStack *from = runningStack(ctxt);
        LRlockstate.suppressErrors();
        stack = from != nullptr ? from->findStackByName(LRStringRef(name)) : nullptr;
        LRlockstate.allowErrors();
    }
    // A missing stack is not an error: the script goes on and finds the reason in the result. Text
    // left there since the clear at the start is kept.
    if (stack == nullptr) {
        if (LRresult->getText().length == 0)
            LRresult->setText(LRStringRef("can't find stack"));
        return ES_NORMAL;
    }
    bool menu = mode == WM_PULLDOWN || mode == WM_POPUP || mode == WM_OPTION;
    if (!menu)
        setBusyCursor(runningStack(ctxt), false);
    uint8_t tracing = LRtracing;
    setTracing(0);
    LRStack *oldDefault = LRdefaultstack;
    if (mode > WM_TOPLEVEL_LOCKED)
        LRlockstate.clearScreenLock();
    // Opening may change the default stack. It is put back except for a toplevel window, where the
    // change stays.
    auto finish = [&](LRExecStatus status) {
        setTracing(tracing);
        if (mode != WM_TOPLEVEL)
            LRmainloop.setDefaultStack(oldDefault);
        return status;
    };
    switch (mode) {
    case WM_TOPLEVEL:
    case WM_MODELESS:
    case WM_PALETTE:
    case WM_MODAL: stack->openWindow(mode); break;
    case WM_SHEET:
    case WM_DRAWER: {
        LRStack *owner = nullptr;
        if (!findParent(ctxt, owner))
            return finish(fail(E_SUBWINDOW_BAD_TARGET));
        // A stack can't be its own parent. With no open parent the default stack is used, or the
        // top stack when the default one is missing or closed; if there is no top stack either,
        // owner is whatever the default is, even null.
        if (owner == stack)
            owner = nullptr;
        if (owner == nullptr || owner->getMode() == WM_CLOSED)
            owner = (LRdefaultstack == nullptr || LRdefaultstack->getMode() == WM_CLOSED) && LRtopstack != nullptr
                        ? LRtopstack
                        : LRdefaultstack;
        if (mode == WM_DRAWER && owner != nullptr && !placeDrawer(ctxt, stack, owner))
            return finish(fail(E_SUBWINDOW_BAD_TARGET));
        // The window belongs to the default stack's while it opens.
        LRmainloop.setDefaultStack(owner);
        stack->openWindow(mode);
        break;
    }
    case WM_PULLDOWN:
    case WM_POPUP:
    case WM_OPTION: {
        // The stack opens as the menu of the button the message went to;
        // nothing happens when that is no button or it tracks a menu.
        auto *button = LRtarget != nullptr && LRtarget->getType() == CT_BUTTON ? static_cast<LRButton *>(LRtarget)
                                                                              : nullptr;
        if (button == nullptr || LRmenuobject != nullptr)
            break;
        // startMenuTracking is given no point, so the asked position is conveyed by moving the
        // mouse there first.
        if (mode == WM_POPUP && position != nullptr) {
            int16_t x = LRmousex, y = LRmousey;
            bool read = evalPoint(ctxt, x, y);
            LRdisplaystate.moveMouse(x, y);
            if (!read)
                return finish(fail(E_SUBWINDOW_BAD_TARGET));
        }
        button->startMenuTracking(stack, mode);
        if (LRinterrupt) {
            setTracing(tracing);
            return ES_ERROR;
        }
        break;
    }
    default: fprintf(stderr, "Subwindow: ERROR bad mode\n"); break;
    }
    if (LRcursorchanged) {
        LRlockstate.setCursorChanged(false);
        stack->resetCursor(true);
        if (LRmousestack != nullptr && LRmousestack != stack)
            LRmousestack->resetCursor(true);
    }
    return finish(ES_NORMAL);
}

LRExecStatus LRSubwindow::popupButton(LRExecContext &ctxt, LRButton *button)
{
    if (mode != WM_POPUP || LRmousestack == nullptr)
        return fail(E_SUBWINDOW_BAD_BUTTON);
    if (position != nullptr) {
        int16_t x = LRmousex, y = LRmousey;
        bool read = evalPoint(ctxt, x, y);
        LRdisplaystate.moveMouse(x, y);
        if (!read)
            return fail(E_SUBWINDOW_BAD_TARGET);
    }
    button->setPropertyText(P_MENU_MODE, LRStringRef("popup"));
    if (!button->buildMenu())
        return ES_NORMAL;
    button->trackMenu(true);
    // When a mouse button is still down after tracking, the target is sent the mouseUp for button
    // 1 from here.
    if (LRmousebuttons != 0 && LRtarget != nullptr)
        LRtarget->mouseUp(1);
    return ES_NORMAL;
}

// True with a null owner means that no parent was named and the caller may choose one; false means
// that the named parent is unknown or closed. A closed default stack from "in this stack" does
// pass, and exec deals with it.
bool LRSubwindow::findParent(LRExecContext &ctxt, LRStack *&owner)
{
    owner = nullptr;
    if (parent == nullptr) {
        if (thisStack)
            owner = LRdefaultstack;
        return true;
    }
    std::string name;
    if (!LRChunk::evalText(parent, ctxt, name))
        return false;
    LRStack *from = runningStack(ctxt);
    LRlockstate.suppressErrors();
    owner = from != nullptr ? from->findStackByName(LRStringRef(name)) : nullptr;
    LRlockstate.allowErrors();
    return owner != nullptr && owner->getMode() != WM_CLOSED;
}

bool LRSubwindow::placeDrawer(LRExecContext &ctxt, LRStack *stack, const LRStack *owner)
{
    int edge = EDGE_NONE;
    int align = ALIGN_CENTER;
    std::string where;
    if (position != nullptr) {
        if (!LRChunk::evalText(position, ctxt, where))
            return false;
        // Without a comma, find gives npos and substr takes the whole text as the edge. With
        // "left,top" the edge is left and the alignment top.
        size_t comma = where.find(',');
        edge = edgeNamed(std::string_view(where).substr(0, comma));
        if (comma != std::string::npos)
            align = alignmentNamed(std::string_view(where).substr(comma + 1));
    }
    // An "aligned" clause overrides the alignment read from the position. On its own it moves
    // nothing, because the edge is still EDGE_NONE.
    if (alignment != nullptr) {
        std::string text;
        if (!LRChunk::evalText(alignment, ctxt, text))
            return false;
        align = alignmentNamed(text);
    }
    // Without drawers of its own the platform shows a drawer as a floating
    // window beside the edge of its parent.
    LRRect p = owner->getRect();
    LRRect r = stack->getRect();
    // For a parent at 100 with size 400 and a drawer of 200, left or top gives 100, right or
    // bottom 300, and centre 200. An alignment for the other axis, such as left on the left edge,
    // counts as centre. A drawer longer than its parent overhangs both ends when centred.
    auto along = [align](int start, int parentSize, int size, bool vertical) {
        if (align == (vertical ? ALIGN_TOP : ALIGN_LEFT))
            return start;
        if (align == (vertical ? ALIGN_BOTTOM : ALIGN_RIGHT))
            return start + parentSize - size;
        return start + (parentSize - size) / 2;
    };
    // The drawer sits outside the parent: with the parent at x 300 and a drawer 200 wide, the left
    // edge puts it at 100, while the right edge adds the parent's width instead.
    switch (edge) {
    case EDGE_LEFT: r.x = int16_t(p.x - r.width); r.y = int16_t(along(p.y, p.height, r.height, true)); break;
    case EDGE_RIGHT: r.x = int16_t(p.x + p.width); r.y = int16_t(along(p.y, p.height, r.height, true)); break;
    case EDGE_TOP: r.y = int16_t(p.y - r.height); r.x = int16_t(along(p.x, p.width, r.width, false)); break;
    case EDGE_BOTTOM: r.y = int16_t(p.y + p.height); r.x = int16_t(along(p.x, p.width, r.width, false)); break;
    // No edge was recognised, so the stack keeps its own rectangle and still opens.
    default: return true;
    }
    stack->setRect(r);
    return true;
}

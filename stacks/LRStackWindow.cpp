// Opening and closing stacks and their windows. Without a user interface
// an open stack counts its opens, keeps its mode and gets the open and
// close messages, but nothing is shown; with one it is shown in a window
// of the kind its mode and decorations ask for, drawn straight into.
#include "stacks/LRStack.h"

#include <algorithm>
#include <string>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "controls/LRControl.h"
#include "display/LRDisplay.h"
#include "display/LRScreenAnswers.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Raster.h"
#include "platform/Window.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRExternals.h"
#include "script/LRCallGate.h"

namespace {

// Window classes and attributes of stack windows (the platform's numbers).
enum : int {
    WC_MODAL = 3,
    WC_MOVABLE_MODAL = 4,
    WC_FLOATING = 5,
    WC_DOCUMENT = 6,
    WC_UTILITY = 8,
    WC_SHEET = 11,
    WC_PLAIN = 13,
    WC_DRAWER = 20,
};
// WA_ZOOM holds two bits, so testing it with & succeeds when either is set. WA_STANDARD_DOCUMENT
// is the sum of close, both zoom bits, collapse and resizable: 1 + 6 + 8 + 16 = 31.
enum : uint32_t {
    WA_CLOSE = 0x1,
    WA_ZOOM = 0x2 | 0x4,
    WA_COLLAPSE = 0x8,
    WA_RESIZABLE = 0x10,
    WA_METAL = 0x100,
    WA_COMPOSITING = 0x80000,
    WA_NO_SHADOW = 0x200000,
    WA_LIVE_RESIZE = 0x10000000,
    WA_STANDARD_DOCUMENT = 31,
};
// Drawers, metal and composited views are Mac OS toolbox features that
// have no stand-in here.
constexpr bool kHasDrawers = false;

// Translates a toolbox class into the window kind the platform layer knows. A drawer becomes a
// floating window, and a number without a case of its own becomes a document.
platform::WindowKind windowKindFor(int windowClass)
{
    switch (windowClass) {
    case WC_MODAL: return platform::WindowKind::Modal;
    case WC_MOVABLE_MODAL: return platform::WindowKind::MovableModal;
    case WC_FLOATING: case WC_DRAWER: return platform::WindowKind::Floating;
    case WC_UTILITY: return platform::WindowKind::Utility;
    case WC_SHEET: return platform::WindowKind::Sheet;
    case WC_PLAIN: return platform::WindowKind::Plain;
    default: return platform::WindowKind::Document;
    }
}

// Translates attribute bits one by one. Metal, compositing and live resize have no feature here
// and are dropped without notice.
uint32_t windowFeaturesFor(uint32_t attributes, int windowClass)
{
    uint32_t f = 0;
    if (attributes & WA_CLOSE)
        f |= platform::WF_CLOSE;
    // Only a document collapses into an icon: the collapse box of another
    // window is its windowshade, which the window manager gives itself.
    if ((attributes & WA_COLLAPSE) && windowClass == WC_DOCUMENT)
        f |= platform::WF_MINIMIZE;
    if (attributes & WA_ZOOM)
        f |= platform::WF_MAXIMIZE;
    if (attributes & WA_RESIZABLE)
        f |= platform::WF_RESIZABLE;
    if (attributes & WA_NO_SHADOW)
        f |= platform::WF_NO_SHADOW;
    return f;
}

} // namespace

// Works in two steps: the mode picks the class, then the class and the decorations pick the
// attributes. Without custom decorations the attributes follow from the class alone, apart from
// the resizable bit, which is settled last.
void LRStack::getWindowClass(uint32_t &attributes, int &windowClass) const
{
    bool custom = getFlag(F_DECORATIONS);
    switch (mode) {
    case WM_CLOSED: case WM_TOPLEVEL: case WM_TOPLEVEL_LOCKED: case WM_MODELESS:
        windowClass = WC_DOCUMENT;
        break;
    case WM_PALETTE: windowClass = WC_FLOATING; break;
    case WM_MODAL:
        // The condition covers the whole "or": a modal stack is movable when it has default
        // decorations or when its custom ones include a title.
        windowClass = !custom || (decorations & WD_TITLE) ? WC_MOVABLE_MODAL : WC_MODAL;
        break;
    case WM_SHEET: windowClass = WC_SHEET; break;
    case WM_DRAWER: windowClass = kHasDrawers ? WC_DRAWER : WC_FLOATING; break;
    default: windowClass = WC_PLAIN; break;
    }
    // Replaces whatever class the mode chose, so it has to come before framed is worked out and
    // before any attribute is chosen from the class.
    if (custom && (decorations & WD_SYSTEM))
        windowClass = WC_UTILITY;
    bool framed = windowClass == WC_FLOATING || windowClass == WC_DOCUMENT || windowClass == WC_UTILITY;
    attributes = 0;
    // Default and shaped stacks get a fixed set for their class. Modal, sheet and plain windows
    // get no attributes in this branch.
    if (!custom || (decorations & WD_SHAPE)) {
        if (windowClass == WC_FLOATING || windowClass == WC_UTILITY)
            attributes = WA_CLOSE | WA_COLLAPSE;
        else if (windowClass == WC_DOCUMENT)
            attributes = WA_STANDARD_DOCUMENT;
    } else {
        if ((decorations & WD_CLOSE) && framed)
            attributes |= WA_CLOSE;
        if ((decorations & WD_METAL) && kHasDrawers &&
            (windowClass == WC_FLOATING || windowClass == WC_DOCUMENT))
            attributes |= WA_METAL | WA_COMPOSITING;
        if (decorations & WD_NO_SHADOW)
            attributes |= WA_NO_SHADOW;
        // On Mac OS X only a document may collapse; elsewhere floating and utility windows may
        // too.
        if ((decorations & WD_MINIMIZE) && (LRmacosx ? windowClass == WC_DOCUMENT : framed))
            attributes |= WA_COLLAPSE;
        if ((decorations & WD_MAXIMIZE) && framed)
            attributes |= WA_ZOOM;
        if (decorations & WD_LIVE_RESIZE)
            attributes |= WA_LIVE_RESIZE;
    }
    // Only F_RESIZABLE decides about resizing. WA_STANDARD_DOCUMENT brings the bit along, so it is
    // cleared first (31 becomes 15) and set again just for the classes that can be resized.
    attributes &= ~uint32_t(WA_RESIZABLE);
    if (getFlag(F_RESIZABLE) &&
        (windowClass == WC_MOVABLE_MODAL || windowClass == WC_FLOATING || windowClass == WC_DOCUMENT ||
         windowClass == WC_UTILITY || windowClass == WC_SHEET || windowClass == WC_DRAWER))
        attributes |= WA_RESIZABLE;
    if (windowClass == WC_DRAWER)
        attributes |= WA_COMPOSITING;
}

// Makes the window on the first open. close() hides a window but does not destroy it, so a later
// open finds it here and returns early, and whatever depends on the mode must be refreshed by the
// caller.
void LRStack::createWindow()
{
    if (!hasStackWindows() || window != nullptr) {
        if (LRnoui)
            loadStackExternals(this);
        return;
    }
    uint32_t attributes;
    int windowClass;
    getWindowClass(attributes, windowClass);
    // A custom frame without any of the title-bar decorations is a plain
    // window of the utility class.
    bool custom = getFlag(F_DECORATIONS);
    // The class changes after the attributes were chosen, so a shadow setting found by
    // getWindowClass still reaches the plain window.
    if (custom && !(decorations & (WD_TITLE | WD_MENU | WD_MINIMIZE | WD_MAXIMIZE | WD_CLOSE)) &&
        windowClass != WC_PLAIN)
        windowClass = WC_PLAIN;
    // Floating windows and sheets belong to the default stack's window.
    LRDrawable *parentWindow = nullptr;
    if ((windowClass == WC_FLOATING || windowClass == WC_SHEET || windowClass == WC_UTILITY) &&
        LRdefaultstack != nullptr && LRdefaultstack != this)
        parentWindow = LRdefaultstack->getWindow();
    // From here the window is built in dependency order: the platform window first, then the
    // drawable that wraps it, then the title, which needs the drawable, and last the externals,
    // which are loaded once the stack has its window.
    LRdisplay->resetDrawTarget();
    platform::Rect content{rect.x, rect.y, rect.x + std::max<int>(rect.width, 1),
                           rect.y + std::max<int>(rect.height, 1)};
    auto *w = new platform::Window(content, windowKindFor(windowClass), windowFeaturesFor(attributes, windowClass),
                                   platformWindowOf(parentWindow));
    // The drawable points to the platform window and to that window's own surface, so drawing into
    // it goes straight to the window. The surface pointer is good only as long as the platform
    // window exists.
    window = new LRDrawable;
    window->kind = DK_WINDOW;
    window->handle = w;
    window->surface = &w->surface();
    window->mode = int16_t(mode);
    updateWindowTitle();
    loadStackExternals(this);
}

LRDrawable *LRStack::getDrawTarget()
{
    if (window != nullptr)
        return window;
    return LRdisplay != nullptr ? LRdisplay->getRootDrawable() : nullptr;
}

// Compares platform handles and not drawable pointers, so another drawable for the same window
// also matches. Looks at this stack and its direct substacks, not deeper.
LRStack *LRStack::findByWindow(const LRDrawable *w)
{
    if (w == nullptr)
        return nullptr;
    if (window != nullptr && window->handle == w->handle)
        return this;
    LRStack *found = nullptr;
    if (substacks != nullptr) {
        // The substacks form a ring, so the walk ends on coming back to the first one. The test is
        // at the bottom because the first stack is also the end mark.
        LRStack *s = substacks;
        do {
            if (s->window != nullptr && s->window->handle == w->handle)
                found = s;
            s = static_cast<LRStack *>(s->getNext());
        } while (found == nullptr && s != substacks);
    }
    return found;
}

// Fills the array as minimum height, minimum width, maximum height, maximum width. The maxima are
// cut to 32767, so an unlimited 65535 becomes 32767.
void LRStack::getSizeLimits(uint16_t limits[4]) const
{
    limits[0] = minHeight;
    limits[1] = minWidth;
    limits[2] = std::min<uint16_t>(maxHeight, 0x7FFF);
    limits[3] = std::min<uint16_t>(maxWidth, 0x7FFF);
}

// Applies the minimum, then the maximum, then the screen size, so the later limit wins. A width of
// 300 with minimum 400 and maximum 350 goes to 400 and then to 350. A stack that is not resizable
// keeps its size.
void LRStack::constrainSize()
{
    if (LRnoui || openCount == 0 || !getFlag(F_RESIZABLE) || LRdisplay == nullptr)
        return;
    rect.width = std::min<uint16_t>(std::min(std::max(rect.width, minWidth), maxWidth), LRdisplay->getWidth());
    rect.height =
        std::min<uint16_t>(std::min(std::max(rect.height, minHeight), maxHeight), LRdisplay->getHeight());
}

void LRStack::applyWindowGeometry()
{
    platform::Window *w = platformWindowOf(window);
    if (LRnoui || w == nullptr)
        return;
    applyMenubarOffset();
    uint16_t limits[4];
    getSizeLimits(limits);
    // The window takes widths before heights, the other way round from getSizeLimits, hence the
    // crossed indexes.
    w->setSizeLimits(limits[1], limits[0], limits[3], limits[2]);
    platform::Rect want{rect.x, rect.y, rect.x + std::max<int>(rect.width, 1),
                        rect.y + std::max<int>(rect.height, 1)};
    // Sheets and drawers are not moved or resized from here. Other windows get a request only when
    // the geometry really differs.
    if (mode != WM_SHEET && mode != WM_DRAWER && !(w->geometry() == want))
        w->setGeometry(want);
}

// The rectangle is stored even without a window, and the window is then created from it. A plain
// move stops after the geometry; only a changed width or height goes on to applyWindowResize with
// the old size.
void LRStack::setRect(const LRRect &newRect)
{
    LRRect old = rect;
    rect = newRect;
    if (getWindow() == nullptr || old == newRect)
        return;
    applyWindowGeometry();
    if (old.width != rect.width || old.height != rect.height)
        applyWindowResize(old.width, old.height);
}

void LRStack::updateWindowTitle()
{
    if (window == nullptr || LRdisplay == nullptr)
        return;
    shownTitle = makeTitleText();
    LRdisplay->setWindowTitle(window, shownTitle.c_str());
}

// Keeps a single rectangle around everything waiting to be drawn. Two 10 by 10 areas at 0,0 and
// 90,90 become one of 100 by 100, so more may be drawn than was changed, but never less.
void LRStack::addDirtyRect(const LRRect &area)
{
    if (hasDirtyRect)
        rectUnion(dirtyRect, dirtyRect, area);
    else
        dirtyRect = area;
    hasDirtyRect = true;
}

// Makes the buffer or replaces one of the wrong size. Without force, a stack that has no buffer
// yet gets one only if F_ALWAYS_BUFFER is set, so renderRect can call this merely to follow the
// window's size.
void LRStack::createBuffer(bool force)
{
    platform::Window *w = platformWindowOf(window);
    if (LRnoui || w == nullptr || LRdisplay == nullptr || (!force && buffer == nullptr && !getFlag(F_ALWAYS_BUFFER)))
        return;
    // As large as the window's surface: the stack with the menu bar rows
    // hidden above it.
    platform::Surface &pixels = w->surface();
    if (buffer != nullptr && buffer->surface != nullptr && buffer->surface->getWidth() == pixels.getWidth() &&
        buffer->surface->getHeight() == pixels.getHeight())
        return;
    destroyBuffer();
    buffer = LRdisplay->createPixmap(pixels.getWidth(), pixels.getHeight(), 32);
    // The new pixmap holds nothing of the old picture, so the whole of it is marked for drawing.
    if (buffer != nullptr && currentCard != nullptr)
        addDirtyRect(LRRect{0, 0, pixels.getWidth(), pixels.getHeight()});
}

void LRStack::destroyBuffer()
{
    if (buffer != nullptr && LRdisplay != nullptr)
        LRdisplay->destroyPixmap(buffer);
    buffer = nullptr;
}

// Draws the current card at once, without regard to screen locks or deferred redraws; redrawRect
// checks those. It does not flush, so the caller has to make the result visible.
void LRStack::renderRect(const LRRect &area)
{
    if (window == nullptr || openCount == 0 || currentCard == nullptr || LRdisplay == nullptr)
        return;
    // A buffer follows the window's size.
    if (buffer != nullptr)
        createBuffer();
    // Fetched after createBuffer, which may have replaced the buffer. When the target is the
    // window itself, the drawing is already in place and the copy below is skipped.
    LRDrawable *target = getBuffer();
    LRdisplay->setDrawTarget(target, 0);
    currentCard->render(LRdisplay, area);
    LRdisplay->resetDrawTarget();
    if (target != window)
        LRdisplay->copyArea(target, window, area.x, area.y, area.width, area.height, area.x, area.y, 0);
}

// Draws an area and flushes it, or remembers it when drawing is held back. For a closed or
// iconified stack the area is dropped, not remembered.
void LRStack::redrawRect(const LRRect &area)
{
    if (window == nullptr || openCount == 0 || getStateBit(CS_ICONIFIED) || LRdisplay == nullptr)
        return;
    if (LRlockscreen > 0 || getStateBit(CS_DEFER_REDRAW)) {
        addDirtyRect(area);
        return;
    }
    LRRect r = area;
    if (hasDirtyRect)
        rectUnion(r, r, dirtyRect);
    // Cleared before drawing, not after: renderRect may replace the buffer and mark the whole
    // window dirty, and that mark must last until the next redraw.
    hasDirtyRect = false;
    renderRect(r);
    platformWindowOf(window)->flush(platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)});
}

// Tells whether the stack itself is in a state to show drawing. LRlockscreen is not considered, so
// a caller that cares about screen locks must test it separately.
bool LRStack::showsDrawing() const
{
    return window != nullptr && openCount > 0 && !getStateBit(CS_ICONIFIED) && !getStateBit(CS_DEFER_REDRAW);
}

void LRStack::showArea(const LRRect &area)
{
    if (platform::Window *w = platformWindowOf(window))
        w->flush(platform::Rect{area.x, area.y, area.x + int(area.width), area.y + int(area.height)});
}

// The full area includes the rows hidden under the menu bar: a height of 380 with a scroll of 20
// gives 400. If redraws are still held back, redrawRect puts the area back and nothing is lost.
void LRStack::redrawDirty(bool everything)
{
    if (window == nullptr || openCount == 0)
        return;
    if (everything)
        addDirtyRect(LRRect{0, 0, rect.width, uint16_t(rect.height + menubarScroll)});
    if (hasDirtyRect)
        redrawRect(dirtyRect);
}

// Prefers the default stack if it is open, then the top stack. A closed default stack still serves
// when there is no top stack, and with neither the result is an empty rectangle, which
// placeForMode ignores for modal stacks and sheets.
LRRect LRStack::defaultReferenceRect()
{
    LRStack *from = LRdefaultstack;
    if ((from == nullptr || from->openCount == 0) && LRtopstack != nullptr)
        from = LRtopstack;
    return from != nullptr ? from->rect : LRRect{};
}

// Moves the stack before it is shown, according to the mode already set. Menu modes move only when
// a menu reference was given; toplevel, palette and other modes without a case stay where they
// are.
void LRStack::placeForMode(const LRRect &reference, bool menuReference)
{
    switch (mode) {
    case WM_MODAL:
    case WM_SHEET:
    case 15:
        if (reference.width != 0 && reference.height != 0)
            positionRelativeTo(reference, 3, 8);
        break;
    case WM_POPUP: {
        if (!menuReference)
            break;
        // The mouse position counts from the mouse stack's corner, so that stack's place is added
        // to get screen coordinates: 30,40 in a stack at 200,100 with no menu bar offset gives
        // 230,140.
        LRRect at{LRmousex, LRmousey, 1, 1};
        if (LRmousestack != nullptr) {
            at.x = int16_t(at.x + LRmousestack->rect.x);
            at.y = int16_t(at.y + LRmousestack->rect.y - LRmousestack->getMenubarOffset());
        } else if (LRdisplay != nullptr) {
            LRdisplay->queryMouse(at.x, at.y);
        }
        positionRelativeTo(at, 2, 7);
        break;
    }
    case WM_OPTION:
        if (menuReference && LRlookandfeel != LF_WINDOWS_95) {
            // The current item lies over the button.
            LRRect r = reference;
            // With a button at 100, height 20, and an anchor of 50, y becomes 100 + 10 - 50 = 60.
            // An item whose middle lies 50 below that is at 110, the middle of the button.
            r.y = int16_t(r.y + r.height / 2 - menuItemAnchor);
            positionRelativeTo(r, 2, 7);
            break;
        }
        [[fallthrough]];
    case WM_PULLDOWN:
    case WM_COMBO:
    case WM_TOOLTIP:
        if (!menuReference)
            break;
        positionRelativeTo(reference, 2, 10);
        // If the menu would reach into the last 8 rows of the screen, it is placed a second time
        // with another alignment, provided the reference leaves more than 8 rows above it.
        if (LRdisplay != nullptr && rect.y + rect.height > LRdisplay->getHeight() - 8 && reference.y > 8)
            positionRelativeTo(reference, 2, 6);
        break;
    case WM_CASCADE:
        if (menuReference)
            positionRelativeTo(LRRect{int16_t(reference.x - 4), int16_t(reference.y - 4), reference.width,
                                      reference.height},
                               5, 7);
        break;
    default: break;
    }
}

// Remembers the vertical middle of the button for this item, 50 for one at 40 with height 20, or
// the given default if none is found. placeForMode reads it for option menus, so it must be set
// before the stack is opened.
void LRStack::setMenuItemPosition(uint16_t item, int16_t byDefault)
{
    LRControl *control = currentCard != nullptr
                             ? currentCard->findControl(CT_BUTTON, 27, LRStringRef(std::to_string(item)), 0)
                             : nullptr;
    menuItemAnchor = control != nullptr ? int16_t(control->getRect().y + control->getRect().height / 2) : byDefault;
}

// Opens the stack in a mode, or changes the mode of an open one by closing and reopening it. The
// result is false only when a message ended in an error while its card was still current; a call
// that has nothing to do returns true.
bool LRStack::openWindow(int requestedMode, const LRRect *menuReference)
{
    if (isBeingDestroyed() || getStateBit(CS_CLOSING) || getStateBit(CS_OPENING))
        return true;
    // Styles are numbered two below their modes, so style 3 means mode 5; style 0 means mode 1.
    // recreateWindow uses the same rule.
    int styleMode = getStyle() != 0 ? getStyle() + 2 : 1;
    // Without windows a stack opened before it had a mode (the script's
    // own stack) only takes the mode of its style; with windows such a
    // stack (one just created) is opened again in a window.
    if (openCount > 0 && mode == WM_CLOSED && !hasStackWindows())
        mode = styleMode;
    int m = requestedMode;
    // Mode 16 asks for no particular mode: an open stack keeps the one it has, and any other takes
    // the mode of its style.
    if (m == 16)
        m = openCount > 0 && mode != WM_CLOSED ? mode : styleMode;
    if (m == WM_TOPLEVEL && isCantModify())
        m = WM_TOPLEVEL_LOCKED;
    if (openCount > 0 && m == mode) {
        bringWindowForward();
        return true;
    }
    // Saved before the lock below so that the caller's own setting can be put back. For a mode
    // change the lock covers both the closing and the reopening, and each way out from here must
    // restore it.
    uint8_t lockMessages = LRlockmessages;
    if (openCount > 0) {
        LRlockstate.lockMessages();
        close();
    }
    // Set before placeForMode and createWindow, which both choose by the mode.
    mode = m;
    placeForMode(menuReference != nullptr ? *menuReference : defaultReferenceRect(), menuReference != nullptr);
    if (currentCard == nullptr)
        currentCard = cards;
    if (currentCard == nullptr) {
        LRlockstate.lockMessages(lockMessages);
        return true;
    }
    open();
    createWindow();
    createBuffer();
    // A window kept from an earlier open still carries its former mode, since createWindow
    // returned early for it.
    if (window != nullptr)
        window->mode = int16_t(mode);
    updateWindowTitle();
    LRCard *k = currentCard;
    // Areas changed by the handlers below are only gathered; showWindow ends the deferral and
    // draws everything in one go.
    setState(CS_DEFER_REDRAW, true);
    if (window != nullptr && LRstacks != nullptr)
        LRstacks->add(this);
    k->open();
    k->setSize(rect.width, uint16_t(rect.height + menubarScroll));
    // While this is set, an openWindow call for the same stack from one of the handlers returns at
    // once.
    setState(CS_OPENING, true);
    if (getFlag(F_DYNAMIC_PATHS))
        setDynamicCard(k);
    // A handler that went to another card does not stop the open.
    bool ok = k->message("preOpenStack") != ES_ERROR || currentCard != k;
    if (ok && currentCard == k)
        ok = (k->sendBackgroundMessage("preOpenBackground", nullptr) &&
              (currentCard != k || k->message("preOpenCard") != ES_ERROR)) ||
             currentCard != k;
    // Only toplevel stacks enter the recent cards; menus, palettes and dialogs do not.
    if (ok && currentCard == k && (mode == WM_TOPLEVEL || mode == WM_TOPLEVEL_LOCKED) && LRrecentcards != nullptr)
        LRrecentcards->addCard(k);
    // Called even after a failed message, because it also ends the deferral of redraws begun
    // above.
    showWindow();
    if (ok)
        ok = k->message("openStack") != ES_ERROR || currentCard != k;
    if (ok && currentCard == k)
        ok = (k->sendBackgroundMessage("openBackground", nullptr) &&
              (currentCard != k || k->message("openCard") != ES_ERROR)) ||
             currentCard != k;
    setState(CS_OPENING, false);
    LRlockstate.lockMessages(lockMessages);
    // A modal stack or sheet shown in a window holds the script that opened
    // it until it is closed.
    if (ok && window != nullptr && getFlag(F_VISIBLE))
        while (openCount > 0 && (mode == WM_MODAL || mode == WM_SHEET) && LRquitting == 0) {
            // The loop ends when the stack is closed, its mode changes or the program quits.
            // close() sets stopWait for these modes so that the wait does not run on.
            LRdisplay->deliverSignals();
            LRdisplay->wait(10, true, false);
        }
    if (LRquitting != 0 && (mode == WM_MODAL || mode == WM_SHEET))
        setInterrupt(0);
    return ok;
}

// An iconified stack is restored, one whose redraws are held back is only marked dirty, and any
// other window is raised. The stack itself moves to the front in all three cases, even without a
// window.
void LRStack::bringWindowForward()
{
    if (window != nullptr && LRdisplay != nullptr) {
        if (getStateBit(CS_ICONIFIED)) {
            LRdisplay->uniconifyWindow(window);
            if (LRiconicstacks > 0)
                LRmainloop.stackRestored();
            setState(CS_ICONIFIED, false);
        } else if (getStateBit(CS_DEFER_REDRAW) || LRlockscreen > 0) {
            addDirtyRect(LRRect{0, 0, rect.width, uint16_t(rect.height + menubarScroll)});
        } else {
            LRdisplay->raiseWindow(window);
            // Palettes and the modes beyond WM_SHEET do not take the focus when raised.
            if (mode <= WM_SHEET && mode != WM_PALETTE)
                setFocus(nullptr);
        }
    }
    bringToFront();
    if (getFlag(F_DYNAMIC_PATHS))
        setDynamicCard(currentCard);
}

// Sends the close messages first, while the card is still open, then takes the stack out of the
// mouse, focus and stack lists, hides the window and resets its state. The window itself is kept
// for the next open.
void LRStack::close()
{
    if (openCount == 0)
        return;
    if (getStateBit(CS_CLOSING)) {
        setState(CS_CLOSING, false);
        return;
    }
    if (isEditingBackground())
        stopEditingBackground();
    setState(CS_CLOSING, true);
    LRCard *k = currentCard;
    // A stack being destroyed runs no handlers; its card is still closed below.
    if (k != nullptr && !isBeingDestroyed()) {
        k->message("closeCard");
        k->sendBackgroundMessage("closeBackground", nullptr);
        k->message("closeStack");
    }
    if (k != nullptr)
        k->close();
    if (LRmousestack == this)
        LRmainloop.setMouseStack(nullptr);
    LRstackstate.unfocusStack(this);
    if (LRstacks != nullptr)
        LRstacks->remove(this);
    if (window != nullptr && LRdisplay != nullptr) {
        // takeWindowFrom sets this flag so that a window about to change owner stays on the
        // screen.
        if (!getStateBit(CS_WINDOW_HANDED_ON))
            LRdisplay->hideWindow(window);
        if (mode == WM_MODAL || mode == WM_SHEET)
            LRdisplay->stopWait = true;
    }
    // The closed stack has its whole height again.
    rect.height = uint16_t(rect.height + menubarScroll);
    // Zeroed once it has been added back: 380 + 20 gives 400, and the rows must not be counted
    // again at the next close.
    menubarScroll = 0;
    if (platform::Window *w = platformWindowOf(window))
        w->setScroll(0);
    // Pending areas can be forgotten, since showWindow draws the whole stack at the next open.
    hasDirtyRect = false;
    setState(CS_ICONIFIED, false);
    LRObject::close();
    leaveOpenStacks();
    setState(CS_CLOSING, false);
}

// Settles the size and the geometry before drawing, and draws before showing, so the window
// appears with its contents. A stack without F_VISIBLE is drawn but not shown.
void LRStack::showWindow()
{
    setState(CS_DEFER_REDRAW, false);
    platform::Window *w = platformWindowOf(window);
    if (w == nullptr)
        return;
    if (LRdisplay != nullptr)
        LRdisplay->constrainWindowRect(rect, !getFlag(F_DECORATIONS) || (decorations & WD_TITLE), mode);
    constrainSize();
    applyWindowGeometry();
    hasDirtyRect = false;
    renderRect(LRRect{0, 0, rect.width, uint16_t(rect.height + menubarScroll)});
    if (getFlag(F_VISIBLE) && LRdisplay != nullptr)
        LRdisplay->showWindow(window, mode > WM_SHEET);
}

// Rebuilds the window when its class or features may have changed, as these are fixed at creation.
// Externals and the buffer are let go before the window they go with.
void LRStack::recreateWindow()
{
    if (window == nullptr || LRdisplay == nullptr)
        return;
    releaseStackExternals(this);
    LRdisplay->hideWindow(window);
    destroyBuffer();
    LRdisplay->destroyWindow(window);
    // A stack with a style returns to that style's mode; with style 0 the present mode stays.
    if (getStyle() != 0)
        mode = getStyle() + 2;
    if (openCount == 0)
        return;
    createWindow();
    createBuffer();
    showWindow();
}

// Closes the other stack without messages and takes over its position, mode and, if this stack has
// none, its window. It does not open this stack: a following openWindow finds the window in place
// and uses it again.
bool LRStack::takeWindowFrom(LRStack *other)
{
    if (other == nullptr || other == this)
        return true;
    int otherMode = other->getMode();
    uint8_t lockMessages = LRlockmessages;
    LRlockstate.lockMessages();
    // The window stays on the screen while it changes hands: taken off
    // and put back at once, a window manager may take the second request
    // before the first and leave the window off the screen.
    bool handedOn = window == nullptr && other->window != nullptr;
    other->setState(CS_WINDOW_HANDED_ON, handedOn);
    other->close();
    other->setState(CS_WINDOW_HANDED_ON, false);
    LRlockstate.lockMessages(lockMessages);
    // If the other stack is still open after close(), nothing has been taken from it and the
    // caller is told so.
    if (other->getOpenCount() != 0)
        return false;
    // The window keeps its place and size: the stack takes them over,
    // and the window itself when it has none of its own.
    rect.x = other->getRect().x;
    rect.y = other->getRect().y;
    mode = otherMode;
    if (window == nullptr && other->window != nullptr) {
        releaseStackExternals(other);
        // The buffer does not move with the window; createBuffer makes one for the new owner if
        // that stack wants it.
        other->destroyBuffer();
        window = other->window;
        // Cleared so that exactly one stack holds the window, and the other makes a new one when
        // it is next opened.
        other->window = nullptr;
        other->shownTitle.clear();
        loadStackExternals(this);
        createBuffer();
    }
    return true;
}

LRRect stackWindowRect(const LRStack *stack)
{
    return stack->getRect();
}

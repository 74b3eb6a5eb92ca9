// How an open button answers the mouse and the keyboard: opening and
// closing, the focus and the default ring, keyboard activation, arming,
// and the hilite while pressed with "mouseUp" or "mouseRelease" at the end.
#include "controls/LRButton.h"

#include "controls/LRButtonLooks.h"
#include "fields/LRField.h"
#include "controls/LRButtonMenu.h"
#include "core/LRGlobals.h"
#include "objects/LRDispatch.h"
#include "system/LRSystem.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

using namespace buttonlooks;

namespace {


// Turns opening, focus, keys and pointer events into changes of the button's state bits, its rect
// and the messages it sends. A press sets CS_PRESSED and may flip the hilite at once, a drag takes
// the flip back or restores it, and the release settles the hilite, stores it for the card and
// sends the closing message. LRbuttonpresshilite carries the look of the press between these
// steps. While the button is open, rect includes the default ring and the focus border, so a
// change to either has to resize rect by the same amount.
constexpr uint32_t kReturnKey = 0xFF0D;
constexpr uint32_t kEnterKey = 0xFF8D;
constexpr uint32_t kRightKey = 0xFF53;
constexpr uint32_t kTabKey = 0xFF09;
constexpr uint32_t kDownKey = 0xFF54;
constexpr uint32_t kSpaceKey = 0x20;
constexpr uint8_t kOptionKey = 4;
constexpr uint16_t kNoTab = 65535;

} // namespace

// ---------------------------------------------------------------------------
// Opening and closing

void LRButton::open()
{
    // Read before LRControl::open runs, so a further open of an open button only refreshes the
    // hilite and returns below. Without that, rect would grow again each time.
    bool first = openCount == 0;
    LRControl::open();
    // Card 0 stands for the current card here. The result 1 sets CS_HILITED, 2 sets BST_MIXED, and
    // 0 clears both.
    uint8_t hilite = getHilite(0);
    setState(CS_HILITED, hilite == 1);
    setState(BST_MIXED, hilite == 2);
    if (!first)
        return;
    selectIcon();
    if (flags & BF_DEFAULT) {
        if (LRCard *card = getCard()) {
            card->setActiveDefaultButton(this);
            card->setDefaultButton(this);
        }
        state |= BST_DEFAULT_RING;
        rectInset(rect, rect, -ringWidth());
    } else {
        int margin = outsideMargin();
        rectInset(rect, rect, -margin);
    }
    installMnemonic();
    // Its own key, and the keys of the items of a menu made from a stack.
    if (acceleratorKey != 0 || !menuName.empty())
        if (LRStack *stack = getStack())
            installAccelerators(stack);
    createEntryField();
}

void LRButton::close()
{
    // Only the last close undoes what the first open did, so the count is tested before
    // LRControl::close is called.
    if (openCount == 1) {
        closeMenu(false, true);
        disposeMenu();
        deleteEntryField();
        if (icons != nullptr)
            icons->shownId = 0;
        // The margin depends on BST_DEFAULT_RING, so rect has to shrink before that bit is
        // cleared. In the other order the ring's width would stay in rect.
        rectInset(rect, rect, outsideMargin());
        if (state & BST_DEFAULT_RING) {
            if (LRCard *card = getCard()) {
                card->forgetDefaultButton(this);
                if (card->getDefaultButton() == this)
                    card->setDefaultButton(nullptr);
            }
            state &= ~BST_DEFAULT_RING;
        }
        removeMnemonic();
        if (LRStack *stack = getStack())
            removeAccelerators(stack);
    }
    LRControl::close();
}

// Computes from the current state bits how far rect reaches beyond the button's body. With the
// Motif look, a ring of 4 and an LRfocusborderwidth of 2, a focused default button gives 6.
// Auto-arm buttons without a border, tabbed menus and buttons with EF_NO_FOCUS_BORDER get no room
// for focus.
int LRButton::outsideMargin() const
{
    int margin = 0;
    if (state & BST_DEFAULT_RING)
        margin += ringWidth();
    if ((state & CS_KFOCUSED) && motifLook() && !(extraFlags & EF_NO_FOCUS_BORDER) &&
        !((flags & BF_AUTO_ARM) && !(flags & F_SHOW_BORDER)) && menuMode != MM_TABBED)
        margin += LRfocusborderwidth;
    return margin;
}

const char LRButton::kPulseMessage[] = "internal";

void LRButton::timer(LRStringRef message, LRParameter *params)
{
    // The addresses are compared, not the characters. Another timer message that happens to be
    // spelled "internal" still goes to LRControl.
    if (message.ptr != kPulseMessage) {
        LRControl::timer(message, params);
        return;
    }
    // A pulse that arrives after the ring has gone draws nothing.
    if (state & BST_DEFAULT_RING)
        redraw(rect, LRmacosx != 0);
}

bool LRButton::doubleDown(uint16_t button)
{
    if (entryMouseDown(button, true))
        return true;
    return LRControl::doubleDown(button);
}

bool LRButton::doubleUp(uint16_t button)
{
    if (entryMouseUp(button, true))
        return true;
    return LRControl::doubleUp(button);
}

bool LRButton::isUnobscured(LRObject *, const LRRect &area)
{
    return owner != nullptr ? owner->isUnobscured(this, area) : true;
}

// ---------------------------------------------------------------------------
// Focus

bool LRButton::focusNext(bool)
{
    // With the Macintosh look, focus is limited to buttons with the ring, auto-arm buttons and
    // combo boxes. focusIn repeats this test, and the two have to agree, or focus could be offered
    // to a button that then ignores it.
    if (macintoshLook() && !(state & BST_DEFAULT_RING) && !(flags & BF_AUTO_ARM) &&
        menuMode != MM_COMBOBOX)
        return false;
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    // A button that already has the focus answers false, so it is a single stop in the tab order.
    // That is also why focusPrevious can share this answer.
    return (flags & F_TRAVERSAL_ON) && !(state & CS_KFOCUSED) && !(flags & F_DISABLED);
}

bool LRButton::focusPrevious(bool restart)
{
    return focusNext(restart);
}

void LRButton::focusIn()
{
    if (macintoshLook() && !(state & BST_DEFAULT_RING) && !(flags & BF_AUTO_ARM) &&
        menuMode != MM_COMBOBOX)
        return;
    if (!(flags & F_TRAVERSAL_ON) || (state & CS_KFOCUSED))
        return;
    // The margin is taken before and after the focus bit changes, and rect is inset by the
    // difference. Going from 0 to 2 gives an inset of -2, which grows rect; focusOut does the
    // reverse.
    int before = outsideMargin();
    state |= uint32_t(CS_KFOCUSED) | BST_ARMED;
    rectInset(rect, rect, before - outsideMargin());
    selectIcon();
    LRCard *card = getCard();
    bool standard = getStyle() == BS_STANDARD || getStyle() == BS_STANDARD_2;
    if (standard && (flags & F_SHOW_BORDER) && card != nullptr) {
        LRButton *holder = card->getActiveDefaultButton();
        // If this button already has the ring, or the card has no default button, the ring stays
        // where it is and a redraw is enough. Otherwise the present holder gives up its ring to
        // this button. Either way this button becomes the active default.
        if ((state & BST_DEFAULT_RING) || card->getDefaultButton() == nullptr) {
            redraw(rect, false);
        } else {
            if (holder != nullptr && holder != this)
                holder->showDefaultRing(false);
            showDefaultRing(true);
        }
        card->setActiveDefaultButton(this);
    } else if (menuMode != MM_TABBED) {
        redraw(rect, false);
    }
    if (entryField != nullptr)
        entryField->focusIn();
    // Sent last, so a handler sees the ring, rect and entry field already in their focused state.
    message("focusIn");
}

void LRButton::focusOut()
{
    if (!(state & CS_KFOCUSED))
        return;
    int before = outsideMargin();
    // Has to come before the next statement, which clears the BST_ARMED bit tested here.
    if ((flags & BF_AUTO_ARM) && (state & BST_ARMED))
        state &= ~CS_PRESSED;
    state &= ~(uint32_t(CS_KFOCUSED) | BST_ARMED);
    if (entryField != nullptr) {
        entryField->focusOut();
        syncEntryText();
    }
    rectInset(rect, rect, before - outsideMargin());
    selectIcon();
    // A ring without BF_DEFAULT is one lent to the button while it had the focus, so it is given
    // up now. A button with BF_DEFAULT keeps its ring and is only redrawn.
    if (menuMode != MM_TABBED && (state & BST_DEFAULT_RING) && !(flags & BF_DEFAULT)) {
        showDefaultRing(false);
        // The card's default button takes its ring back.
        if (LRCard *card = getCard()) {
            LRButton *fallback = card->getDefaultButton();
            card->setActiveDefaultButton(fallback);
            if (fallback != nullptr && fallback != this)
                fallback->showDefaultRing(true);
        }
    } else {
        redraw(rect, true);
    }
    message("focusOut");
}

// ---------------------------------------------------------------------------
// Keys

bool LRButton::keyUp(LRStringRef text, uint32_t keyCode)
{
    return LRControl::keyUp(text, keyCode);
}

bool LRButton::keyDown(LRStringRef keyText, uint32_t keyCode)
{
    // Tab in an open menu sends its messages, then goes along the row of
    // menus instead of moving the focus to the next control (which would
    // leave the menu open with the focus elsewhere).
    if ((state & BST_MENU_SHOWN) && keyCode == kTabKey)
        return keyDownMessages(keyText, keyCode, false) || menuKeyDown(keyText, keyCode);
    // The object's own key handling comes first, so a key it takes reaches neither the menu, the
    // entry field nor the activation below.
    if (LRObject::keyDown(keyText, keyCode))
        return true;
    if (state & BST_MENU_SHOWN)
        return menuKeyDown(keyText, keyCode);
    // The Down key is kept from the entry field so that it can open the menu further on.
    if (keyCode != kDownKey && entryKeyDown(keyText, keyCode))
        return true;
    bool focused = (state & CS_KFOCUSED) != 0;
    // Option and cascade menus open with Space, Return, Enter or Right. The Down key opens menus
    // of the other modes and option menus too, but not a cascade.
    bool opens = (menuMode == MM_OPTION || menuMode == MM_CASCADE) &&
                 (keyCode == kSpaceKey || keyCode == kReturnKey || keyCode == kRightKey || keyCode == kEnterKey);
    if (focused && hasMenu() && menuMode != MM_CASCADE && keyCode == kDownKey)
        opens = true;
    if (focused && opens && getStyle() == BS_MENU) {
        // Opened from the keyboard: the first item takes the focus.
        if (buildMenu()) {
            LRcontrolstate.setButtonMenuTime(updateCurrentTime());
            trackMenu(true);
        }
        // The key counts as used even when buildMenu fails and nothing opens, so it does not go on
        // to activate the button.
        return true;
    }
    // Return and Enter need an armed button or one with the ring, while Space works without
    // either. The Option key held down stops all three.
    bool ready = (state & (BST_ARMED | BST_DEFAULT_RING)) != 0;
    if ((keyCode == kSpaceKey || ((keyCode == kReturnKey || keyCode == kEnterKey) && ready)) &&
        !(LRmodifiers & kOptionKey)) {
        activate(false, keyCode);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The mouse

bool LRButton::releaseOnlyModel() const
{
    uint8_t style = getStyle();
    return !motifLook() && (style == BS_CHECKBOX || style == BS_RADIO) &&
           (flags & BF_AUTO_HILITE) && !(flags & (BF_AUTO_ARM | BF_SHOW_ICON));
}

bool LRButton::mouseMove(int16_t x, int16_t y)
{
    int tool = currentTool();
    if (state & CS_MENU_OPEN)
        return LRObject::mouseMove(x, y);
    if (state & BST_MENU_SHOWN) {
        setMousePoint(x, y);
        menuMove(x, y);
        messageWithTwoNumbers("mouseMove", x, y);
        return true;
    }
    if (tool != T_BROWSE && tool != T_HELP)
        return LRControl::mouseMove(x, y);
    if (!(flags & F_VISIBLE) && !LRshowinvisibles)
        return false;
    if ((flags & F_DISABLED) && tool == T_BROWSE)
        return false;
    setMousePoint(x, y);
    if (tool == T_BROWSE && entryMouseMove(x, y))
        return true;
    bool inside = pointInRect(rect, x, y);
    if (flags & BF_AUTO_ARM) {
        LRCard *card = getCard();
        // The pointer must be on the card as well, so a part of the button that sticks out past
        // the card's edge does not arm it.
        bool onCard = card == nullptr || pointInRect(card->getRect(), x, y);
        if (inside && onCard) {
            // Arming happens once, as the pointer enters. Later moves inside only send
            // "mouseMove".
            if (!(state & BST_ARMED)) {
                // A cascade item opens its submenu as the mouse comes onto it.
                if (menuMode == MM_CASCADE && shownMenu == nullptr && buildMenu())
                    mouseDown(menuMouseButton);
                // Set after the mouseDown call above. If CS_PRESSED were already on, that call
                // would stop in its pressed branch and open no submenu.
                state |= uint32_t(BST_ARMED) | CS_PRESSED;
                if (card != nullptr)
                    card->setKeyboardFocus(this);
                selectIcon();
                redraw(rect, LRmacosx != 0);
            }
            messageWithTwoNumbers("mouseMove", x, y);
            return true;
        }
        if (state & BST_ARMED) {
            int before = outsideMargin();
            // The focus bit is cleared here along with its share of rect. A focusOut call on this
            // button that follows then returns at once and cannot shrink rect a second time.
            state &= ~(uint32_t(BST_ARMED) | CS_KFOCUSED | CS_PRESSED);
            rectInset(rect, rect, before - outsideMargin());
            selectIcon();
            if (card != nullptr && card->getKeyboardFocusedControl() == this)
                card->setKeyboardFocus(nullptr);
            redraw(rect, true);
        }
        return false;
    }
    if ((state & CS_PRESSED) && (LRmousebuttons & 1) && (flags & BF_AUTO_HILITE) &&
        menuMode != MM_TABBED && !(state & CS_SELECTED)) {
        if (releaseOnlyModel()) {
            // The press shows only while the pointer is inside, and the redraw is skipped until
            // that value changes.
            uint8_t now = inside ? 1 : 0;
            if (now != LRbuttonpresshilite) {
                LRcontrolstate.setButtonPressHilite(now);
                redraw(rect, LRmacosx != 0);
            }
        } else {
            uint32_t shown = state & CS_HILITED;
            // Inside, the hilite bit should match what the press left; outside, it should be the
            // opposite. A dark push button lights on the press, goes dark when dragged off and
            // lights again on return. The stored value is CS_HILITED cut to eight bits, so that
            // flag has to fit in them.
            bool wrong = inside ? shown != LRbuttonpresshilite : shown == LRbuttonpresshilite;
            // A radio button pressed while already lit stored 0, and dragging must not turn it
            // off.
            bool stuckRadio = getStyle() == BS_RADIO && LRbuttonpresshilite == 0;
            if (wrong && !stuckRadio) {
                state ^= CS_HILITED;
                selectIcon();
                redraw(rect, LRmacosx != 0);
                setHiliteState(0, (state & CS_HILITED) ? 1 : 0);
            }
        }
    }
    return LRControl::mouseMove(x, y);
}

void LRButton::loseMouse()
{
    if (entryField != nullptr)
        entryField->loseMouse();
    if ((flags & BF_AUTO_ARM) && (state & BST_ARMED)) {
        state &= ~BST_ARMED;
        selectIcon();
        redraw(rect, true);
    } else if (hovering) {
        hovering = 0;
        LRcontrolstate.setButtonHoverTab(-1);
    }
    if (state & CS_PRESSED) {
        // The pressed bit is off only while the button is redrawn. It is put back at the end so
        // that the later mouseUp still finds a press to finish.
        state &= ~CS_PRESSED;
        if (flags & BF_AUTO_HILITE) {
            state &= ~(uint32_t(CS_HILITED) | CS_PRESSED);
            redraw(rect, true);
        }
        if (setHiliteState(0, (state & CS_HILITED) ? 1 : 0))
            redraw(rect, true);
        LRcontrolstate.setButtonPressHilite(0);
        state |= CS_PRESSED;
    }
    LRControl::loseMouse();
}

bool LRButton::mouseDown(uint16_t button)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseDown(button);
    if (state & BST_MENU_SHOWN)
        return menuMouseDown(button);
    // An auto-arm button already got CS_PRESSED when the pointer entered, so its real press
    // arrives here and the "mouseDown" message is sent from this branch.
    if (state & CS_PRESSED) {
        selectIcon();
        redraw(rect, LRmacosx != 0);
        if (flags & BF_AUTO_ARM)
            messageWithNumber("mouseDown", button);
        return false;
    }
    if (entryMouseDown(button, false))
        return true;
    state |= CS_PRESSED;
    int tool = currentTool();
    // A menuMouseButton of 0 lets any mouse button open the menu; another value admits only that
    // button.
    if ((tool == T_BROWSE || tool == T_HELP) && (getStyle() == BS_MENU || !menuName.empty()) &&
        menuMode != MM_NONE &&
        (menuMouseButton == 0 || menuMouseButton == button)) {
        messageWithNumber("mouseDown", button);
        if (menuMode == MM_TABBED) {
            LRcontrolstate.setButtonPressedTab(text.empty() ? kNoTab : measureTabs(int16_t(rect.x + 2)));
            // With the Macintosh look the tab is only remembered here, and mouseUp chooses it if
            // the pointer is still on the same tab. Other looks choose it on the press.
            if (!macintoshLook())
                chooseTab(LRbuttonpressedtab);
            redrawNow();
            return true;
        }
        state |= CS_MENU_MOUSE_DOWN;
        LRcontrolstate.setButtonMenuTime(updateCurrentTime());
        trackMenu(true);
        return true;
    }
    if (button != 1) {
        messageWithNumber("mouseDown", button);
        return true;
    }
    switch (tool) {
    case T_BROWSE:
        if (flags & BF_AUTO_HILITE || family != 0) {
            if (releaseOnlyModel()) {
                LRcontrolstate.setButtonPressHilite(1);
            } else if (getStyle() == BS_RADIO && (state & CS_HILITED)) {
                // The button stays lit and 0 is stored, which tells mouseMove to leave this radio
                // button alone.
                LRcontrolstate.setButtonPressHilite(0);
            } else {
                // Push buttons, unlit radio buttons and check boxes outside the release-only model
                // flip now. The new bit is remembered for dragging and stored for the card.
                state ^= CS_HILITED;
                LRcontrolstate.setButtonPressHilite(uint8_t(state & CS_HILITED));
                setHiliteState(0, (state & CS_HILITED) ? 1 : 0);
            }
            redraw(rect, LRmacosx != 0);
        }
        if ((flags & F_TRAVERSAL_ON) && !(state & CS_KFOCUSED) && !macintoshLook())
            if (LRCard *card = getCard())
                card->setKeyboardFocus(this);
        messageWithText("mouseDown", LRStringRef("1"));
        return true;
    case T_POINTER:
    case T_BUTTON:
        pointerMouseDown(true);
        return true;
    case T_HELP:
        return true;
    default:
        return false;
    }
}

bool LRButton::mouseUp(uint16_t button)
{
    if (state & CS_MENU_OPEN)
        return LRObject::mouseUp(button);
    if (state & BST_MENU_SHOWN) {
        state &= ~CS_PRESSED;
        return menuMouseUp(button);
    }
    if (entryMouseUp(button, false))
        return true;
    if (menuMode == MM_TABBED && getStyle() == BS_MENU && (state & CS_PRESSED) && macintoshLook() &&
        LRbuttonpressedtab != kNoTab && currentTool() == T_BROWSE) {
        uint16_t pressed = LRbuttonpressedtab;
        LRcontrolstate.setButtonPressedTab(kNoTab);
        if (measureTabs(int16_t(rect.x + 2)) == pressed)
            chooseTab(pressed);
    }
    // With neither bit set, no press of this button is being finished. The message still goes out,
    // but false is returned.
    if (!(state & (uint32_t(CS_PRESSED) | BST_ARMED))) {
        selectIcon();
        messageWithNumber("mouseUp", button);
        return false;
    }
    // The press lasts while another mouse button is down. Releasing button 1 with a mask of 5
    // leaves 4, so CS_PRESSED stays; with a mask of 1 or 0 nothing is left and it is cleared.
    if (!(button != 0 && (LRmousebuttons & ~(1u << (button - 1))) != 0))
        state &= ~CS_PRESSED;
    if (state & CS_GRABBED) {
        // The hilite becomes the opposite of what the press showed, so a push button lit by the
        // press goes dark before the grab ends.
        setState(CS_HILITED, LRbuttonpresshilite == 0);
        endGrab(button);
        return true;
    }
    bool inside = pointInRect(rect, mousex, mousey);
    bool handled = true;
    if (button == 1) {
        switch (currentTool()) {
        case T_BROWSE: {
            uint8_t style = getStyle();
            bool autoArm = (flags & BF_AUTO_ARM) != 0, autoHilite = (flags & BF_AUTO_HILITE) != 0;
            bool armed = (state & BST_ARMED) != 0;
            if (releaseOnlyModel()) {
                // The hilite changes only now, and only if the release is inside. A check box
                // toggles, while a radio button is set and never cleared by its own click.
                if (inside) {
                    if (style == BS_CHECKBOX)
                        state ^= CS_HILITED;
                    else
                        state |= CS_HILITED;
                }
            } else if (((state & CS_HILITED) && (autoHilite || family != 0)) || (armed && autoArm)) {
                // An ordinary check box already flipped in mouseDown and keeps that result. An
                // auto-arm one was stopped in the pressed branch there, so it flips here if still
                // armed. Styles other than check box and radio always go dark.
                if (style == BS_CHECKBOX) {
                    if (autoArm && armed && autoHilite)
                        state ^= CS_HILITED;
                } else if (style == BS_RADIO) {
                    if (autoArm && autoHilite)
                        setState(CS_HILITED, armed);
                } else {
                    state &= ~CS_HILITED;
                }
                state &= ~BST_ARMED;
                selectIcon();
            }
            redraw(rect, LRmacosx != 0);
            // Storing the hilite and clearing the family come before the message, so a handler
            // reads the final values.
            setHiliteState(0, (state & CS_HILITED) ? 1 : 0);
            if (state & CS_HILITED)
                unhiliteFamily();
            if (inside) {
                state |= BST_VISITED;
                messageWithText("mouseUp", LRStringRef("1"));
            } else {
                messageWithText("mouseRelease", LRStringRef("1"));
            }
            break;
        }
        case T_POINTER:
        case T_BUTTON:
            pointerMouseUp();
            break;
        case T_HELP:
            message("help");
            break;
        default:
            handled = false;
        }
    } else if (inside) {
        state |= BST_VISITED;
        messageWithNumber("mouseUp", button);
    } else {
        messageWithNumber("mouseRelease", button);
    }
    // Catches an arm that the Browse branch did not clear, such as after a release of button 2 or
    // 3.
    if (state & BST_ARMED) {
        state &= ~BST_ARMED;
        selectIcon();
        redraw(rect, LRmacosx != 0);
    }
    return handled;
}

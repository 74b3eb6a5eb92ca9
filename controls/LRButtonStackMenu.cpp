// Menus made from a stack: a button whose menuName names a stack shows
// that stack's card as its menu, opened in a menu window beside the button.
// The stack's own controls are the items: they hear the mouse moving over
// them and the release or choosing key as on any card, and the control
// released on (or focused and chosen with a key) is the pick.
#include "controls/LRButton.h"

#include <algorithm>

#include "controls/LRButtonLooks.h"
#include "controls/LRButtonMenu.h"
#include "fields/LRField.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// The stack whose window the pointer events of an open menu come in.
LRStack *eventStack(LRButton *button)
{
    return button->getMenuMode() != MM_CASCADE && LRmousestack != nullptr ? LRmousestack : button->getStack();
}

// A rectangle of a stack's card on the screen.
LRRect onScreen(LRStack *stack, LRRect r)
{
    r.x = int16_t(r.x + stack->getRect().x);
    r.y = int16_t(r.y + stack->getRect().y - stack->getMenubarOffset());
    return r;
}

} // namespace

bool LRButton::findMenuStack()
{
    if (menuStack != nullptr)
        return true;
    LRStack *home = getStack();
    if (home == nullptr)
        return false;
    LRlockstate.suppressErrors();
    LRStack *found = home->findStackByName(LRStringRef(menuName));
    LRlockstate.allowErrors();
    // The button's own stack cannot be its menu: opening it as the menu
    // would close the window the button is in.
    if (found == nullptr || found == home)
        return false;
    menuStack = found;
    found->addMenuUser(this);
    return true;
}

bool LRButton::listForm() const
{
    return menuMode == MM_COMBOBOX || (menuMode == MM_OPTION && buttonlooks::windows95Look());
}

bool LRButton::buildMenuList()
{
    if (menuStack != nullptr)
        return true;
    std::string lines = text;
    // A newline at the very end makes no empty last line.
    if (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    uint32_t count = 1;
    for (char c : lines)
        count += c == '\n' ? 1 : 0;
    std::string font;
    uint16_t textHeight = 0, size = 0, style = 0;
    getFontAttributes(font, textHeight, size, style);
    bool scrolling = count > menuLines;
    uint32_t shown = scrolling ? menuLines : count;
    uint32_t height = std::min<uint32_t>(shown * textHeight + 4, 32000);
    auto *list = new LRField;
    list->setupAsMenuList(scrolling, textHeight, LRStringRef(lines));
    int inset = buttonlooks::motifLook() ? 2 : 1;
    list->setRect(LRRect{int16_t(inset), int16_t(inset), uint16_t(std::max(1, rect.width - 2 * inset)),
                         uint16_t(std::max<int>(1, int(height) - 2 * inset))});
    auto *stack = new LRStack;
    stack->setOwner(this);
    stack->makeMenuStack(list, rect.width, uint16_t(height));
    if (LRdispatcher != nullptr)
        LRdispatcher->addMenuStack(stack);
    menuStack = stack;
    ownsMenuStack = true;
    return true;
}

void LRButton::disposeMenu()
{
    // A shown menu keeps its stack until it closes.
    if ((state & BST_MENU_SHOWN) || menuStack == nullptr)
        return;
    LRStack *stack = menuStack;
    menuStack = nullptr;
    if (!ownsMenuStack) {
        stack->removeMenuUser(this);
        return;
    }
    ownsMenuStack = false;
    if (LRdispatcher != nullptr)
        LRdispatcher->removeMenuStack(stack);
    delete stack;
}

void LRButton::menuStackDeleted(LRStack *stack)
{
    if (menuStack != stack)
        return;
    menuStack = nullptr;
    if (shownMenu != nullptr && shownMenu->stack == stack) {
        shownMenu->stack = nullptr;
        closeMenu(false, true);
    }
}

bool LRButton::startMenuTracking(LRStack *stack, int mode)
{
    if (stack == nullptr || stack == getStack() || openCount == 0 || shownMenu != nullptr ||
        LRmenuobject != nullptr || mode < MM_PULLDOWN || mode > MM_OPTION)
        return false;
    if (menuStack != stack) {
        disposeMenu();
        menuStack = stack;
        stack->addMenuUser(this);
    }
    menuMode = uint8_t(mode);
    trackStackMenu(true);
    return true;
}

void LRButton::trackStackMenu(bool grab)
{
    LRStack *menu = menuStack;
    if (menuMode < MM_PULLDOWN || menuMode > MM_COMBOBOX || getStack() == nullptr)
        return;
    beginMenuTracking(menu, grab);
    LRRect reference = onScreen(getStack(), rect);
    if (menuMode == MM_OPTION)
        menu->setMenuItemPosition(menuHistory, int16_t(rect.height / 2));
    // A list opens without a hilited line.
    if (LRField *list = menuList())
        list->setPropertyText(P_HILITED_LINES, LRStringRef());
    menu->openWindow(menuMode, &reference);
    // The menu's open handlers may have closed or deleted it.
    if (shownMenu == nullptr || shownMenu->stack != menu)
        return;
    if (menu->getOpenCount() == 0) {
        closeMenu(false, true);
        return;
    }
    int16_t x = mousex, y = mousey;
    if (LRStack *from = eventStack(this))
        from->mapPointToStack(menu, x, y);
    menu->mouseMove(x, y);
    if (!(state & CS_MENU_MOUSE_DOWN))
        menuFocusStep(1);
    redrawNow();
}

// The list of the button's own menu stack, or none.
LRField *LRButton::menuList() const
{
    LRCard *card = ownsMenuStack && menuStack != nullptr ? menuStack->getCurrentCard() : nullptr;
    LRControl *first = card != nullptr ? card->findControl(CT_FIELD, 10, LRStringRef(), 0) : nullptr;
    return dynamic_cast<LRField *>(first);
}

// Up and Down in an open list: the hilited line moves by one, within the
// lines, and the list takes the keyboard focus so that a choosing key
// reads it.
void LRButton::stepListLine(int direction)
{
    LRField *list = menuList();
    if (list == nullptr)
        return;
    if (!list->getStateBit(CS_KFOCUSED))
        menuStack->setFocus(list);
    LRExecContext ctxt(list);
    list->getText(0, ctxt);
    uint32_t count = ctxt.text.length == 0 ? 0 : 1;
    for (char c : ctxt.text.view())
        count += c == '\n' ? 1 : 0;
    if (count == 0)
        return;
    uint32_t hilited = list->hilitedLine();
    int64_t line = int64_t(hilited) + direction;
    if (hilited == 0)
        line = direction > 0 ? 1 : int64_t(count);
    line = std::clamp<int64_t>(line, 1, count);
    list->setPropertyText(P_HILITED_LINES, LRStringRef(std::to_string(line)));
}

void LRButton::stackMenuMove(int16_t x, int16_t y)
{
    LRStack *menu = shownMenu->stack;
    int16_t mx = x, my = y;
    if (LRStack *from = eventStack(this))
        from->mapPointToStack(menu, mx, my);
    if (menu->mouseMove(mx, my))
        return;
    if (listForm()) {
        scrollListWhilePressed(y);
        return;
    }
    if (menuMode != MM_PULLDOWN)
        return;
    const LRRect &area = menu->getRect();
    bool inMenu = mx >= 0 && my >= 0 && mx < area.width && my < area.height;
    if (!inMenu && !pointInRect(rect, x, y))
        moveOntoRow(x, y);
}

// While the mouse is pressed outside the list, it scrolls by a line per
// move: up above the button's bottom edge, down below it.
void LRButton::scrollListWhilePressed(int16_t y)
{
    LRField *list = menuList();
    if (list == nullptr || !(state & CS_PRESSED))
        return;
    std::string font;
    uint16_t lineHeight = 0, size = 0, style = 0;
    getFontAttributes(font, lineHeight, size, style);
    int16_t step = int16_t(std::max<uint16_t>(lineHeight, 1));
    list->vScroll(y < rect.y + int(rect.height) ? int16_t(-step) : step, true);
    list->resetScrollbars(true);
}

void LRButton::finishStackPick(bool fromKeyboard, uint16_t mouseButton, LRStringRef keyText, uint32_t keyCode)
{
    LRStack *menu = shownMenu->stack;
    bool alreadySent = shownMenu->pickSent;
    std::string pick;
    uint16_t number = 0;
    bool found = fromKeyboard ? menu->getMenuKeyPick(keyText, keyCode, pick, number)
                              : menu->getMenuPick(mouseButton, pick, number);
    // The items' handlers may have closed the menu already.
    if (shownMenu != nullptr)
        closeMenu(!fromKeyboard, true);
    if (alreadySent)
        return;
    if (!found) {
        messageWithNumber("mouseRelease", menuMouseButton);
        return;
    }
    takeMenuPick(pick, number != 0 ? number : menuHistory);
}

bool LRButton::stackMenuKeyDown(LRStringRef keyText, uint32_t keyCode)
{
    LRStack *menu = shownMenu->stack;
    LRCard *card = menu->getCurrentCard();
    const uint32_t kLeft = 0xFF51, kUp = 0xFF52, kRight = 0xFF53, kDown = 0xFF54, kTab = 0xFF09;
    const uint32_t kReturn = 0xFF0D, kEnter = 0xFF8D, kSpace = 0x20;
    if (keyCode == kLeft || keyCode == kRight || keyCode == kTab) {
        if (card != nullptr && card->keyDown(keyText, keyCode))
            return true;
        return menuSideKey(keyCode);
    }
    if (keyCode == kUp || keyCode == kDown) {
        if (ownsMenuStack) {
            stepListLine(keyCode == kUp ? -1 : 1);
            return true;
        }
        if (card != nullptr && card->keyDown(keyText, keyCode))
            return true;
        menuFocusStep(keyCode == kUp ? -1 : 1);
        return true;
    }
    if (keyCode == kReturn || keyCode == kEnter || keyCode == kSpace) {
        finishStackPick(true, menuMouseButton, keyText, keyCode);
        return true;
    }
    // Any other key is a mnemonic of the menu's buttons.
    LRButton *item = keyText.length == 1 ? menu->findMnemonic(uint8_t(keyText.ptr[0])) : nullptr;
    if (item != nullptr && item->isShown() && !item->getFlag(F_DISABLED)) {
        closeMenu(false, true);
        item->activate(true, uint8_t(keyText.ptr[0]));
    }
    return true;
}

// The menus of menu buttons: the items read from the text, menuHistory and
// the label of option menus and combo boxes, the selected chunk texts, and
// the open menu's mouse and keys until a pick or Escape closes it.
#include "controls/LRButtonMenu.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStackRings.h"
#include "system/LRSystem.h"

namespace {

// Shows the menu through the window code's hook, when there is one, with
// the button's text font and its stack's window.
void presentMenu(void (*present)(LRButton *, const LRShownMenu &), LRButton *button, LRShownMenu &menu)
{
    // Without a hook nothing is shown, but the button still tracks the menu, so picks by key or
    // mouse work on the same state.
    if (present == nullptr)
        return;
    uint16_t textHeight;
    // The font is looked up at each call, so show and update both pass on the button's present
    // font. The text height is not needed here.
    button->getFontAttributes(menu.fontName, textHeight, menu.fontSize, menu.fontStyle);
    menu.font = findTextFont(menu.fontName, menu.fontSize, menu.fontStyle);
    LRStack *stack = button->getStack();
    menu.window = stack != nullptr ? stack->getWindow() : nullptr;
    present(button, menu);
}

constexpr int kMacintoshLook = 4;
// The key codes are X11 keysyms; kEnterKey is the Enter of the keypad.
constexpr uint32_t kEscapeKey = 0xFF1B;
constexpr uint32_t kUpKey = 0xFF52;
constexpr uint32_t kDownKey = 0xFF54;
constexpr uint32_t kLeftKey = 0xFF51;
constexpr uint32_t kRightKey = 0xFF53;
constexpr uint32_t kTabKey = 0xFF09;
constexpr uint32_t kReturnKey = 0xFF0D;
constexpr uint32_t kEnterKey = 0xFF8D;
constexpr uint32_t kSpaceKey = 0x20;
// An option menu or combo box released sooner than this after opening stays open, so that a plain
// click opens it. chooseMenuItem moves the opening time back by the same amount to get past that
// test.
constexpr double kKeepOpenSeconds = 0.25;
constexpr int kDoubleClickDelta = 4;
constexpr int kSubmenuArrowRoom = 16;
constexpr uint16_t kMaxCascadeLevel = 30;

std::vector<std::string> textLines(const std::string &text)
{
    // Index plus one is the line number that menuHistory holds, so empty lines are kept. A line
    // feed at the very end opens no further line, and an empty text has none.
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back(text, at, end - at);
        at = end + 1;
    }
    return lines;
}

// "((" is a literal "("; a single leading "(" disables the item.
void takeParentheses(std::string &line, LRMenuItem &item)
{
    // "(Cut" becomes a disabled "Cut", while "((Cut" becomes an enabled "(Cut". This test has to
    // come before the doubled signs are reduced, or the two could not be told apart.
    if (!line.empty() && line[0] == '(' && !(line.size() > 1 && line[1] == '(')) {
        item.disabled = true;
        line.erase(0, 1);
    }
    // The step after the erase passes the sign that was kept, so "((((" gives "((" and not "(".
    for (size_t at = 0; (at = line.find("((", at)) != std::string::npos; at++)
        line.erase(at, 1);
}

void takeMark(std::string &line, LRMenuItem &item)
{
    // "!c" is a checked item, "!n" an unchecked one and "!r" a chosen radio item; any other letter
    // gives a radio item that is not chosen. A "!" alone stays in the label.
    if (line.size() < 2 || line[0] != '!')
        return;
    char kind = line[1];
    line.erase(0, 2);
    if (kind == 'c') {
        item.hilited = true;
    } else if (kind != 'n') {
        item.radio = true;
        item.hilited = kind == 'r';
    }
}

void takeMnemonic(std::string &line, LRMenuItem &item)
{
    // The mnemonic is a position counted from 1, with 0 for none: "Save &As" becomes "Save As"
    // with 6. The first one counts, later "&" signs are just removed, and "&&" leaves one "&". The
    // limit of 255 keeps the position within a uint8_t.
    for (size_t at = 0; (at = line.find('&', at)) != std::string::npos; at++) {
        line.erase(at, 1);
        if (at < line.size() && line[at] == '&')
            continue;
        if (item.mnemonic == 0 && at < line.size() && at < 255)
            item.mnemonic = uint8_t(at + 1);
    }
}

// "//" is a literal "/"; the first "/x" gives the command key x. A "/" at
// the end of the line has no key after it and stays as it is.
void takeAccelerator(std::string &line, LRMenuItem &item)
{
    for (size_t at = 0; (at = line.find('/', at)) != std::string::npos;) {
        if (at + 1 >= line.size())
            return;
        if (line[at + 1] == '/') {
            line.erase(at, 1);
            at++;
            continue;
        }
        // Once a key is taken, a later "/x" stays in the label as text.
        if (item.acceleratorKey != 0) {
            at++;
            continue;
        }
        char key = line[at + 1];
        // The key is stored in lower case, as activateMenu compares it, but shown as typed:
        // "Cut/X" gives the key x, the text "Ctrl+X" and the label "Cut".
        item.acceleratorKey = char(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
        char shown[16];
        std::snprintf(shown, sizeof shown, LRlookandfeel == kMacintoshLook ? "Cmd+%c" : "Ctrl+%c", key);
        item.acceleratorText = shown;
        line.erase(at, 2);
    }
}

bool isSeparatorLine(const std::string &line)
{
    return (!line.empty() && line[0] == '-') || (line.size() > 1 && line[0] == '(' && line[1] == '-');
}

} // namespace

void parseButtonMenuItems(const std::string &text, uint8_t menuMode, bool disabledMenu,
                          std::vector<LRMenuItem> &items)
{
    items.clear();
    std::vector<std::string> lines = textLines(text);
    bool checkStyle = false;
    for (const std::string &line : lines)
        if ((!line.empty() && line[0] == '!') || (line.size() > 1 && line[0] == '(' && line[1] == '!'))
            checkStyle = true;
    // A stack of item indexes whose size is the current level. In the lines "A", tab "B", tab "C",
    // "D", the line B makes A a cascade and pushes it, C stays below A, and D pops it and is back
    // at level 0.
    std::vector<int> owners; // the item that opened each level below 0
    for (size_t n = 0; n < lines.size(); n++) {
        std::string line = lines[n];
        uint16_t depth = 0;
        while (depth < line.size() && line[depth] == '\t')
            depth++;
        line.erase(0, depth);
        uint16_t level = uint16_t(owners.size());
        // One level deeper per line at most, and only below an item.
        if (depth > level && level < kMaxCascadeLevel && !items.empty() &&
            items.back().depth == level && !items.back().separator) {
            items.back().cascade = true;
            owners.push_back(int(items.size() - 1));
        }
        while (depth < owners.size())
            owners.pop_back();
        LRMenuItem item;
        // Separators have line numbers too, so this can go into menuHistory unchanged.
        item.line = uint16_t(n + 1);
        item.depth = uint16_t(owners.size());
        item.parent = owners.empty() ? -1 : owners.back();
        item.disabled = disabledMenu;
        // A combo box takes its lines literally: a "-", "(", "!" or "&" in them belongs to the
        // label.
        if (menuMode == MM_COMBOBOX) {
            item.label = line;
            items.push_back(item);
            continue;
        }
        // Has to come before takeParentheses, which would strip the "(" of a "(-" line.
        if (isSeparatorLine(line)) {
            item.separator = item.disabled = true;
            items.push_back(item);
            continue;
        }
        item.checkStyle = checkStyle;
        takeParentheses(line, item);
        takeMark(line, item);
        // An option menu keeps "&" in its labels, and any mode but pulldown keeps "/".
        if (menuMode != MM_OPTION)
            takeMnemonic(line, item);
        if (menuMode == MM_PULLDOWN)
            takeAccelerator(line, item);
        item.label = line;
        items.push_back(item);
    }
}

// ---------------------------------------------------------------------------
// menuHistory, the label and the selected texts

void LRButton::getMenuHistoryLine(int32_t &start, int32_t &end) const
{
    start = end = -1;
    if (text.empty())
        return;
    int32_t at = 0;
    for (uint16_t line = 1; line < menuHistory; line++) {
        size_t next = text.find('\n', size_t(at));
        if (next == std::string::npos || next + 1 >= text.size()) {
            start = end = 0;
            return;
        }
        at = int32_t(next + 1);
    }
    size_t stop = text.find('\n', size_t(at));
    start = at;
    end = stop == std::string::npos ? int32_t(text.size()) : int32_t(stop);
}

std::string LRButton::getMenuHistoryText() const
{
    int32_t start, end;
    getMenuHistoryLine(start, end);
    return start < 0 ? std::string() : text.substr(size_t(start), size_t(end - start));
}

bool LRButton::refreshMenuSelection()
{
    // The answer tells whether the label changed. Other modes keep a label that does not follow
    // the chosen line.
    if (menuMode != MM_OPTION && menuMode != MM_COMBOBOX)
        return false;
    std::string before = label;
    if (!text.empty()) {
        label = getMenuHistoryText();
        if (label.empty())
            menuHistory = 1;
    } else {
        label.clear();
    }
    setFlag(BF_HAS_LABEL, !label.empty());
    if (entryField != nullptr)
        entryField->setText(0, LRStringRef(label));
    return label != before;
}

void LRButton::setMenuHistory(int32_t line)
{
    std::vector<std::string> lines = textLines(text);
    int32_t count = int32_t(lines.size());
    int32_t value = line > count ? count : line;
    if (value < 2)
        value = 1;
    uint16_t old = menuHistory;
    menuHistory = uint16_t(value);
    bool changed = menuHistory != old;
    // A change made while the mouse is down in the menu sends no "menuPick" from here. The lines
    // are a copy, so the texts sent hold even if a handler changes the button's text.
    if (changed && !(state & CS_MENU_MOUSE_DOWN) && !lines.empty()) {
        std::string previous = old >= 1 && old <= lines.size() ? lines[old - 1] : std::string();
        messageWithTwoTexts("menuPick", LRStringRef(lines[menuHistory - 1]), LRStringRef(previous));
    }
    refreshMenuSelection();
    if (changed)
        redrawNow();
}

int32_t LRButton::getNumberProperty()
{
    LRExecContext ctxt(this);
    // A failed lookup and a negative number both give 0; others are rounded, so 2.6 gives 3.
    if (getProperty(0, P_NUMBER, ctxt, LRStringRef(), false) != ES_NORMAL)
        return 0;
    if (ctxt.format != VF_NUMBER)
        ctxt.textToNumber();
    double n = ctxt.number;
    return n < 0 ? 0 : int32_t(n + 0.5);
}

std::string LRButton::getSelectedChunk()
{
    int32_t start, end;
    getMenuHistoryLine(start, end);
    char out[96];
    // Chunks count from 1 and include their end, so only start is raised: offsets 4 and 9 read
    // "char 5 to 9".
    std::snprintf(out, sizeof out, "char %d to %d of button %d", int(start + 1), int(end),
                  int(getNumberProperty()));
    return out;
}

std::string LRButton::getSelectedLineChunk()
{
    char out[64];
    std::snprintf(out, sizeof out, "line %u of button %d", unsigned(menuHistory), int(getNumberProperty()));
    return out;
}

std::string LRButton::getSelectedText()
{
    if (menuMode == MM_COMBOBOX)
        return getLabelText();
    return getMenuHistoryText();
}

// ---------------------------------------------------------------------------
// Building and showing

bool LRButton::buildMenu()
{
    // A named menu stack takes precedence over the text. With a plain text menu nothing is
    // prepared: true only says that there is something to show, and trackMenu parses the items.
    // Callers look at menuStack afterwards to tell the forms apart.
    if (!menuName.empty())
        return findMenuStack();
    if (getStyle() != BS_MENU || text.empty() || menuMode == MM_NONE)
        return false;
    if (menuMode == MM_TABBED)
        return false;
    if (listForm())
        return buildMenuList();
    return true;
}

int16_t LRButton::menuItemHeight()
{
    std::string font;
    uint16_t height, size, style;
    getFontAttributes(font, height, size, style);
    return int16_t(height + 4);
}

// Lays the items out in card coordinates: each level a column, the top
// one placed as the menu mode says, a cascade's to the right of its item.
void LRButton::layOutMenu(LRShownMenu &menu)
{
    const int16_t border = 1;
    int16_t itemHeight = menuItemHeight();
    std::string fontName;
    uint16_t textHeight, size, style;
    getFontAttributes(fontName, textHeight, size, style);
    LRFontMetrics *font = findTextFont(fontName, size, style);
    std::vector<LRMenuItem> &items = menu.items;
    // No column is narrower than the button.
    std::vector<int16_t> widths(items.size(), int16_t(rect.width));
    // Each column is as wide as its widest label.
    for (size_t i = 0; i < items.size(); i++) {
        const LRMenuItem &item = items[i];
        // A label 50 wide with a mark and a key text of 40 needs 50 + 16 + 13 + 40 + 8 = 127
        // pixels. The result goes to every item with the same parent, cut off at 2000.
        int32_t w = LRdisplay->textWidth(font, item.label.data(), uint32_t(item.label.size())) + 16;
        if (item.checkStyle || item.radio)
            w += 13;
        if (!item.acceleratorText.empty())
            w += LRdisplay->textWidth(font, item.acceleratorText.data(),
                                      uint32_t(item.acceleratorText.size())) + 8;
        if (item.cascade)
            w += kSubmenuArrowRoom;
        int parent = item.parent;
        for (size_t j = 0; j < items.size(); j++)
            if (items[j].parent == parent && w > widths[j])
                widths[j] = int16_t(w > 2000 ? 2000 : w);
    }
    int16_t left = rect.x, top = int16_t(rect.y + rect.height + 1);
    if (menuMode == MM_POPUP) {
        left = int16_t(menu.clickX + 1);
        top = int16_t(menu.clickY + 1);
    } else if (menuMode == MM_OPTION) {
        left = int16_t(rect.x + labelWidth + 2);
        int16_t offset = 0;
        for (const LRMenuItem &item : items)
            if (item.depth == 0 && item.line < menuHistory)
                offset = int16_t(offset + (item.separator ? 6 : itemHeight));
        top = int16_t(rect.y + rect.height / 2 - border - offset - itemHeight / 2);
    }
    // One slot for each possible parent and a last one for the top level, holding the y of the
    // column's next item; 0 marks a column not yet begun.
    std::vector<int16_t> nextY(items.size() + 1, 0);
    for (size_t i = 0; i < items.size(); i++) {
        LRMenuItem &item = items[i];
        int16_t x = int16_t(left + border), y;
        if (item.parent < 0) {
            y = nextY[items.size()] == 0 ? int16_t(top + border) : nextY[items.size()];
        } else {
            // The parent's rect is already final here, because a cascade item comes before its
            // children in the list. The submenu starts level with it.
            const LRRect &owner = items[size_t(item.parent)].rect;
            x = int16_t(owner.x + owner.width + border);
            y = nextY[size_t(item.parent)] == 0 ? owner.y : nextY[size_t(item.parent)];
        }
        int16_t h = item.separator ? 2 : itemHeight;
        int16_t space = item.separator ? 2 : 0;
        item.rect = LRRect{x, int16_t(y + space), uint16_t(widths[i]), uint16_t(h)};
        nextY[item.parent < 0 ? items.size() : size_t(item.parent)] = int16_t(y + h + 2 * space);
    }
}

// The menu is shown from now on: the button is armed, tracks it as the
// menu object at the next depth, and with the grab keeps the pointer.
void LRButton::beginMenuTracking(LRStack *menu, bool grab)
{
    // Owned by the button until closeMenu deletes it; while it is not null, the menu is open. A
    // null stack in it means a menu made from text.
    shownMenu = new LRShownMenu;
    shownMenu->stack = menu;
    shownMenu->clickX = LRmousex;
    shownMenu->clickY = LRmousey;
    state |= uint32_t(BST_ARMED) | BST_MENU_SHOWN;
    selectIcon();
    LRdragstate.menuShown(this);
    LRcontrolstate.menuOpened();
    // menuMouseUp compares this with LRmenudepth to find out whether a deeper menu has opened
    // since.
    menuDepth = LRmenudepth;
    if (grab)
        LRdisplay->grabPointer();
}

void LRButton::trackMenu(bool grab)
{
    // buildMenu comes last because it may set up a stack; a closed button or one with its menu
    // already open does not get that far.
    if (openCount == 0 || shownMenu != nullptr || !buildMenu())
        return;
    if (menuStack != nullptr) {
        trackStackMenu(grab);
        return;
    }
    // Tracking begins first: it creates shownMenu, which takes the items, and records the click
    // that layOutMenu needs for a popup.
    beginMenuTracking(nullptr, grab);
    parseButtonMenuItems(text, menuMode, (flags & F_DISABLED) != 0, shownMenu->items);
    layOutMenu(*shownMenu);
    // Opened without the mouse, the menu starts with its first enabled item in focus, so that
    // Return has something to pick.
    if (!(state & CS_MENU_MOUSE_DOWN))
        menuFocusStep(1);
    presentMenu(LRmenupresenter.show, this, *shownMenu);
    redrawNow();
}

void LRButton::closeMenu(bool send, bool disarm)
{
    LRObject::closeMenu(send, disarm);
    if (shownMenu == nullptr)
        return;
    // Kept aside because shownMenu is deleted before the stack closes. By then the button's own
    // state is already back to normal. Callers must read what they need from shownMenu before this
    // function.
    LRStack *shownStack = shownMenu->stack;
    if (shownStack == nullptr && LRmenupresenter.hide != nullptr)
        LRmenupresenter.hide(this);
    delete shownMenu;
    shownMenu = nullptr;
    LRdisplay->ungrabPointer();
    if (disarm) {
        state &= ~BST_ARMED;
        selectIcon();
    }
    state &= ~BST_MENU_SHOWN;
    LRcontrolstate.menuClosed();
    LRdragstate.menuHidden(this);
    // The menu stack closes as the pointer leaves it: its items disarm.
    if (shownStack != nullptr) {
        shownStack->loseMouse();
        shownStack->close();
        LRdisplay->handleUpdates();
    }
    redrawNow();
}

// ---------------------------------------------------------------------------
// The open menu

bool LRButton::menuItemShown(int index) const
{
    // An item is visible when each cascade on its way up is open. At depth 2, openCascades[1] must
    // be its parent and openCascades[0] the parent of that one.
    const LRMenuItem &item = shownMenu->items[size_t(index)];
    if (item.parent < 0)
        return true;
    const std::vector<int> &open = shownMenu->openCascades;
    return item.depth <= open.size() && open[item.depth - 1] == item.parent &&
           menuItemShown(item.parent);
}

int LRButton::menuItemAt(int16_t x, int16_t y) const
{
    // Goes backwards, so where columns overlap, an item listed later, such as one in a submenu, is
    // found before its owner.
    for (size_t i = shownMenu->items.size(); i-- > 0;)
        if (menuItemShown(int(i)) && pointInRect(shownMenu->items[i].rect, x, y))
            return int(i);
    return -1;
}

bool LRButton::moveOntoRow(int16_t x, int16_t y)
{
    for (LRButton *other : pulldownRow())
        if (other != this && pointInRect(other->rect, x, y)) {
            // Closes this menu, so shownMenu is null on return; menuMove leaves at once for that
            // reason.
            switchMenuTo(other, (state & CS_MENU_MOUSE_DOWN) != 0);
            return true;
        }
    return false;
}

void LRButton::menuMove(int16_t x, int16_t y)
{
    if (shownMenu->stack != nullptr) {
        stackMenuMove(x, y);
        return;
    }
    int at = menuItemAt(x, y);
    // Onto the next menu of the row: it takes over.
    if (at < 0 && menuMode == MM_PULLDOWN && !pointInRect(rect, x, y) && moveOntoRow(x, y))
        return;
    // Off the items, focus and open submenus stay as they were.
    if (at < 0)
        return;
    const LRMenuItem &item = shownMenu->items[size_t(at)];
    std::vector<int> &open = shownMenu->openCascades;
    // Closes the submenus deeper than this item's level before its own opens. A separator or
    // disabled item may get the focus too; finishMenuPick turns it down.
    open.resize(item.depth);
    if (item.cascade && !item.disabled)
        open.push_back(at);
    shownMenu->focused = at;
    presentMenu(LRmenupresenter.update, this, *shownMenu);
}

void LRButton::menuFocusStep(int direction)
{
    if (LRStack *menu = shownMenu->stack) {
        bool moved = direction > 0 ? menu->focusNext(false) : menu->focusPrevious(false);
        if (!moved)
            direction > 0 ? menu->focusNext(true) : menu->focusPrevious(true);
        return;
    }
    std::vector<LRMenuItem> &items = shownMenu->items;
    int count = int(items.size());
    int at = shownMenu->focused;
    uint16_t depth = at >= 0 ? items[size_t(at)].depth : 0;
    // At most one round, so a menu with nothing enabled ends the search with the focus unchanged.
    for (int tries = 0; tries < count; tries++) {
        // Adding count keeps the step back from going negative: from 0 of 4 items, (0 - 1 + 4) % 4
        // is 3. Without a focus the search begins at the first or last item.
        at = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + direction + count) % count;
        const LRMenuItem &item = items[size_t(at)];
        // Comparing the depth is not enough: the items of a closed submenu can have the same depth
        // and must be passed over.
        if (item.depth == depth && menuItemShown(at) && !item.separator && !item.disabled) {
            shownMenu->focused = at;
            presentMenu(LRmenupresenter.update, this, *shownMenu);
            return;
        }
    }
}

// The path of an item inside cascades: the labels of its cascade items,
// each followed by "|", then its own.
std::string LRButton::menuItemPath(int index) const
{
    const LRMenuItem &item = shownMenu->items[size_t(index)];
    if (item.parent < 0)
        return item.label;
    return menuItemPath(item.parent) + "|" + item.label;
}

// Closes the menu and reports the item: an option menu or combo box takes
// it as its label; "mouseUp" follows a "menuPick" left unhandled.
void LRButton::finishMenuPick(int index, bool fromKeyboard)
{
    // An index of -1, a separator, a disabled item and a cascade all close the menu without a pick
    // and send "mouseRelease". Path, line and pickSent are copied first, because closeMenu deletes
    // the items.
    bool pickable = index >= 0 && !shownMenu->items[size_t(index)].separator &&
                    !shownMenu->items[size_t(index)].disabled && !shownMenu->items[size_t(index)].cascade;
    std::string path = pickable ? menuItemPath(index) : std::string();
    uint16_t line = pickable ? shownMenu->items[size_t(index)].line : 0;
    bool alreadySent = shownMenu->pickSent;
    closeMenu(!fromKeyboard, true);
    if (alreadySent)
        return;
    if (!pickable) {
        messageWithNumber("mouseRelease", menuMouseButton);
        return;
    }
    takeMenuPick(path, line);
}

void LRButton::takeMenuPick(const std::string &pick, uint16_t line)
{
    // Line and label are set before the message goes out, so a "menuPick" handler finds the new
    // choice. For an item in a cascade the label is the whole path.
    menuHistory = line;
    if (menuMode == MM_OPTION || menuMode == MM_COMBOBOX) {
        label = pick;
        setFlag(BF_HAS_LABEL, !label.empty());
        if (entryField != nullptr)
            entryField->setText(0, LRStringRef(label));
        redrawNow();
    }
    sendMenuPick(pick);
}

void LRButton::sendMenuPick(const std::string &pick)
{
    LRExecStatus stat = messageWithText("menuPick", LRStringRef(pick));
    if (stat == ES_NOT_HANDLED || stat == ES_PASS)
        messageWithNumber("mouseUp", menuMouseButton);
}

bool LRButton::menuMouseDown(uint16_t)
{
    state |= CS_MENU_MOUSE_DOWN;
    menuMove(mousex, mousey);
    return true;
}

bool LRButton::menuMouseUp(uint16_t button)
{
    // Only the button that opened the menu can end it; a menuMouseButton of 0 accepts any.
    if (menuMouseButton != 0 && button != menuMouseButton)
        return true;
    state &= ~CS_MENU_MOUSE_DOWN;
    // With a deeper submenu open, the menu stack takes the release first;
    // the pick is this menu's only once no deeper one is left.
    if (shownMenu->stack != nullptr && menuDepth < LRmenudepth) {
        shownMenu->stack->mouseUp(button);
        // The release may have closed this menu as well, so shownMenu is tested before anything
        // else is read.
        if (shownMenu == nullptr || menuDepth < LRmenudepth)
            return true;
        finishStackPick(false, button, LRStringRef(), 0);
        return true;
    }
    bool inside = pointInRect(rect, mousex, mousey);
    double elapsed = updateCurrentTime() - LRbuttonmenutime;
    if ((menuMode == MM_OPTION || menuMode == MM_COMBOBOX) && elapsed < kKeepOpenSeconds)
        return true;
    if (menuMode == MM_PULLDOWN && inside) {
        // The first release on the button itself leaves the menu open, as after a plain click; the
        // second closes it and counts as a click on the button.
        if (!shownMenu->keepOpen) {
            shownMenu->keepOpen = true;
            menuFocusStep(1);
            return true;
        }
        closeMenu(true, true);
        state |= BST_VISITED;
        messageWithNumber("mouseUp", button);
        return true;
    }
    // A popup released within 3 pixels of the opening click in both directions stays open.
    if (menuMode == MM_POPUP && std::abs(mousex - shownMenu->clickX) < kDoubleClickDelta &&
        std::abs(mousey - shownMenu->clickY) < kDoubleClickDelta)
        return true;
    if (shownMenu->stack != nullptr) {
        finishStackPick(false, button, LRStringRef(), 0);
        return true;
    }
    // Released on an item that opens a submenu: the submenu stays open.
    int at = menuItemAt(mousex, mousey);
    if (at >= 0 && shownMenu->items[size_t(at)].cascade)
        return true;
    // Off all items at is -1, which closes the menu without a pick.
    finishMenuPick(at, false);
    return true;
}

bool LRButton::menuKeyDown(LRStringRef keyText, uint32_t keyCode)
{
    // Tested before the stack branch, so Escape closes either kind of menu.
    if (keyCode == kEscapeKey) {
        closeMenu(true, true);
        return true;
    }
    if (shownMenu->stack != nullptr)
        return stackMenuKeyDown(keyText, keyCode);
    if (keyCode == kLeftKey || keyCode == kRightKey || keyCode == kTabKey)
        return menuSideKey(keyCode);
    if (keyCode == kUpKey || keyCode == kDownKey) {
        menuFocusStep(keyCode == kUpKey ? -1 : 1);
        return true;
    }
    if (keyCode == kReturnKey || keyCode == kEnterKey || keyCode == kSpaceKey) {
        // With no focus or on a cascade item this closes the menu without a pick.
        finishMenuPick(shownMenu->focused, true);
        return true;
    }
    // Any other key is a mnemonic of the shown level.
    if (keyText.length != 1)
        return true;
    char wanted = char(std::tolower(uint8_t(keyText.ptr[0])));
    for (size_t i = 0; i < shownMenu->items.size(); i++) {
        const LRMenuItem &item = shownMenu->items[i];
        // The position can lie past the label, because the key is cut off after the mnemonic is
        // taken: "Cut/&X" gives 5, but the label "Cut" has 3 letters.
        if (item.mnemonic == 0 || !menuItemShown(int(i)) || item.mnemonic > item.label.size())
            continue;
        if (char(std::tolower(uint8_t(item.label[item.mnemonic - 1u]))) == wanted) {
            finishMenuPick(int(i), true);
            return true;
        }
    }
    return true;
}

const LRShownMenu *LRButton::getShownMenu() const
{
    return shownMenu;
}

bool LRButton::chooseMenuItem(uint16_t number)
{
    // Numbers count from 1 through all levels, separators included.
    if (shownMenu == nullptr || number == 0 || number > shownMenu->items.size())
        return false;
    LRStack *stack = getStack();
    // The mouse goes over each cascade item on the way, then the item.
    std::vector<int> chain;
    // Built from the item upwards but put in front each time, so the outermost cascade comes
    // first. Its submenu has to open before menuItemAt can find the item inside.
    for (int at = int(number) - 1; at >= 0; at = shownMenu->items[size_t(at)].parent)
        chain.insert(chain.begin(), at);
    for (int at : chain) {
        const LRRect &r = shownMenu->items[size_t(at)].rect;
        LRdispatcher->windowMouseMove(stack, int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    }
    // Whatever opened the menu, the choice comes later than the opening.
    LRcontrolstate.moveButtonMenuTimeBack(kKeepOpenSeconds);
    // The release must name the button that opened the menu, or menuMouseUp ignores it.
    LRdispatcher->windowMouseUp(stack, menuMouseButton == 0 ? 1 : menuMouseButton);
    return true;
}

// The create command's menu form: a plain rectangle button that shows
// its name (style rectangle, opaque, threeD, visible, traversalOn,
// showName, showHilite, armBorder).
void LRButton::resetFlagsForMenu()
{
    constexpr uint32_t kMenuFormFlags = 0x20142947;
    // Replaces the whole flag word, so flags set earlier are lost.
    flags = kMenuFormFlags;
}

// ---------------------------------------------------------------------------
// Keys of items

constexpr uint8_t kCommandModifier = 2;
// These are bits of LRmodifiers. With both keys held, activateMenu tests Option first and opens
// the menu.
constexpr uint8_t kOptionModifier = 4;
// Shift and Caps Lock do not count for an item's key.
constexpr uint8_t kIgnoredModifiers = 1 | 0x80;

void LRButton::installMenuAccelerators(LRStack *stack)
{
    if (LRstacks == nullptr || getStyle() != BS_MENU || menuMode != MM_PULLDOWN)
        return;
    // A menu made from a stack: the keys of its items' buttons.
    if (!menuName.empty() && findMenuStack()) {
        // The false lets the walk go on through all items. A button keeps its own modifiers, while
        // items from text are registered with Command.
        forEachMenuStackItem(menuStack, [&](LRButton *item, const std::string &) {
            if (item->getAcceleratorKey() != 0)
                LRstacks->addAccelerator(this, stack, item->getAcceleratorKey(), item->getAcceleratorModifiers());
            return false;
        });
        return;
    }
    if (text.empty())
        return;
    std::vector<LRMenuItem> items;
    // Disabled items are registered as well; whether one may be picked is decided when its key is
    // pressed.
    parseButtonMenuItems(text, menuMode, false, items);
    for (const LRMenuItem &item : items)
        if (item.acceleratorKey != 0)
            LRstacks->addAccelerator(this, stack, uint8_t(item.acceleratorKey), kCommandModifier);
}

// Option: the mnemonic opens the menu. Command: the first enabled item
// with the key, through cascades, is picked (an empty pick without one).
void LRButton::activateMenu(uint32_t key)
{
    if (!buildMenu())
        return;
    if (LRmodifiers & kOptionModifier) {
        messageWithNumber("mouseDown", menuMouseButton);
        // The "mouseDown" handler may have changed the menu or opened it, so both are looked at
        // again.
        if (buildMenu() && shownMenu == nullptr) {
            LRcontrolstate.setButtonMenuTime(updateCurrentTime());
            trackMenu(true);
        }
        return;
    }
    // A menu stack that the button made itself from its text goes on below, where the text
    // decides.
    if (menuStack != nullptr && ownsMenuStack == false) {
        pickMenuStackAccelerator(key);
        return;
    }
    if (!(LRmodifiers & kCommandModifier))
        return;
    std::vector<LRMenuItem> items;
    parseButtonMenuItems(text, menuMode, (flags & F_DISABLED) != 0, items);
    char wanted = char(std::tolower(int(key & 0xFF)));
    std::string pick;
    for (size_t i = 0; i < items.size() && pick.empty(); i++) {
        const LRMenuItem &item = items[i];
        if (item.acceleratorKey == 0 || item.acceleratorKey != wanted || item.disabled)
            continue;
        pick = item.label;
        // The path grows at the front from the item up to the top level, as in "More|Plum".
        for (int up = item.parent; up >= 0; up = items[size_t(up)].parent)
            pick = items[size_t(up)].label + "|" + pick;
        menuHistory = item.line;
    }
    sendMenuPick(pick);
}

// Calls the visitor with every button of the menu stack's current card and
// of the submenu stacks of its cascade buttons, with the path of labels
// that leads to it ("More|Plum"), until the visitor answers true.
bool LRButton::forEachMenuStackItem(LRStack *menu, const std::function<bool(LRButton *, const std::string &)> &visit,
                                    const std::string &path, int depth)
{
    LRCard *card = menu != nullptr ? menu->getCurrentCard() : nullptr;
    // The depth limit ends the walk when menu stacks name one another in a circle.
    if (card == nullptr || depth > 8)
        return false;
    // Buttons are asked for by number from 1 until one is not found.
    for (uint32_t n = 1;; n++) {
        auto *item = static_cast<LRButton *>(card->findControl(CT_BUTTON, 27, LRStringRef(std::to_string(n)), 0));
        if (item == nullptr)
            return false;
        std::string label = path + item->getLabelText();
        // A cascade button with a submenu is not visited itself; the visitor gets the items below
        // it. One whose stack is not found counts as an ordinary item.
        bool stop = item->getMenuMode() == MM_CASCADE && !item->menuName.empty() && item->findMenuStack()
                        ? forEachMenuStackItem(item->menuStack, visit, label + "|", depth + 1)
                        : visit(item, label);
        if (stop)
            return true;
    }
}

// The enabled item with the key (with the Command key as typed) is
// picked: "menuPick" with its path.
void LRButton::pickMenuStackAccelerator(uint32_t key)
{
    std::string pick;
    uint8_t typed = LRmodifiers & uint8_t(~kIgnoredModifiers);
    forEachMenuStackItem(menuStack, [&](LRButton *item, const std::string &path) {
        // Shift and Caps Lock are masked out on both sides before comparing.
        if (item->getAcceleratorKey() != key || (item->getAcceleratorModifiers() & ~kIgnoredModifiers) != typed ||
            item->getFlag(F_DISABLED))
            return false;
        pick = path;
        return true;
    });
    // Unlike a text menu, a key without an enabled item sends nothing.
    if (!pick.empty())
        sendMenuPick(pick);
}

// ---------------------------------------------------------------------------
// A row of pulldown menus

std::vector<LRButton *> LRButton::pulldownRow()
{
    std::vector<LRButton *> row;
    auto take = [&](LRControl *c) {
        auto *b = dynamic_cast<LRButton *>(c);
        // Members share the owner, the mouse button and the pulldown mode and are shown and
        // enabled. This button counts even when disabled, so stepMenuRow can find its place.
        if (b != nullptr && b->getStyle() == BS_MENU && b->menuMode == MM_PULLDOWN &&
            b->menuMouseButton == menuMouseButton && b->getOwner() == getOwner() && b->isShown() &&
            (b == this || !(b->flags & F_DISABLED)))
            row.push_back(b);
    };
    if (auto *group = dynamic_cast<LRGroup *>(getOwner()))
        forEachInRing(group->getControls(), take);
    else if (LRCard *card = getCard())
        forEachInRing(card->getRefs(), [&](LRControlRef *ref) { take(ref->getControl()); });
    return row;
}

// This menu closes and the other button's opens, pressed when the mouse
// is still down.
void LRButton::switchMenuTo(LRButton *other, bool pressed)
{
    uint8_t mouseButton = menuMouseButton;
    // This menu closes first, so that its grab and menu state are released before the other one
    // sets its own.
    closeMenu(true, true);
    state &= ~uint32_t(CS_MENU_MOUSE_DOWN);
    if (pressed)
        other->state |= CS_MENU_MOUSE_DOWN;
    // Sent before buildMenu, so a handler can still fill the other menu. If there is nothing to
    // show, neither menu is open afterwards.
    other->messageWithNumber("mouseDown", mouseButton);
    if (other->buildMenu()) {
        LRcontrolstate.setButtonMenuTime(updateCurrentTime());
        other->trackMenu(true);
    }
}

// The previous (-1) or next (1) menu of the row, wrapping round.
bool LRButton::stepMenuRow(int direction)
{
    std::vector<LRButton *> row = pulldownRow();
    size_t count = row.size();
    for (size_t i = 0; i < count; i++)
        if (row[i] == this) {
            // In a row of three, going back from index 0 gives (0 - 1 + 3) % 3 = 2. A lone menu
            // stays open.
            LRButton *other = row[size_t((int(i) + direction + int(count)) % int(count))];
            if (other != this)
                switchMenuTo(other, false);
            return true;
        }
    return true;
}

// Left and Right go into and out of cascades, then along the row of
// pulldown menus; Tab goes along the row.
bool LRButton::menuSideKey(uint32_t keyCode)
{
    int at = shownMenu->focused;
    const LRMenuItem *item = at >= 0 ? &shownMenu->items[size_t(at)] : nullptr;
    std::vector<int> &open = shownMenu->openCascades;
    if (keyCode == kRightKey && item != nullptr && item->cascade && !item->disabled) {
        open.resize(item->depth);
        open.push_back(at);
        // Stays -1 if the submenu has no enabled item; then the submenu opens without a focus.
        shownMenu->focused = -1;
        for (size_t i = 0; i < shownMenu->items.size(); i++)
            if (shownMenu->items[i].parent == at && !shownMenu->items[i].separator &&
                !shownMenu->items[i].disabled) {
                shownMenu->focused = int(i);
                break;
            }
        presentMenu(LRmenupresenter.update, this, *shownMenu);
        return true;
    }
    if (keyCode == kLeftKey && item != nullptr && item->depth > 0) {
        shownMenu->focused = item->parent;
        // From an item at depth 1 no cascade stays open; the focus is already on its owner.
        open.resize(item->depth - 1u);
        presentMenu(LRmenupresenter.update, this, *shownMenu);
        return true;
    }
    if (menuMode != MM_PULLDOWN)
        return false;
    return stepMenuRow(keyCode == kLeftKey ? -1 : 1);
}

// ---------------------------------------------------------------------------
// Tabs

uint16_t LRButton::measureTabs(int16_t x)
{
    const uint16_t none = 65535;
    LRRect point{mousex, mousey, 1, 1};
    // Three kinds of answer: 65535 outside the button, the number of lines to the right of the
    // last tab, else the tab's index from 0.
    if (!pointInRect(rect, point.x, point.y))
        return none;
    std::string font;
    uint16_t height, size, style;
    getFontAttributes(font, height, size, style);
    // The font's ascent is taken as its size.
    int32_t extra = LRlookandfeel == kMacintoshLook ? (2 * (size + 10)) / 3 + 7 : 12;
    std::vector<std::string> lines = textLines(text);
    int32_t right = x;
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string &tab = lines[i];
        size_t skip = !tab.empty() && tab[0] == '(' ? 1 : 0;
        // Adds up the right ends of the tabs. From x = 2 with labels 40 and 30 wide and an extra
        // of 12 they are 54 and 96, so a pointer at 60 is on tab 1. The extra must follow the
        // advance in drawTabs.
        right += LRdisplay->textWidth(nullptr, tab.data() + skip, uint32_t(tab.size() - skip)) + extra;
        if (right > mousex)
            return uint16_t(i);
    }
    return uint16_t(lines.size());
}

void LRButton::chooseTab(uint16_t tab)
{
    std::vector<std::string> lines = textLines(text);
    // The first test also catches both "no tab" answers of measureTabs. The current tab and a
    // disabled one send nothing.
    if (tab >= lines.size() || tab + 1u == menuHistory || (!lines[tab].empty() && lines[tab][0] == '('))
        return;
    std::string old = menuHistory >= 1 && menuHistory <= lines.size() ? lines[menuHistory - 1u] : "";
    // Set before the message, so the handler already sees the new tab.
    menuHistory = uint16_t(tab + 1);
    messageWithTwoTexts("menuPick", LRStringRef(lines[tab]), LRStringRef(old));
    redrawNow();
}

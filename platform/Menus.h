// Menu bars above the content of windows. The engine says what the menus
// hold (titles, items, marks, submenus, the key text shown beside an
// item); the window system tracks the pointer in them, and a chosen item
// comes back as a MenuPick event of the window. No item has a shortcut of
// the toolkit's: the engine looks keys up itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Window;

enum MenuMark : uint8_t { MENU_NO_MARK, MENU_CHECK, MENU_DIAMOND };

struct MenuEntry {
    std::string text;    // UTF-8, shown as it is ("&" is no mnemonic)
    std::string keyText; // shown at the right of the item, e.g. "Ctrl+S"
    bool enabled = true;
    bool separator = false;
    uint8_t mark = MENU_NO_MARK;
    std::vector<MenuEntry> children; // a submenu
    bool operator==(const MenuEntry &) const = default;
};

struct MenuTitle {
    std::string title; // UTF-8
    bool enabled = true;
    std::vector<MenuEntry> items;
    bool operator==(const MenuTitle &) const = default;
};

// Shows the menus in a bar above the window's content; no menus take the
// bar away. The content keeps its size and its place on the screen.
void setMenuBar(Window &window, const std::vector<MenuTitle> &menus);
// The height of the window's menu bar, 0 without one.
int menuBarHeight(Window &window);
// Called at once when the user presses on a window's menu bar, before a
// menu opens; the handler may set the bar's menus again.
void setMenuBarPressHandler(void (*handler)(Window *window));
// Chooses an item as a user would (for tests): the item at each level of
// the path, from 1, in menu number menu (from 0) of the bar. False when
// there is no such item or it is disabled.
bool triggerMenuBarItem(Window &window, int menu, const std::vector<uint16_t> &path);
// Where the title of menu number menu lies, in the window's global
// coordinates (left, top, right, bottom); false without it.
bool menuTitleArea(Window &window, int menu, int &left, int &top, int &right, int &bottom);

} // namespace platform

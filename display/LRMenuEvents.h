// The engine as the menu bars of the windows see it. A stack's window
// shows the menus the engine gives for it; a pick, a command key or a
// press on the bar goes back through this interface, each for the stack
// the window shows (an opaque handle here), so the menu code needs neither
// the stacks nor the buttons that make the menus. The stacks implement it
// (stacks/LRStackMenubars.cpp) and the engine installs it as LRmenuevents
// while it runs; without it the windows show no menu bars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRTypes.h"

class LRStack;

// A menu of a bar: its title (Mac Roman), whether it takes picks, and its
// items, the lines of its text in the menu item markup.
struct LRBarMenu {
    std::string title;
    std::string items;
    bool enabled = true;
};

class LRMenuEvents {
public:
    // The open stacks, in the order of the open stacks; the default menu
    // bar is the menu bar until one is set.
    virtual void openStacks(std::vector<LRStack *> &stacks) = 0;
    // The menus of the stack's bar in order: those of its menubar group,
    // else of the default menu bar. menubarShown tells the stack that its
    // window shows the bar again (a group shown, hidden or moved since
    // changes what the window hides).
    virtual void barMenus(LRStack *stack, std::vector<LRBarMenu> &menus) = 0;
    virtual void menubarShown(LRStack *stack) = 0;
    // An item of a menu of the stack's bar was chosen: the item's number in
    // its own menu and the path of item texts joined by "|". False when the
    // stack has no such menu.
    virtual bool menuPicked(LRStack *stack, size_t menu, uint16_t item, LRStringRef pick) = 0;
    // A press on the stack's bar before its menu opens; false when the
    // stack has no menu bar group.
    virtual bool menubarPressed(LRStack *stack) = 0;

protected:
    ~LRMenuEvents() = default;
};

// The engine's side of the menu bars, or null while there is none.
extern LRMenuEvents *LRmenuevents;

// The menu a button shows: its items, read from the button's text, laid
// out in card coordinates, and the hook through which a window shows them.
// Without a hook the menu stays headless: the items keep their rectangles,
// and the mouse and keys reach them through the button just the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRRect.h"

class LRButton;
class LRStack;

struct LRMenuItem {
    std::string label;
    std::string acceleratorText;
    LRRect rect{};
    uint16_t line = 0;  // the line of the button's text, from 1
    uint16_t depth = 0; // the cascade level
    int parent = -1;    // the index of the item that opens this one's level
    bool separator = false;
    bool disabled = false;
    bool hilited = false;
    bool radio = false;
    bool checkStyle = false;
    bool cascade = false; // the item opens a level of its own
    uint8_t mnemonic = 0; // 1-based byte position in the label, 0 none
    char acceleratorKey = 0;
};

struct LRShownMenu {
    std::vector<LRMenuItem> items;
    std::vector<int> openCascades; // the cascade item open at each level
    int focused = -1;
    int16_t clickX = 0, clickY = 0;
    bool keepOpen = false; // a pulldown released on its button
    bool pickSent = false; // the keyboard sent the pick
    LRStack *stack = nullptr; // a menu made from a stack: shown instead of items
};

// Reads the item lines of a button's text as a menu of the given mode
// shows them (the markup of marks, "(", "&" and "/" per mode).
void parseButtonMenuItems(const std::string &text, uint8_t menuMode, bool disabledMenu,
                          std::vector<LRMenuItem> &items);

// Filled by the window code: show the items of a button's menu, show
// them again after the focused item or the open cascades changed, take
// them down again.
struct LRMenuPresenter {
    void (*show)(LRButton *button, const LRShownMenu &menu) = nullptr;
    void (*update)(LRButton *button, const LRShownMenu &menu) = nullptr;
    void (*hide)(LRButton *button) = nullptr;
};
extern LRMenuPresenter LRmenupresenter;

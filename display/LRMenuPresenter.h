// The menu a button shows as the window code sees it: its items, laid out
// in card coordinates, the button's font and window, and the hook through
// which a window shows them. The button (controls/LRButtonMenu.h) reads the
// items from its text and fills the menu in; the window code fills the
// hook in, and knows the button only as the owner of the menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRRect.h"

class LRButton;
class LRStack;
struct LRDrawable;
struct LRFontMetrics;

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
    // Set by the button before each show and update: its text font, which
    // the items are drawn in, and its stack's window, which the levels are
    // placed from.
    std::string fontName;
    uint16_t fontSize = 0, fontStyle = 0;
    LRFontMetrics *font = nullptr;
    const LRDrawable *window = nullptr;
};

// Filled by the window code: show the items of a button's menu, show
// them again after the focused item or the open cascades changed, take
// them down again.
struct LRMenuPresenter {
    void (*show)(LRButton *button, const LRShownMenu &menu) = nullptr;
    void (*update)(LRButton *button, const LRShownMenu &menu) = nullptr;
    void (*hide)(LRButton *button) = nullptr;
};
extern LRMenuPresenter LRmenupresenter;

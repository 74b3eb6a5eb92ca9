// The menu a button shows: its items, read from the button's text, laid
// out in card coordinates (display/LRMenuPresenter.h holds them and the
// hook through which a window shows them).
// Without a hook the menu stays headless: the items keep their rectangles,
// and the mouse and keys reach them through the button just the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LRRect.h"
#include "display/LRMenuPresenter.h"

class LRButton;
class LRStack;

// Reads the item lines of a button's text as a menu of the given mode
// shows them (the markup of marks, "(", "&" and "/" per mode).
void parseButtonMenuItems(const std::string &text, uint8_t menuMode, bool disabledMenu,
                          std::vector<LRMenuItem> &items);


// The engine's key codes: X11-style keysyms whatever the platform, with
// the vendor codes of the editing keys and the two codes in which the
// scroll wheel reaches fields.
#pragma once

#include <cstdint>
#include "core/LRListOrder.h"

enum LRKeyCode : uint32_t {
    KEY_BACKSPACE = 0xFF08,
    KEY_TAB = 0xFF09,
    KEY_RETURN = 0xFF0D,
    KEY_WHEEL_DOWN = 0xFF1C,
    KEY_WHEEL_UP = 0xFF1D,
    KEY_ESCAPE = 0xFF1B,
    KEY_HOME = 0xFF50,
    KEY_LEFT = 0xFF51,
    KEY_UP = 0xFF52,
    KEY_RIGHT = 0xFF53,
    KEY_DOWN = 0xFF54,
    KEY_PAGE_UP = 0xFF55,
    KEY_PAGE_DOWN = 0xFF56,
    KEY_END = 0xFF57,
    KEY_SELECT = 0xFF60,
    KEY_INSERT = 0xFF63,
    KEY_KP_TAB = 0xFF89,
    KEY_ENTER = 0xFF8D,
    KEY_F1 = 0xFFBE,
    KEY_F2 = 0xFFBF,
    KEY_F3 = 0xFFC0,
    KEY_F4 = 0xFFC1,
    KEY_F35 = 0xFFE0,
    KEY_DELETE = 0xFFFF,
    KEY_OSF_COPY = 0x1004FF02,
    KEY_OSF_CUT = 0x1004FF03,
    KEY_OSF_PASTE = 0x1004FF04,
    KEY_OSF_UNDO = 0x1004FF65,
    KEY_OSF_HELP = 0x1004FF6A,
};

// The runs the key handlers test by range.
static_assert(consecutiveNumbers({KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN}), "the arrow keys");
static_assert(consecutiveNumbers({KEY_F1, KEY_F2, KEY_F3, KEY_F4}) && KEY_F35 - KEY_F1 == 34,
              "the function keys, numbered from their distance to F1");
static_assert(consecutiveNumbers({KEY_OSF_COPY, KEY_OSF_CUT, KEY_OSF_PASTE}),
              "the vendor editing keys");

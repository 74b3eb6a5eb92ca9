// The names of the keys that are not characters, as scripts give them for
// a button's accelerator key: the X11 keysym names in lower case.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

struct LRKeyName {
    uint32_t code;
    const char *name;
};

// The first name of the code (its low 16 bits compared), or null.
const char *keyNameOf(uint32_t code);
// The code of a name, without regard to case; 0 when none.
uint32_t keyCodeOf(LRStringRef name);

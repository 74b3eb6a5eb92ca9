// The menu bars of the stack windows as the window code asks for them: a
// stack's menus are the menu buttons of a group (the stack's menubar
// group, else the default menu bar).
#pragma once

#include "display/LRMenuEvents.h"

// The one implementation, which the engine installs as LRmenuevents.
LRMenuEvents &stackMenubars();

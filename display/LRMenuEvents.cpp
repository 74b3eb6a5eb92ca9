/*
 * Defines the pointer to the engine's menu interface, null at startup.
 */
#include "display/LRMenuEvents.h"

LRMenuEvents *LRmenuevents = nullptr;

/*
 * Defines the pointer to the engine's printing interface, null at startup.
 */
#include "display/LRPrintEvents.h"

LRPrintEvents *LRprintevents = nullptr;

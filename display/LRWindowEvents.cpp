/*
 * Defines the pointer to the engine's window events, null at startup.
 */
#include "display/LRWindowEvents.h"

LRWindowEvents *LRwindowevents = nullptr;

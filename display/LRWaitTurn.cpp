/*
 * Defines the pointer to the engine's per-turn work, null at startup.
 */
#include "display/LRWaitTurn.h"

LRWaitTurn *LRwaitturn = nullptr;

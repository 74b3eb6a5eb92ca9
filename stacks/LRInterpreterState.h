// The per-event interpreter state that every event starts from: a part of
// the lock state (core/LRLockState.h), saved and restored by copy around
// nested script runs, reset after each event.
#pragma once

#include "core/LRLockState.h"

// With full set, also what an event left for the screen: the cursor, a
// locked screen, locked menus and hidden handles.
void resetInterpreterState(bool full);
void saveInterpreterState(LRInterpreterState &state);
void restoreInterpreterState(const LRInterpreterState &state);
class LRStack;
void setBusyCursor(LRStack *stack, bool force);

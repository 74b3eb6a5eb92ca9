// The per-event interpreter state that every event starts from: saved and
// restored around nested script runs, reset after each event.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/LRGlobals.h"

// The per-event globals, saved and restored around nested script runs:
// field of the saved state, engine global.
#define LR_INTERPRETER_STATE(X)                                                                    \
    X(lockScreen, LRlockscreen)                                                                    \
    X(suppressErrors, LRsuppresserrors)                                                            \
    X(cursorChanged, LRcursorchanged)                                                              \
    X(lockErrors, LRlockerrors)                                                                    \
    X(lockMessages, LRlockmessages)                                                                \
    X(lockMoves, LRlockmoves)                                                                      \
    X(lockRecent, LRlockrecent)                                                                    \
    X(abortRequested, LRabortrequested)                                                            \
    X(dragSpeed, LRdragspeed)                                                                      \
    X(dynamicCard, LRdynamiccard)                                                                  \
    X(errorObject, LRerrorobject)                                                                  \
    X(errorDialogTarget, LRerrordialogtarget)                                                      \
    X(exitTop, LRexittop)

struct LRInterpreterState {
#define LR_STATE_FIELD(field, global) std::remove_reference_t<decltype(global)> field;
    LR_INTERPRETER_STATE(LR_STATE_FIELD)
#undef LR_STATE_FIELD
};

// With full set, also what an event left for the screen: the cursor, a
// locked screen, locked menus and hidden handles.
void resetInterpreterState(bool full);
void saveInterpreterState(LRInterpreterState &state);
void restoreInterpreterState(const LRInterpreterState &state);
class LRStack;
void setBusyCursor(LRStack *stack, bool force);

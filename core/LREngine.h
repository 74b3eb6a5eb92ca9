// Engine start-up, the main loop and close-down, and the per-event
// interpreter state that every event starts from.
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

// 1 on success, 0 when start-up failed (the process then exits with -1).
int startEngine(int argc, char **argv, char **envp);
void runMainLoop();
// Closes everything; answers the process exit status.
int closeEngine();

// The engine-wide state every script needs, shared by start-up, the tests
// and the fuzz targets: the parse and execution error lists and the
// result, msg and each variables. deleteScriptState deletes them again.
void createScriptState();
void deleteScriptState();

void addArgumentVariable(const char *argument);
bool hostIsLittleEndian();
void resetInterpreterState(bool full);
void saveInterpreterState(LRInterpreterState &state);
void restoreInterpreterState(const LRInterpreterState &state);
class LRStack;
void setBusyCursor(LRStack *stack, bool force);
inline int navigationServicesAvailable() { return 1; }

// Front and back script entries flagged as removed go after each event.
void pruneScriptLists();

// Engine start-up, the main loop and close-down, and the per-event
// interpreter state that every event starts from.
#pragma once

#include <cstdint>

class LRCard;
class LRObject;

// The per-event globals, saved and restored around nested script runs.
struct LRInterpreterState {
    int16_t lockScreen;
    int16_t suppressErrors;
    uint8_t cursorChanged;
    uint8_t lockErrors;
    uint8_t lockMessages;
    uint8_t lockMoves;
    uint8_t lockRecent;
    uint8_t abortRequested;
    int16_t dragSpeed;
    LRCard *dynamicCard;
    LRObject *errorObject;
    LRObject *errorDialogTarget;
    uint8_t exitTop;
};

// 1 on success, 0 when start-up failed (the process then exits with -1).
int startEngine(int argc, char **argv, char **envp);
void runMainLoop();
// Closes everything; answers the process exit status.
int closeEngine();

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

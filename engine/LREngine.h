// Engine start-up, the main loop and close-down.
#pragma once

// 1 on success, 0 when start-up failed (the process then exits with -1);
// a start-up that fails has freed what it made, as closeEngine does.
int startEngine(int argc, char **argv, char **envp);
void runMainLoop();
// Closes everything start-up made, also when it stopped part way;
// answers the process exit status.
int closeEngine();

void addArgumentVariable(const char *argument);
bool hostIsLittleEndian();
inline int navigationServicesAvailable() { return 1; }

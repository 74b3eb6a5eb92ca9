/*
 * Runs the engine's main loop between successful startup and shutdown.
 */
#include "engine/LREngine.h"

int main(int argc, char **argv, char **envp)
{
    if (!startEngine(argc, argv, envp))
        return -1;
    runMainLoop();
    return closeEngine();
}

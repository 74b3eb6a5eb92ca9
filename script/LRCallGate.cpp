#include "script/LRCallGate.h"

#include <cstdlib>

namespace {

uint32_t initialGate()
{
#ifdef LR_GENERAL_PATH
    return CG_GENERAL_PATH;
#else
    const char *wanted = std::getenv("LR_GENERAL_PATH");
    bool on = wanted != nullptr && wanted[0] != '\0' && wanted[0] != '0';
    uint32_t gate = on ? uint32_t(CG_GENERAL_PATH) : 0u;
    // The switch is the engine's own: scripts and the processes they start
    // do not see it.
    unsetenv("LR_GENERAL_PATH");
    return gate;
#endif
}

} // namespace

uint32_t LRcallgate = initialGate();

void setGeneralPath(bool on)
{
#ifdef LR_GENERAL_PATH
    on = true;
#endif
    LRcallgate = on ? LRcallgate | CG_GENERAL_PATH : LRcallgate & ~uint32_t(CG_GENERAL_PATH);
}

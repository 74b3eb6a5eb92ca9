// Gives every engine-wide state struct its defaults again, as a fresh
// process has them. Every test of lr_tests starts from it (see
// EngineStateReset.cpp), so no test depends on what another left behind.
#pragma once

#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRSystemSettings.h"
#include "stacks/LRStack.h"

inline void resetEngineState()
{
    LRscriptstate.reset();
    LRcommandline.reset();
    LRengineobjects.reset();
    LRmainloop.reset();
    LRlockstate.reset();
    LRpaintstate.reset();
    LRinputstate.reset();
    LRglobalproperties.reset();
    LRsystemsettings.reset();
    LRtool = T_BROWSE;
}

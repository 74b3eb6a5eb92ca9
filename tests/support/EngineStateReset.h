// Closes the engine state and makes it again, so that every part has the
// value a fresh process gives it. Every test of lr_tests starts from it
// (see EngineStateReset.cpp), so no test depends on what another left
// behind.
#pragma once

#include "engine/LREngineState.h"
#include "objects/LRPendingMessages.h"
#include "script/LRCallGate.h"

inline void resetEngineState()
{
    freeEngineState();
    makeEngineState();
    LRpendingmessages.clear();
    refreshCallGate();
}

/*
 * Expands one list of parts twice, binding each global reference to its member of LRenginestate
 * and resetting each member at close-down.
 */
#include "engine/LREngineState.h"

#include "objects/LRObjectKinds.h"

LREngineState LRenginestate;

#define LR_ENGINE_STATE_BIND(type, name) type &name = LRenginestate.name;
LR_ENGINE_STATE_PARTS(LR_ENGINE_STATE_BIND)
#undef LR_ENGINE_STATE_BIND

void makeEngineState()
{
    makeTemplates();
}

void freeEngineState()
{
    // Templates are freed before the resets drop what refers to them.
    freeTemplates();
#define LR_ENGINE_STATE_RESET(type, name) LRenginestate.name.reset();
    LR_ENGINE_STATE_PARTS(LR_ENGINE_STATE_RESET)
#undef LR_ENGINE_STATE_RESET
}

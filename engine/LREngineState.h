// The engine state: one owner of every part of the engine-wide state and of
// the template objects. Start-up makes it (makeEngineState) and close-down
// frees it (freeEngineState): what the parts point at that the engine state
// made is freed, and every part has the value it had when made, so the
// engine can start and close again in one process. Each part is reached
// everywhere through the reference its header declares (LRlockstate, ...),
// bound to the part here.
#pragma once

#include "controls/LRControlState.h"
#include "core/LRCommandLine.h"
#include "core/LREngineObjects.h"
#include "core/LRInputState.h"
#include "core/LRLockState.h"
#include "core/LRMainLoopState.h"
#include "core/LRPaintState.h"
#include "core/LRScriptRunState.h"
#include "core/LRStackFileState.h"
#include "core/LRStreamState.h"
#include "core/LRTemplates.h"
#include "display/LRDisplayState.h"
#include "fields/LRFieldState.h"
#include "images/LRImageState.h"
#include "media/LRMediaState.h"
#include "objects/LRDragState.h"
#include "core/LRGlobalPropertyState.h"
#include "core/LRMessageState.h"
#include "core/LRSystemSettingsState.h"
#include "script/LRAbortCheck.h"
#include "script/LRDebuggerState.h"
#include "stacks/LRStackState.h"
#include "system/LRSystemState.h"

// The parts: X(type, name).
#define LR_ENGINE_STATE_PARTS(X)                                                                   \
    X(LRScriptState, LRscriptstate)                                                                \
    X(LRCommandLineState, LRcommandline)                                                           \
    X(LREngineObjects, LRengineobjects)                                                            \
    X(LRMainLoopState, LRmainloop)                                                                 \
    X(LRLockState, LRlockstate)                                                                    \
    X(LRPaintState, LRpaintstate)                                                                  \
    X(LRInputState, LRinputstate)                                                                  \
    X(LRGlobalPropertyState, LRglobalproperties)                                                   \
    X(LRSystemSettingsState, LRsystemsettings)                                                     \
    X(LRMessageState, LRmessagestate)                                                              \
    X(LRDragState, LRdragstate)                                                                    \
    X(LRDisplayState, LRdisplaystate)                                                              \
    X(LRStackState, LRstackstate)                                                                  \
    X(LRFieldState, LRfieldstate)                                                                  \
    X(LRImageState, LRimagestate)                                                                  \
    X(LRControlState, LRcontrolstate)                                                              \
    X(LRMediaState, LRmediastate)                                                                  \
    X(LRDebuggerState, LRdebuggerstate)                                                            \
    X(LRAbortCheckState, LRabortcheck)                                                             \
    X(LRSystemState, LRsystemstate)                                                                \
    X(LRStreamState, LRstreamstate)                                                                \
    X(LRStackFileState, LRstackfilestate)                                                          \
    X(LRTemplates, LRtemplates)

#define LR_ENGINE_STATE_PART(type, name) type name;
struct LREngineState {
    LR_ENGINE_STATE_PARTS(LR_ENGINE_STATE_PART)
};
#undef LR_ENGINE_STATE_PART

// The one engine state.
extern LREngineState LRenginestate;

// Makes the template objects from the list of object kinds.
void makeEngineState();
// Frees what makeEngineState made and gives every part its made-fresh
// value; objects the parts only point at are forgotten (their makers free
// them).
void freeEngineState();

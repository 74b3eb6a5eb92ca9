// Gives every engine-wide state struct its defaults again, as a fresh
// process has them. Every test of lr_tests starts from it (see
// EngineStateReset.cpp), so no test depends on what another left behind.
#pragma once

#include "script/LRCallGate.h"
#include "controls/LRControl.h"
#include "controls/LRScrollbar.h"
#include "system/LRBinary.h"
#include "core/LRGlobals.h"
#include "system/LRStreamTables.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "media/LRAudioClip.h"
#include "media/LRVisualEffect.h"
#include "objects/LRDispatch.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObject.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRSystemSettings.h"
#include "script/LRDebugger.h"
#include "stacks/LRLibraryStacks.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "system/LRProcess.h"
#include "system/LRSocket.h"
#include "system/LRSslSocket.h"
#include "system/LRStream.h"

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
    LRmessagestate.reset();
    LRdragstate.reset();
    LRdisplaystate.reset();
    LRstackstate.reset();
    LRfieldstate.reset();
    LRimagestate.reset();
    LRcontrolstate.reset();
    LRmediastate.reset();
    LRdebuggerstate.reset();
    LRsystemstate.reset();
    LRstreamstate.reset();
    LRstackfilestate.reset();
    LRscrollbarpart = SBP_THUMB;
    LRpendingmessages.clear();
    freeTemplates();
    LRtemplates.reset();
    refreshCallGate();
}

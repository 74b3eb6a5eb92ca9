// The application going to the background and coming back to the front.
#include "core/LRGlobals.h"
#include "display/LRWindowEvents.h"
#include "display/mac/LRMacDisplay.h"
#include "platform/Window.h"

// True means the event was a suspend or resume and is dealt with; others are left to the caller.
bool LRMacDisplay::applicationEvent(const platform::Event &e, bool dispatch)
{
    bool resume = e.kind == platform::EventKind::Resume;
    if (!resume && e.kind != platform::EventKind::Suspend)
        return false;
    // An event that may not be dispatched yet is queued, and still counts as taken.
    if (!dispatch) {
        queuedEvents.push_back(e);
        return true;
    }
    if (LRwindowevents != nullptr)
        LRwindowevents->applicationSuspended(!resume);
    if (resume && LRstacks != nullptr && backdrop != nullptr)
        backdrop->lower();
    return true;
}

// Printing as the printing display asks the stacks: the default stack's
// window for the dialog and its title for the job.
#pragma once

#include "display/LRPrintEvents.h"

// The one implementation, which the engine installs as LRprintevents.
LRPrintEvents &stackPrinting();

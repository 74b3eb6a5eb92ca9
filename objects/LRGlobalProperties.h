// The engine's own settings that scripts read and set as properties
// without an object: the settings of the running handler (kept in its
// execution context), the timing and input settings, the locks, the cursor
// and tool, the look, colours and windows, and the stack and message
// settings. Each engine-wide setting is a member of LRGlobalPropertyState
// named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRColor.h"
#include "core/LRRect.h"
#include "core/LRTypes.h"
#include "core/LRColor.h"
#include "core/LRGlobalPropertyState.h"

class LRObject;
class LRExecContext;
class LRProperty;

// Whether the property number has only a global form (never an object
// after "of"), and whether it is global unless an object follows "of".
bool isGlobalOnlyProperty(int which);
bool isGlobalUnlessOfProperty(int which);

// Reads the global setting into the context, or sets it from the
// context's value. Errors are recorded at the node's position. A number
// without a global setting here answers ES_NOT_FOUND with nothing
// recorded.
LRExecStatus getGlobalProperty(const LRProperty &node, LRExecContext &ctxt);
LRExecStatus setGlobalProperty(const LRProperty &node, LRExecContext &ctxt);


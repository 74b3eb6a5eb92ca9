// What a terminate request asks of the stacks above the system layer: the
// first card of the default stack hears "shutDownRequest", and "shutDown"
// when a handler passed it (stacks/LRShutdownRequest.cpp).
#pragma once

#include <cstdint>

// How the card answered "shutDownRequest": a handler took it (the engine
// runs on), passed it ("shutDown" has been sent: the engine quits), or no
// handler passed it, there was no card or the handler failed (the engine
// ends at once).
enum LRShutdownAnswer : uint8_t { LR_SHUTDOWN_KEPT, LR_SHUTDOWN_AGREED, LR_SHUTDOWN_UNANSWERED };

LRShutdownAnswer askShutDown();

// What a process pipe or a socket does while it waits for its peer: the
// display's event loop runs without dispatching, so that the wait ends at
// the first event, when the time is up, or when the engine quits. The
// display layer runs it (display/LRDisplay.cpp).
#pragma once

// Waits at most the seconds for any event, dispatching none; true when the
// engine is quitting (or the user aborted). There must be a display.
bool waitForAnyEvent(double seconds);

// Platform start-up: standard streams, signal handlers, locale.
#pragma once

// Called once by start-up after LRcommandname is set.
void platformInit();

// Carries out what the signal handlers recorded, on the engine's thread:
// a terminate request becomes "shutDownRequest" (and "shutDown" when a
// handler passed it), or ends the engine when no handler took it.
void serviceSignalRequests();

// Platform start-up: standard streams, signal handlers, locale.
#pragma once

// Called once by start-up after LRcommandname is set.
void platformInit();

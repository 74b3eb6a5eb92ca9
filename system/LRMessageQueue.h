// The queue in which the system services leave messages for objects (a
// socket's messages and its timeouts), sent at a turn of the wait. The
// engine's pending messages (objects/LRPendingMessages.h) implement it.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRObject;
class LRParameter;

// Queues the message, due now, to the object with the parameters, which
// the queue then owns.
void queueMessage(LRObject *object, const char *message, LRParameter *parameters);

// A parameter holding a copy of the text, for queueMessage.
LRParameter *queuedTextParameter(const char *text, uint32_t length);

// Whether a queued message has a text parameter equal to the text.
bool queueHoldsText(LRStringRef text);

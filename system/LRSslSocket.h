// The secure layer under the byte transfer of sockets opened or accepted in
// the secure form: TLS through the cryptographic library loaded at run
// time, with handshakes driven step by step from the socket pumps. The
// socket's own operations of the layer are declared with LRSocket.
#pragma once

#include <string>

#include "system/LRSystemState.h"

// Loads and sets the library up once; true when it is ready.
bool initSsl();

// The verification result for a certificate whose names do not include
// the host (the library's "application verification failure").
constexpr long kHostNameMismatch = 50;

// A URL as a container, as the chunk code reads and writes it: the system
// layer serves the URLs (system/LRUrl.cpp).
#pragma once

#include <cstdint>

class LRExecContext;

// Replaces the context's value (the URL) by the URL's contents.
void getUrl(LRExecContext &ctxt);
// The same for a chunk of the URL's text: a file: or binfile: URL whose
// file is unchanged since the last such read (its device, inode, size and
// times, settled before that read) gives a view of the text kept from it,
// valid until the next read of a URL; owner and stamp then tell which
// text it is (owner null: the context holds its own text).
void getUrlText(LRExecContext &ctxt, const void *&owner, uint64_t &stamp);
// Writes the data to the URL.
void putUrl(LRExecContext &url, LRExecContext &data);

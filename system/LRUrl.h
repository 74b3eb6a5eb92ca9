// URLs as containers. The engine serves the local schemes itself: "file:"
// (a text file, line ends converted), "binfile:" (the bytes unchanged) and
// "resfile:" (a file's resource fork); every other URL is handed to the
// scripts through the getURL and putURL messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/LRUrlAccess.h"

class LRExecContext;
struct LRStringRef;

// Sends the message with one or two texts to the object whose script
// runs, as a script's send does: the message lock does not hold it back.
// The objects above the system layer send it (objects/LRUrlMessages.cpp).
void sendToScripts(LRExecContext &ctxt, const char *message, LRStringRef first,
                   const LRStringRef *second = nullptr);

// The whole file at the context's path as its value; text mode converts
// CR LF and CR to line feeds. The result is empty or says what failed
// (false).
bool readWholeFile(LRExecContext &ctxt, bool binary);
// Replaces the file's contents with the data; text mode writes line feeds
// as carriage returns.
void writeWholeFile(std::string_view path, LRExecContext &data, bool binary);
void readResourceFork(LRExecContext &ctxt);
void writeResourceFork(std::string_view path, std::string_view data);
// The local scheme of a URL (0 none, 1 file, 2 binfile, 3 resfile) and
// where its path begins; a scheme counts only with a path after it.
int localScheme(std::string_view url, size_t &pathStart);

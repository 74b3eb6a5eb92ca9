// The print session of the run: one printer, writing PDF, whose page
// format the page-setup dialog edits and every print job uses.
#pragma once

class QPrinter;

namespace platform {

// The session's printer, made on first use (needs the GUI application).
QPrinter *sessionPrinter();
// Whether the session exists.
bool hasPrintSession();
// Lets the session go; the next use makes a new one.
void releasePrintSession();

} // namespace platform
